// Runs the native gascomp in a scratch directory holding one case file.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

// The program's outputs for a DCOMP.DAT of `bytes`: standard output and
// error, the exit status and RCOMP.RES (null when none was written), and
// with `args` the files the arguments name (a sweep's table and chart).
export function runNative(native, bytes, args = [], files = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "gascomp-native-"));
  try {
    fs.writeFileSync(path.join(dir, "DCOMP.DAT"), bytes);
    const run = spawnSync(native, args, { cwd: dir });
    if (run.error) throw run.error;
    const read = (name) => {
      const file = path.join(dir, name);
      return fs.existsSync(file) ? fs.readFileSync(file) : null;
    };
    const outputs = {};
    for (const name of files) outputs[name] = read(name);
    return {
      stdout: run.stdout,
      stderr: run.stderr,
      status: run.status,
      result: read("RCOMP.RES"),
      files: outputs,
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Counts failures and says what each was.
export class Failures {
  constructor() {
    this.count = 0;
  }
  check(ok, what) {
    if (!ok) {
      this.count += 1;
      console.log("FAIL: " + what);
    }
    return ok;
  }
  equal(actual, expected, what) {
    return this.check(actual === expected,
                      `${what}\n  expected ${JSON.stringify(expected)}\n  got      ${JSON.stringify(actual)}`);
  }
}
