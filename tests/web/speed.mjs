// Cases per second of the page's engine (WebAssembly, under node) against
// the same loop compiled natively: each reads the case text with the
// program's reader, runs the model and renders both report copies through
// the public library. A benchmark: it reports the ratio and fails only if
// the work itself is wrong.
// Usage: node speed.mjs BUILD_WEB NATIVE_LOOP SOURCE_DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [buildWeb, nativeLoop, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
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
