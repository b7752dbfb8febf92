// The page's "Real gas" part in a real browser (Debian's chromium, headless):
// the tabs by keyboard, preset gases through one and two stages, findings
// beside the values they concern, the same case in SI and in US units, an
// invalid composition, case files dropped (valid and invalid), results
// marked out of date, a sweep, the comparison of the classic case with real
// gas; every download against the native command line's output for the same
// TOML text (numbers within 1e-12 relative: wasm's exp/log/pow differ from
// the C library's in the last bits). Leaves a screenshot of the part.
// Usage: node real_gas_browser_test.mjs BUILD_WEB NATIVE_GASCOMP SOURCE_DIR SCREENSHOT
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, findChromium } from "./cdp.mjs";
import { compareTexts } from "./compare_numbers.mjs";
import { Failures } from "./native.mjs";
import { colourCounts, decodePng } from "./png.mjs";

const [buildWeb, native, sourceDir, screenshot] = process.argv.slice(2).map((p) => path.resolve(p));
const failures = new Failures();
const text = (bytes) => new TextDecoder("utf-8").decode(bytes);
const pageUrl = pathToFileURL(path.join(buildWeb, "gascomp.html")).href;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "gascomp-real-gas-"));

const chromium = findChromium();
if (!chromium) {
  console.log("FAIL: no chromium on PATH (Debian's package: chromium)");
  process.exit(1);
}

// The native program run in a scratch directory holding `files`; its
// status, standard output and error, and the files `outputs` names.
function runNative(files, args, outputs = []) {
  const dir = fs.mkdtempSync(path.join(scratch, "native-"));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const run = spawnSync(native, args, { cwd: dir });
  if (run.error) throw run.error;
  const written = {};
  for (const name of outputs) {
    const file = path.join(dir, name);
    written[name] = fs.existsSync(file) ? fs.readFileSync(file) : null;
  }
  return { status: run.status, stdout: run.stdout, stderr: run.stderr, files: written };
}

// The same output but for numbers within compare_numbers.mjs's tolerance.
function checkSame(actual, expected, what) {
  const outcome = compareTexts(actual, expected);
  failures.check(outcome.same, `${what}: ${outcome.first}`);
}

const jsonRows = (t) => t.split("\n").filter((line) => line !== "").map((line) => JSON.parse(line));

