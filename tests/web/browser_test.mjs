// The page in a real browser (Debian's chromium, headless): the form filled
// with both examples as a user fills it, the reports against the native
// program's bytes, the downloads, the report marked out of date once the
// form differs from it, the result brought into view on a 1366x768 screen
// and announced, a rejected value's field outlined and a decimal comma
// pointed out, an invalid case opened and dropped, the sweep's proposed and
// refused ranges, its chart and table, the keyboard, a narrow window
// (200 % zoom), and no request but the page itself. Leaves a screenshot of
// the page.
// Usage: node browser_test.mjs BUILD_WEB NATIVE_GASCOMP SOURCE_DIR SCREENSHOT
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, findChromium } from "./cdp.mjs";
import { Failures, runNative } from "./native.mjs";
import { colourCounts, decodePng } from "./png.mjs";

const [buildWeb, native, sourceDir, screenshot] = process.argv.slice(2).map((p) => path.resolve(p));
const failures = new Failures();
const decoder = new TextDecoder("utf-8");
const text = (bytes) => decoder.decode(bytes);
const pageUrl = pathToFileURL(path.join(buildWeb, "gascomp.html")).href;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "gascomp-browser-"));
const downloads = path.join(scratch, "downloads");
fs.mkdirSync(downloads);
const INPUTS = ["W", "P1", "P2", "T1", "k", "MW", "Z1", "Z2", "E"];

const chromium = findChromium();
if (!chromium) {
  console.log("FAIL: no chromium on PATH (Debian's package: chromium)");
  process.exit(1);
}

// An example case file as a user types it: the keyword, then its nine
// values in order.
function exampleEntries(file) {
  const [keyword, ...rest] = fs.readFileSync(file, "latin1").split("\n");
  const values = rest.join(" ").split(/[\s,]+/).filter((v) => v !== "");
  if (values.length !== 9) throw new Error(`${file}: ${values.length} values`);
  return { keyword: keyword.trim(), values };
}

// The records of a CSV text: RFC 4180 fields, lines ended by line feeds.
function parseCsv(csv) {
  const records = [];
  let fields = [];
  let field = "";
  let quoted = false;
  for (let at = 0; at < csv.length; ++at) {
    const c = csv[at];
    if (quoted && c === '"' && csv[at + 1] === '"') {
      field += '"';
      ++at;
    } else if (c === '"') {
      quoted = !quoted;
    } else if (!quoted && c === ",") {
      fields.push(field);
      field = "";
    } else if (!quoted && c === "\n") {
      records.push([...fields, field]);
      fields = [];
      field = "";
    } else {
      field += c;
    }
  }
  return records;
}

