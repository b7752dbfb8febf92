// The page's engine under node writes the outputs agreement.sh takes from
// the native and the Windows program: for each case of CASES_DIR/cases
// NAME.json, .err, .status and .svg as `gascomp run NAME.toml --format json
// --units SI --plot` writes them, and for each gas of CASES_DIR/gases
// gas-NAME.json, .err and .status as `gascomp gas --states` does.
// Usage: node wasm_outputs.mjs BUILD_WEB SOURCE_DIR CASES_DIR OUT_DIR
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [buildWeb, sourceDir, casesDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const require = createRequire(import.meta.url);
const { startEngine } = require(path.resolve(sourceDir, "web/page/engine_client.js"));
const factory = require(path.resolve(buildWeb, "gascomp-engine.js"));
const client = await startEngine(factory,
                                 fs.readFileSync(path.resolve(buildWeb, "gascomp-engine.wasm")));

const write = (name, text) => fs.writeFileSync(path.join(outDir, name), text);
const writeOutcome = (name, result) => {
  write(`${name}.json`, result.out);
  write(`${name}.err`, result.error);
  write(`${name}.status`, `${result.status}\n`);
};

const caseDir = path.join(casesDir, "cases");
let cases = 0;
for (const file of fs.readdirSync(caseDir).filter((f) => f.endsWith(".toml")).sort()) {
  const name = path.basename(file, ".toml");
  const result = client.runRealGas(fs.readFileSync(path.join(caseDir, file)), file, "json", "SI");
  writeOutcome(name, result);
  if (result.svg) write(`${name}.svg`, result.svg);
  cases += 1;
}

const gasDir = path.join(casesDir, "gases");
let gases = 0;
for (const file of fs.readdirSync(gasDir).filter((f) => f.endsWith(".states.csv")).sort()) {
  const name = file.slice(0, -".states.csv".length);
  const composition = fs.readFileSync(path.join(gasDir, `${name}.composition`), "utf8").trim();
  const states = fs.readFileSync(path.join(gasDir, file), "utf8");
  writeOutcome(`gas-${name}`, client.gas(composition, states, "json"));
  gases += 1;
}
console.log(`wasm: ${cases} cases and ${gases} gases through the engine`);
