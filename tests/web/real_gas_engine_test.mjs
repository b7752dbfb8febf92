// The page's real-gas engine (gascomp-engine.js under node) against the
// native gascomp, command by command: run, sweep, audit and gas give the
// native program's status, standard output and error and chart; the
// composition and a case file's fields read as gascomp gas and gascomp run
// read them. Outputs agree as compare_numbers.mjs says (the text byte for
// byte, numbers within 1e-12 relative); the statistics are printed.
// Usage: node real_gas_engine_test.mjs BUILD_WEB NATIVE_GASCOMP SOURCE_DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { Agreement, compareTexts } from "./compare_numbers.mjs";
import { Failures } from "./native.mjs";

const [buildWeb, native, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const require = createRequire(import.meta.url);
const { startEngine } = require(path.resolve(sourceDir, "web/page/engine_client.js"));
const factory = require(path.resolve(buildWeb, "gascomp-engine.js"));
const client = await startEngine(factory,
                                 fs.readFileSync(path.resolve(buildWeb, "gascomp-engine.wasm")));
const failures = new Failures();
const agreement = new Agreement();
const decoder = new TextDecoder("utf-8");

// The native gascomp run with `args` in a scratch directory holding
// `files` (name -> bytes or text): its status, standard output and error,
// and the files named in `outputs` (null when not written).
function runNative(args, files, outputs = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "gascomp-real-gas-"));
  try {
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
    const run = spawnSync(native, args, { cwd: dir });
    if (run.error) throw run.error;
    const written = {};
    for (const name of outputs) {
      const file = path.join(dir, name);
      written[name] = fs.existsSync(file) ? decoder.decode(fs.readFileSync(file)) : null;
    }
    return { status: run.status, out: decoder.decode(run.stdout),
             error: decoder.decode(run.stderr), files: written };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// One output of the engine against the native one's.
function agrees(actual, expected, what) {
  const outcome = compareTexts(actual, expected);
  agreement.add(outcome);
  return failures.check(outcome.same, `${what}: ${outcome.first}`);
}

// An engine result {status, out, error[, svg]} against the native run.
// With `chart`, the engine's svg against the native chart file (null: none
// written); `out` the native output the engine's stands for.
function sameCommand(result, expected, what, { chart = false, svg = null, out = expected.out } = {}) {
  failures.equal(result.status, expected.status, `${what}: exit status (${result.error})`);
  agrees(result.out, out ?? "", `${what}: standard output`);
  agrees(result.error, expected.error, `${what}: standard error`);
  if (chart) {
    if (failures.check(typeof result.svg === "string", `${what}: no svg`)) {
      agrees(result.svg, svg ?? "", `${what}: the chart`);
    }
  } else {
    failures.equal(result.svg, undefined, `${what}: a chart`);
  }
}

const examples = fs.readdirSync(path.join(sourceDir, "examples")).sort()
  .filter((name) => fs.existsSync(path.join(sourceDir, "examples", name, "case.toml")))
  .map((name) => [name, fs.readFileSync(path.join(sourceDir, "examples", name, "case.toml"),
                                        "utf8")]);
failures.check(examples.length >= 4, `only ${examples.length} example case files`);
const booster = examples.find(([name]) => name === "natural-gas-booster")[1];

// Small cases beside the examples: what they exercise is in their names.
const fixtures = [
  ["case-file-errors", `[gas]
composition = { methane = 0.9, ethane = 0.1 }

[inlet]
pressure = 300
temperature = "80 degF"
flow = "50000 lb/h"
colour = "red"

[discharge]
pressure = "900 psia"

[compressor]
efficiency = { polytropic = 1.78 }
`],
  ["not-toml", "[gas\ncomposition = 1\n"],
  ["refused-stage", examples.find(([name]) => name === "co2-compressor")[1]
    .replace('discharge_temperature = "84 degC"', 'discharge_temperature = "40 degC"')],
  ["three-stages", booster.replace('pressure = "900 psia"', 'pressure = "1500 psia"')
    .replace("stages = 2", "stages = 3") +
    '\n[[cooler]]\noutlet_temperature = "105 degF"\npressure_drop = "4 psi"\n'],
  ["four-stages", booster.replace('pressure = "900 psia"', 'pressure = "2400 psia"')
    .replace("stages = 2", "stages = 4").replace('driver_power = "2500 kW"', 'driver_power = "1 kW"') +
    '\n[[cooler]]\noutlet_temperature = "105 degF"\npressure_drop = "4 psi"\n' +
    '\n[[cooler]]\noutlet_temperature = "100 degF"\npressure_drop = "3 psi"\n'],
  ["ideal-gas", `# The textbook gas, one isentropic stage.
[gas]
k = 1.28
molar_mass = "18.5 g/mol"
z = 0.97

[inlet]
pressure = "2 MPa"
temperature = "25 degC"
flow = "10 kg/s"

[discharge]
pressure = "5 MPa"

[compressor]
efficiency = { isentropic = 0.8 }
`],
];
const cases = [...examples, ...fixtures];

// run: every case in each format and both units.
let runs = 0;
for (const [name, text] of cases) {
  const file = name + ".toml";
  for (const format of ["report", "csv", "json"]) {
    for (const units of ["SI", "US"]) {
      const result = client.runRealGas(text, file, format, units);
      const expected = runNative(["run", file, "--format", format, "--units", units, "--plot",
                                  "x.svg"], { [file]: text }, ["x.svg"]);
      sameCommand(result, expected, `run ${file} --format ${format} --units ${units}`,
                  { chart: true, svg: expected.files["x.svg"] });
      ++runs;
    }
  }
}
const statuses = (name) => client.runRealGas(cases.find(([n]) => n === name)[1], "c.toml",
                                             "report", "SI").status;
failures.equal(statuses("case-file-errors"), 2, "a case file with errors: status");
failures.equal(statuses("refused-stage"), 1, "a refused stage: status");
failures.equal(statuses("four-stages"), 1, "a finding (the driver's rating): status");
console.log(`real-gas engine: ${runs} runs as the native program's`);

// sweep: small grids of every case, in one and two keys, with a unit after
// the step, in CSV and JSON; and sweeps the command refuses.
const sweeps = [
  ["natural-gas-booster", ["discharge.pressure=600:900:100"]],
  ["natural-gas-booster", ["inlet.temperature=60:100:20", "discharge.pressure=800:1000:100"]],
  ["natural-gas-booster", ["cooler[0].outlet_temperature=30:50:10 degC"]],
  ["natural-gas-booster", ["compressor.stages=1:3:1"]],
  ["hydrogen-two-stage", ["compressor.efficiency.isentropic=0.7:0.9:0.1"]],
  ["air-compressor", ["discharge.pressure=80:120:20"]],
  ["co2-compressor", ["inlet.temperature=20:40:10"]],
  ["four-stages", ["gas.composition.methane=0.88:0.92:0.02"]],
  ["refused-stage", ["measured.discharge_temperature=40:120:40"]],
  ["ideal-gas", ["gas.k=1.2:1.4:0.1", "discharge.pressure=3:5:1"]],
  // Refused: a key the file does not give, a bad range, none at all, a
  // case file with errors.
  ["natural-gas-booster", ["inlet.colour=1:2:1"]],
  ["natural-gas-booster", ["discharge.pressure=900:600:100"]],
  ["natural-gas-booster", ["discharge.pressure"]],
  ["natural-gas-booster", []],
  ["case-file-errors", ["discharge.pressure=600:900:100"]],
];
let swept = 0;
for (const [name, varies] of sweeps) {
  const text = cases.find(([n]) => n === name)[1];
  const file = name + ".toml";
  for (const [format, units] of [["csv", "SI"], ["json", "US"]]) {
    const result = client.runRealGasSweep(text, file, varies, format, units);
    const args = ["sweep", file, ...varies.flatMap((v) => ["--vary", v]), "--format", format,
                  "--units", units, "--plot", "x.svg", "-o", "table"];
    const expected = runNative(args, { [file]: text }, ["x.svg", "table"]);
    failures.equal(expected.out, "", `sweep ${file} ${varies}: native standard output`);
    sameCommand(result, expected, `sweep ${file} ${varies.join(" ")} --format ${format}`,
                { chart: true, svg: expected.files["x.svg"], out: expected.files["table"] });
    ++swept;
  }
}
// The page's engine answers soon: more than 10 000 points are refused
// before any is computed (the command line takes up to 5 000 000).
{
  const text = cases.find(([n]) => n === "natural-gas-booster")[1];
  const big = client.runRealGasSweep(text, "big.toml", ["discharge.pressure=600:10600:1"],
                                     "csv", "SI");
  failures.equal(big.status, 2, "a 10 001-point sweep: status");
  failures.equal(big.error, "gascomp: the grid has 10001 points, more than the 10000 allowed " +
                 "here (see gascomp --help)\n", "a 10 001-point sweep: the message");
  failures.equal(big.out + big.svg, "", "a 10 001-point sweep: no table, no chart");
  const most = client.runRealGasSweep(text, "most.toml", ["discharge.pressure=600:10599:1"],
                                      "csv", "SI");
  failures.equal(most.error, "", "a 10 000-point sweep is run");
}
console.log(`real-gas engine: ${swept} sweeps as the native program's`);

// audit: both DCOMP.DAT examples without and with a gas, a gas that
// cannot be used and a case the classic reader rejects.
const dcomp = (name) => fs.readFileSync(path.join(sourceDir, "examples", name, "DCOMP.DAT"));
const audits = [
  [dcomp("adiabatic"), ""],
  [dcomp("adiabatic"), "methane=0.9,ethane=0.06,propane=0.04"],
  [dcomp("polytropic"), ""],
  [dcomp("polytropic"), "methane=0.85,ethane=0.1,nitrogen=0.05"],
  [dcomp("polytropic"), "methane=0.5"],
  [dcomp("adiabatic"), "methan=1"],
  ["ADIABATIC\n1 2\n", "methane=1"],
];
for (const [bytes, gas] of audits) {
  const result = client.audit(bytes, "DCOMP.DAT", gas);
  const expected = runNative(["audit", "DCOMP.DAT", ...(gas ? ["--gas", gas] : [])],
                             { "DCOMP.DAT": bytes });
  sameCommand(result, expected, `audit --gas ${JSON.stringify(gas)}`);
}
failures.check(client.audit(dcomp("adiabatic"), "DCOMP.DAT").out.includes("DCOMP.DAT"),
               "audit without a gas argument");
console.log(`real-gas engine: ${audits.length} audits as the native program's`);

// gas: states in every format, a state refused, states files with errors.
const pipeline = "methane=0.9,ethane=0.05,propane=0.02,nitrogen=0.01,carbon dioxide=0.02";
const gases = [
  [pipeline, "T [K],p [kPa]\n300,1000\n250,5000\n350,12000\n"],
  [pipeline, "p (psig),T [degF]\n300,80\n\"900 psia\",150\n"],
  ["methane=90,ethane=10", "T,p\n100,10000\n300,100\n"],
  ["hydrogen=1", "T [K],p [MPa]\n20,1\n"],
  [pipeline, "T [K],p [kPa]\n300\n"],
  [pipeline, "T [K],x\n300,1\n"],
  ["methane=0.5", "T,p\n300,100\n"],
];
let gasRuns = 0;
for (const [composition, states] of gases) {
  for (const format of ["text", "csv", "json"]) {
    const result = client.gas(composition, states, format);
    const expected = runNative(["gas", "--composition", composition, "--states", "states.csv",
                                "--format", format], { "states.csv": states });
    sameCommand(result, expected, `gas --composition ${composition} --format ${format}`);
    ++gasRuns;
  }
}
console.log(`real-gas engine: ${gasRuns} gas tables as the native program's`);

// composition: the molar mass and each share as gascomp gas's text shows
// them, the sum of the amounts as written and the basis; a refusal in its
// words.
const compositions = [
  pipeline,
  "methane=90,ethane=10",
  "nitrogen=0.78084;oxygen=0.20946;argon=0.00934;carbon dioxide=0.00036",
  " CO2 = 0.5 , methane = 0.50001 ",
  "methane=0.9,ethane=0.1,propane=0",
];
for (const text of compositions) {
  const read = client.composition(text);
  const expected = runNative(["gas", "--composition", text, "--temperature", "300",
                              "--pressure", "100"], {});
  const what = `composition ${text}`;
  if (!failures.check(read.ok, `${what}: ${read.message}`)) continue;
  const lines = expected.out.split("\n");
  const molarMass = /^Composition: molar mass (\S+) g\/mol$/.exec(lines[0]);
  failures.check(molarMass && Number(molarMass[1]) === read.molar_mass_g_per_mol,
                 `${what}: molar mass ${read.molar_mass_g_per_mol}, native ${lines[0]}`);
  const shares = lines.slice(2, 2 + read.components.length).map((line) => line.trim().split(/\s{2,}/));
  failures.equal(JSON.stringify(read.components.map((c) => [c.name, c.mole_fraction, c.mass_fraction])),
                 JSON.stringify(shares.map(([n, x, w]) => [n, Number(x), Number(w)])),
                 `${what}: the shares`);
  failures.equal(lines[2 + read.components.length], "", `${what}: the number of shares`);
  const sum = text.split(/[,;]/).reduce((total, entry) => total + Number(entry.split("=")[1]), 0);
  failures.equal(read.sum, sum, `${what}: the sum`);
  failures.equal(read.basis, Math.abs(sum - 100) < 1 ? "percent" : "fraction", `${what}: basis`);
}
for (const text of ["methane=0.5", "methan=1", "methane=0.9,ethane", "", "methane=-1,ethane=2"]) {
  const read = client.composition(text);
  const expected = runNative(["gas", "--composition", text, "--temperature", "300",
                              "--pressure", "100"], {});
  failures.check(!read.ok, `composition ${JSON.stringify(text)}: accepted`);
  failures.equal(`gascomp: --composition: ${read.message} (see gascomp gas --help)\n`,
                 expected.error, `composition ${JSON.stringify(text)}: the message`);
}
failures.equal(client.composition("methane=0.5").sum, 0.5, "the sum of a refused composition");
console.log(`real-gas engine: ${compositions.length} compositions as gascomp gas reads them`);

// caseFields: every value of each example as its text writes it (read here
// line by line: the examples use [table], [[array]], key = value and
// inline tables of one level), and the errors gascomp run reports.
function exampleFields(text) {
  const fields = {};
  const counts = {};
  let section = "";
  const value = (raw) => (raw.startsWith('"') || raw.startsWith("[")) ? JSON.parse(raw) : Number(raw);
  const key = (raw) => raw.trim().replace(/^"(.*)"$/, "$1");
  for (const line of text.split("\n").map((l) => l.replace(/#.*$/, "").trim()).filter(Boolean)) {
    let match;
    if ((match = /^\[\[(.+)\]\]$/.exec(line))) {
      counts[match[1]] = (counts[match[1]] ?? -1) + 1;
      section = `${match[1]}[${counts[match[1]]}]`;
    } else if ((match = /^\[(.+)\]$/.exec(line))) {
      section = match[1];
    } else if ((match = /^([^=]+?)\s*=\s*\{(.*)\}$/.exec(line))) {
      for (const item of match[2].split(",")) {
        const [inner, raw] = item.split("=");
        fields[`${section}.${key(match[1])}.${key(inner)}`] = value(raw.trim());
      }
    } else if ((match = /^([^=]+?)\s*=\s*(.+)$/.exec(line))) {
      fields[`${section}.${key(match[1])}`] = value(match[2]);
    }
  }
  return fields;
}
for (const [name, text] of [...examples, ["three-stages", fixtures[3][1]]]) {
  const read = client.caseFields(text, "case.toml");
  failures.check(read.ok && read.errors.length === 0, `${name}: fields: errors ${JSON.stringify(read.errors)}`);
  failures.equal(JSON.stringify(Object.entries(read.fields).sort()),
                 JSON.stringify(Object.entries(exampleFields(text)).sort()), `${name}: the fields`);
}
const interstage = client.caseFields(examples.find(([n]) => n === "hydrogen-two-stage")[1], "c.toml");
failures.equal(JSON.stringify(interstage.fields["compressor.interstage_pressures"]),
               JSON.stringify(["42.5 bar(a)"]), "an array of strings");
const odd = client.caseFields('a = inf\nb = -inf\nc = nan\nd = true\ne = 1979-05-27\n' +
                              'f = [1, [2.5, "x"]]\ng = [{ h = 1 }]\n', "odd.toml");
failures.equal(JSON.stringify(odd.fields), JSON.stringify({
  a: "inf", b: "-inf", c: "nan", d: true, e: "1979-05-27", f: [1, [2.5, "x"]], "g[0].h": 1,
}), "values of every TOML kind");
for (const [name, text] of [...fixtures, ["odd", 'a = 1\n']]) {
  const read = client.caseFields(text, name + ".toml");
  const expected = runNative(["run", name + ".toml"], { [name + ".toml"]: text });
  const lines = read.errors.map((e) => `${name}.toml:${e.line}:${e.column}: ` +
                                       (e.key ? e.key + ": " : "") + e.message + "\n");
  failures.equal(lines.join(""), expected.status === 2 ? expected.error : "",
                 `${name}: the errors of caseFields`);
  failures.equal(read.ok, expected.status !== 2, `${name}: ok`);
}
const broken = client.caseFields(fixtures[0][1], "c.toml");
failures.equal(JSON.stringify(broken.errors.map((e) => [e.line, e.column, e.key])),
               JSON.stringify([[5, 12, "inlet.pressure"], [8, 1, "inlet.colour"],
                               [14, 29, "compressor.efficiency.polytropic"]]),
               "the errors' places");
failures.equal(broken.fields["inlet.pressure"], 300, "a field with an error is still given");
failures.equal(JSON.stringify(client.caseFields("[gas\n", "c.toml").fields), "{}",
               "text that is not TOML has no fields");
console.log("real-gas engine: the fields of every example and the errors of each fixture");

console.log(`real-gas engine: agreement: ${agreement}`);
if (failures.count > 0) {
  console.log(`${failures.count} failure(s)`);
  process.exit(1);
}
console.log("real-gas engine: every command as the native program's");
