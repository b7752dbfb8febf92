// Two outputs compared as the engine's may differ from the native
// program's: the same text but for the last bits of numbers (the C
// libraries' exp, log and pow round differently). Each text is split into
// numbers and the text between them; the text must be byte for byte the
// same, each number the same within a relative 1e-12.

export const kRelativeTolerance = 1e-12;

const NUMBER = /[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;

// [text, number, text, number, ..., text]: texts as written, numbers as
// their written text.
export function tokens(text) {
  const parts = [];
  let at = 0;
  for (const match of text.matchAll(NUMBER)) {
    parts.push(text.slice(at, match.index), match[0]);
    at = match.index + match[0].length;
  }
  parts.push(text.slice(at));
  return parts;
}

export function relativeDifference(a, b) {
  if (a === b) return 0;
  const scale = Math.max(Math.abs(a), Math.abs(b));
  return scale === 0 ? 0 : Math.abs(a - b) / scale;
}

// {same, numbers, differing, largest, first}: whether the texts agree by
// the rule, how many numbers they hold, how many of those are written
// differently, the largest relative difference and the first disagreement.
export function compareTexts(actual, expected) {
  const a = tokens(actual);
  const b = tokens(expected);
  const outcome = { same: true, numbers: 0, differing: 0, largest: 0, first: "" };
  const fail = (what) => {
    if (outcome.same) outcome.first = what;
    outcome.same = false;
  };
  if (a.length !== b.length) {
    fail(`${(a.length - 1) / 2} numbers, not ${(b.length - 1) / 2}`);
  }
  const count = Math.min(a.length, b.length);
  for (let i = 0; i < count; ++i) {
    if (i % 2 === 0) {
      if (a[i] !== b[i]) fail(`text ${JSON.stringify(a[i])}, not ${JSON.stringify(b[i])}`);
      continue;
    }
    outcome.numbers += 1;
    if (a[i] === b[i]) continue;
    outcome.differing += 1;
    const difference = relativeDifference(Number(a[i]), Number(b[i]));
    outcome.largest = Math.max(outcome.largest, difference);
    if (!(difference <= kRelativeTolerance)) fail(`${a[i]}, not ${b[i]}`);
  }
  return outcome;
}

// The statistics over many comparisons.
export class Agreement {
  constructor() {
    this.outputs = 0;
    this.numbers = 0;
    this.differing = 0;
    this.largest = 0;
  }
  add(outcome) {
    this.outputs += 1;
    this.numbers += outcome.numbers;
    this.differing += outcome.differing;
    this.largest = Math.max(this.largest, outcome.largest);
  }
  toString() {
    return `${this.outputs} outputs, ${this.numbers} numbers, ${this.differing} written ` +
           `differently, the largest relative difference ${this.largest.toExponential(2)}`;
  }
}