const browser = await Browser.launch(chromium);
const { product: version } = await browser.send("Browser.getVersion");
console.log("browser: " + version);
try {
  const page = await browser.newPage();
  const requests = [];
  const problems = [];
  const downloadsDone = new Map();
  browser.on((message) => {
    const { method, params } = message;
    if (method === "Browser.downloadWillBegin") {
      downloadsDone.set(params.guid, { name: params.suggestedFilename, done: false });
    } else if (method === "Browser.downloadProgress" && params.state === "completed") {
      downloadsDone.get(params.guid).done = true;
    }
    if (message.sessionId !== page.sessionId) return;
    if (method === "Network.requestWillBeSent" && params.request.url !== pageUrl) {
      requests.push(params.request.url.slice(0, 120));
    } else if (method === "Fetch.requestPaused") {
      if (params.request.url === pageUrl) {
        page.send("Fetch.continueRequest", { requestId: params.requestId }).catch(() => {});
      } else {
        requests.push(params.request.url.slice(0, 120));
        page.send("Fetch.failRequest", { requestId: params.requestId, errorReason: "BlockedByClient" })
          .catch(() => {});
      }
    } else if (method === "Runtime.exceptionThrown") {
      problems.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
    } else if (method === "Runtime.consoleAPICalled" && ["error", "warning"].includes(params.type)) {
      problems.push("console: " + params.args.map((a) => a.value ?? a.description).join(" "));
    } else if (method === "Log.entryAdded" && ["error", "warning"].includes(params.entry.level)) {
      problems.push("log: " + params.entry.text);
    }
  });
  for (const domain of ["Network", "Page", "Runtime", "Log", "DOM"]) await page.send(domain + ".enable");
  await page.send("Fetch.enable", { patterns: [{ urlPattern: "*" }] });
  await browser.send("Browser.setDownloadBehavior",
                     { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
  const wide = { width: 1100, height: 900, deviceScaleFactor: 1, mobile: false };
  await page.send("Emulation.setDeviceMetricsOverride", wide);
  await page.send("Page.navigate", { url: pageUrl });
  await page.waitUntil("document.body && document.body.dataset.engine === 'ready'", 20000);
  // Download links the page clicks are recorded with the blob each names;
  // unless a real download is wanted, the browser never sees them.
  await page.evaluate(`window.gascompBlobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = createObjectURL(blob);
    window.gascompBlobs.set(url, blob);
    return url;
  };
  document.addEventListener("click", (event) => {
    const link = event.target.closest && event.target.closest("a[download]");
    if (!link || !window.gascompDownloads) return;
    window.gascompDownloads.push({ name: link.download, url: link.href });
    if (!window.gascompRealDownload) event.preventDefault();
  }, true)`);

  const value = (selector, property = "textContent") =>
    page.evaluate(`document.querySelector(${JSON.stringify(selector)}).${property}`);
  const click = (selector) => page.evaluate(`document.querySelector(${JSON.stringify(selector)}).click()`);

  // Clicks a download button and returns the file's name and bytes. The
  // page's link is caught before the browser acts on it and its blob read
  // back, so the checks do not depend on how many automatic downloads the
  // browser allows a page. The first file of each name is also downloaded
  // for real (a click with a user gesture) and must have the same bytes.
  async function download(selector) {
    await page.evaluate(`window.gascompDownloads = []; window.gascompRealDownload = false`);
    await click(selector);
    const caught = await page.evaluate(`(async () => {
      const links = window.gascompDownloads;
      if (links.length !== 1) return { error: links.length + " downloads from one click" };
      const bytes = new Uint8Array(await window.gascompBlobs.get(links[0].url).arrayBuffer());
      let binary = "";
      for (const byte of bytes) binary += String.fromCharCode(byte);
      return { name: links[0].name, data: btoa(binary) };
    })()`);
    if (caught.error) throw new Error(`${selector}: ${caught.error}`);
    const result = { name: caught.name, bytes: Buffer.from(caught.data, "base64") };
    if (!realDownloads.has(result.name)) {
      realDownloads.add(result.name);
      const real = await realDownload(selector);
      failures.equal(real.name, result.name, `${selector}: the real download's name`);
      failures.check(real.bytes.equals(result.bytes), `${selector}: the real download's bytes differ`);
    }
    return result;
  }
  const realDownloads = new Set();

  // A download the browser makes: the button clicked with a user gesture,
  // the file waited for in the download directory.
  async function realDownload(selector) {
    const before = new Set(downloadsDone.keys());
    await page.evaluate(`window.gascompRealDownload = true`);
    await page.send("Runtime.evaluate", {
      expression: `document.querySelector(${JSON.stringify(selector)}).click()`,
      userGesture: true,
    });
    await page.evaluate(`window.gascompRealDownload = false`);
    const end = Date.now() + 15000;
    for (;;) {
      const guid = [...downloadsDone.keys()].find((g) => !before.has(g) && downloadsDone.get(g).done);
      if (guid) return { name: downloadsDone.get(guid).name, bytes: fs.readFileSync(path.join(downloads, guid)) };
      if (Date.now() > end) throw new Error("no download from " + selector + " (" + version + ")");
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // Types into a field as the keyboard does: focus, select all, insert.
  async function type(id, entry) {
    await page.evaluate(`(() => { const f = document.getElementById(${JSON.stringify(id)}); f.focus(); f.select(); })()`);
    await page.send("Input.insertText", { text: entry });
  }

  // Chooses an option of a select as a user does: the value, then a change event.
  async function choose(id, option) {
    await page.evaluate(`(() => { const s = document.getElementById(${JSON.stringify(id)});
                                  s.value = ${JSON.stringify(option)};
                                  s.dispatchEvent(new Event("change", { bubbles: true })); })()`);
  }

  // The keyword as the form's two choices make it: the model and its spelling.
  async function chooseKeyword(keyword) {
    await choose("calculation", keyword.toUpperCase());
    await choose("keyword-case", keyword === keyword.toUpperCase() ? "upper" : "lower");
  }

  // Whether the report (and its download) is marked out of date.
  const reportState = () => page.evaluate(`({
    stale: document.body.classList.contains("report-stale"),
    note: !document.getElementById("calculate-note").hidden,
    status: document.getElementById("report-status").textContent,
    download: !document.getElementById("download-report").disabled })`);

  // ---- both examples through the form ----
  for (const example of ["adiabatic", "polytropic"]) {
    const file = path.join(sourceDir, "examples", example, "DCOMP.DAT");
    const expected = runNative(native, fs.readFileSync(file));
    const { keyword, values } = exampleEntries(file);
    await chooseKeyword(keyword);
    for (let i = 0; i < 9; ++i) await type("in-" + INPUTS[i], values[i]);
    // Enter in the last field submits the form.
    await page.press("Enter", "Enter", 13, "\r");
    await page.evaluate(`document.querySelector("input[name=copy][value=console]").click()`);
    failures.equal(await value("#report"), text(expected.stdout), `${example}: the console copy shown`);
    await page.evaluate(`document.querySelector("input[name=copy][value=result_file]").click()`);
    failures.equal(await value("#report"), text(expected.result), `${example}: the result file shown`);
    failures.equal(await value("#report", "scrollWidth > 0"), true, `${example}: the report is laid out`);
    const report = await download("#download-report");
    failures.equal(report.name, "RCOMP.RES", `${example}: the report's file name`);
    failures.check(report.bytes.equals(expected.result), `${example}: the downloaded RCOMP.RES differs`);
    // The case the form makes reads, in the program, to the same report.
    const caseFile = await download("#download-case");
    failures.equal(caseFile.name, "DCOMP.DAT", `${example}: the case's file name`);
    const again = runNative(native, caseFile.bytes);
    failures.check(again.stdout.equals(expected.stdout) && again.result.equals(expected.result),
                   `${example}: the downloaded DCOMP.DAT gives another report:\n${caseFile.bytes}`);
    await page.evaluate(`document.querySelector("input[name=copy][value=console]").click()`);
  }
  const fontFamily = await page.evaluate("getComputedStyle(document.getElementById('report')).fontFamily");
  failures.check(/mono/i.test(fontFamily), `the report's font is not monospace: ${fontFamily}`);

  // ---- the report marked out of date as soon as the form differs from it ----
  // The polytropic example is calculated; each change below makes the form
  // another case, and undoing it makes it the same again.
  const fresh = await reportState();
  failures.check(!fresh.stale && !fresh.note && fresh.download && fresh.status.startsWith("Calculated:"),
                 "after Calculate: " + JSON.stringify(fresh));
  const exampleW = await value("#in-W", "value");
  const exampleP1 = await value("#in-P1", "value");
  const changes = [
    ["an edited field", () => type("in-W", "120000"), () => type("in-W", exampleW)],
    ["another calculation", () => choose("calculation", "ADIABATIC"), () => choose("calculation", "POLYTROPIC")],
    ["the keyword in capitals", () => choose("keyword-case", "upper"), () => choose("keyword-case", "lower")],
    ["an invalid value", () => type("in-P1", "14,7"), () => type("in-P1", exampleP1)],
  ];
  for (const [what, change, undo] of changes) {
    await change();
    const stale = await reportState();
    failures.check(stale.stale && stale.note && !stale.download && stale.status.startsWith("Out of date"),
                   `${what}: the report not marked: ${JSON.stringify(stale)}`);
    failures.equal(await value("#report"), text(runNative(native, fs.readFileSync(
      path.join(sourceDir, "examples/polytropic/DCOMP.DAT"))).stdout), `${what}: the old report kept, marked`);
    await undo();
    const again = await reportState();
    failures.check(!again.stale && !again.note && again.download && again.status.startsWith("Calculated:"),
                   `${what} undone: ${JSON.stringify(again)}`);
  }
  // A decimal comma is pointed out as it is typed, before Calculate.
  await type("in-P1", "14,7");
  failures.equal(await value("#in-P1", "getAttribute('aria-invalid')"), "true", "14,7 in P1: outlined");
  failures.equal(await value("#checks-P1"), "Write decimals with a point: 14.7, not 14,7.", "14,7 in P1: the hint");
  await click("#calculate");
  failures.equal(await page.evaluate("document.activeElement.id"), "in-P1", "14,7 in P1: focused on Calculate");
  failures.check((await reportState()).stale, "14,7 in P1: the report left unmarked by Calculate");
  failures.check((await value("#report-status")).includes("P1"), "14,7 in P1: the live region");
  await type("in-P1", exampleP1);
  failures.equal(await value("#in-P1", "getAttribute('aria-invalid')"), null, "P1 corrected: still outlined");
  failures.equal(await value("#checks-P1"), "", "P1 corrected: the hint left");

  // ---- the result brought into view on a 1366 x 768 screen, and announced ----
  await page.send("Emulation.setDeviceMetricsOverride", { width: 1366, height: 768, deviceScaleFactor: 1, mobile: false });
  await page.evaluate("window.scrollTo(0, 0)");
  await type("in-E", "0.8");
  await page.press("Enter", "Enter", 13, "\r");
  await page.evaluate("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))");
  const view = await page.evaluate(`(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    return { scrolled: scrollY, height: innerHeight, heading: box("report-heading").top,
             reportTop: box("report").top, reportBottom: box("report").bottom };
  })()`);
  failures.check(view.scrolled > 0 && view.heading >= 0 && view.reportTop > 0 &&
                 view.reportBottom <= view.height, "the report not in view at 1366x768: " + JSON.stringify(view));
  failures.equal(await value("#report-status", "getAttribute('role')"), "status", "the live region's role");
  const polytropicCheck = runNative(native, (await download("#download-case")).bytes, ["check"]);
  const findings = text(polytropicCheck.stdout).split("\n").filter((line) => line !== "").length;
  failures.equal(await value("#report-status"), "Calculated: the report of the polytropic case is below" +
                 (findings === 0 ? "" : `; gascomp check has ${findings} finding${findings === 1 ? "" : "s"} on it`) + ".",
                 "the live region after Calculate");
  // A value the program rejects: its field outlined, named, linked, announced.
  await type("in-k", "1.2.3");
  await click("#calculate");
  const rejected = runNative(native, (await download("#download-case")).bytes);
  failures.equal(await value("#rejection-diagnostic"), text(rejected.stderr), "1.2.3 in k: the diagnostic");
  failures.equal(await value("#in-k", "getAttribute('aria-invalid')"), "true", "1.2.3 in k: outlined");
  failures.equal(await value("#checks-k"), "The program cannot read \u201c1.2.3\u201d as a number.", "1.2.3 in k: said beside it");
  failures.equal(await value("#rejection-field"), "The value it cannot read is in the field Ratio of specific heats k.",
                 "1.2.3 in k: named under the message");
  failures.equal(await value("#report-status"), "The program rejects this case: " +
                 text(rejected.stderr).replace(/^gascomp: DCOMP\.DAT: /, "").trim(), "1.2.3 in k: the live region");
  const rejectionView = await page.evaluate("document.getElementById('rejection').getBoundingClientRect().bottom <= innerHeight");
  failures.check(rejectionView, "1.2.3 in k: the message not in view");
  await click("#rejection-field a");
  failures.equal(await page.evaluate("document.activeElement.id"), "in-k", "1.2.3 in k: the link to the field");
  await type("in-k", "1.28");
  await click("#calculate");
  failures.equal(await value("#in-k", "getAttribute('aria-invalid')"), null, "k corrected: still outlined");
  failures.equal(await value("#rejection", "hidden"), true, "k corrected: the message stays");
  await page.send("Emulation.setDeviceMetricsOverride", wide);

  // ---- a field that cannot be one value ----
  await type("in-P1", "14.7 2");
  await click("#calculate");
  failures.equal(await value("#in-P1", "getAttribute('aria-invalid')"), "true", "two values in P1: marked");
  failures.equal(await page.evaluate("document.activeElement.id"), "in-P1", "two values in P1: focused");
  failures.check((await value("#checks-P1")).includes("One value only"), "two values in P1: said");

  // ---- the input checks of `gascomp check`, beside the fields they concern ----
  // The adiabatic example with P1 in gauge pressure and the efficiency in percent.
  const suspect = exampleEntries(path.join(sourceDir, "examples/adiabatic/DCOMP.DAT"));
  suspect.values[1] = "0.5";
  suspect.values[8] = "76";
  async function fillAndCalculate(values) {
    for (let i = 0; i < 9; ++i) await type("in-" + INPUTS[i], values[i]);
    await click("#calculate");
  }
  // Each check shown: the list it stands in and its text, in page order.
  const shownChecks = () => page.evaluate(
    `[...document.querySelectorAll("li.check")].filter((li) => li.offsetParent !== null)
       .map((li) => [li.parentElement.id, li.textContent])`);
  // gascomp check's sentences: each about an input begins with its name,
  // and the page shows it beside that field; the rest, of the case as a
  // whole, under the fields.
  const nativeChecks = (bytes) => text(runNative(native, bytes, ["check"]).stdout).split("\n")
    .filter((line) => line !== "").map((line) => line.replace(/^DCOMP\.DAT: /, ""));
  const sortedTexts = (checks) => JSON.stringify(checks.map(([, sentence]) => sentence).sort());
  await chooseKeyword("ADIABATIC");
  await fillAndCalculate(suspect.values);
  const checked = nativeChecks((await download("#download-case")).bytes);
  const shown = await shownChecks();
  failures.equal(sortedTexts(shown), JSON.stringify([...checked].sort()),
                 "checks: the page's as gascomp check words them");
  for (const sentence of checked) {
    const name = INPUTS.find((n) => sentence.startsWith(n + " = "));
    if (!name) continue;
    failures.check(shown.some(([list, t]) => list === "checks-" + name && t === sentence),
                   `checks: "${sentence}" not beside ${name}`);
  }
  for (const name of ["P1", "E"]) {
    failures.check(shown.some(([list]) => list === "checks-" + name), `checks: none beside ${name}`);
    failures.check((await value("#in-" + name, "getAttribute('aria-describedby')")).includes("checks-" + name),
                   `checks: the ${name} field is not described by its checks`);
    failures.equal(await value("#in-" + name, "classList.contains('suspect')"), true, `checks: ${name} outlined`);
  }
  failures.check((await value("#checks-summary")).startsWith(
    `gascomp check: ${checked.length} findings, shown beside P1 and E`),
                 "checks: the summary above the report: " + (await value("#checks-summary")));
  await click("#checks-summary a[href='#in-E']");
  failures.equal(await page.evaluate("document.activeElement.id"), "in-E", "checks: the summary's link to E");
  failures.equal(await value("#report"), text(runNative(native, (await download("#download-case")).bytes).stdout),
                 "checks: the report is still shown");
  // Corrected, what is left is gascomp check's on the example, none beside P1 or E.
  await fillAndCalculate(exampleEntries(path.join(sourceDir, "examples/adiabatic/DCOMP.DAT")).values);
  const corrected = await shownChecks();
  failures.equal(sortedTexts(corrected), JSON.stringify(nativeChecks(
    fs.readFileSync(path.join(sourceDir, "examples/adiabatic/DCOMP.DAT"))).sort()), "checks: after the case was corrected");
  failures.check(!corrected.some(([list]) => list === "checks-P1" || list === "checks-E"),
                 "checks: left beside P1 or E after the case was corrected");
  failures.equal(await value("#in-E", "classList.contains('suspect')"), false, "checks: E still outlined");
  failures.equal(await value("#checks-summary", "hidden"), corrected.length === 0, "checks: the summary");

  // ---- invalid cases: opened through the file input, and dropped ----
  const invalid = [
    ["open", "BAD.DAT", "ADIABATIC\n25000 1.2.3 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n"],
    ["drop", "DCOMP.DAT", "Adiabatic\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985 0.76\n"],
    ["drop", "short.dat", "POLYTROPIC\n25000 14.7 58.8\n60 1.3 16.04\n0.998 0.985"],
  ];
  async function giveFile(how, name, bytes) {
    await page.evaluate("document.getElementById('case-source').textContent = ''");
    if (how === "open") {
      const file = path.join(scratch, name);
      fs.writeFileSync(file, bytes);
      const { root } = await page.send("DOM.getDocument");
      const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#case-file" });
      await page.send("DOM.setFileInputFiles", { nodeId, files: [file] });
    } else {
      await page.evaluate(`(() => {
        const bytes = Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString("base64"))}), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], ${JSON.stringify(name)}));
        const target = document.getElementById("report-heading");
        for (const type of ["dragenter", "dragover", "drop"]) {
          target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
        }
      })()`);
    }
    await page.waitUntil(`document.getElementById('case-source').textContent.includes(${JSON.stringify(name)})`);
  }
  for (const [how, name, content] of invalid) {
    const expected = runNative(native, Buffer.from(content, "latin1"));
    const what = `${how} ${name}`;
    await giveFile(how, name, Buffer.from(content, "latin1"));
    failures.equal(expected.status, 1, `${what}: native exit status`);
    failures.equal(await value("#rejection", "hidden"), false, `${what}: no message shown`);
    failures.equal(await value("#rejection-message"), text(expected.stdout), `${what}: the message`);
    failures.equal(await value("#rejection-diagnostic"), text(expected.stderr), `${what}: the diagnostic`);
    failures.equal(await value("#report"), "", `${what}: a report shown`);
    failures.equal(await value("#download-report", "disabled"), true, `${what}: a report offered`);
    const back = await download("#download-case");
    failures.check(back.bytes.equals(Buffer.from(content, "latin1")), `${what}: the case downloaded differs`);
  }

  // ---- a valid case dropped: the form filled, the report the program's ----
  const polytropic = fs.readFileSync(path.join(sourceDir, "examples/polytropic/DCOMP.DAT"));
  await giveFile("drop", "DCOMP.DAT", polytropic);
  const dropped = runNative(native, polytropic);
  failures.equal(await value("#report"), text(dropped.stdout), "dropped example: the report");
  failures.equal(await value("#calculation", "value") + " " + await value("#keyword-case", "value"),
                 "POLYTROPIC lower", "dropped example: the keyword");
  failures.equal(await value("#in-W", "value"), "100000", "dropped example: W in the form");
  failures.check((await download("#download-case")).bytes.equals(polytropic), "dropped example: the case downloaded");
  // Calculating the form the file filled gives the same report.
  await type("in-W", "100000");
  await click("#calculate");
  failures.equal(await value("#report"), text(dropped.stdout), "dropped example: the form's report");

  // ---- the sweep ----
  const adiabatic = fs.readFileSync(path.join(sourceDir, "examples/adiabatic/DCOMP.DAT"));
  await giveFile("open", "DCOMP.DAT", adiabatic);
  const range = () => page.evaluate(`["from", "to", "step"].map((n) => document.getElementById("sweep-" + n).value)`);
  const sweepState = () => page.evaluate(`({
    status: document.getElementById("sweep-status").textContent,
    shown: !document.getElementById("sweep-result").hidden,
    stale: document.getElementById("sweep-result").classList.contains("stale"),
    csv: !document.getElementById("download-csv").disabled,
    svg: !document.getElementById("download-svg").disabled,
    invalid: ["from", "to", "step"].filter((n) => document.getElementById("sweep-" + n).getAttribute("aria-invalid") === "true") })`);
  // Choosing an input proposes a range around the case's value of it.
  const proposed = new Map();
  for (const name of ["E", "T1", "P2"]) {
    await choose("sweep-input", name);
    const [from, to, step] = (await range()).map(Number);
    const caseValue = await value("#in-" + name, "value");
    proposed.set(name, await range());
    failures.check(from <= Number(caseValue) && Number(caseValue) <= to && step > 0 && (to - from) / step >= 2,
                   `the range proposed for ${name} = ${caseValue}: ${proposed.get(name)}`);
    failures.check((await value("#sweep-range-help")).includes(`${name} = ${caseValue}`),
                   `the range proposed for ${name}: ${await value("#sweep-range-help")}`);
  }
  failures.check(Number(proposed.get("E")[1]) <= 1, `E's range is not of fractions: ${proposed.get("E")}`);
  // Another input's range for E is refused with the checks' reason, the
  // fields it is about outlined, nothing shown or offered.
  await choose("sweep-input", "E");
  await type("sweep-from", "30");
  await type("sweep-to", "120");
  await type("sweep-step", "5");
  await click("#sweep-run");
  const percent = await sweepState();
  failures.check(percent.status.startsWith("No sweep: the input checks object to 19 of its 19 points, first at E = 30: " +
                                           "E = 30 is above 1"), "E=30:120:5: " + percent.status);
  failures.equal(JSON.stringify([percent.invalid, percent.shown, percent.csv, percent.svg]),
                 JSON.stringify([["from", "to"], false, false, false]), "E=30:120:5: " + JSON.stringify(percent));
  // A decimal comma in the range gets the hint.
  await type("sweep-from", "0,5");
  await click("#sweep-run");
  failures.equal(await value("#checks-sweep"), "From: Write decimals with a point: 0.5, not 0,5.", "0,5 in From: the hint");
  failures.equal(JSON.stringify((await sweepState()).invalid), JSON.stringify(["from"]), "0,5 in From: outlined");
  // P2's proposed range, run: the chart, and the table on the page, as
  // gascomp sweep's.
  await choose("sweep-input", "P2");
  failures.equal(JSON.stringify(await range()), JSON.stringify(proposed.get("P2")), "P2's range proposed again");
  failures.equal(await value("#checks-sweep"), "", "the hint left once the range was proposed");
  const vary = "P2=" + (await range()).join(":");
  await click("#sweep-run");
  await page.waitUntil("document.querySelector('#chart svg') !== null");
  const expected = runNative(native, adiabatic,
                             ["sweep", "--vary", vary, "--plot", "chart.svg", "-o", "table.csv"],
                             ["chart.svg", "table.csv"]);
  failures.equal(expected.status, 0, `gascomp sweep --vary ${vary}: ${text(expected.stderr)}`);
  const [header, ...rows] = parseCsv(text(expected.files["table.csv"]));
  const lines = await page.evaluate(
    "[...document.querySelectorAll('#chart svg polyline')].map((p) => p.getAttribute('points').split(' ').length)");
  failures.check(rows.length >= 3 && lines.length === 2 && lines.every((n) => n === rows.length),
                 `the chart's lines: ${lines} for ${rows.length} rows`);
  const shownTable = await page.evaluate(`(() => {
    const table = document.getElementById("sweep-table");
    const cells = (row) => [...row.cells].map((cell) => cell.firstChild ? cell.firstChild.textContent : "");
    return { header: table.tHead.rows.length > 0 ? cells(table.tHead.rows[0]) : [],
             rows: [...table.tBodies[0].rows].map(cells),
             caption: table.caption.textContent, visible: table.offsetParent !== null };
  })()`);
  const kept = header.map((name, n) => n).filter((n) => !["file", "type", "status", "message", "diagnostic"].includes(header[n]));
  const columns = [header.indexOf("P2"), ...kept.filter((n) => header[n] !== "P2")];
  failures.equal(JSON.stringify(shownTable.header), JSON.stringify(columns.map((n) => header[n])), "the table's columns");
  failures.equal(JSON.stringify(shownTable.rows), JSON.stringify(rows.map((row) => columns.map((n) => row[n]))),
                 "the table shown is not gascomp sweep's");
  failures.check(shownTable.visible && shownTable.caption.includes(`${rows.length} rows`), "the table's caption: " + shownTable.caption);
  const ran = await sweepState();
  failures.check(ran.status === `The sweep of ${vary}: ${rows.length} points, charted and tabulated below.` &&
                 ran.csv && ran.svg && !ran.stale && ran.invalid.length === 0, "the sweep run: " + JSON.stringify(ran));
  const csv = await download("#download-csv");
  failures.check(csv.bytes.equals(expected.files["table.csv"]), "the sweep's CSV differs from gascomp sweep's");
  const svg = await download("#download-svg");
  failures.check(svg.bytes.equals(expected.files["chart.svg"]), "the sweep's SVG differs from gascomp sweep --plot's");
  // The chart shown is that SVG: the same document once parsed, but for the
  // two attributes by which the page names it.
  const sameChart = await page.evaluate(`(() => {
    const serialize = (node) => new XMLSerializer().serializeToString(node);
    const native = new DOMParser().parseFromString(${JSON.stringify(text(expected.files["chart.svg"]))},
                                                   "image/svg+xml").documentElement;
    const shown = document.querySelector("#chart svg").cloneNode(true);
    shown.removeAttribute("role");
    shown.removeAttribute("aria-label");
    return serialize(shown) === serialize(native);
  })()`);
  failures.check(sameChart, "the chart shown is not gascomp sweep --plot's SVG");
  const box = await page.evaluate(
    "(() => { const r = document.querySelector('#chart svg').getBoundingClientRect(); " +
    "return { x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height }; })()");
  const shot = await page.send("Page.captureScreenshot",
                               { format: "png", clip: { ...box, scale: 1 }, captureBeyondViewport: true });
  const chartColours = colourCounts(decodePng(Buffer.from(shot.data, "base64")));
  failures.check(chartColours.colours >= 4 && chartColours.others > chartColours.total / 50,
                 `the chart looks blank: ${JSON.stringify(chartColours)}`);
  // Out of date, downloads withdrawn, once the range or the quantities drawn
  // are no longer what was run; as before when they are again.
  const step = (await range())[2];
  for (const [what, change, undo] of [
    ["another step", () => type("sweep-step", step + "0"), () => type("sweep-step", step)],
    ["another quantity", () => click("#sweep-quantities input[value=T2]"), () => click("#sweep-quantities input[value=T2]")],
  ]) {
    await change();
    const stale = await sweepState();
    failures.check(stale.stale && stale.status.startsWith("Out of date") && !stale.csv && !stale.svg,
                   `the sweep after ${what}: ${JSON.stringify(stale)}`);
    await undo();
    const again = await sweepState();
    failures.check(!again.stale && again.csv && again.svg, `the sweep after ${what} undone: ${JSON.stringify(again)}`);
  }
  // A sweep the command line would refuse says why.
  await type("sweep-step", "-5");
  await click("#sweep-run");
  failures.check((await value("#sweep-status")).includes("the step must be positive"),
                 "a backward step: " + (await value("#sweep-status")));
  failures.equal(JSON.stringify((await sweepState()).invalid), JSON.stringify(["step"]), "a backward step: outlined");
  await type("sweep-step", step);
  await click("#sweep-run");

  // ---- the keyboard: every control named, the form in order by Tab ----
  const unnamed = await page.evaluate(`[...document.querySelectorAll("input, select, button")]
    .filter((c) => c.offsetParent !== null)
    .filter((c) => !(c.labels && c.labels.length) && !c.getAttribute("aria-label") && !c.textContent.trim())
    .map((c) => c.outerHTML.slice(0, 80))`);
  failures.equal(unnamed.length, 0, "controls without a name: " + unnamed.join(" "));
  // From the top of the page: the heading holds focus a moment, then lets go.
  await page.evaluate(`(() => { const top = document.querySelector("h1"); top.tabIndex = -1; top.focus();
                                top.blur(); top.removeAttribute("tabindex"); })()`);
  const order = [];
  for (let n = 0; n < 60 && !order.includes("calculate"); ++n) {
    await page.press("Tab", "Tab", 9);
    order.push(await page.evaluate("document.activeElement.id"));
  }
  const wanted = ["case-file", "calculation", "keyword-case", ...INPUTS.map((n) => "in-" + n), "calculate"];
  failures.equal(JSON.stringify(order.filter((id) => wanted.includes(id))), JSON.stringify(wanted),
                 "the Tab order of the form");

  // ---- 200 % zoom: half the width in CSS pixels, nothing wider than it ----
  await page.send("Emulation.setDeviceMetricsOverride", { width: 550, height: 900, deviceScaleFactor: 2, mobile: false });
  await page.evaluate("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))");
  const overflow = await page.evaluate(
    "document.documentElement.scrollWidth - document.documentElement.clientWidth");
  failures.check(overflow <= 0, `at 200 % the page is ${overflow} px wider than the window`);
  const reportScrolls = await value("#report", "scrollWidth > document.getElementById('report').clientWidth");
  failures.check(reportScrolls, "at 200 % the report should scroll in its own box");

  // ---- the screenshot kept for the README ----
  // The example with its efficiency entered in percent: checked, and swept.
  await page.send("Emulation.setDeviceMetricsOverride", wide);
  await type("in-E", "76");
  await click("#calculate");
  await click("#sweep-run");
  failures.check((await value("#checks-E")).includes("E = 76 is above 1"), "the screenshot's case: no check of E");
  await page.evaluate("document.activeElement.blur(); window.scrollTo(0, 0)");
  await page.evaluate("new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))");
  const height = await page.evaluate("Math.ceil(document.documentElement.scrollHeight)");
  const full = await page.send("Page.captureScreenshot", {
    format: "png",
    captureBeyondViewport: true,
    clip: { x: 0, y: 0, width: wide.width, height, scale: 1 },
  });
  const image = Buffer.from(full.data, "base64");
  const counts = colourCounts(decodePng(image));
  failures.check(counts.colours > 8 && counts.others > counts.total / 100,
                 `the page looks blank: ${JSON.stringify(counts)}`);
  fs.mkdirSync(path.dirname(screenshot), { recursive: true });
  fs.writeFileSync(screenshot, image);

  // ---- each kind of file downloaded for real once ----
  failures.equal(JSON.stringify([...realDownloads].sort()),
                 JSON.stringify(["DCOMP.DAT", "RCOMP.RES", "sweep.csv", "sweep.svg"]),
                 "the files downloaded for real");
  failures.equal(downloadsDone.size, realDownloads.size, "downloads the browser made");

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
console.log("browser: the page shows the program's reports and messages, offline");
