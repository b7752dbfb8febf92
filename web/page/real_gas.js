// The page's "Real gas" part: a form that becomes a TOML case file, run by
// the engine as `gascomp run` and `gascomp sweep` run it, and case files
// opened or dropped. gascomp.js starts it with the engine's client.
(function (root) {
  "use strict";

  const {
    COMPONENTS, PRESETS, UNITS, SYSTEM_UNITS, ATMOSPHERE, GAUGE, NUMBER, numberProblem,
    tomlNumber, tomlString, tomlKey, splitQuantity, flowKindOf, reportColumns, findingPlace,
    reportFindings,
  } = root.GascompRealGasCase;
  const SWEEP_FIELDS = ["from", "to", "step"];
  // The starting case: the natural-gas booster of examples/, in SI.
  const START = {
    units: "SI", preset: "natural-gas", flow: ["22680", "kg/h"], inletPressure: ["2068.4", "kPa"],
    inletTemperature: ["26.7", "degC"], dischargePressure: ["6205.3", "kPa"],
    efficiency: ["0.78", "fraction"], method: "schultz", stages: "2", losses: ["1.5", "%"],
    coolers: [["43.3", "degC", "34.5", "kPa"]], limitTemperature: ["148.9", "degC"],
    limitPower: ["2500", "kW"],
  };
  const MOST_FILE_BYTES = 1024 * 1024;

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();

  function fillUnits(select, kind) {
    select.replaceChildren(...UNITS[kind].map((unit) => new Option(unit, unit)));
    select.dataset.kind = kind;
  }

  // Chooses a unit, adding it when the list does not offer it (a file's
  // "bara" or "lb/hr"), so that the case says what the file said.
  function chooseUnit(select, unit) {
    if (![...select.options].some((option) => option.value === unit)) {
      select.appendChild(new Option(unit, unit));
    }
    select.value = unit;
  }

  function download(name, data, type) {
    const url = URL.createObjectURL(new Blob([data], { type: type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function setText(id, text) {
    if ($(id).textContent !== text) $(id).textContent = text;
  }

  // The chart of an SVG text, named for screen readers by its title.
  function showSvg(figure, svgText) {
    const parsed = new DOMParser().parseFromString(svgText, "image/svg+xml");
    const svg = parsed.documentElement;
    svg.setAttribute("role", "img");
    const title = parsed.querySelector("title");
    svg.setAttribute("aria-label", title ? title.textContent : "chart");
    figure.replaceChildren(document.importNode(svg, true));
  }

  // The records of a JSON Lines text.
  function jsonLines(text) {
    return text.split("\n").filter((line) => line !== "").map((line) => JSON.parse(line));
  }

  function stem(name) {
    return name.replace(/\.toml$/i, "") || "case";
  }

  function start(client) {
    // Where the case comes from: the form, or a file as read.
    let caseFile = null;
    let filesOpened = 0;
    // The last run: its case, outputs and the form as it stood then.
    let run = null;
    let runBasis = null;
    let runNews = "";
    let sweep = null;
    let sweepBasis = null;
    let compositionCheck = null;

    // ---- the form's fields ----------------------------------------------

    function unitOf(id) {
      const select = $("rg-" + id + "-unit");
      return select ? select.value : "";
    }

    // The list a field's problems are said in: its own, the sweep's, the
    // composition's or the case's.
    function checksOf(input) {
      const field = input.closest(".field");
      if (field && field.querySelector(".checks")) return field.querySelector(".checks");
      if (input.closest("#rg-sweep-form")) return $("rg-sweep-checks");
      return input.closest("#rg-composition-box") ? $("rg-composition-checks")
                                                  : $("rg-case-checks");
    }

    // A problem outlined at its element and said in the element's list.
    function mark(element, text) {
      if (element.matches("input, select")) element.setAttribute("aria-invalid", "true");
      else element.classList.add("invalid");
      const list = element.matches("table") ? $("rg-composition-checks") : checksOf(element);
      const item = document.createElement("li");
      item.className = "problem";
      item.textContent = text;
      list.appendChild(item);
    }

    function clearMarks() {
      const panel = $("panel-real-gas");
      for (const item of panel.querySelectorAll("form .checks li, #rg-file-errors li")) {
        item.remove();
      }
      for (const element of $("rg-form").querySelectorAll("[aria-invalid], .invalid")) {
        element.removeAttribute("aria-invalid");
        element.classList.remove("invalid");
      }
    }

    function composing() {
      return $("rg-gas-model").value === "composition";
    }

    function stageCount() {
      if ($("rg-stage-mode").value === "pressures") {
        return interstageEntries().length + 1;
      }
      const count = Number($("rg-stages").value.trim());
      return Number.isInteger(count) && count >= 1 ? Math.min(count, 1000) : 1;
    }

    function interstageEntries() {
      return $("rg-interstage").value.split(";").map((entry) => entry.trim())
        .filter((entry) => entry !== "");
    }

    // One row per intercooler, kept as typed when the stages change.
    function layCoolers() {
      const box = $("rg-coolers");
      const wanted = $("rg-cooled").checked ? Math.max(stageCount() - 1, 0) : 0;
      while (box.children.length > wanted) box.lastElementChild.remove();
      const system = $("rg-units").value;
      while (box.children.length < wanted) {
        const n = box.children.length;
        const row = document.createElement("div");
        row.className = "fields cooler";
        row.innerHTML = `
          <div class="field">
            <label for="rg-cooler-${n}-temperature">Intercooler ${n + 1}: outlet temperature</label>
            <span class="quantity">
              <input id="rg-cooler-${n}-temperature" data-key="cooler[${n}].outlet_temperature"
                     type="text" inputmode="decimal" autocomplete="off" spellcheck="false"
                     aria-describedby="rg-cooler-${n}-temperature-checks">
              <select id="rg-cooler-${n}-temperature-unit"
                      aria-label="Unit of intercooler ${n + 1}'s outlet temperature"></select>
            </span>
            <ul class="checks" id="rg-cooler-${n}-temperature-checks"></ul>
          </div>
          <div class="field">
            <label for="rg-cooler-${n}-drop">Intercooler ${n + 1}: pressure drop</label>
            <span class="quantity">
              <input id="rg-cooler-${n}-drop" data-key="cooler[${n}].pressure_drop"
                     data-optional="true" type="text" inputmode="decimal" autocomplete="off"
                     spellcheck="false" aria-describedby="rg-cooler-${n}-drop-checks">
              <select id="rg-cooler-${n}-drop-unit"
                      aria-label="Unit of intercooler ${n + 1}'s pressure drop"></select>
            </span>
            <ul class="checks" id="rg-cooler-${n}-drop-checks"></ul>
          </div>`;
        box.appendChild(row);
        fillUnits($(`rg-cooler-${n}-temperature-unit`), "temperature");
        fillUnits($(`rg-cooler-${n}-drop-unit`), "drop");
        $(`rg-cooler-${n}-temperature-unit`).value = SYSTEM_UNITS[system].temperature;
        $(`rg-cooler-${n}-drop-unit`).value = SYSTEM_UNITS[system].drop;
      }
    }

    function buildComposition() {
      const body = $("rg-composition").tBodies[0];
      for (const [n, name] of COMPONENTS.entries()) {
        const row = body.insertRow();
        const head = document.createElement("th");
        head.scope = "row";
        const label = document.createElement("label");
        label.htmlFor = "rg-x-" + n;
        label.textContent = name;
        head.appendChild(label);
        row.appendChild(head);
        const input = document.createElement("input");
        Object.assign(input, { id: "rg-x-" + n, type: "text", inputMode: "decimal",
                               autocomplete: "off", spellcheck: false });
        input.dataset.key = "gas.composition." + name;
        input.setAttribute("aria-describedby", "rg-composition-status rg-composition-checks");
        input.dataset.component = name;
        row.insertCell().appendChild(input);
        row.insertCell().className = "fraction";
        row.insertCell().className = "fraction";
      }
    }

    function compositionInputs() {
      return [...$("rg-composition").querySelectorAll("input[data-component]")];
    }

    function setComposition(amounts) {
      for (const input of compositionInputs()) {
        const amount = amounts[input.dataset.component];
        input.value = amount === undefined ? "" : String(amount);
      }
    }

    // The composition as `gascomp gas --composition` takes it, or "".
    function compositionText() {
      return compositionInputs().filter((input) => input.value.trim() !== "")
        .map((input) => input.dataset.component + "=" + input.value.trim()).join(",");
    }

    // The sum, the basis and the normalisation said under the table, and
    // each component's mole and mass fraction beside its amount.
    function checkComposition() {
      for (const row of $("rg-composition").tBodies[0].rows) {
        row.cells[2].textContent = "";
        row.cells[3].textContent = "";
      }
      const text = compositionText();
      if (text === "") {
        compositionCheck = { ok: false, message: "no component has an amount" };
      } else {
        const bad = compositionInputs().find((input) => input.value.trim() !== "" &&
                                             numberProblem(input.value.trim()));
        compositionCheck = bad
          ? { ok: false, message: bad.dataset.component + ": " + numberProblem(bad.value.trim()) }
          : client.composition(text);
      }
      const status = $("rg-composition-status");
      status.classList.toggle("problem", !compositionCheck.ok);
      if (!compositionCheck.ok) {
        setText("rg-composition-status", "The composition cannot be used: " +
                compositionCheck.message + ".");
        return compositionCheck;
      }
      const fractions = new Map(compositionCheck.components.map((c) => [c.name, c]));
      for (const [n, row] of [...$("rg-composition").tBodies[0].rows].entries()) {
        const component = fractions.get(COMPONENTS[n]);
        if (!component) continue;
        row.cells[2].textContent = component.mole_fraction.toPrecision(6);
        row.cells[3].textContent = component.mass_fraction.toPrecision(6);
      }
      const exact = compositionCheck.sum === (compositionCheck.basis === "percent" ? 100 : 1);
      setText("rg-composition-status",
              "The amounts sum to " + compositionCheck.sum + " (" +
              (compositionCheck.basis === "percent" ? "mole percent" : "mole fractions") + ")" +
              (exact ? "" : ", normalised to mole fractions summing to 1") + "; molar mass " +
              compositionCheck.molar_mass_g_per_mol.toPrecision(6) + " g/mol.");
      return compositionCheck;
    }

    // Which fields the gas model, the efficiency and the stages call for.
    function showChoices() {
      const mixture = composing();
      $("rg-composition-box").hidden = !mixture;
      $("rg-preset-field").hidden = !mixture;
      $("rg-basis-field").hidden = !mixture;
      $("rg-ideal-box").hidden = mixture;
      const polytropic = $("rg-efficiency-kind").value === "polytropic";
      $("rg-method").disabled = !(mixture && polytropic);
      $("rg-method-help").textContent = !polytropic
        ? "An isentropic stage has no method."
        : mixture ? "How a polytropic stage is computed."
                  : "On the ideal gas a polytropic stage is the textbook formula.";
      const pressures = $("rg-stage-mode").value === "pressures";
      $("rg-stages-field").hidden = pressures;
      $("rg-interstage-field").hidden = !pressures;
      layCoolers();
    }

    function setQuantity(id, [number, unit]) {
      $("rg-" + id).value = number;
      if (unit !== undefined && $("rg-" + id + "-unit")) chooseUnit($("rg-" + id + "-unit"), unit);
    }

    function setFlow([number, unit]) {
      $("rg-flow-kind").value = flowKindOf(unit);
      fillUnits($("rg-flow-unit"), $("rg-flow-kind").value);
      setQuantity("flow", [number, unit]);
    }

    function fillStart() {
      $("rg-units").value = START.units;
      setQuantity("atmosphere", [ATMOSPHERE.SI, "kPa"]);
      $("rg-gas-model").value = "composition";
      setComposition(PRESETS[START.preset]);
      setFlow(START.flow);
      setQuantity("inlet-pressure", START.inletPressure);
      setQuantity("inlet-temperature", START.inletTemperature);
      setQuantity("discharge-pressure", START.dischargePressure);
      setQuantity("efficiency", START.efficiency);
      $("rg-method").value = START.method;
      $("rg-stages").value = START.stages;
      setQuantity("losses", START.losses);
      setQuantity("limit-temperature", START.limitTemperature);
      setQuantity("limit-power", START.limitPower);
      $("rg-cooled").checked = true;
      showChoices();
      START.coolers.forEach(([t, tUnit, drop, dropUnit], n) => {
        setQuantity(`cooler-${n}-temperature`, [t, tUnit]);
        setQuantity(`cooler-${n}-drop`, [drop, dropUnit]);
      });
    }

    // ---- the form as a case file ------------------------------------------

    // The form's TOML, or null with what keeps a field from being a value
    // marked (with `marking`) and the first such field focused.
    function caseFromForm(marking) {
      const problems = [];
      const value = (input, optional) => {
        const text = input.value.trim();
        if (text === "" && optional) return null;
        const problem = numberProblem(text);
        if (problem) problems.push([input, problem]);
        return text;
      };
      const quantity = (id, optional = false) => {
        const number = value($("rg-" + id), optional);
        return number === null ? null : tomlString(number + " " + unitOf(id));
      };
      const fraction = (id, optional = false) => {
        const number = value($("rg-" + id), optional);
        if (number === null) return null;
        const unit = unitOf(id);
        return unit === "fraction" ? tomlNumber(number) : tomlString(number + " " + unit);
      };
      const lines = ["# A real-gas case written by the gascomp page."];
      const pressures = [unitOf("inlet-pressure"), unitOf("discharge-pressure")];
      if ($("rg-stage-mode").value === "pressures") pressures.push(unitOf("interstage"));
      const atmosphere = quantity("atmosphere");
      if (pressures.some((unit) => GAUGE.has(unit))) {
        lines.push("[site]", "atmosphere = " + atmosphere, "");
      }
      lines.push("[gas]");
      if (composing()) {
        const amounts = [];
        for (const input of compositionInputs()) {
          const number = value(input, true);
          if (number !== null) amounts.push(tomlKey(input.dataset.component) + " = " +
                                            tomlNumber(number));
        }
        lines.push("composition = { " + amounts.join(", ") + " }");
      } else {
        lines.push("k = " + tomlNumber(value($("rg-k")) || "0"),
                   "molar_mass = " + tomlString(value($("rg-molar-mass")) + " g/mol"));
        const z = value($("rg-z"), true);
        if (z !== null) lines.push("z = " + tomlNumber(z));
      }
      lines.push("", "[inlet]", "pressure = " + quantity("inlet-pressure"),
                 "temperature = " + quantity("inlet-temperature"), "flow = " + quantity("flow"),
                 "", "[discharge]", "pressure = " + quantity("discharge-pressure"), "",
                 "[compressor]",
                 "efficiency = { " + $("rg-efficiency-kind").value + " = " +
                   fraction("efficiency") + " }");
      if (!$("rg-method").disabled) lines.push("method = " + tomlString($("rg-method").value));
      if ($("rg-stage-mode").value === "pressures") {
        const unit = unitOf("interstage");
        const entries = interstageEntries().map((entry) => {
          const [number, own] = splitQuantity(entry);
          const problem = numberProblem(number);
          if (problem) problems.push([$("rg-interstage"), entry + ": " + problem]);
          return tomlString(number + " " + (own || unit));
        });
        if (entries.length === 0) problems.push([$("rg-interstage"), "Enter a pressure."]);
        lines.push("interstage_pressures = [" + entries.join(", ") + "]");
      } else {
        const stages = value($("rg-stages"));
        const whole = /^\d+$/.test(stages);
        lines.push("stages = " + (whole ? String(Number(stages)) : tomlNumber(stages || "0")));
      }
      const losses = fraction("losses", true);
      if (losses !== null) lines.push("mechanical_losses = " + losses);
      for (const row of $("rg-coolers").children) {
        const [temperature, drop] = row.querySelectorAll("input");
        const id = (input) => input.id.slice(3);
        lines.push("", "[[cooler]]", "outlet_temperature = " + quantity(id(temperature)));
        const dropText = quantity(id(drop), true);
        if (dropText !== null) lines.push("pressure_drop = " + dropText);
      }
      const limits = [["discharge_temperature", quantity("limit-temperature", true)],
                      ["driver_power", quantity("limit-power", true)]]
        .filter(([, text]) => text !== null);
      if (limits.length > 0) {
        lines.push("", "[limits]", ...limits.map(([key, text]) => key + " = " + text));
      }
      const measured = quantity("measured", true);
      if (measured !== null) lines.push("", "[measured]", "discharge_temperature = " + measured);
      if (problems.length > 0) {
        if (marking) {
          for (const [input, problem] of problems) mark(input, problem);
          problems[0][0].focus();
        }
        return null;
      }
      return lines.join("\n") + "\n";
    }

    // The case's bytes and file name, or null (see caseFromForm).
    function currentCase(marking) {
      if (caseFile !== null) return { bytes: caseFile.bytes, name: caseFile.name };
      const text = caseFromForm(marking);
      return text === null ? null : { bytes: encoder.encode(text), name: "case.toml" };
    }

    function signature() {
      return (caseFile !== null ? "file " + caseFile.serial : caseFromForm(false) || "invalid") +
             "\n" + $("rg-units").value;
    }

    // ---- a case file's fields into the form ---------------------------

    function canonicalComponent(name) {
      const plain = name.trim().toLowerCase();
      if (COMPONENTS.includes(plain)) return plain;
      const check = client.composition(name + "=1");
      return check.ok ? check.components[0].name : null;
    }

    function fillFromFields(fields) {
      const take = (key) => fields[key];
      const quantityInto = (id, key, kind) => {
        const text = take(key);
        if (text === undefined) {
          if (kind !== "keep") $("rg-" + id).value = "";
          return;
        }
        const [number, unit] = splitQuantity(text);
        setQuantity(id, [number, unit || (kind === "fraction" ? "fraction" : unitOf(id))]);
      };
      const amounts = {};
      let mixture = false;
      for (const [key, amount] of Object.entries(fields)) {
        if (!key.startsWith("gas.composition.")) continue;
        mixture = true;
        const name = canonicalComponent(key.slice("gas.composition.".length));
        if (name) amounts[name] = amount;
      }
      $("rg-gas-model").value = mixture || take("gas.k") === undefined ? "composition" : "ideal";
      setComposition(amounts);
      for (const [id, key] of [["k", "gas.k"], ["z", "gas.z"]]) {
        $("rg-" + id).value = take(key) === undefined ? "" : String(take(key));
      }
      $("rg-molar-mass").value = take("gas.molar_mass") === undefined
        ? "" : splitQuantity(take("gas.molar_mass"))[0];
      if (take("site.atmosphere") !== undefined) quantityInto("atmosphere", "site.atmosphere");
      quantityInto("inlet-pressure", "inlet.pressure");
      quantityInto("inlet-temperature", "inlet.temperature");
      if (take("inlet.flow") !== undefined) setFlow(splitQuantity(take("inlet.flow")));
      else $("rg-flow").value = "";
      quantityInto("discharge-pressure", "discharge.pressure");
      const isentropic = take("compressor.efficiency.isentropic") !== undefined;
      $("rg-efficiency-kind").value = isentropic ? "isentropic" : "polytropic";
      const efficiency = take("compressor.efficiency." + $("rg-efficiency-kind").value);
      if (efficiency === undefined) $("rg-efficiency").value = "";
      else setQuantity("efficiency", (([n, u]) => [n, u || "fraction"])(splitQuantity(efficiency)));
      $("rg-method").value = take("compressor.method") || "reference";
      const interstage = take("compressor.interstage_pressures");
      $("rg-stage-mode").value = Array.isArray(interstage) ? "pressures" : "count";
      if (Array.isArray(interstage)) {
        const parts = interstage.map(splitQuantity);
        const unit = parts.length > 0 ? parts[0][1] : unitOf("interstage");
        if (unit) chooseUnit($("rg-interstage-unit"), unit);
        $("rg-interstage").value = parts.map(([n, u]) => (u === unit ? n : n + " " + u)).join("; ");
      }
      $("rg-stages").value = take("compressor.stages") === undefined
        ? "1" : String(take("compressor.stages"));
      const losses = take("compressor.mechanical_losses");
      if (losses === undefined) $("rg-losses").value = "";
      else setQuantity("losses", (([n, u]) => [n, u || "fraction"])(splitQuantity(losses)));
      const coolers = [];
      while (take(`cooler[${coolers.length}].outlet_temperature`) !== undefined ||
             take(`cooler[${coolers.length}].pressure_drop`) !== undefined) {
        coolers.push(coolers.length);
      }
      $("rg-cooled").checked = coolers.length > 0;
      $("rg-coolers").replaceChildren();
      showChoices();
      for (const n of coolers) {
        if (!$(`rg-cooler-${n}-temperature`)) break;
        quantityInto(`cooler-${n}-temperature`, `cooler[${n}].outlet_temperature`);
        quantityInto(`cooler-${n}-drop`, `cooler[${n}].pressure_drop`);
      }
      quantityInto("limit-temperature", "limits.discharge_temperature");
      quantityInto("limit-power", "limits.driver_power");
      quantityInto("measured", "measured.discharge_temperature");
      checkComposition();
    }

    // The form's element a case error's key names: the field of that key,
    // or of the nearest key above it ("compressor.efficiency.polytropic"
    // is the efficiency's field, "gas.composition" the table).
    function elementOfKey(key) {
      const all = [...$("rg-form").querySelectorAll("[data-key]")];
      for (let path = key; ;) {
        const found = all.find((element) => element.dataset.key === path &&
                                            element.closest("[hidden]") === null);
        if (found) return found;
        const above = path.replace(/(\.[^.]*|\[\d+\])$/, "");
        if (above === path || above === "") return null;
        path = above;
      }
    }

    // Each error said as `gascomp run` says it, and beside the field of its
    // key (outlined), under `listId`.
    function showCaseErrors(name, errors, listId) {
      const lines = [];
      for (const error of errors) {
        const where = name + ":" + error.line + ":" + error.column + ": ";
        const line = where + (error.key ? error.key + ": " : "") + error.message;
        lines.push(line);
        const item = document.createElement("li");
        item.className = "problem";
        item.textContent = line;
        $(listId).appendChild(item);
        const element = error.key ? elementOfKey(error.key) : null;
        if (element) mark(element, "Line " + error.line + ", column " + error.column + ": " +
                                   error.message);
      }
      return lines;
    }

    // ---- running ------------------------------------------------------

    function runCase() {
      clearMarks();
      const made = currentCase(true);
      if (made === null) {
        setText("rg-status", "The case has a field to correct first.");
        return;
      }
      if (caseFile === null && composing() && !checkComposition().ok) {
        const why = "the composition cannot be used: " + compositionCheck.message + ".";
        mark($("rg-composition"), "The " + why.slice(4));
        runNews = "Nothing run: " + why;
        run = null;
        runBasis = signature();
        showState();
        return;
      }
      const units = $("rg-units").value;
      const report = client.runRealGas(made.bytes, made.name, "report", units);
      $("rg-errors").hidden = report.status !== 2;
      if (report.status === 2) {
        const read = client.caseFields(made.bytes, made.name);
        $("rg-errors-text").textContent = report.error;
        showCaseErrors(made.name, read.errors || [],
                       caseFile === null ? "rg-case-checks" : "rg-file-errors");
        run = null;
        runNews = "gascomp run refuses the case file: " + report.error.split("\n")[0];
      } else {
        const json = client.runRealGas(made.bytes, made.name, "json", units);
        const csv = client.runRealGas(made.bytes, made.name, "csv", units);
        run = { name: made.name, bytes: made.bytes, report: report, json: json.out, csv: csv.out,
                svg: report.svg, units: units };
        showResults();
        const rows = jsonLines(json.out);
        const total = rows.find((row) => row.stage === "total") || { findings: [] };
        const count = total.findings.length;
        runNews = "Run: " + (rows.length - 1) + (rows.length === 2 ? " stage" : " stages") +
                  " in " + units + " units" +
                  (total.error ? "; refused: " + total.error : "") +
                  (count > 0 ? "; " + count + (count === 1 ? " finding" : " findings") : "") + ".";
      }
      runBasis = signature();
      $("rg-status").textContent = "";
      showState();
      offerSweepKeys();
      $("rg-results-section").scrollIntoView({ block: "start" });
    }

    function showResults() {
      $("rg-results").hidden = false;
      setText("rg-report", run.report.out);
      if (run.svg !== "") showSvg($("rg-chart"), run.svg);
      else $("rg-chart").replaceChildren("No chart: gascomp run draws none for this case.");
      const rows = jsonLines(run.json);
      const total = rows.find((row) => row.stage === "total") || { findings: [], error: null };
      $("rg-refused").hidden = !total.error;
      $("rg-refused").textContent = total.error ? "Refused: " + total.error : "";
      const columns = reportColumns(run.report.out);
      const labels = [];
      for (const column of columns) {
        for (const label of column.values.keys()) if (!labels.includes(label)) labels.push(label);
      }
      const head = document.createElement("tr");
      head.appendChild(Object.assign(document.createElement("th"), { scope: "col",
                                                                    textContent: "quantity" }));
      for (const column of columns) {
        head.appendChild(Object.assign(document.createElement("th"), { scope: "col",
                                                                      textContent: column.name }));
      }
      $("rg-table").tHead.replaceChildren(head);
      const cells = new Map();
      const body = document.createDocumentFragment();
      for (const label of labels) {
        const line = document.createElement("tr");
        line.appendChild(Object.assign(document.createElement("th"), { scope: "row",
                                                                      textContent: label }));
        for (const column of columns) {
          const cell = line.insertCell();
          cell.textContent = column.values.get(label) || "";
          cells.set(column.name + "\n" + label, cell);
        }
        body.appendChild(line);
      }
      $("rg-table").tBodies[0].replaceChildren(body);
      // Each finding beside its value, and counted above the table.
      const summary = $("rg-findings-summary");
      summary.replaceChildren();
      // In the report's words and units where it lists them all.
      const worded = reportFindings(run.report.out);
      const wording = (n) =>
        worded.length === total.findings.length ? worded[n] : total.findings[n].message;
      for (const [n, finding] of total.findings.entries()) {
        const place = findingPlace(finding);
        const cell = cells.get(place.column + "\n" + place.row) ||
                     cells.get(place.column + "\n" + labels[0]);
        const note = document.createElement("span");
        note.className = "finding";
        note.id = "rg-finding-" + n;
        note.textContent = wording(n).replace(/^(stage|intercooler) \d+: /, "");
        if (cell) {
          cell.classList.add("flagged");
          cell.append(note);
        }
      }
      if (total.findings.length > 0) {
        summary.textContent = total.findings.length +
          (total.findings.length === 1 ? " finding, shown" : " findings, shown") +
          " beside the values concerned: " + total.findings.map((f, n) => wording(n)).join("; ") +
          ".";
      }
      summary.hidden = total.findings.length === 0;
      setText("rg-table-caption", "Each stage, intercooler and the total as the report gives " +
              "them, in " + run.units + " units.");
    }

    // Results, downloads and the sweep marked out of date once the case is
    // no longer what was run.
    function showState() {
      const stale = runBasis !== null && signature() !== runBasis;
      $("rg-results-section").classList.toggle("stale", stale);
      $("rg-run-note").hidden = !stale;
      for (const id of ["rg-download-csv", "rg-download-json", "rg-download-svg"]) {
        $(id).disabled = run === null || stale;
      }
      if (run !== null && run.svg === "") $("rg-download-svg").disabled = true;
      $("rg-status").classList.toggle("stale", stale);
      setText("rg-status", stale
        ? "Out of date: the case has changed since it was run. Run to update the results."
        : runNews);
      if (run === null) $("rg-results").hidden = true;
      const sweepStale = sweep !== null && sweepSignature() !== sweepBasis;
      $("rg-sweep-result").classList.toggle("stale", sweepStale);
      $("rg-sweep-status").classList.toggle("stale", sweepStale);
      for (const id of ["rg-download-sweep-csv", "rg-download-sweep-svg"]) {
        $(id).disabled = sweep === null || sweepStale;
      }
      if (sweep !== null) {
        setText("rg-sweep-status", sweepStale
          ? "Out of date: the case or the range has changed since this sweep. Run the sweep " +
            "to update it."
          : sweep.news);
      }
    }

    function edited() {
      if (caseFile !== null) {
        caseFile = null;
        $("rg-file").value = "";
        setText("rg-source", "The case is the form below.");
      }
      showState();
    }

    // ---- the sweep ------------------------------------------------------

    // The case's values a sweep can step: its numbers and quantities.
    function offerSweepKeys() {
      const made = currentCase(false);
      if (made === null) return;
      const read = client.caseFields(made.bytes, made.name);
      const select = $("rg-sweep-key");
      const before = select.value;
      const keys = Object.entries(read.fields || {})
        .filter(([, value]) => typeof value === "number" ||
                               (typeof value === "string" && NUMBER.test(splitQuantity(value)[0])))
        .map(([key, value]) => ({ key, value }));
      select.replaceChildren(...keys.map(({ key, value }) => {
        const option = new Option(key + " (" + value + ")", key);
        option.dataset.value = String(value);
        return option;
      }));
      if (keys.some(({ key }) => key === before)) select.value = before;
      else if (keys.some(({ key }) => key === "discharge.pressure")) {
        select.value = "discharge.pressure";
        proposeRange();
      } else proposeRange();
    }

    function roundTo(value, digits) {
      return Number(value.toPrecision(digits));
    }

    // From, To and Step around the chosen value: -20 % to +20 % in 8 steps.
    function proposeRange() {
      const option = $("rg-sweep-key").selectedOptions[0];
      if (!option) return;
      const [number, unit] = splitQuantity(option.dataset.value);
      const value = Number(number);
      const low = roundTo(value * 0.8, 3);
      const high = roundTo(value * 1.2, 3);
      $("rg-sweep-from").value = String(Math.min(low, high));
      $("rg-sweep-to").value = String(Math.max(low, high));
      $("rg-sweep-step").value = String(roundTo(Math.abs(high - low) / 8, 3) || 1);
      $("rg-sweep-unit").value = "";
      setText("rg-sweep-help", "Proposed around the case's value, " + option.value + " = " +
              option.dataset.value +
              (unit ? "; the values are in " + unit + " unless a unit is given" : "") + ".");
      showState();
    }

    function varyText() {
      const unit = $("rg-sweep-unit").value.trim();
      return $("rg-sweep-key").value + "=" +
             SWEEP_FIELDS.map((name) => $("rg-sweep-" + name).value.trim()).join(":") +
             (unit ? " " + unit : "");
    }

    function sweepSignature() {
      return signature() + "\n" + varyText();
    }

    function runSweep() {
      for (const item of $("rg-sweep-checks").querySelectorAll("li")) item.remove();
      for (const name of SWEEP_FIELDS) $("rg-sweep-" + name).removeAttribute("aria-invalid");
      const made = currentCase(true);
      const refuse = (text) => {
        sweep = null;
        $("rg-sweep-result").hidden = true;
        $("rg-sweep-status").classList.remove("stale");
        setText("rg-sweep-status", "No sweep: " + text);
        showState();
      };
      if (made === null) return refuse("the case has a field to correct first.");
      if ($("rg-sweep-key").value === "") return refuse("the case has no value to step.");
      let bad = false;
      for (const name of SWEEP_FIELDS) {
        const problem = numberProblem($("rg-sweep-" + name).value.trim());
        if (problem) {
          mark($("rg-sweep-" + name), $("rg-sweep-" + name).labels[0].textContent + ": " + problem);
          bad = true;
        }
      }
      if (bad) return refuse("correct the range first.");
      const vary = varyText();
      const units = $("rg-units").value;
      const result = client.runRealGasSweep(made.bytes, made.name, [vary], "csv", units);
      if (result.status === 2 || result.svg === "") {
        return refuse(result.error.trim() || "gascomp sweep gives no chart.");
      }
      showSvg($("rg-sweep-chart"), result.svg);
      $("rg-sweep-result").hidden = false;
      // A row per stage and one for the train at each point; the point is
      // the first column.
      const rows = result.out.split("\n").slice(1).filter((line) => line !== "");
      const points = new Set(rows.map((line) => line.split(",")[0])).size;
      const said = result.error.trim().split("\n")[0];
      sweep = { name: made.name, csv: result.out, svg: result.svg,
                news: "The sweep of " + vary + ": " + points + " points (" + rows.length +
                      " rows), charted below" + (said ? " (" + said + ")" : "") + "." };
      sweepBasis = sweepSignature();
      showState();
    }

    // ---- case files -----------------------------------------------------

    async function openFile(file) {
      const bytes = new Uint8Array(await file.slice(0, MOST_FILE_BYTES).arrayBuffer());
      const read = client.caseFields(bytes, file.name);
      clearMarks();
      fillFromFields(read.fields || {});
      caseFile = { name: file.name, bytes: bytes, serial: ++filesOpened };
      $("rg-errors").hidden = true;
      if (!read.ok) {
        const lines = showCaseErrors(file.name, read.errors, "rg-file-errors");
        setText("rg-source", "The file " + file.name + " has " + lines.length +
                (lines.length === 1 ? " error" : " errors") +
                "; the form holds what could be read of it.");
        run = null;
        runNews = "gascomp run refuses " + file.name + ": " + lines[0];
        runBasis = signature();
        showState();
        return;
      }
      setText("rg-source", "The case is the file " + file.name +
              ", as read; editing a field makes the form the case again.");
      runCase();
    }

    // ---- wiring ---------------------------------------------------------

    function applySystem() {
      const system = $("rg-units").value;
      for (const select of $("rg-form").querySelectorAll("select[id$='-unit']")) {
        const kind = select.dataset.kind;
        const field = $(select.id.replace(/-unit$/, ""));
        if (field.value.trim() === "" && SYSTEM_UNITS[system][kind]) {
          select.value = SYSTEM_UNITS[system][kind];
        }
      }
    }

    function wire() {
      fillUnits($("rg-atmosphere-unit"), "pressure-absolute");
      for (const id of ["inlet-pressure", "discharge-pressure", "interstage"]) {
        fillUnits($("rg-" + id + "-unit"), "pressure");
      }
      for (const id of ["inlet-temperature", "limit-temperature", "measured"]) {
        fillUnits($("rg-" + id + "-unit"), "temperature");
      }
      fillUnits($("rg-flow-unit"), "mass");
      fillUnits($("rg-limit-power-unit"), "power");
      fillUnits($("rg-efficiency-unit"), "fraction");
      fillUnits($("rg-losses-unit"), "losses");
      buildComposition();
      fillStart();
      applySystem();
      checkComposition();

      $("rg-form").addEventListener("submit", (event) => {
        event.preventDefault();
        runCase();
      });
      // Every edit of the form makes the form the case; some change which
      // fields there are.
      $("rg-form").addEventListener("input", (event) => {
        const target = event.target;
        if (target.dataset.component !== undefined) checkComposition();
        if (target.matches("input[type=text]")) {
          target.removeAttribute("aria-invalid");
          const list = checksOf(target);
          if (list) for (const item of list.querySelectorAll(".problem")) item.remove();
        }
        if (target.id === "rg-stages" || target.id === "rg-interstage") layCoolers();
        edited();
      });
      $("rg-form").addEventListener("change", (event) => {
        const id = event.target.id;
        if (id === "rg-preset" && event.target.value !== "") {
          setComposition(PRESETS[event.target.value]);
          $("rg-basis").value = "fraction";
          event.target.value = "";
          checkComposition();
        } else if (id === "rg-flow-kind") {
          fillUnits($("rg-flow-unit"), event.target.value);
          $("rg-flow-unit").value = SYSTEM_UNITS[$("rg-units").value][event.target.value];
        } else if (id === "rg-units") {
          applySystem();
        } else if (id === "rg-basis") {
          convertBasis(event.target.value);
        }
        if (event.target.matches("select, input[type=checkbox]")) showChoices();
        edited();
      });
      $("rg-file").addEventListener("change", () => {
        const file = $("rg-file").files[0];
        if (file) openFile(file);
      });
      $("rg-download-case").addEventListener("click", () => {
        const made = currentCase(false);
        if (made !== null) download(made.name, made.bytes, "application/toml");
        else caseFromForm(true);
      });
      const offer = (id, what) => $(id).addEventListener("click", () => {
        if ($(id).disabled) return;
        what();
      });
      offer("rg-download-csv", () => download(stem(run.name) + ".csv", run.csv, "text/csv"));
      offer("rg-download-json", () => download(stem(run.name) + ".json", run.json,
                                               "application/json"));
      offer("rg-download-svg", () => download(stem(run.name) + ".svg", run.svg, "image/svg+xml"));
      offer("rg-download-sweep-csv", () => download(stem(sweep.name) + "-sweep.csv", sweep.csv,
                                                    "text/csv"));
      offer("rg-download-sweep-svg", () => download(stem(sweep.name) + "-sweep.svg", sweep.svg,
                                                    "image/svg+xml"));
      $("rg-sweep-form").addEventListener("submit", (event) => {
        event.preventDefault();
        runSweep();
      });
      $("rg-sweep-key").addEventListener("change", proposeRange);
      $("rg-sweep-form").addEventListener("input", (event) => {
        event.target.removeAttribute("aria-invalid");
        showState();
      });
      runCase();
      runNews = "The natural-gas booster example in SI units; change the form and Run.";
      showState();
      window.scrollTo(0, 0);
    }

    // Fractions become percent and back, the amounts times 100 or over it.
    function convertBasis(basis) {
      const factor = basis === "percent" ? 100 : 0.01;
      for (const input of compositionInputs()) {
        const text = input.value.trim();
        if (text === "" || numberProblem(text)) continue;
        input.value = String(Number((Number(text) * factor).toPrecision(12)));
      }
      checkComposition();
    }

    // The composition for `gascomp audit --gas`: the form's, or a preset's.
    function gasText(choice) {
      if (choice === "real-gas") {
        if (!composing()) {
          return { ok: false,
                   message: "the Real gas part holds the ideal-gas model, not a composition" };
        }
        const check = checkComposition();
        return check.ok ? { ok: true, text: compositionText() }
                        : { ok: false,
                            message: "the Real gas part's composition: " + check.message };
      }
      if (choice === "") return { ok: true, text: "" };
      return { ok: true, text: Object.entries(PRESETS[choice])
        .map(([name, amount]) => name + "=" + amount).join(",") };
    }

    // A classic case (its calculation and nine values as read) as the form:
    // its flow, pressures and inlet temperature in US units, its efficiency
    // (adiabatic as isentropic, polytropic by Schultz's method), one stage,
    // and the gas `choice` names (none: its k, MW and ZAV as the ideal gas).
    function openClassic(calculation, inputs, choice, name) {
      const [W, P1, P2, T1, k, MW, Z1, Z2, E] = inputs;
      const gas = gasText(choice);
      if (!gas.ok) return gas;
      const kind = calculation === "adiabatic" ? "isentropic" : "polytropic";
      const fields = {
        "inlet.pressure": P1 + " psia",
        "inlet.temperature": T1 + " degF",
        "inlet.flow": W + " lb/h",
        "discharge.pressure": P2 + " psia",
        ["compressor.efficiency." + kind]: Number(E),
        "compressor.stages": 1,
      };
      if (kind === "polytropic") fields["compressor.method"] = "schultz";
      if (gas.text === "") {
        fields["gas.k"] = Number(k);
        fields["gas.molar_mass"] = Number(MW);
        fields["gas.z"] = Number(((Number(Z1) + Number(Z2)) / 2).toPrecision(12));
      } else {
        for (const part of gas.text.split(",")) {
          const [component, amount] = part.split("=");
          fields["gas.composition." + component] = Number(amount);
        }
      }
      caseFile = null;
      clearMarks();
      $("rg-units").value = "US";
      fillFromFields(fields);
      setText("rg-source", "The classic case " + name + " in the form" +
              (gas.text === "" ? ", its gas as the ideal-gas model" : "") + ": Run to compute it.");
      showState();
      return { ok: true };
    }

    wire();
    return {
      openFile,
      openClassic,
      gasText,
    };
  }

  root.GascompRealGas = { start };
})(typeof self !== "undefined" ? self : this);
