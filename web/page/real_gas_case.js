// What the real-gas form writes and reads, without the page: the
// components and preset gases, the units each field offers, numbers and
// strings as TOML text, and the report's blocks and where a finding
// belongs. real_gas.js uses it.
(function (root) {
  "use strict";

  // The components of GERG-2008 as thermo/ names them, in its order.
  const COMPONENTS = [
    "methane", "nitrogen", "carbon dioxide", "ethane", "propane", "isobutane", "n-butane",
    "isopentane", "n-pentane", "n-hexane", "n-heptane", "n-octane", "n-nonane", "n-decane",
    "hydrogen", "oxygen", "carbon monoxide", "water", "hydrogen sulfide", "helium", "argon",
  ];
  // Mole fractions; the first three are the examples' gases, air is dry
  // air rounded to four places.
  const PRESETS = {
    "natural-gas": { methane: 0.9, ethane: 0.05, propane: 0.02, nitrogen: 0.01,
                     "carbon dioxide": 0.02 },
    hydrogen: { hydrogen: 0.995, methane: 0.005 },
    air: { nitrogen: 0.7812, oxygen: 0.2096, argon: 0.0092 },
    co2: { "carbon dioxide": 0.99, nitrogen: 0.008, oxygen: 0.002 },
  };
  // The units each kind of field offers, as the case file spells them.
  const UNITS = {
    pressure: ["kPa", "MPa", "bar(a)", "Pa", "atm", "psia", "kPag", "MPag", "barg", "psig"],
    "pressure-absolute": ["kPa", "MPa", "bar(a)", "Pa", "atm", "psia"],
    drop: ["kPa", "bar", "mbar", "Pa", "MPa", "psi"],
    temperature: ["degC", "K", "degF", "degR"],
    mass: ["kg/h", "kg/s", "t/h", "lb/h", "lb/s"],
    standard: ["Sm3/h", "Nm3/h", "MMSCFD", "MSCFD", "SCFM"],
    actual: ["m3/h", "m3/s", "acfm"],
    power: ["kW", "MW", "W", "hp"],
    fraction: ["fraction", "%"],
    losses: ["%", "fraction", "kW", "MW", "W", "hp"],
  };
  // The unit each kind of field starts with in either system.
  const SYSTEM_UNITS = {
    SI: { pressure: "kPa", "pressure-absolute": "kPa", drop: "kPa", temperature: "degC",
          mass: "kg/h", standard: "Sm3/h", actual: "m3/h", power: "kW" },
    US: { pressure: "psia", "pressure-absolute": "psia", drop: "psi", temperature: "degF",
          mass: "lb/h", standard: "MMSCFD", actual: "acfm", power: "hp" },
  };
  const ATMOSPHERE = { SI: "101.325", US: "14.696" };
  const GAUGE = new Set(["kPag", "MPag", "barg", "psig", "bar(g)", "kPa(g)", "MPa(g)"]);
  const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
  const TOML_NUMBER = /^[+-]?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?$/;

  // Why a field's text is not one number, or "".
  function numberProblem(text) {
    if (text === "") return "Enter a value.";
    if (/^[+-]?\d*,\d+$/.test(text)) {
      return "Write decimals with a point: " + text.replace(",", ".") + ", not " + text + ".";
    }
    if (!NUMBER.test(text)) return "Write one number, such as 300 or 2.5e3.";
    return "";
  }

  // A number as TOML writes it: as typed when TOML reads it so, otherwise
  // the shortest text of the same double.
  function tomlNumber(text) {
    return TOML_NUMBER.test(text) ? text : String(Number(text));
  }

  function tomlString(text) {
    return JSON.stringify(text);
  }

  function tomlKey(name) {
    return /^[A-Za-z0-9_-]+$/.test(name) ? name : tomlString(name);
  }

  // "300 psia" into its number and its unit ("" for a bare number).
  function splitQuantity(value) {
    const text = String(value).trim();
    const match = /^([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)\s*(.*)$/.exec(text);
    return match ? [match[1], match[2].trim()] : [text, ""];
  }

  function flowKindOf(unit) {
    for (const kind of ["mass", "standard", "actual"]) if (UNITS[kind].includes(unit)) return kind;
    return /scf|sm3|nm3/i.test(unit) ? "standard" : /acfm|m3/i.test(unit) ? "actual" : "mass";
  }

  // The report's blocks ("Stage 1", "Intercooler 1", "Total ...") as
  // columns of label and value text.
  function reportColumns(text) {
    const columns = [];
    let column = null;
    for (const line of text.split("\n")) {
      const heading = /^(Stage \d+|Intercooler \d+|Total)\b/.exec(line);
      if (heading) {
        column = { name: heading[1], values: new Map() };
        columns.push(column);
        continue;
      }
      if (line === "" || !line.startsWith("  ")) {
        if (line === "") column = null;
        continue;
      }
      const cell = /^ {2}(\S.*?) {2,}(\S.*)$/.exec(line);
      if (column && cell) column.values.set(cell[1], cell[2]);
    }
    return columns;
  }

  // Where a finding of the total's list belongs: its column and row.
  function findingPlace(finding) {
    const at = /^(stage|intercooler) (\d+): /.exec(finding.message);
    const column = at ? (at[1] === "stage" ? "Stage " : "Intercooler ") + at[2] : "Total";
    const row = finding.code === "discharge_temperature_limit" ? "discharge temperature"
      : finding.code === "driver_power_limit" ? "shaft power"
      : finding.code === "water_condensation" ? "outlet temperature"
      : finding.code === "thermo_warning"
        ? (/the suction state/.test(finding.message) ? "suction temperature"
                                                      : "discharge temperature")
        : null;
    return { column, row };
  }

  // The findings as the report words them, in its units ("... 394.26 K
  // (121.111 °C; its limit ...)"), in the order of the total's list; the
  // code after each is left out.
  function reportFindings(text) {
    const at = text.indexOf("\nFindings\n");
    if (at < 0) return [];
    return text.slice(at + "\nFindings\n".length).split("\n")
      .filter((line) => line.startsWith("  "))
      .map((line) => line.slice(2).replace(/ \([a-z_]+\)$/, ""));
  }

  root.GascompRealGasCase = {
    COMPONENTS, PRESETS, UNITS, SYSTEM_UNITS, ATMOSPHERE, GAUGE, NUMBER, numberProblem,
    tomlNumber, tomlString, tomlKey, splitQuantity, flowKindOf, reportColumns, findingPlace,
    reportFindings,
  };
})(typeof self !== "undefined" ? self : this);
