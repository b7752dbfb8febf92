// The page's engine (gascomp-engine.js under node) against the native
// program, case by case: the reports, the messages and diagnostics, the
// form's round trip of the values read, the input checks beside each field
// and the sweep's table and chart.
// Usage: node engine_test.mjs BUILD_WEB NATIVE_GASCOMP SOURCE_DIR CASE_DIR
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { Failures, runNative } from "./native.mjs";

const [buildWeb, native, sourceDir, caseDir] = process.argv.slice(2).map((p) => path.resolve(p));
const require = createRequire(import.meta.url);
const { startEngine, caseText, valueProblem } = require(
  path.resolve(sourceDir, "web/page/engine_client.js"));
const factory = require(path.resolve(buildWeb, "gascomp-engine.js"));
const client = await startEngine(factory,
                                 fs.readFileSync(path.resolve(buildWeb, "gascomp-engine.wasm")));
const failures = new Failures();
const decoder = new TextDecoder("utf-8");
const text = (bytes) => decoder.decode(bytes);

const caseFiles = [
  path.join(sourceDir, "examples/adiabatic/DCOMP.DAT"),
  path.join(sourceDir, "examples/polytropic/DCOMP.DAT"),
  ...fs.readdirSync(caseDir).sort().map((name) => path.join(caseDir, name)),
];

// Every case: the engine's outcome is the program's, and the form filled
// from it gives the same report again.
let completed = 0;
let rejected = 0;
for (const file of caseFiles) {
  const bytes = fs.readFileSync(file);
  const expected = runNative(native, bytes);
  const result = client.runCase(bytes);
  const what = path.basename(path.dirname(file)) + "/" + path.basename(file);
  if (expected.status === 0) {
    completed += 1;
    if (!failures.check(result.ok, `${what}: rejected: ${result.diagnostic}`)) continue;
    failures.equal(result.console, text(expected.stdout), `${what}: console copy`);
    failures.equal(result.result_file, text(expected.result), `${what}: RCOMP.RES`);
    failures.check(/^[\x00-\x7f]*$/.test(result.console + result.result_file),
                   `${what}: the report is not ASCII, so text is not bytes`);
    const values = result.inputs;
    failures.check(values.every((value) => valueProblem(value) === ""),
                   `${what}: the form cannot hold ${JSON.stringify(values)}`);
    const again = client.runCase(caseText(result.type_of_service.trimEnd(), values));
    failures.check(again.ok && again.console === result.console &&
                   again.result_file === result.result_file,
                   `${what}: the form's case (${JSON.stringify(values)}) gives another report`);
    const check = runNative(native, bytes, ["check"]);
    failures.equal(result.findings.map((f) => "DCOMP.DAT: " + f.text + "\n").join(""),
                   text(check.stdout), `${what}: the input checks`);
  } else {
    rejected += 1;
    failures.equal(expected.status, 1, `${what}: native exit status`);
    if (!failures.check(!result.ok, `${what}: accepted`)) continue;
    failures.equal(result.message, text(expected.stdout), `${what}: message`);
    failures.equal(result.diagnostic, text(expected.stderr), `${what}: diagnostic`);
  }
}
console.log(`engine: ${completed} reports and ${rejected} rejections as the program's`);
failures.check(completed > 100 && rejected > 10, "the table is too small");

const adiabatic = fs.readFileSync(path.join(sourceDir, "examples/adiabatic/DCOMP.DAT"), "latin1");
const polytropic = fs.readFileSync(path.join(sourceDir, "examples/polytropic/DCOMP.DAT"),
                                   "latin1");

// Each check beside the field it concerns: one value of the adiabatic
// example changed, and the field every check then names.
const exampleValues = client.runCase(adiabatic).inputs;
const besides = [
  [1, "0.5", 1], [2, "10", 2], [8, "76", 8], [4, "1", 4], [4, "1.8", 4], [5, "1", 5],
  [5, "400", 5], [6, "0.1", 6], [7, "2", 7], [3, "-500", 3], [0, "INF", 0], [8, "NaN", 8],
  [2, "-INF", 2],
];
for (const [index, value, input] of besides) {
  const values = [...exampleValues];
  values[index] = value;
  const result = client.runCase(caseText("ADIABATIC", values));
  const what = `value ${index} = ${value}`;
  failures.check(result.ok && result.findings.length > 0, `${what}: no check`);
  for (const finding of result.findings || []) {
    failures.equal(finding.input, input, `${what}: "${finding.text}" beside`);
  }
}
failures.equal(client.runCase(adiabatic).findings.length, 0, "the example's checks");
console.log(`engine: ${besides.length} checks beside their fields`);

