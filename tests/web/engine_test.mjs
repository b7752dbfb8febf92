// The page's engine (gascomp-engine.js under node) against the native
// program, case by case: the reports, the messages and diagnostics, the
// form's round trip of the values read, the input checks beside each field,
// the field a rejection names, the sweep's table and chart, and the ranges
// the page proposes and refuses.
// Usage: node engine_test.mjs BUILD_WEB NATIVE_GASCOMP SOURCE_DIR CASE_DIR
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { Failures, runNative } from "./native.mjs";

const [buildWeb, native, sourceDir, caseDir] = process.argv.slice(2).map((p) => path.resolve(p));
const require = createRequire(import.meta.url);
const { startEngine, caseText, valueProblem, rangeProblem } = require(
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
// example changed, and the field every check of a value then names; the
// checks of the case as a whole (of the model's results) stand apart, as
// the example's own do.
const exampleValues = client.runCase(adiabatic).inputs;
const wholeCase = (findings) => findings.filter((f) => f.input === -1).map((f) => f.text);
const exampleWhole = wholeCase(client.runCase(adiabatic).findings);
failures.equal(client.runCase(adiabatic).findings.length, exampleWhole.length,
               "the example's checks are of the case as a whole");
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
  const ofValues = (result.findings || []).filter((f) => f.input !== -1);
  failures.check(result.ok && ofValues.length > 0, `${what}: no check`);
  for (const finding of ofValues) {
    failures.equal(finding.input, input, `${what}: "${finding.text}" beside`);
  }
}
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
// What is wrong with a sweep, in the command line's words, and the field
// of the page's range it is about.
const refused = [
  ["P2=30:20:5", "step"], ["P2=30:120:0", "step"], ["X=1:2:1", ""], ["P2=a:2:1", "from"],
  ["P2=1:2", ""], ["P2=1:2:3:4", ""], ["P2=nan:2:1", "from"], ["P2=1e309:2:1", "from"],
  ["P2=1e-400:2:1", "from"], ["P2=++1:2:1", "from"], ["P2=1:0x2:1", "to"], ["P2=1:2:1e", "step"],
];
for (const [vary, field] of refused) {
  const result = client.sweep(adiabatic, "DCOMP.DAT", vary, ["GHP"]);
  const expected = runNative(native, adiabatic, ["sweep", "--vary", vary, "-o", "table.csv"]);
  const what = `sweep ${vary}`;
  if (!failures.check(!result.ok, `${what}: accepted`)) continue;
  failures.equal("gascomp: --vary " + vary + ": " + result.error + " (see gascomp --help)\n",
                 text(expected.stderr), `${what}: the reason`);
  failures.equal(result.fields.join(","), field, `${what}: the field`);
}
const tooMany = client.sweep(adiabatic, "DCOMP.DAT", "P2=1:1e6:1", ["GHP"]);
failures.check(!tooMany.ok && /at most/.test(tooMany.error), "a sweep too large for a page");
const units = client.sweep(adiabatic, "DCOMP.DAT", "P2=30:60:10", ["GHP", "T2", "Had"]);
failures.check(!units.ok && /two units/.test(units.error), "three units on two axes");
const rejectedCase = client.sweep("ADIABATIC\n1 2\n", "DCOMP.DAT", "P2=1:2:1", ["GHP"]);
failures.check(!rejectedCase.ok && rejectedCase.message.includes("ERROR MESSAGE"),
               "a sweep of a rejected case");
console.log(`engine: ${sweeps.length} sweeps and ${refused.length} refusals as the program's`);

// The input checks on a range: refused where `gascomp check` objects to
// one of its points about the varied input, run where it objects to none
// or only to another input, which the range does not change. Each point
// of the grid is checked as gascomp check checks a case file of it.
const gridValues = (vary) => {
  const [from, to, step] = vary.split("=")[1].split(":").map(Number);
  const values = [];
  for (let i = 0; i <= Math.floor((to - from) / step + 1e-9); ++i) values.push(from + i * step);
  return values;
};
const suspectPoints = (caseData, vary) => {
  const name = vary.split("=")[0];
  const place = INPUT_NAMES.indexOf(name);
  const base = client.runCase(caseData);
  return gridValues(vary).filter((value) => {
    const values = [...base.inputs];
    values[place] = String(Math.fround(value));
    const checked = client.runCase(caseText(base.type_of_service.trimEnd(), values));
    return checked.findings.some((f) => f.input === place ||
                                        (name === "P1" && f.text.includes("not above P1")));
  }).length;
};
const INPUT_NAMES = ["W", "P1", "P2", "T1", "k", "MW", "Z1", "Z2", "E"];
const efficiencyPercent = caseText("ADIABATIC", [...exampleValues.slice(0, 8), "76"]);
const rangeChecks = [
  // case, vary, the fields refused (empty: run)
  [adiabatic, "E=30:120:5", "from,to"],
  [adiabatic, "E=0.5:1.2:0.05", "to"],
  [adiabatic, "P1=0.2:10:0.2", "from"],
  [adiabatic, "P1=20:70:5", "to"],
  [adiabatic, "k=0.9:1.4:0.1", "from"],
  [adiabatic, "T1=-600:0:20", "from"],
  [adiabatic, "Z2=0.1:2:0.1", "from,to"],
  [adiabatic, "W=1e36:1e39:1e36", "from,to"],
  [adiabatic, "E=0.6:0.9:0.05", ""],
  [efficiencyPercent, "P2=20:50:5", ""],
  [efficiencyPercent, "E=0.6:0.9:0.05", ""],
];
for (const [caseData, vary, fields] of rangeChecks) {
  const result = client.sweep(caseData, "DCOMP.DAT", vary, ["GHP"], { checkRange: true });
  const what = `checked sweep ${vary}`;
  const suspect = suspectPoints(caseData, vary);
  failures.equal(result.ok, fields === "", `${what}: run (${result.error})`);
  failures.equal(suspect === 0, fields === "", `${what}: gascomp check's points (${suspect})`);
  if (result.ok) {
    failures.equal(result.csv, client.sweep(caseData, "DCOMP.DAT", vary, ["GHP"]).csv,
                   `${what}: the table differs from the unchecked sweep's`);
    continue;
  }
  failures.equal(result.fields.join(","), fields, `${what}: the fields`);
  failures.check(result.error.startsWith(`the input checks object to ${suspect} of its ` +
                                         `${gridValues(vary).length} points, first at `),
                 `${what}: ${result.error}`);
}

