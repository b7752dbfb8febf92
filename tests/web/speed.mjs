// The page's engine (WebAssembly, under node) against native code, with
// the targets it must meet: classic cases per second against the same loop
// compiled natively (each reads the case text with the program's reader,
// runs the model and renders both report copies through the public
// library), at least 0.3 of the native rate; real-gas stages per second
// likewise, at least 0.3; and a 1000-point real-gas sweep in under 3 times
// the native command line's time. Fails when the work is wrong or a target
// is missed.
// Usage: node speed.mjs BUILD_WEB NATIVE_LOOP NATIVE_STAGE_LOOP NATIVE_GASCOMP SOURCE_DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { compareTexts } from "./compare_numbers.mjs";

const [buildWeb, nativeLoop, nativeStageLoop, nativeGascomp, sourceDir] =
  process.argv.slice(2).map((p) => path.resolve(p));
const require = createRequire(import.meta.url);
const { startEngine } = require(path.join(sourceDir, "web/page/engine_client.js"));
const factory = require(path.join(buildWeb, "gascomp-engine.js"));
const client = await startEngine(factory, fs.readFileSync(path.join(buildWeb, "gascomp-engine.wasm")));

// The case of the native benchmark BM_WholeCase (bench/bench_case.cpp).
const caseText = "POLYTROPIC\n50000 100 300\n80 1.3 18.5\n0.98 0.95 0.78\n";
const one = client.runCase(caseText);
const perCase = one.console.length + one.result_file.length;

const native = spawnSync(nativeLoop, [caseText], { encoding: "utf8" });
if (native.status !== 0) {
  console.log("FAIL: native loop: " + native.stderr);
  process.exit(1);
}
const [nativeRate, nativePerCase] = native.stdout.trim().split(" ").map(Number);

const bytes = new TextEncoder().encode(caseText);
let count = 1000;
let best = 0;
for (let round = 0; round < 7;) {
  const start = process.hrtime.bigint();
  const rendered = client.loop(bytes, count);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (rendered !== perCase * count) {
    console.log(`FAIL: the engine rendered ${rendered} bytes, not ${perCase * count}`);
    process.exit(1);
  }
  if (seconds < 0.2) {
    count *= 2;
    continue;
  }
  best = Math.max(best, count / seconds);
  ++round;
}
if (nativePerCase !== perCase) {
  console.log(`FAIL: one case renders ${nativePerCase} bytes natively, ${perCase} in the engine`);
  process.exit(1);
}
const ratio = best / nativeRate;
console.log(`speed: WebAssembly under node ${Math.round(best)} cases/s, native ${Math.round(nativeRate)} ` +
            `cases/s: ratio ${ratio.toFixed(2)} (target at least 0.3${ratio >= 0.3 ? ", met" : ", MISSED"})`);
let missed = ratio < 0.3;

// A real-gas compressor stage per second, the same fixed stage (web/
// stage_loop.cpp) in the engine and compiled natively: the GERG-2008
// mixture of 21 components through Schultz's method.
const nativeStage = spawnSync(nativeStageLoop, [], { encoding: "utf8" });
if (nativeStage.status !== 0) {
  console.log("FAIL: native stage loop: " + nativeStage.stderr);
  process.exit(1);
}
const [nativeStageRate, nativeShaftPower] = nativeStage.stdout.trim().split(" ").map(Number);
const shaftPower = client.stageLoop(1);
if (!(Math.abs(shaftPower - nativeShaftPower) <= 1e-12 * Math.abs(nativeShaftPower))) {
  console.log(`FAIL: one stage takes ${shaftPower} W in the engine, ${nativeShaftPower} W natively`);
  process.exit(1);
}
let stages = 16;
let bestStages = 0;
for (let round = 0; round < 7;) {
  const start = process.hrtime.bigint();
  const sum = client.stageLoop(stages);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (!(Math.abs(sum - shaftPower * stages) <= 1e-9 * sum)) {
    console.log(`FAIL: ${stages} stages sum to ${sum} W, not ${stages} x ${shaftPower} W`);
    process.exit(1);
  }
  if (seconds < 0.2) {
    stages *= 2;
    continue;
  }
  bestStages = Math.max(bestStages, stages / seconds);
  ++round;
}
const stageRatio = bestStages / nativeStageRate;
missed ||= stageRatio < 0.3;
console.log(`speed: a real-gas stage, WebAssembly ${Math.round(bestStages)} stages/s, native ` +
            `${Math.round(nativeStageRate)} stages/s: ratio ${stageRatio.toFixed(2)} ` +
            `(target at least 0.3${stageRatio >= 0.3 ? ", met" : ", MISSED"})`);

// A 1000-point sweep of the natural-gas booster example with its table and
// chart: the engine's call against the native command line's whole process
// (the best of several runs each), the table the same but for the last
// bits of numbers.
const boosterFile = path.join(sourceDir, "examples/natural-gas-booster/case.toml");
const booster = fs.readFileSync(boosterFile);
const vary = "discharge.pressure=600:1599:1";
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "gascomp-speed-"));
let nativeSeconds = Infinity;
let engineSeconds = Infinity;
try {
  fs.writeFileSync(path.join(scratch, "case.toml"), booster);
  const args = ["sweep", "case.toml", "--vary", vary, "--plot", "x.svg", "-o", "table"];
  let nativeTable = null;
  for (let round = 0; round < 7; ++round) {
    const start = process.hrtime.bigint();
    const run = spawnSync(nativeGascomp, args, { cwd: scratch });
    nativeSeconds = Math.min(nativeSeconds, Number(process.hrtime.bigint() - start) / 1e9);
    if (run.status !== 0) {
      console.log(`FAIL: native sweep: status ${run.status}: ${run.stderr}`);
      process.exit(1);
    }
    nativeTable = fs.readFileSync(path.join(scratch, "table"), "utf8");
  }
  let table = null;
  for (let round = 0; round < 7; ++round) {
    const start = process.hrtime.bigint();
    const result = client.runRealGasSweep(booster, "case.toml", [vary], "csv", "SI");
    engineSeconds = Math.min(engineSeconds, Number(process.hrtime.bigint() - start) / 1e9);
    if (result.status !== 0) {
      console.log(`FAIL: the engine's sweep: status ${result.status}: ${result.error}`);
      process.exit(1);
    }
    table = result.out;
  }
  const agreement = compareTexts(table, nativeTable);
  if (!agreement.same) {
    console.log(`FAIL: the engine's sweep table differs: ${agreement.first}`);
    process.exit(1);
  }
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
const sweepRatio = engineSeconds / nativeSeconds;
missed ||= sweepRatio >= 3;
console.log(`speed: a 1000-point real-gas sweep, WebAssembly ${(engineSeconds * 1e3).toFixed(0)} ms, ` +
            `the native process ${(nativeSeconds * 1e3).toFixed(0)} ms: ${sweepRatio.toFixed(2)} ` +
            `times (target under 3${sweepRatio < 3 ? ", met" : ", MISSED"})`);
if (missed) process.exit(1);