const browser = await Browser.launch(chromium);
try {
  const page = await browser.newPage();
  const requests = [];
  const problems = [];
  browser.on(({ method, params, sessionId }) => {
    if (sessionId !== page.sessionId) return;
    if (method === "Network.requestWillBeSent" && params.request.url !== pageUrl) {
      requests.push(params.request.url.slice(0, 120));
    } else if (method === "Runtime.exceptionThrown") {
      problems.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
    } else if (method === "Runtime.consoleAPICalled" && ["error", "warning"].includes(params.type)) {
      problems.push("console: " + params.args.map((a) => a.value ?? a.description).join(" "));
    }
  });
  for (const domain of ["Network", "Page", "Runtime", "DOM"]) await page.send(domain + ".enable");
  const wide = { width: 1100, height: 900, deviceScaleFactor: 1, mobile: false };
  await page.send("Emulation.setDeviceMetricsOverride", wide);
  await page.send("Page.navigate", { url: pageUrl });
  await page.waitUntil("document.body && document.body.dataset.engine === 'ready'", 20000);
  // Download links are caught with the blob each names, never followed.
  await page.evaluate(`window.gascompBlobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = createObjectURL(blob);
    window.gascompBlobs.set(url, blob);
    return url;
  };
  window.gascompDownloads = [];
  document.addEventListener("click", (event) => {
    const link = event.target.closest && event.target.closest("a[download]");
    if (!link) return;
    window.gascompDownloads.push({ name: link.download, url: link.href });
    event.preventDefault();
  }, true)`);

  const value = (selector, property = "textContent") =>
    page.evaluate(`document.querySelector(${JSON.stringify(selector)}).${property}`);
  const click = (selector) => page.evaluate(`document.querySelector(${JSON.stringify(selector)}).click()`);
  async function type(id, entry) {
    await page.evaluate(`(() => { const f = document.getElementById(${JSON.stringify(id)}); f.focus(); f.select(); })()`);
    if (entry === "") {
      await page.press("Delete", "Delete", 46);
    } else {
      await page.send("Input.insertText", { text: entry });
    }
  }
  async function choose(id, option) {
    await page.evaluate(`(() => { const s = document.getElementById(${JSON.stringify(id)});
                                  s.value = ${JSON.stringify(option)};
                                  s.dispatchEvent(new Event("change", { bubbles: true })); })()`);
  }
  async function tick(id, on) {
    if ((await value("#" + id, "checked")) !== on) await click("#" + id);
  }
  // A download button's file: its name and text (null when nothing came).
  async function download(selector) {
    await page.evaluate(`window.gascompDownloads = []`);
    await click(selector);
    const caught = await page.evaluate(`(async () => {
      const links = window.gascompDownloads;
      if (links.length !== 1) return null;
      const bytes = new Uint8Array(await window.gascompBlobs.get(links[0].url).arrayBuffer());
      let binary = "";
      for (const byte of bytes) binary += String.fromCharCode(byte);
      return { name: links[0].name, data: btoa(binary) };
    })()`);
    return caught && { name: caught.name, bytes: Buffer.from(caught.data, "base64") };
  }
  const state = () => page.evaluate(`({
    status: document.getElementById("rg-status").textContent,
    stale: document.getElementById("rg-results-section").classList.contains("stale"),
    shown: !document.getElementById("rg-results").hidden,
    downloads: ["csv", "json", "svg"].filter((k) => !document.getElementById("rg-download-" + k).disabled) })`);
  const run = async () => {
    await click("#rg-run");
    await page.evaluate("new Promise((resolve) => requestAnimationFrame(resolve))");
  };

  // Every download of the last run against the native run of the TOML the
  // page offers; that TOML is the case the page ran.
  async function compareDownloads(what, units) {
    const caseFile = await download("#rg-download-case");
    const name = caseFile.name;
    const expected = {};
    for (const format of ["report", "csv", "json"]) {
      expected[format] = runNative({ [name]: caseFile.bytes },
                                   ["run", name, "--format", format, "--units", units, "--plot", "x.svg"], ["x.svg"]);
    }
    failures.check(expected.json.status <= 1, `${what}: native run: ${text(expected.json.stderr)}`);
    checkSame(await value("#rg-report"), text(expected.report.stdout), `${what}: the report shown`);
    for (const [kind, format] of [["csv", "csv"], ["json", "json"], ["svg", "report"]]) {
      const got = await download("#rg-download-" + kind);
      const want = kind === "svg" ? expected[format].files["x.svg"] : expected[format].stdout;
      if (want === null) {
        failures.equal(got, null, `${what}: a ${kind} download where gascomp run writes none`);
        continue;
      }
      if (!failures.check(got !== null, `${what}: no ${kind} download`)) continue;
      failures.equal(got.name, name.replace(/\.toml$/, "") + "." + kind, `${what}: the ${kind} file's name`);
      checkSame(text(got.bytes), text(want), `${what}: the ${kind} download`);
    }
    return { caseFile, json: jsonRows(text(expected.json.stdout)), report: text(expected.report.stdout) };
  }

  // ---- the tabs, by keyboard ----
  failures.equal(await value("#panel-real-gas", "hidden"), true, "the real-gas part hidden at first");
  await page.evaluate("document.getElementById('tab-classic').focus()");
  await page.press("ArrowRight", "ArrowRight", 39);
  failures.equal(await page.evaluate("document.activeElement.id"), "tab-real-gas", "ArrowRight: the focus");
  failures.equal(JSON.stringify(await page.evaluate(`[document.getElementById("panel-classic").hidden,
      document.getElementById("panel-real-gas").hidden,
      document.getElementById("tab-real-gas").getAttribute("aria-selected")]`)),
                 JSON.stringify([true, false, "true"]), "ArrowRight shows the real-gas part");
  failures.check((await state()).status.startsWith("The natural-gas booster example"), "the start: " + (await state()).status);

  // ---- a preset gas through one stage, then two, intercooled ----
  await choose("rg-preset", "hydrogen");
  failures.check((await value("#rg-composition-status")).startsWith("The amounts sum to 1 (mole fractions)"),
                 "hydrogen: " + (await value("#rg-composition-status")));
  await choose("rg-efficiency-kind", "isentropic");
  await type("rg-efficiency", "0.82");
  await type("rg-stages", "1");
  await type("rg-inlet-pressure", "2000");
  await type("rg-discharge-pressure", "4000");
  await type("rg-inlet-temperature", "35");
  await type("rg-flow", "1200");
  await type("rg-limit-temperature", "");
  await run();
  const oneStage = await compareDownloads("hydrogen, one stage", "SI");
  failures.equal(oneStage.json.length, 2, "hydrogen, one stage: the rows");
  failures.equal(await page.evaluate("[...document.querySelectorAll('#rg-table thead th')].map((th) => th.textContent).join(',')"),
                 "quantity,Stage 1,Total", "hydrogen, one stage: the table's columns");
  failures.check(!oneStage.caseFile.bytes.includes("method"), "an isentropic stage has no method in the TOML");

  await choose("rg-preset", "natural-gas");
  await choose("rg-efficiency-kind", "polytropic");
  await choose("rg-method", "schultz");
  await type("rg-efficiency", "78");
  await choose("rg-efficiency-unit", "%");
  await type("rg-stages", "2");
  await tick("rg-cooled", true);
  await type("rg-cooler-0-temperature", "40");
  await type("rg-cooler-0-drop", "30");
  await type("rg-limit-temperature", "45");
  await type("rg-limit-power", "10");
  await run();
  const twoStages = await compareDownloads("natural gas, two stages", "SI");
  failures.equal(twoStages.json.length, 3, "natural gas, two stages: the rows");
  failures.equal(await page.evaluate("[...document.querySelectorAll('#rg-table thead th')].map((th) => th.textContent).join(',')"),
                 "quantity,Stage 1,Intercooler 1,Stage 2,Total", "natural gas, two stages: the table's columns");
  failures.check(twoStages.caseFile.bytes.includes('efficiency = { polytropic = "78 %" }') &&
                 twoStages.caseFile.bytes.includes("[[cooler]]"), "two stages: the TOML\n" + twoStages.caseFile.bytes);
  // Each finding beside the value it concerns.
  const total = twoStages.json.find((row) => row.stage === "total");
  const flagged = await page.evaluate(`[...document.querySelectorAll("#rg-table td.flagged")].map((td) => {
      const table = td.closest("table");
      return [table.tHead.rows[0].cells[td.cellIndex].textContent, td.parentElement.cells[0].textContent,
              td.querySelector(".finding").textContent]; })`);
  const codes = total.findings.map((f) => f.code).sort();
  failures.check(codes.includes("discharge_temperature_limit") && codes.includes("driver_power_limit"),
                 "the limits give no findings natively: " + JSON.stringify(codes));
  failures.check(flagged.some(([column, row]) => /^Stage \d$/.test(column) && row === "discharge temperature"),
                 "no finding beside a stage's discharge temperature: " + JSON.stringify(flagged));
  failures.check(flagged.some(([column, row, note]) => column === "Total" && row === "shaft power" && note.includes("driver")),
                 "no finding beside the total shaft power: " + JSON.stringify(flagged));
  failures.check(flagged.some(([column, row, note]) => /^Stage \d$/.test(column) &&
                                row === "discharge temperature" && note.includes("\u00b0C; its limit")),
                 "a finding not in the report's units (\u00b0C): " + JSON.stringify(flagged));
  const noted = await page.evaluate(`document.querySelectorAll("#rg-table .finding").length`);
  failures.equal(noted, total.findings.length, "findings shown beside values");
  failures.check((await value("#rg-findings-summary")).startsWith(`${total.findings.length} findings`),
                 "the findings' summary: " + (await value("#rg-findings-summary")));

  // ---- stale results: an edit dims them and withdraws the downloads ----
  const fresh = await state();
  failures.check(!fresh.stale && fresh.downloads.length === 3, "after Run: " + JSON.stringify(fresh));
  await type("rg-discharge-pressure", "4500");
  const stale = await state();
  failures.check(stale.stale && stale.downloads.length === 0 && stale.status.startsWith("Out of date"),
                 "an edited field: " + JSON.stringify(stale));
  failures.equal(await download("#rg-download-csv"), null, "a withdrawn download still downloads");
  await type("rg-discharge-pressure", "4000");
  const again = await state();
  failures.check(!again.stale && again.downloads.length === 3, "the edit undone: " + JSON.stringify(again));

  // ---- SI to US: the report in US units, the same physical results ----
  const si = await compareDownloads("SI", "SI");
  await choose("rg-units", "US");
  failures.check((await state()).stale, "another unit system leaves the results fresh");
  await run();
  const us = await compareDownloads("US", "US");
  failures.check(us.report.includes("psia") && !si.report.includes("psia"), "the US report is not in psia");
  failures.check(us.caseFile.bytes.equals(si.caseFile.bytes), "the unit system changed the case file");
  failures.equal(JSON.stringify(us.json), JSON.stringify(si.json), "SI and US: the tables");
  // The same case entered in US units: the same results within rounding of
  // the entries (10 significant digits).
  const psi = 6.894757293168361;
  const us10 = (x) => Number(x.toPrecision(10)).toString();
  const usEntries = [["rg-inlet-pressure", us10(2000 / psi), "psia"], ["rg-discharge-pressure", us10(4000 / psi), "psia"],
                     ["rg-inlet-temperature", us10(35 * 1.8 + 32), "degF"], ["rg-cooler-0-temperature", us10(40 * 1.8 + 32), "degF"],
                     ["rg-cooler-0-drop", us10(30 / psi), "psi"], ["rg-limit-temperature", us10(45 * 1.8 + 32), "degF"]];
  for (const [id, number, unit] of usEntries) {
    await type(id, number);
    await choose(id + "-unit", unit);
  }
  await run();
  const usEntered = await compareDownloads("entered in US units", "US");
  failures.check(usEntered.caseFile.bytes.includes("psia"), "the US entries are not in the TOML");
  for (const key of ["discharge_temperature_K", "shaft_power_kW", "polytropic_head_J_per_kg"]) {
    for (const [n, row] of si.json.entries()) {
      const [a, b] = [row[key], usEntered.json[n][key]];
      failures.check(Math.abs(a - b) <= 1e-8 * Math.abs(a), `entered in US units: ${key} of row ${n}: ${b} for ${a}`);
    }
  }
  await choose("rg-units", "SI");

  // ---- an invalid composition: said, nothing run ----
  await choose("rg-preset", "natural-gas");
  await type("rg-x-0", "0.5");
  const said = await value("#rg-composition-status");
  failures.check(said.includes("cannot be used") && said.includes("sum to 0.6"), "methane 0.5: " + said);
  await run();
  const refused = await state();
  failures.check(!refused.shown && refused.downloads.length === 0 && refused.status.startsWith("Nothing run"),
                 "methane 0.5 run: " + JSON.stringify(refused));
  failures.equal(await value("#rg-composition", "classList.contains('invalid')"), true, "methane 0.5: the table marked");
  await choose("rg-preset", "natural-gas");
  failures.check((await value("#rg-composition-status")).startsWith("The amounts sum to 1"), "the preset again");

  // ---- case files dropped: the form filled, errors at their line and column ----
  // A case file given as a user gives it: dropped on the page, or opened
  // through the file input.
  async function drop(name, bytes, how = "drop") {
    await page.evaluate("document.getElementById('rg-source').textContent = ''");
    if (how === "open") {
      const file = path.join(scratch, name);
      fs.writeFileSync(file, bytes);
      const { root } = await page.send("DOM.getDocument");
      const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#rg-file" });
      await page.send("DOM.setFileInputFiles", { nodeId, files: [file] });
    } else await page.evaluate(`(() => {
      const bytes = Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString("base64"))}), (c) => c.charCodeAt(0));
      const data = new DataTransfer();
      data.items.add(new File([bytes], ${JSON.stringify(name)}));
      const target = document.getElementById("rg-results-heading");
      for (const type of ["dragenter", "dragover", "drop"]) {
        target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
      }
    })()`);
    await page.waitUntil(`document.getElementById('rg-source').textContent.includes(${JSON.stringify(name)})`);
  }
  // Each example: the results of the file as read, then of the form it
  // filled (an edit makes the form the case), which must be the same case.
  const examples = ["natural-gas-booster", "hydrogen-two-stage", "air-compressor", "co2-compressor"];
  for (const [n, example] of examples.entries()) {
    const bytes = fs.readFileSync(path.join(sourceDir, "examples", example, "case.toml"));
    await drop(example + ".toml", bytes, n % 2 === 0 ? "drop" : "open");
    const dropped = await compareDownloads(example + ".toml dropped", "SI");
    failures.check(dropped.caseFile.bytes.equals(bytes), `${example}: the case download is not the file`);
    if (example === "hydrogen-two-stage") {
      const form = await page.evaluate(`["rg-inlet-pressure", "rg-inlet-pressure-unit", "rg-stage-mode", "rg-interstage",
          "rg-interstage-unit", "rg-efficiency-kind", "rg-flow-kind", "rg-flow-unit", "rg-x-14", "rg-losses", "rg-losses-unit"]
          .map((id) => document.getElementById(id).value)`);
      failures.equal(JSON.stringify(form), JSON.stringify(["20", "bar(a)", "pressures", "42.5", "bar(a)", "isentropic",
                                                           "standard", "Nm3/h", "0.995", "45", "kW"]), "hydrogen: the form");
    }
    await type("rg-inlet-pressure", await value("#rg-inlet-pressure", "value"));
    failures.check((await value("#rg-source")).startsWith("The case is the form"), `${example}: an edit leaves the file the case`);
    await run();
    const refilled = await compareDownloads(example + "'s form", "SI");
    failures.check(!refilled.caseFile.bytes.equals(bytes), `${example}: the form's case is the file`);
    failures.equal(JSON.stringify(refilled.json), JSON.stringify(dropped.json), `${example}: the form it filled`);
  }
  failures.equal(await value("#rg-gas-model", "value"), "composition", "co2: the gas model");

  // A state outside the equation's normal range, beside the value whose
  // state it is; one outside its extended range refuses the stage.
  await type("rg-inlet-temperature", "350");
  await choose("rg-inlet-temperature-unit", "degC");
  await run();
  const hot = await compareDownloads("350 degC", "SI");
  const warned = await page.evaluate(`[...document.querySelectorAll("#rg-table td.flagged")].map((td) =>
      td.closest("table").tHead.rows[0].cells[td.cellIndex].textContent + " " + td.parentElement.cells[0].textContent)`);
  failures.check(hot.json.at(-1).findings.some((f) => f.code === "thermo_warning"), "350 degC: no warning natively");
  failures.check(warned.includes("Stage 1 suction temperature"), "350 degC: the warning not beside the suction: " + warned);
  await type("rg-inlet-temperature", "1500");
  await run();
  const refusedStage = await compareDownloads("1500 degC", "SI");
  failures.equal(await value("#rg-refused"), "Refused: " + refusedStage.json.at(-1).error, "1500 degC: the refusal");
  await type("rg-inlet-temperature", "30");
  await run();

  const bad = Buffer.from(fs.readFileSync(path.join(sourceDir, "examples/natural-gas-booster/case.toml"), "utf8")
    .replace('pressure = "300 psia"', 'pressure = "300 degF"').replace("stages = 2", "stages = 2\nspeed = 3"));
  await drop("bad.toml", bad);
  const badNative = runNative({ "bad.toml": bad }, ["run", "bad.toml"]);
  failures.equal(badNative.status, 2, "bad.toml: native status");
  const listed = await page.evaluate(`[...document.querySelectorAll("#rg-file-errors li")].map((li) => li.textContent)`);
  failures.equal(listed.join("\n") + "\n", text(badNative.stderr), "bad.toml: the errors listed");
  failures.check(listed.some((line) => /^bad\.toml:\d+:\d+: inlet\.pressure: /.test(line)), "bad.toml: no line and column");
  failures.equal(await value("#rg-inlet-pressure", "getAttribute('aria-invalid')"), "true", "bad.toml: the field marked");
  failures.check(/^Line \d+, column \d+: /.test(await value("#rg-inlet-pressure-checks")),
                 "bad.toml: beside the field: " + (await value("#rg-inlet-pressure-checks")));
  failures.equal(JSON.stringify((await state()).downloads), "[]", "bad.toml: downloads offered");

  // ---- a sweep of one key ----
  await drop("booster.toml", fs.readFileSync(path.join(sourceDir, "examples/natural-gas-booster/case.toml")));
  await choose("rg-sweep-key", "discharge.pressure");
  const range = await page.evaluate(`["from", "to", "step"].map((n) => document.getElementById("rg-sweep-" + n).value)`);
  failures.check(Number(range[0]) < 900 && Number(range[1]) > 900, "the range proposed: " + range);
  await click("#rg-sweep-run");
  await page.waitUntil("document.querySelector('#rg-sweep-chart svg') !== null");
  const vary = "discharge.pressure=" + range.join(":");
  const booster = fs.readFileSync(path.join(sourceDir, "examples/natural-gas-booster/case.toml"));
  const sweepNative = runNative({ "booster.toml": booster },
                                ["sweep", "booster.toml", "--vary", vary, "--units", "SI", "--plot", "x.svg", "-o", "t.csv"],
                                ["x.svg", "t.csv"]);
  failures.check(sweepNative.status <= 1, "native sweep: " + text(sweepNative.stderr));
  const sweepCsv = await download("#rg-download-sweep-csv");
  const sweepSvg = await download("#rg-download-sweep-svg");
  checkSame(text(sweepCsv.bytes), text(sweepNative.files["t.csv"]), "the sweep's CSV");
  checkSame(text(sweepSvg.bytes), text(sweepNative.files["x.svg"]), "the sweep's SVG");
  const sweepRows = text(sweepNative.files["t.csv"]).split("\n").slice(1).filter((line) => line !== "");
  const points = new Set(sweepRows.map((line) => line.split(",")[0])).size;
  failures.equal(await value("#rg-sweep-status"), `The sweep of ${vary}: ${points} points (${sweepRows.length} rows), charted below.`,
                 "the sweep's status");
  // A sweep the command line refuses says why, and shows nothing.
  for (const [step, why] of [["0", "the step is zero"], ["5,5", "Write decimals with a point"]]) {
    await type("rg-sweep-step", step);
    await click("#rg-sweep-run");
    failures.check((await value("#rg-sweep-status")).startsWith("No sweep") &&
                   (await value("#rg-sweep-section")).includes(why) &&
                   (await value("#rg-sweep-result", "hidden")) && (await value("#rg-download-sweep-svg", "disabled")),
                   `step ${step}: ` + (await value("#rg-sweep-status")));
  }
  await type("rg-sweep-step", range[2]);
  await click("#rg-sweep-run");
  await type("rg-sweep-step", range[2] + "0");
  failures.check((await value("#rg-download-sweep-csv", "disabled")) &&
                 (await value("#rg-sweep-status")).startsWith("Out of date"), "another step leaves the sweep fresh");
  await type("rg-sweep-step", range[2]);

  // ---- every control named; at 200 % nothing wider than the window ----
  const unnamed = await page.evaluate(`[...document.querySelectorAll("#panel-real-gas :is(input, select, button)")]
    .filter((c) => c.offsetParent !== null)
    .filter((c) => !(c.labels && c.labels.length) && !c.getAttribute("aria-label") && !c.textContent.trim())
    .map((c) => c.outerHTML.slice(0, 80))`);
  failures.equal(unnamed.length, 0, "controls without a name: " + unnamed.join(" "));
  await page.send("Emulation.setDeviceMetricsOverride", { width: 550, height: 900, deviceScaleFactor: 2, mobile: false });
  await page.evaluate("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))");
  const overflow = await page.evaluate("document.documentElement.scrollWidth - document.documentElement.clientWidth");
  failures.check(overflow <= 0, `at 200 % the real-gas part is ${overflow} px wider than the window`);
  await page.send("Emulation.setDeviceMetricsOverride", wide);

  // ---- the screenshot kept for the README ----
  await type("rg-limit-temperature", "200");
  await choose("rg-limit-temperature-unit", "degF");
  await run();
  await click("#rg-sweep-run");
  // The results and both charts: from the results' heading to the sweep's end.
  await page.evaluate("document.activeElement.blur(); window.scrollTo(0, 0)");
  await page.evaluate("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))");
  const [top, bottom] = await page.evaluate(`[document.getElementById("rg-results-section").getBoundingClientRect().top + scrollY - 8,
      document.getElementById("rg-sweep-section").getBoundingClientRect().bottom + scrollY + 8].map(Math.round)`);
  const full = await page.send("Page.captureScreenshot", {
    format: "png", captureBeyondViewport: true, clip: { x: 0, y: top, width: wide.width, height: bottom - top, scale: 1 },
  });
  const image = Buffer.from(full.data, "base64");
  const counts = colourCounts(decodePng(image));
  failures.check(counts.colours > 8 && counts.others > counts.total / 100, `the part looks blank: ${JSON.stringify(counts)}`);
  fs.mkdirSync(path.dirname(screenshot), { recursive: true });
  fs.writeFileSync(screenshot, image);

  // ---- the classic case compared with real gas ----
  await click("#tab-classic");
  const adiabatic = fs.readFileSync(path.join(sourceDir, "examples/adiabatic/DCOMP.DAT"));
  for (const [choice, gas] of [["natural-gas", "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,carbon dioxide=0.02"],
                               ["real-gas", "methane=0.9,nitrogen=0.01,carbon dioxide=0.02,ethane=0.05,propane=0.02"],
                               ["", null]]) {
    await choose("audit-gas", choice);
    await click("#audit-run");
    const expected = runNative({ "DCOMP.DAT": adiabatic }, ["audit", "DCOMP.DAT", ...(gas ? ["--gas", gas] : [])]);
    failures.equal(expected.status, 0, `audit ${choice}: native: ${text(expected.stderr)}`);
    checkSame(await value("#audit-output"), text(expected.stdout), `audit with ${choice || "no gas"}`);
  }
  await click("#tab-real-gas");
  await choose("rg-gas-model", "ideal");
  await click("#tab-classic");
  await choose("audit-gas", "real-gas");
  await click("#audit-run");
  failures.check((await value("#audit-status")).includes("ideal-gas model"), "audit of an ideal gas: " + (await value("#audit-status")));
  failures.equal(await value("#audit-output"), "", "audit of an ideal gas: an output");

  // ---- the classic case opened in the real-gas part: its values, in US
  // units, as the TOML the page runs and gascomp run agrees with ----
  for (const [choice, model] of [["", "ideal"], ["natural-gas", "composition"]]) {
    const what = `the classic case opened (${choice || "the ideal gas"})`;
    await click("#tab-classic");
    await choose("audit-gas", choice);
    await click("#audit-open");
    failures.equal(await value("#tab-real-gas", "getAttribute('aria-selected')"), "true",
                   `${what}: the real-gas part shown`);
    failures.equal(await value("#rg-gas-model", "value"), model, `${what}: the gas model`);
    failures.equal(await value("#rg-efficiency-kind", "value"), "isentropic", `${what}: the efficiency`);
    await run();
    const opened = await compareDownloads(what, "US");
    const toml = text(opened.caseFile.bytes);
    for (const part of ['pressure = "14.7 psia"', 'temperature = "60 degF"', 'flow = "25000 lb/h"',
                        'pressure = "58.8 psia"', "isentropic = 0.76"]) {
      failures.check(toml.includes(part), `${what}: ${part} not in the TOML\n${toml}`);
    }
    if (model === "ideal") {
      failures.check(toml.includes("k = 1.3") && toml.includes("16.04") && toml.includes("z = 0.9915"),
                     `${what}: the ideal gas's k, MW and ZAV not in the TOML\n${toml}`);
    } else {
      failures.check(toml.includes("methane = 0.9"), `${what}: the composition not in the TOML\n${toml}`);
    }
  }

  // ---- nothing but the page was asked for, nothing went wrong ----
  failures.equal(requests.length, 0, "requests besides the page: " + requests.join(" "));
  failures.equal(problems.length, 0, "errors in the page: " + problems.join(" | "));
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}

if (failures.count > 0) {
  console.log(`${failures.count} failure(s)`);
  process.exit(1);
}
console.log("real gas: the page runs real-gas cases as gascomp run and sweep do, offline");
