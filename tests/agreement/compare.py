#!/usr/bin/env python3
"""Compares the outputs of builds of gascomp file by file.

Each build's outputs are a directory of files of the same names. Two files
agree when their text is byte-identical once every number in it is set
aside, they hold the same count of numbers, and each pair of numbers is
within a relative tolerance (1e-12 by default; an absolute 1e-300 where
both are about zero; inf and nan only as themselves).

  compare.py [--tolerance R] [--table] [--label NAME] LABEL=DIR LABEL=DIR [LABEL=DIR ...]

Every pair of builds is compared. With --table, one row per case (the
part of a file's name before its first dot) gives the numbers compared and,
per pair, how many of them differ at all and the largest relative
difference. Exit status 0 when everything agrees, 1 otherwise (each
disagreement printed), 2 for bad arguments.
"""

import argparse
import itertools
import math
import os
import re
import sys

ABSOLUTE = 1e-300

# A decimal number as the outputs write one (JSON, CSV, reports, SVG), with
# its sign; the words inf and nan when they stand alone.
NUMBER = re.compile(
    rb"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|(?<![A-Za-z_])[-+]?(?:inf|nan)(?![A-Za-z_])")


def split_numbers(data):
    """The text between the numbers (len(numbers) + 1 pieces) and the numbers."""
    texts, numbers, last = [], [], 0
    for match in NUMBER.finditer(data):
        texts.append(data[last:match.start()])
        numbers.append(match.group())
        last = match.end()
    texts.append(data[last:])
    return texts, numbers


def relative_difference(a, b):
    """|a - b| over the larger magnitude; 0 for equal values, inf for
    values that cannot be compared (a finite number against inf or nan)."""
    if a == b or (math.isnan(a) and math.isnan(b)):
        return 0.0
    if not (math.isfinite(a) and math.isfinite(b)):
        return math.inf
    difference = abs(a - b)
    if difference <= ABSOLUTE:
        return 0.0
    return difference / max(abs(a), abs(b))


class PairResult:
    def __init__(self):
        self.compared = 0
        self.differing = 0
        self.largest = 0.0
        self.problems = []

    def add(self, other):
        self.compared += other.compared
        self.differing += other.differing
        self.largest = max(self.largest, other.largest)
        self.problems += other.problems


def compare_bytes(first, second, tolerance, what):
    """The comparison of two files' contents."""
    result = PairResult()
    texts_a, numbers_a = split_numbers(first)
    texts_b, numbers_b = split_numbers(second)
    if len(numbers_a) != len(numbers_b):
        result.problems.append(f"{what}: {len(numbers_a)} numbers against {len(numbers_b)}")
        return result
    for index, (text_a, text_b) in enumerate(zip(texts_a, texts_b)):
        if text_a != text_b:
            result.problems.append(
                f"{what}: the text differs before number {index + 1}: "
                f"{text_a[-60:]!r} against {text_b[-60:]!r}")
            return result
    result.compared = len(numbers_a)
    for index, (a, b) in enumerate(zip(numbers_a, numbers_b)):
        if a == b:
            continue
        result.differing += 1
        difference = relative_difference(float(a), float(b))
        result.largest = max(result.largest, difference)
        if difference > tolerance:
            result.problems.append(
                f"{what}: number {index + 1}: {a.decode()} against {b.decode()} "
                f"(relative difference {difference:.3g})")
    return result


def case_of(name):
    return name.split(".", 1)[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tolerance", type=float, default=1e-12)
    parser.add_argument("--table", action="store_true", help="print the table by case")
    parser.add_argument("--label", default="", help="what is compared, for the summary")
    parser.add_argument("builds", nargs="+", metavar="LABEL=DIR")
    arguments = parser.parse_args()
    builds = []
    for item in arguments.builds:
        label, sep, directory = item.partition("=")
        if not sep or not os.path.isdir(directory):
            parser.error(f"{item}: not LABEL=DIRECTORY")
        builds.append((label, directory))
    if len(builds) < 2:
        parser.error("at least two builds are compared")

    names = sorted(set().union(*(os.listdir(d) for _, d in builds)))
    pairs = list(itertools.combinations(range(len(builds)), 2))
    problems = []
    if not names:
        problems.append("no output files to compare")
    # case -> pair -> PairResult, and case -> numbers compared
    cases = {}
    for name in names:
        contents = []
        for label, directory in builds:
            path = os.path.join(directory, name)
            if os.path.isfile(path):
                with open(path, "rb") as file:
                    contents.append(file.read())
            else:
                contents.append(None)
                problems.append(f"{name}: not written by {label}")
        row = cases.setdefault(case_of(name), [PairResult() for _ in pairs])
        for slot, (i, j) in enumerate(pairs):
            if contents[i] is None or contents[j] is None:
                continue
            what = f"{name} ({builds[i][0]} / {builds[j][0]})"
            row[slot].add(compare_bytes(contents[i], contents[j], arguments.tolerance, what))

    for row in cases.values():
        for result in row:
            problems += result.problems

    if arguments.table:
        pair_names = [f"{builds[i][0]}/{builds[j][0]}" for i, j in pairs]
        width = max([len("case")] + [len(c) for c in cases])
        header = f"{'case':<{width}}  {'numbers':>7}"
        for pair_name in pair_names:
            header += f"  {pair_name + ' differ':>22}  {'largest':>9}"
        print(header)
        totals = [PairResult() for _ in pairs]
        for case, row in sorted(cases.items()):
            line = f"{case:<{width}}  {row[0].compared:>7}"
            for slot, result in enumerate(row):
                line += f"  {result.differing:>22}  {result.largest:>9.2g}"
                totals[slot].add(result)
            print(line)
        line = f"{'all':<{width}}  {totals[0].compared:>7}"
        for result in totals:
            line += f"  {result.differing:>22}  {result.largest:>9.2g}"
        print(line)

    for problem in problems:
        print("FAIL: " + problem)
    label = arguments.label or "outputs"
    if problems:
        print(f"{label}: {len(problems)} disagreement(s)")
        return 1
    print(f"{label}: {len(names)} files agree within {arguments.tolerance:g} "
          f"({', '.join(b[0] for b in builds)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
