// The engine's functions (web/engine.cpp) for JavaScript: bytes in, the
// JSON object each returns parsed. The page and the node tests share it.
(function (root) {
  "use strict";

  function makeClient(engine) {
    const encoder = new TextEncoder();
    // Invalid UTF-8 shows as U+FFFD, as a terminal shows it.
    const decoder = new TextDecoder("utf-8");

    function toBytes(value) {
      return typeof value === "string" ? encoder.encode(value) : value;
    }

    // Copies each text or byte argument into the engine's memory, passes
    // it as a pointer and a length, and frees it afterwards.
    function call(name, texts, numbers) {
      const pointers = [];
      const args = [];
      try {
        for (const text of texts) {
          const bytes = toBytes(text);
          const pointer = engine._malloc(Math.max(bytes.length, 1));
          if (!pointer) throw new Error("the engine has no memory left");
          pointers.push(pointer);
          engine.HEAPU8.set(bytes, pointer);
          args.push(pointer, bytes.length);
        }
        return engine["_" + name](...args, ...(numbers || []));
      } finally {
        for (const pointer of pointers) engine._free(pointer);
      }
    }

    function result(pointer) {
      const size = engine._gascomp_web_result_size();
      return JSON.parse(decoder.decode(engine.HEAPU8.subarray(pointer, pointer + size)));
    }

    return {
      // Version, whether the checks and the sweep are built in, and the
      // inputs and quantities a sweep names.
      catalogue: () => result(engine._gascomp_web_catalogue()),
      // A case file's bytes (or text): read, computed, both reports, checks.
      runCase: (caseBytes) => result(call("gascomp_web_case", [caseBytes])),
      // A sweep such as ("P2=30:120:5", ["GHP", "BHP"]) of a case file; with
      // checkRange, refused when the input checks object to its points.
      sweep: (caseBytes, fileName, vary, plotted, { checkRange = false } = {}) =>
        result(call("gascomp_web_sweep", [caseBytes, fileName, vary, plotted.join(",")],
                    [checkRange ? 1 : 0])),
      // The range a sweep of one input ("P2") starts with for a case file.
      sweepRange: (caseBytes, name) => result(call("gascomp_web_sweep_range", [caseBytes, name])),
      // A real-gas case file as `gascomp run` runs it: status, out, error, svg.
      runRealGas: (caseBytes, fileName, format, units) =>
        result(call("gascomp_web_run", [caseBytes, fileName, format, units])),
      // A real-gas sweep as `gascomp sweep NAME --vary ... --format FORMAT
      // --units UNITS --plot x.svg -o table` runs it: varies an array of
      // "KEY=START:STOP:STEP[ UNIT]"; status, out (the table), error, svg.
      runRealGasSweep: (caseBytes, fileName, varies, format, units) =>
        result(call("gascomp_web_run_sweep",
                    [caseBytes, fileName, varies.join("\n"), format, units])),
      // A DCOMP.DAT as `gascomp audit NAME --gas GAS` audits it (gas "" or
      // absent: no --gas): status, out, error.
      audit: (caseBytes, fileName, gas = "") =>
        result(call("gascomp_web_audit", [caseBytes, fileName, gas])),
      // `gascomp gas --composition C --states FILE --format F` with FILE
      // holding statesCsv: status, out, error.
      gas: (composition, statesCsv, format) =>
        result(call("gascomp_web_gas", [composition, statesCsv, format])),
      // A composition as `gascomp gas` reads it: ok, message, sum, basis,
      // molar_mass_g_per_mol and each component's mole and mass fractions.
      composition: (text) => result(call("gascomp_web_composition", [text])),
      // A real-gas case file's values by TOML path, and the errors `gascomp
      // run` reports for it (line, column, key, message).
      caseFields: (caseBytes, fileName) =>
        result(call("gascomp_web_case_fields", [caseBytes, fileName])),
      // The speed test's loops: the bytes rendered by `count` runs of one
      // case; the shaft powers summed over `count` runs of one real-gas stage.
      loop: (caseBytes, count) => call("gascomp_web_loop", [caseBytes], [count]),
      stageLoop: (count) => engine._gascomp_web_stage_loop(count),
    };
  }

  // Starts the engine from its factory and its WebAssembly's bytes, which
  // the caller brings, so that the engine fetches nothing.
  function startEngine(factory, wasm) {
    return factory({ wasmBinary: wasm }).then(makeClient);
  }

  // base64 text to bytes.
  function decodeBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // A number written with a decimal comma, as "14,7" or "2,5E4", or with
  // commas that may as well group thousands, as "25,000".
  const DECIMAL_COMMA = /^[+-]?\d*,\d+([EeDdQq][+-]?\d+)?$/;
  const THOUSANDS = /^[+-]?\d{1,3}(,\d{3})+$/;

  // Why a form field's text cannot stand as one value of DCOMP.DAT, or "".
  // Blanks, commas and slashes separate values and an asterisk repeats
  // one, so they would move the values after it; what the value itself
  // may be is the reader's to decide.
  function valueProblem(text) {
    if (text === "") return "Enter a value.";
    const hint = commaHint(text);
    if (hint) return hint;
    if (/[\s,/*]/.test(text)) {
      return "One value only: in DCOMP.DAT a blank, a comma or a slash separates values and " +
             "an asterisk repeats one.";
    }
    return "";
  }

  // The hint for a comma inside a number, or "".
  function commaHint(text) {
    if (THOUSANDS.test(text)) {
      const plain = "Write the number without separators: " + text.replace(/,/g, "");
      return text.split(",").length === 2
        ? plain + "; decimals take a point (" + text.replace(",", ".") + ")."
        : plain + ".";
    }
    if (DECIMAL_COMMA.test(text)) {
      return "Write decimals with a point: " + text.replace(",", ".") + ", not " + text + ".";
    }
    return "";
  }

  // Why a sweep's From, To or Step cannot stand as one number, or "": the
  // range's own refusals are the engine's.
  function rangeProblem(text) {
    if (text === "") return "Enter a number.";
    const hint = commaHint(text);
    if (hint) return hint;
    if (/[\s,:]/.test(text)) return "One number only.";
    return "";
  }

  // The case file of a keyword and nine values (texts without problems),
  // laid out as the examples are.
  function caseText(keyword, values) {
    const group = (n) => values.slice(3 * n, 3 * n + 3).join(", ") + "\n";
    return keyword + "\n" + group(0) + group(1) + group(2);
  }

  const api = { startEngine, decodeBase64, valueProblem, rangeProblem, caseText };
  if (typeof module === "object" && module.exports) {
    module.exports = api;
  } else {
    root.GascompClient = api;
  }
})(typeof self !== "undefined" ? self : this);