// Sweeps as `gascomp sweep DCOMP.DAT --vary ... --plot ... --y ...`: the
// same table and the same chart, byte for byte.
const sweeps = [
  [adiabatic, "P2=30:120:5", ["GHP", "BHP"]],
  [polytropic, "T1=0:200:10", ["T2", "Hp"]],
  [adiabatic, "k=1:1.67:0.01", ["Ec"]],
  [polytropic, "E=0.5:1:0.05", ["GHP", "ML", "BHP", "Q1", "Q2"]],
  [adiabatic, "P2=20:1000:0.2", ["WD"]],
  [polytropic, "P1=-10:50:2.5", ["D1", "D2"]],
  [adiabatic, "W=1e5:0:-2500", ["GHP"]],
  // Numbers in every form a sweep takes, and tables of subnormal and huge values.
  [adiabatic, "P2=+3.e1:.12E+3:5", ["GHP"]],
  [adiabatic, "W=1e-40:1e-39:1e-41", ["GHP", "BHP"]],
  [polytropic, "W=1e36:3e38:1e36", ["GHP"]],
];
for (const [caseData, vary, plotted] of sweeps) {
  const result = client.sweep(caseData, "DCOMP.DAT", vary, plotted);
  const expected = runNative(native, caseData,
                             ["sweep", "--vary", vary, "--plot", "chart.svg", "--y",
                              plotted.join(","), "-o", "table.csv"],
                             ["chart.svg", "table.csv"]);
  const what = `sweep ${vary} of ${plotted.join(",")}`;
  if (!failures.check(result.ok, `${what}: ${result.error}`)) continue;
  failures.equal(expected.status, 0, `${what}: native exit status (${text(expected.stderr)})`);
  failures.check(result.csv === text(expected.files["table.csv"]), `${what}: the table differs`);
  failures.check(result.svg === text(expected.files["chart.svg"]), `${what}: the chart differs`);
  failures.equal(result.points, result.csv.split("\n").length - 2, `${what}: points`);
}
// What is wrong with a sweep, in the command line's words.
const refused = ["P2=30:20:5", "P2=30:120:0", "X=1:2:1", "P2=a:2:1", "P2=1:2", "P2=1:2:3:4",
                 "P2=nan:2:1", "P2=1e309:2:1", "P2=1e-400:2:1", "P2=++1:2:1", "P2=1:0x2:1",
                 "P2=1:2:1e"];
for (const vary of refused) {
  const result = client.sweep(adiabatic, "DCOMP.DAT", vary, ["GHP"]);
  const expected = runNative(native, adiabatic, ["sweep", "--vary", vary, "-o", "table.csv"]);
  const what = `sweep ${vary}`;
  if (!failures.check(!result.ok, `${what}: accepted`)) continue;
  failures.equal("gascomp: --vary " + vary + ": " + result.error + " (see gascomp --help)\n",
                 text(expected.stderr), `${what}: the reason`);
}
const tooMany = client.sweep(adiabatic, "DCOMP.DAT", "P2=1:1e6:1", ["GHP"]);
failures.check(!tooMany.ok && /at most/.test(tooMany.error), "a sweep too large for a page");
const units = client.sweep(adiabatic, "DCOMP.DAT", "P2=30:60:10", ["GHP", "T2", "Had"]);
failures.check(!units.ok && /two units/.test(units.error), "three units on two axes");
const rejectedCase = client.sweep("ADIABATIC\n1 2\n", "DCOMP.DAT", "P2=1:2:1", ["GHP"]);
failures.check(!rejectedCase.ok && rejectedCase.message.includes("ERROR MESSAGE"),
               "a sweep of a rejected case");
console.log(`engine: ${sweeps.length} sweeps and ${refused.length} refusals as the program's`);

if (failures.count > 0) {
  console.log(`${failures.count} failure(s)`);
  process.exit(1);
}
console.log("engine: every case as the native program's");
