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
  // The sweep's table on the page stops here; the download has every row.
  const MOST_TABLE_ROWS = 1000;
  // The table's columns that are the same on every row of a sweep.
  const SHARED_COLUMNS = ["file", "type", "status", "message", "diagnostic"];
  const RANGE_FIELDS = ["from", "to", "step"];

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  let client = null;
  let catalogue = null;
  // The "Real gas" part (real_gas.js), once started.
  let realGas = null;
  // Where the case comes from: the form, or a file as opened (its name, its
  // bytes as read and the file itself, which a download gives back).
  let caseFile = null;
  let filesOpened = 0;
  // The last calculation: both report copies (null after a rejection), the
  // form as it stood then, and what the live region said of it.
  let reports = null;
  let reportBasis = null;
  let reportNews = "";
  // The last sweep (null when it was refused) and the form and sweep
  // settings it was run with.
  let sweepResult = null;
  let sweepBasis = null;
  // Whether From, To or Step were typed into since the page proposed them.
  let rangeEdited = false;

  function field(index) {
    return $("in-" + INPUTS[index]);
  }

  function rangeField(name) {
    return $("sweep-" + name);
  }

  // An element's text, left alone when it says that already: a live region
  // is not announced again at every key, a report keeps its scroll.
  function setText(id, text) {
    if ($(id).textContent !== text) $(id).textContent = text;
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

  function keyword() {
    const name = $("calculation").value;
    return $("keyword-case").value === "lower" ? name.toLowerCase() : name;
  }

  function setKeyword(text) {
    $("calculation").value = text.toUpperCase();
    $("keyword-case").value = text === text.toUpperCase() ? "upper" : "lower";
    showCalculation();
  }

  // The efficiency's name and the spellings offered follow the model.
  function showCalculation() {
    const name = $("calculation").value;
    const adiabatic = name === "ADIABATIC";
    $("efficiency-name").textContent = adiabatic ? "Adiabatic efficiency" : "Polytropic efficiency";
    const [upper, lower] = $("keyword-case").options;
    upper.textContent = "in capitals: " + name;
    lower.textContent = "in lower case: " + name.toLowerCase();
  }

  // The form as it stands, to tell whether it still is what was calculated.
  function formSignature() {
    return [keyword(), ...INPUTS.map((name, index) => field(index).value.trim())].join("\n");
  }

  function clearProblem(input, listId) {
    input.removeAttribute("aria-invalid");
    for (const item of $(listId).querySelectorAll(".problem")) item.remove();
  }

  // What keeps a field from being one value: marked by caseFromForm.
  function clearProblems() {
    INPUTS.forEach((name, index) => clearProblem(field(index), "checks-" + name));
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
    return item;
  }

  function markProblem(input, listId, text) {
    input.setAttribute("aria-invalid", "true");
    return addCheck(listId, text, "problem");
  }

  // The form as a case file, or null. With `mark`, what keeps a field from
  // being one value of DCOMP.DAT is marked and the first such field focused.
  function caseFromForm(mark) {
    if (mark) clearProblems();
    const values = [];
    let first = null;
    INPUTS.forEach((name, index) => {
      const input = field(index);
      const text = input.value.trim();
      const problem = GascompClient.valueProblem(text);
      if (problem) {
        if (mark) markProblem(input, "checks-" + name, problem);
        first = first || input;
      }
      values.push(text);
    });
    if (first) {
      if (mark) first.focus();
      return null;
    }
    return GascompClient.caseText(keyword(), values);
  }

  // A field's problem shown as it is typed; an empty field is said to be
  // one only on Calculate, not while its value is being replaced.
  function checkTyped(index) {
    const input = field(index);
    const listId = "checks-" + INPUTS[index];
    clearProblem(input, listId);
    const text = input.value.trim();
    const problem = text === "" ? "" : GascompClient.valueProblem(text);
    if (problem) markProblem(input, listId, problem);
  }

  function fillForm(result) {
    setKeyword(result.type_of_service.trimEnd());
    result.inputs.forEach((text, index) => {
      field(index).value = text;
    });
  }

  function useForm() {
    if (caseFile === null) return;
    caseFile = null;
    $("case-file").value = "";
    setText("case-source", "The case is the form below.");
  }

  // The case's bytes and the name a sweep's chart gives it, or null; with
  // `mark`, the form's problems are marked (see caseFromForm).
  function currentCase(mark) {
    if (caseFile !== null) return { bytes: caseFile.bytes, name: caseFile.name };
    const text = caseFromForm(mark);
    return text === null ? null : { bytes: encoder.encode(text), name: "DCOMP.DAT" };
  }

  // ---- the report -----------------------------------------------------

  function selectedCopy() {
    return document.querySelector("input[name=copy]:checked").value;
  }

  // The report and its download, marked out of date once the form no
  // longer is what was calculated; the sweep's result likewise.
  function showReport() {
    const stale = reportBasis !== null && formSignature() !== reportBasis;
    document.body.classList.toggle("report-stale", stale);
    $("calculate-note").hidden = !stale;
    setText("report", reports === null ? "" : reports[selectedCopy()]);
    $("download-report").disabled = reports === null || stale;
    $("report-status").classList.toggle("stale", stale);
    setText("report-status", stale
      ? "Out of date: the form has changed since this " +
        (reports === null ? "case was rejected" : "report was calculated") +
        ". Calculate to update it."
      : reportNews);
    showSweepState();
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
    const whole = findings.some((finding) => finding.input < 0);
    const summary = $("checks-summary");
    summary.append("gascomp check: " + findings.length +
                   (findings.length === 1 ? " finding" : " findings") + ", shown ");
    if (names.length > 0) summary.append("beside ");
    names.forEach((name, n) => {
      if (n > 0) summary.append(n === names.length - 1 ? " and " : ", ");
      summary.append(fieldLink(name, name));
    });
    if (whole) {
      summary.append((names.length > 0 ? ", and " : "") +
                     "under the form's fields for the case as a whole");
    }
    summary.append(".");
    summary.hidden = false;
  }

  // A link that moves the focus to the form's field of an input.
  function fieldLink(name, text) {
    const link = document.createElement("a");
    link.href = "#in-" + name;
    link.textContent = text;
    link.addEventListener("click", (event) => {
      event.preventDefault();
      $("in-" + name).focus();
    });
    return link;
  }

  // The label of an input's field without its unit: "Inlet pressure P1".
  function fieldName(index) {
    const label = document.querySelector("label[for=in-" + INPUTS[index] + "]");
    const unit = label.querySelector(".unit");
    return (unit ? label.textContent.replace(unit.textContent, "") : label.textContent)
      .replace(/\s+/g, " ").trim();
  }

  // Shows the engine's outcome for a case; `fromForm` when the form was the
  // case, so that a value the program rejects is the field's.
  function calculate(bytes, fromForm) {
    const result = client.runCase(bytes);
    clearProblems();
    clearChecks();
    $("rejection").hidden = result.ok;
    $("rejection-field").hidden = true;
    if (result.ok) {
      reports = { console: result.console, result_file: result.result_file };
      showChecks(result);
      const count = result.findings.length;
      reportNews = "Calculated: the report of the " + result.calculation + " case is below" +
                   (count > 0 ? "; gascomp check has " + count +
                                (count === 1 ? " finding" : " findings") + " on it" : "") + ".";
    } else {
      reports = null;
      $("rejection-message").textContent = result.message;
      $("rejection-diagnostic").textContent = result.diagnostic;
      reportNews = "The program rejects this case: " +
                   result.diagnostic.replace(/^gascomp: [^:]*: /, "").trim();
      if (result.input >= 0 && fromForm) showRejectedField(result.input);
    }
    return result;
  }

  // The field holding the value the program could not read: outlined, said
  // beside it, and named below the program's message with a link to it.
  function showRejectedField(index) {
    const name = INPUTS[index];
    const text = field(index).value.trim();
    markProblem(field(index), "checks-" + name,
                GascompClient.valueProblem(text) ||
                "The program cannot read \u201c" + text + "\u201d as a number.");
    const line = $("rejection-field");
    line.replaceChildren("The value it cannot read is in the field ",
                         fieldLink(name, fieldName(index)), ".");
    line.hidden = false;
  }

  // The outcome brought into view and said by the live region.
  function showOutcome() {
    reportBasis = formSignature();
    // Said again even when it is the same as before.
    $("report-status").textContent = "";
    showReport();
    $("report-section").scrollIntoView({ block: "start" });
  }

  async function openFile(file) {
    const bytes = new Uint8Array(await file.slice(0, MOST_CASE_BYTES).arrayBuffer());
    caseFile = { name: file.name, bytes: bytes, file: file, serial: ++filesOpened };
    const result = calculate(bytes, false);
    if (result.ok) fillForm(result);
    showOutcome();
    setText("case-source",
            "The case is the file " + file.name + ", as read" +
            (result.ok ? "; editing a field makes the form the case again." : "."));
    if (result.ok && !rangeEdited) proposeRange();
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

  function plottedQuantities() {
    return [...document.querySelectorAll("#sweep-quantities input:checked")]
      .map((check) => check.value);
  }

  function varyText() {
    return $("sweep-input").value + "=" +
           RANGE_FIELDS.map((name) => rangeField(name).value.trim()).join(":");
  }

  // The form and the sweep's settings, to tell whether the sweep shown
  // still is of them.
  function sweepSignature() {
    return [caseFile === null ? formSignature() : "file " + caseFile.serial, varyText(),
            plottedQuantities().join(",")].join("\n");
  }

  function clearRangeProblems() {
    for (const name of RANGE_FIELDS) rangeField(name).removeAttribute("aria-invalid");
    $("checks-sweep").replaceChildren();
  }

  // The range a sweep of the chosen input starts with, around the case's
  // value of it; kept as it is while the case has a field to correct.
  function proposeRange() {
    const start = currentCase(false);
    const name = $("sweep-input").value;
    if (start === null) {
      setText("sweep-range-help", "The range stays as it is until the case's fields are " +
              "corrected; Calculate shows what to correct.");
      return;
    }
    const range = client.sweepRange(start.bytes, name);
    if (!range.ok) {
      setText("sweep-range-help", "The range stays as it is: the program rejects the case.");
      return;
    }
    rangeField("from").value = range.from;
    rangeField("to").value = range.to;
    rangeField("step").value = range.step;
    rangeEdited = false;
    clearRangeProblems();
    setText("sweep-range-help", "Proposed around the case's value, " + name + " = " +
            range.value + ".");
    showSweepState();
  }

  // The sweep's downloads while what is shown is of the settings as they
  // stand; otherwise it is marked out of date.
  function showSweepState() {
    const stale = sweepResult !== null && sweepSignature() !== sweepBasis;
    $("sweep-result").classList.toggle("stale", stale);
    $("download-csv").disabled = sweepResult === null || stale;
    $("download-svg").disabled = sweepResult === null || stale;
    if (sweepResult === null) return;
    setText("sweep-status", stale
      ? "Out of date: the case or the sweep has changed since this sweep was run. Run the " +
        "sweep to update it."
      : sweepResult.news);
    $("sweep-status").classList.toggle("stale", stale);
  }

  function showChart(svgText) {
    const chart = $("chart");
    const parsed = new DOMParser().parseFromString(svgText, "image/svg+xml");
    const svg = parsed.documentElement;
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", parsed.querySelector("title").textContent);
    chart.replaceChildren(document.importNode(svg, true));
  }

  // The records of a CSV text (RFC 4180, lines ended by line feeds).
  function parseCsv(text) {
    const records = [];
    let record = [];
    let value = "";
    let quoted = false;
    for (let at = 0; at < text.length; ++at) {
      const c = text[at];
      if (quoted) {
        if (c === '"' && text[at + 1] === '"') {
          value += '"';
          ++at;
        } else if (c === '"') {
          quoted = false;
        } else {
          value += c;
        }
      } else if (c === '"') {
        quoted = true;
      } else if (c === ",") {
        record.push(value);
        value = "";
      } else if (c === "\n") {
        record.push(value);
        records.push(record);
        record = [];
        value = "";
      } else {
        value += c;
      }
    }
    if (value !== "" || record.length > 0) records.push([...record, value]);
    return records;
  }

  // The sweep's table, the varied input first and without the columns every
  // row shares; at most MOST_TABLE_ROWS rows.
  function showTable(csv, varied) {
    const [header, ...rows] = parseCsv(csv);
    const columns = header.map((name, n) => n).filter((n) => !SHARED_COLUMNS.includes(header[n]));
    const first = header.indexOf(varied);
    const order = [first, ...columns.filter((n) => n !== first)];
    const units = new Map(catalogue.quantities.map((q) => [q.name, q.unit_suffix]));
    const headRow = document.createElement("tr");
    for (const n of order) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = header[n];
      if (units.get(header[n])) {
        const unit = document.createElement("span");
        unit.className = "unit";
        unit.textContent = units.get(header[n]);
        cell.append(" ", unit);
      }
      headRow.appendChild(cell);
    }
    $("sweep-table").tHead.replaceChildren(headRow);
    const body = document.createDocumentFragment();
    for (const row of rows.slice(0, MOST_TABLE_ROWS)) {
      const line = document.createElement("tr");
      order.forEach((n, place) => {
        const cell = document.createElement(place === 0 ? "th" : "td");
        if (place === 0) cell.scope = "row";
        cell.textContent = row[n];
        if (header[n] === "warnings") cell.className = "warnings";
        line.appendChild(cell);
      });
      body.appendChild(line);
    }
    $("sweep-table").tBodies[0].replaceChildren(body);
    const shown = Math.min(rows.length, MOST_TABLE_ROWS);
    setText("sweep-table-caption",
            (shown < rows.length
              ? "The first " + shown.toLocaleString("en") + " of the table's " +
                rows.length.toLocaleString("en") + " rows (the download has them all)"
              : "The table, " + rows.length.toLocaleString("en") + " rows") +
            ": each as in sweep.csv, without the columns that are the same on every row (" +
            SHARED_COLUMNS.join(", ") + ").");
  }

  function refuseSweep(text, fields) {
    sweepResult = null;
    sweepBasis = null;
    $("sweep-result").hidden = true;
    $("sweep-status").classList.remove("stale");
    for (const name of fields || []) rangeField(name).setAttribute("aria-invalid", "true");
    setText("sweep-status", "No sweep: " + text);
    showSweepState();
  }

  function runSweep() {
    clearRangeProblems();
    const start = currentCase(true);
    if (start === null) {
      refuseSweep("the case has a field to correct first.", []);
      return;
    }
    const problems = [];
    for (const name of RANGE_FIELDS) {
      const problem = GascompClient.rangeProblem(rangeField(name).value.trim());
      if (problem) {
        const label = $("sweep-" + name).labels[0].textContent;
        markProblem(rangeField(name), "checks-sweep", label + ": " + problem).dataset.range = name;
        problems.push(name);
      }
    }
    if (problems.length > 0) {
      refuseSweep("correct " + problems.map((n) => rangeField(n).labels[0].textContent)
        .join(" and ") + " first.", problems);
      return;
    }
    const vary = varyText();
    const result = client.sweep(start.bytes, start.name, vary, plottedQuantities(),
                                { checkRange: true });
    if (!result.ok) {
      refuseSweep((result.error || (result.message.trim() + " " + result.diagnostic)).trim() +
                  (result.error ? "." : ""), result.fields);
      return;
    }
    showChart(result.svg);
    showTable(result.csv, $("sweep-input").value);
    $("sweep-result").hidden = false;
    sweepResult = {
      csv: result.csv,
      svg: result.svg,
      news: "The sweep of " + vary + ": " + result.points.toLocaleString("en") +
            " points, charted and tabulated below.",
    };
    sweepBasis = sweepSignature();
    showSweepState();
  }

  // ---- the parts of the page and the comparison with real gas ---------

  // The tabs: a click or Enter shows a part; the arrow keys, Home and End
  // move between the tabs (only the chosen one is in the Tab order).
  function wireTabs() {
    const tabs = [...document.querySelectorAll("[role=tab]")];
    const choose = (tab) => {
      for (const other of tabs) {
        const chosen = other === tab;
        other.setAttribute("aria-selected", String(chosen));
        other.tabIndex = chosen ? 0 : -1;
        $(other.getAttribute("aria-controls")).hidden = !chosen;
      }
      document.body.dataset.part = tab.id.replace(/^tab-/, "");
    };
    for (const tab of tabs) {
      tab.addEventListener("click", () => choose(tab));
      tab.addEventListener("keydown", (event) => {
        const at = tabs.indexOf(tab);
        const moves = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: tabs.length - 1 };
        const next = moves[event.key];
        if (next === undefined) return;
        event.preventDefault();
        const target = tabs[(next + tabs.length) % tabs.length];
        choose(target);
        target.focus();
      });
    }
    document.body.dataset.part = "classic";
    return choose;
  }

  // `gascomp audit` of the classic case with the gas chosen.
  function runAudit() {
    const start = currentCase(true);
    $("audit-status").classList.remove("problem");
    if (start === null) {
      setText("audit-status", "The case has a field to correct first.");
      setText("audit-output", "");
      return;
    }
    const gas = realGas.gasText($("audit-gas").value);
    if (!gas.ok) {
      $("audit-status").classList.add("problem");
      setText("audit-status", "No comparison: " + gas.message + ".");
      setText("audit-output", "");
      return;
    }
    const result = client.audit(start.bytes, start.name, gas.text);
    $("audit-status").classList.toggle("problem", result.status !== 0);
    setText("audit-status", result.status === 0
      ? "The case compared" + (gas.text ? " with GERG-2008 for " + gas.text.replace(/,/g, ", ")
                                        : " with the ideal gas") + "."
      : "gascomp audit refuses: " + result.error.trim());
    setText("audit-output", result.out);
  }

  // The classic case as the Real gas part's form, that part shown.
  function openInRealGas(chooseTab) {
    const start = currentCase(true);
    $("audit-status").classList.remove("problem");
    if (start === null) {
      setText("audit-status", "The case has a field to correct first.");
      return;
    }
    const read = client.runCase(start.bytes);
    if (!read.ok) {
      $("audit-status").classList.add("problem");
      setText("audit-status", "Not opened: the case is rejected: " + read.message.trim());
      return;
    }
    const opened = realGas.openClassic(read.calculation, read.inputs, $("audit-gas").value,
                                       start.name);
    if (!opened.ok) {
      $("audit-status").classList.add("problem");
      setText("audit-status", "Not opened: " + opened.message + ".");
      return;
    }
    setText("audit-status", "");
    chooseTab($("tab-real-gas"));
    $("tab-real-gas").focus();
  }

  // ---- wiring ---------------------------------------------------------

  function wire() {
    $("case-form").addEventListener("submit", (event) => {
      event.preventDefault();
      const start = currentCase(true);
      if (start === null) {
        setText("report-status", "The case has a field to correct: " +
                INPUTS.filter((name, index) => field(index).hasAttribute("aria-invalid"))
                  .join(" and ") + ".");
        return;
      }
      const result = calculate(start.bytes, caseFile === null);
      showOutcome();
      if (result.ok && !rangeEdited) proposeRange();
    });
    $("calculation").addEventListener("change", () => {
      showCalculation();
      useForm();
      showReport();
    });
    $("keyword-case").addEventListener("change", () => {
      useForm();
      showReport();
    });
    for (let index = 0; index < INPUTS.length; ++index) {
      field(index).addEventListener("input", () => {
        useForm();
        checkTyped(index);
        showReport();
      });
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
      // The marks of the last calculation stay unless a field has a problem.
      const text = caseFromForm(false);
      if (text !== null) {
        download("DCOMP.DAT", text, "text/plain");
      } else {
        caseFromForm(true);
      }
    });
    for (const radio of document.querySelectorAll("input[name=copy]")) {
      radio.addEventListener("change", showReport);
    }
    $("download-report").addEventListener("click", () => {
      if (reports !== null && !$("download-report").disabled) {
        download("RCOMP.RES", reports.result_file, "text/plain");
      }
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
      if (!file) return;
      if (realGas !== null && !$("panel-real-gas").hidden) realGas.openFile(file);
      else openFile(file);
    });

    buildSweepForm();
    $("sweep-form").addEventListener("submit", (event) => {
      event.preventDefault();
      runSweep();
    });
    $("sweep-input").addEventListener("change", proposeRange);
    for (const name of RANGE_FIELDS) {
      rangeField(name).addEventListener("input", () => {
        rangeEdited = true;
        const input = rangeField(name);
        input.removeAttribute("aria-invalid");
        for (const item of $("checks-sweep").querySelectorAll(".problem")) {
          if (item.dataset.range === name) item.remove();
        }
        showSweepState();
      });
    }
    $("sweep-quantities").addEventListener("change", showSweepState);
    $("download-csv").addEventListener("click", () => {
      if (sweepResult !== null && !$("download-csv").disabled) {
        download("sweep.csv", sweepResult.csv, "text/csv");
      }
    });
    $("download-svg").addEventListener("click", () => {
      if (sweepResult !== null && !$("download-svg").disabled) {
        download("sweep.svg", sweepResult.svg, "image/svg+xml");
      }
    });
  }

  async function start() {
    try {
      const wasm = GascompClient.decodeBase64($("engine-wasm").textContent.trim());
      client = await GascompClient.startEngine(createGascompEngine, wasm);
    } catch (error) {
      setText("engine-status", "The calculation engine did not start: " + error);
      $("engine-status").classList.add("problem");
      return;
    }
    catalogue = client.catalogue();
    $("version").textContent = catalogue.version;
    const chooseTab = wireTabs();
    wire();
    $("audit-open").addEventListener("click", () => openInRealGas(chooseTab));
    $("audit-form").addEventListener("submit", (event) => {
      event.preventDefault();
      runAudit();
    });
    realGas = GascompRealGas.start(client);
    const result = calculate(encoder.encode(START_CASE), false);
    if (result.ok) fillForm(result);
    reportBasis = formSignature();
    reportNews = "The report of the adiabatic example; change the form and Calculate.";
    showReport();
    proposeRange();
    $("engine-status").hidden = true;
    document.body.dataset.engine = "ready";
  }

  start();
})();