// The range proposed for every input of both examples, of a case whose
// efficiency is in percent, and of a case of odd values: a sweep the checks
// accept with at least three points, on round numbers, holding the case's
// value when the checks accept that.
const oddCase = caseText("POLYTROPIC", ["0", "0.5", "10", "-500", "1", "400", "0.1", "2", "1E30"]);
let proposed = 0;
for (const [name, caseData] of [["adiabatic", adiabatic], ["polytropic", polytropic],
                                ["E in percent", efficiencyPercent], ["odd values", oddCase]]) {
  const values = client.runCase(caseData).inputs;
  for (const input of INPUT_NAMES) {
    const range = client.sweepRange(caseData, input);
    const what = `${name}: the range of ${input}`;
    if (!failures.check(range.ok, `${what}: ${range.error}`)) continue;
    failures.equal(range.value, values[INPUT_NAMES.indexOf(input)], `${what}: the value`);
    const vary = `${input}=${range.from}:${range.to}:${range.step}`;
    failures.check([range.from, range.to, range.step].every((t) => rangeProblem(t) === ""),
                   `${what}: ${vary} does not fit the fields`);
    const result = client.sweep(caseData, "DCOMP.DAT", vary, ["GHP"], { checkRange: true });
    if (!failures.check(result.ok, `${what}: ${vary} refused: ${result.error}`)) continue;
    failures.check(result.points >= 3, `${what}: ${vary} has ${result.points} points`);
    failures.check(/^-?\d+(\.\d{1,3})?$/.test(range.step), `${what}: the step ${range.step}`);
    const value = Number(range.value);
    if (suspectPoints(caseData, `${input}=${range.value}:${range.value}:1`) === 0) {
      failures.check(Number(range.from) <= value && value <= Number(range.to),
                     `${what}: ${vary} leaves out ${range.value}`);
    }
    ++proposed;
  }
}
failures.check(!client.sweepRange(adiabatic, "X").ok, "a range of no input");
failures.check(!client.sweepRange("ADIABATIC\n1 2\n", "P2").ok, "a range of a rejected case");
console.log(`engine: ${rangeChecks.length} ranges checked, ${proposed} proposed`);

// A rejection names the value it is about: every place of both kinds of
// case, a value the reader cannot read and the data ending before it.
let named = 0;
for (const keyword of ["ADIABATIC", "polytropic"]) {
  for (let place = 0; place < 9; ++place) {
    const values = [...exampleValues];
    values[place] = "1.2.3";
    const bad = client.runCase(caseText(keyword, values));
    failures.equal(bad.input, place, `${keyword}: "1.2.3" as value ${place}: ${bad.diagnostic}`);
    const short = client.runCase([keyword, ...exampleValues.slice(0, place)].join("\n") + "\n");
    failures.equal(short.input, place, `${keyword}: the data ending before value ${place}: ` +
                   short.diagnostic);
    named += 2;
  }
}
failures.equal(client.runCase("Adiabatic\n1 2 3\n4 5 6\n7 8 9\n").input, -1,
               "a keyword rejected: no value named");
failures.equal(client.runCase("").input, -1, "an empty case: no value named");
console.log(`engine: ${named} rejections naming their value`);

// The form's hints: a decimal comma or a thousands separator, in a case
// value and in a range.
const hints = [
  ["14,7", "Write decimals with a point: 14.7, not 14,7."],
  ["-0,76", "Write decimals with a point: -0.76, not -0,76."],
  ["2,5E4", "Write decimals with a point: 2.5E4, not 2,5E4."],
  ["25,000", "Write the number without separators: 25000; decimals take a point (25.000)."],
  ["1,500,000", "Write the number without separators: 1500000."],
];
for (const [entry, hint] of hints) {
  failures.equal(valueProblem(entry), hint, `the hint for ${entry}`);
  failures.equal(rangeProblem(entry), hint, `the range's hint for ${entry}`);
}
for (const entry of ["14, 7", "5,", "1,2,3"]) {
  failures.check(valueProblem(entry).startsWith("One value only"),
                 `${entry}: ${valueProblem(entry)}`);
}
failures.equal(rangeProblem("1:2"), "One number only.", "a colon in a range");

if (failures.count > 0) {
  console.log(`${failures.count} failure(s)`);
  process.exit(1);
}
console.log("engine: every case as the native program's");
