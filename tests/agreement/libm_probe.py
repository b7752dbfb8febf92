#!/usr/bin/env python3
"""Compares libm_probe's outputs of several builds line by line.

  libm_probe.py LABEL=FILE LABEL=FILE [LABEL=FILE ...]

Prints per function how many of its values differ between each pair of
builds and by how many units in the last place at most. sqrt, strtod and
printf are correctly rounded by IEEE 754 and C on every platform, and the
shortest number text of the outputs relies on that: a difference in them
fails (exit status 1); the others are reported only.
"""

import collections
import itertools
import sys

EXACT = ("sqrt", "strtod", "printf")


def load(path):
    with open(path) as file:
        return [line.split() for line in file]


def ordered(bits):
    """A double's bits as an integer ordered as the doubles are."""
    return bits if bits < 1 << 63 else (1 << 63) - bits


def main(arguments):
    if len(arguments) < 2 or any("=" not in a for a in arguments):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    builds = [(a.split("=", 1)[0], load(a.split("=", 1)[1])) for a in arguments]
    lengths = {len(lines) for _, lines in builds}
    if len(lengths) != 1 or 0 in lengths:
        print("libm probe: the outputs have different lengths or are empty")
        return 1
    functions = list(dict.fromkeys(line[0] for line in builds[0][1]))
    totals = collections.Counter(line[0] for line in builds[0][1])
    pairs = list(itertools.combinations(builds, 2))
    header = f"{'function':<9} {'values':>6}"
    for (a, _), (b, _) in pairs:
        header += f"  {a + '/' + b + ' differ':>20} {'ulp':>4}"
    print(header)
    failed = False
    rows = {f: f"{f:<9} {totals[f]:>6}" for f in functions}
    for (_, first), (_, second) in pairs:
        differing = collections.Counter()
        largest = collections.Counter()
        for (f, x), (g, y) in zip(first, second):
            if f != g:
                print("libm probe: the outputs are not of the same sequence")
                return 1
            if x == y:
                continue
            differing[f] += 1
            if f != "printf":
                largest[f] = max(largest[f], abs(ordered(int(x, 16)) - ordered(int(y, 16))))
        for f in functions:
            ulp = "-" if f == "printf" else str(largest[f])
            rows[f] += f"  {differing[f]:>20} {ulp:>4}"
            failed = failed or (f in EXACT and differing[f] > 0)
    for f in functions:
        print(rows[f])
    if failed:
        print("FAIL: a correctly rounded operation (" + ", ".join(EXACT) + ") differs")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
