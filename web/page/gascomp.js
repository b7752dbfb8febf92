// The page: the form and case files in, the program's report, checks and
// sweep out, all from the engine (engine_client.js over web/engine.cpp).
(function () {
  "use strict";

  // The nine inputs in case-file order: the form field of each.
  const INPUTS = ["W", "P1", "P2", "T1", "k", "MW", "Z1", "Z2", "E"];
  // The adiabatic example, which the form starts with.
  const START_CASE = "ADIABATIC\n25000.0, 14.7, 58.8\n60.0, 1.3, 16.04\n0.998, 0.985, 0.76\n";
  // The reader consumes at most 1 MiB of a case; more of a file is never needed.
  const MOST_CASE_BYTES = 2 * 1024 * 1024;
  const DEFAULT_PLOT = ["GHP", "BHP"];

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  let client = null;
  let catalogue = null;
  // Where the case comes from: the form, or a file as opened (its name, its
  // bytes as read and the file itself, which a download gives back).
  let caseFile = null;
  let reports = null;
  let sweepResult = null;

  function field(index) {
    return $("in-" + INPUTS[index]);
  }

  function setStatus(id, text) {
    $(id).textContent = text;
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

  // ---- the form -------------------------------------------------------

  // What keeps a field from being one value: marked by caseFromForm.
  function clearProblems() {
    for (const item of document.querySelectorAll(".checks .problem")) item.remove();
    for (const input of document.querySelectorAll("input[data-input]")) {
      input.removeAttribute("aria-invalid");
    }
  }

  // The findings of `gascomp check` on the last case calculated.
  function clearChecks() {
    for (const item of document.querySelectorAll(".checks .check")) item.remove();
    for (const input of document.querySelectorAll("input[data-input]")) {
      input.classList.remove("suspect");
    }
    $("checks-summary").replaceChildren();
    $("checks-summary").hidden = true;
  }

  function addCheck(listId, text, kind) {
    const item = document.createElement("li");
    item.className = kind;
    item.textContent = text;
    $(listId).appendChild(item);
  }

  function showEfficiencyName() {
    const adiabatic = $("keyword").value.toUpperCase() === "ADIABATIC";
    $("efficiency-name").textContent = adiabatic ? "Adiabatic efficiency" : "Polytropic efficiency";
  }

  // The form as a case file, or null after marking what keeps a field from
  // being one value of DCOMP.DAT.
  function caseFromForm() {
    clearProblems();
    const values = [];
    let first = null;
    INPUTS.forEach((name, index) => {
      const input = field(index);
      const text = input.value.trim();
      const problem = GascompClient.valueProblem(text);
      if (problem) {
        input.setAttribute("aria-invalid", "true");
        addCheck("checks-" + name, problem, "problem");
        first = first || input;
      }
      values.push(text);
    });
    if (first) {
      first.focus();
      return null;
    }
    return GascompClient.caseText($("keyword").value, values);
  }

  function fillForm(result) {
    $("keyword").value = result.type_of_service.trimEnd();
    result.inputs.forEach((text, index) => {
      field(index).value = text;
    });
    showEfficiencyName();
  }

  function useForm() {
    if (caseFile === null) return;
    caseFile = null;
    $("case-file").value = "";
    setStatus("case-source", "The case is the form below.");
  }

  // The case's bytes and the name a sweep's chart gives it, or null.
  function currentCase() {
    if (caseFile !== null) return { bytes: caseFile.bytes, name: caseFile.name };
    const text = caseFromForm();
    return text === null ? null : { bytes: encoder.encode(text), name: "DCOMP.DAT" };
  }

  // ---- the report -----------------------------------------------------

  function selectedCopy() {
    return document.querySelector("input[name=copy]:checked").value;
  }

  function showReport() {
    $("report").textContent = reports === null ? "" : reports[selectedCopy()];
    $("download-report").disabled = reports === null;
  }

  // Each finding of `gascomp check` beside its field, and above the report
  // a line naming those fields, each a link that moves focus to it.
  function showChecks(result) {
    const findings = result.findings || [];
    const names = [];
    for (const finding of findings) {
      const name = finding.input >= 0 ? INPUTS[finding.input] : null;
      addCheck(name ? "checks-" + name : "checks-case", finding.text, "check");
      if (name && !names.includes(name)) {
        names.push(name);
        field(finding.input).classList.add("suspect");
      }
    }
    if (findings.length === 0) return;
    const summary = $("checks-summary");
    summary.append("gascomp check: " + findings.length +
                   (findings.length === 1 ? " finding" : " findings") + ", shown beside ");
    if (names.length === 0) summary.append("the form");
    names.forEach((name, n) => {
      if (n > 0) summary.append(n === names.length - 1 ? " and " : ", ");
      const link = document.createElement("a");
      link.href = "#in-" + name;
      link.textContent = name;
      link.addEventListener("click", (event) => {
        event.preventDefault();
        $("in-" + name).focus();
      });
      summary.append(link);
    });
    summary.append(".");
    summary.hidden = false;
  }

  function calculate(bytes) {
    const result = client.runCase(bytes);
    clearProblems();
    clearChecks();
    $("rejection").hidden = result.ok;
    if (result.ok) {
      reports = { console: result.console, result_file: result.result_file };
      showChecks(result);
    } else {
      reports = null;
      $("rejection-message").textContent = result.message;
      $("rejection-diagnostic").textContent = result.diagnostic;
    }
    showReport();
    return result;
  }

  async function openFile(file) {
    const bytes = new Uint8Array(await file.slice(0, MOST_CASE_BYTES).arrayBuffer());
    caseFile = { name: file.name, bytes: bytes, file: file };
    const result = calculate(bytes);
    if (result.ok) {
      fillForm(result);
    } else {
      $("rejection").scrollIntoView({ block: "nearest" });
    }
    setStatus("case-source",
              "The case is the file " + file.name + ", as read" +
              (result.ok ? "; editing a field makes the form the case again." : "."));
  }

  // ---- the sweep ------------------------------------------------------

  function buildSweepForm() {
    $("sweep-about").append(" The page runs at most " +
                            catalogue.max_points.toLocaleString("en") + " points.");
    const select = $("sweep-input");
    for (const input of catalogue.inputs) {
      const option = document.createElement("option");
      option.value = input.name;
      option.textContent = input.name + ", " + input.description +
                           (input.unit_suffix ? " " + input.unit_suffix : "");
      select.appendChild(option);
    }
    select.value = "P2";
    const box = $("sweep-quantities");
    for (const quantity of catalogue.quantities) {
      const label = document.createElement("label");
      const check = document.createElement("input");
      check.type = "checkbox";
      check.value = quantity.name;
      check.checked = DEFAULT_PLOT.includes(quantity.name);
      label.append(check, " " + quantity.name + ", " + quantity.description +
                   (quantity.unit_suffix ? " " + quantity.unit_suffix : ""));
      box.appendChild(label);
    }
  }

  function showChart(svgText) {
    const chart = $("chart");
    const parsed = new DOMParser().parseFromString(svgText, "image/svg+xml");
    const svg = parsed.documentElement;
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", parsed.querySelector("title").textContent);
    chart.replaceChildren(document.importNode(svg, true));
    chart.hidden = false;
  }

  function runSweep() {
    const start = currentCase();
    if (start === null) {
      setStatus("sweep-status", "The case has a field to correct first.");
      return;
    }
    const plotted = [...document.querySelectorAll("#sweep-quantities input:checked")]
      .map((check) => check.value);
    const vary = $("sweep-input").value + "=" + $("sweep-from").value.trim() + ":" +
                 $("sweep-to").value.trim() + ":" + $("sweep-step").value.trim();
    const result = client.sweep(start.bytes, start.name, vary, plotted);
    sweepResult = result.ok ? result : null;
    $("download-csv").disabled = !result.ok;
    $("download-svg").disabled = !result.ok;
    if (!result.ok) {
      $("chart").hidden = true;
      setStatus("sweep-status", "No sweep: " +
                (result.error || (result.message.trim() + " " + result.diagnostic)));
      return;
    }
    showChart(result.svg);
    setStatus("sweep-status", "The sweep of " + vary + ": " + result.points + " points.");
  }

  // ---- wiring ---------------------------------------------------------

  function wire() {
    $("case-form").addEventListener("submit", (event) => {
      event.preventDefault();
      const start = currentCase();
      if (start !== null && !calculate(start.bytes).ok) {
        $("rejection").scrollIntoView({ block: "nearest" });
      }
    });
    $("keyword").addEventListener("change", () => {
      showEfficiencyName();
      useForm();
    });
    for (let index = 0; index < INPUTS.length; ++index) {
      field(index).addEventListener("input", useForm);
    }
    $("case-file").addEventListener("change", () => {
      const file = $("case-file").files[0];
      if (file) openFile(file);
    });
    $("download-case").addEventListener("click", () => {
      if (caseFile !== null) {
        download("DCOMP.DAT", caseFile.file, "application/octet-stream");
        return;
      }
      const text = caseFromForm();
      if (text !== null) download("DCOMP.DAT", text, "text/plain");
    });
    for (const radio of document.querySelectorAll("input[name=copy]")) {
      radio.addEventListener("change", showReport);
    }
    $("download-report").addEventListener("click", () => {
      if (reports !== null) download("RCOMP.RES", reports.result_file, "text/plain");
    });

    // A file dropped anywhere on the page.
    let depth = 0;
    document.addEventListener("dragenter", (event) => {
      event.preventDefault();
      if (++depth === 1) document.body.classList.add("dragging");
    });
    document.addEventListener("dragleave", () => {
      if (--depth === 0) document.body.classList.remove("dragging");
    });
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      depth = 0;
      document.body.classList.remove("dragging");
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) openFile(file);
    });

    buildSweepForm();
    $("sweep-form").addEventListener("submit", (event) => {
      event.preventDefault();
      runSweep();
    });
    $("download-csv").addEventListener("click", () => {
      if (sweepResult !== null) download("sweep.csv", sweepResult.csv, "text/csv");
    });
    $("download-svg").addEventListener("click", () => {
      if (sweepResult !== null) download("sweep.svg", sweepResult.svg, "image/svg+xml");
    });
  }

  async function start() {
    try {
      const wasm = GascompClient.decodeBase64($("engine-wasm").textContent.trim());
      client = await GascompClient.startEngine(createGascompEngine, wasm);
    } catch (error) {
      setStatus("engine-status", "The calculation engine did not start: " + error);
      $("engine-status").classList.add("problem");
      return;
    }
    catalogue = client.catalogue();
    $("version").textContent = catalogue.version;
    wire();
    const result = calculate(encoder.encode(START_CASE));
    if (result.ok) fillForm(result);
    $("engine-status").hidden = true;
    document.body.dataset.engine = "ready";
  }

  start();
})();
