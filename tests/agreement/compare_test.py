#!/usr/bin/env python3
"""The comparer's own cases: what must agree, what must not."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402

TOLERANCE = 1e-12


class CompareBytes(unittest.TestCase):
    def test_cases(self):
        # first, second, agree, numbers compared, numbers differing
        cases = [
            (b'{"T":300.5,"p":1e5}', b'{"T":300.5,"p":1e5}', True, 2, 0),
            (b'"h":79786.77984238234', b'"h":79786.7798423825', True, 1, 1),
            (b'"x":1.0', b'"x":1.0000000001', False, 1, 1),
            (b'"x":-2.5e-300', b'"x":-2.5e-300', True, 1, 0),
            (b'"x":0', b'"x":1e-310', True, 1, 1),
            (b'"x":0', b'"x":1e-290', False, 1, 1),
            (b'"x":"inf"', b'"x":"inf"', True, 1, 0),
            (b'"x":"inf"', b'"x":1e308', False, 1, 1),
            (b'"x":"nan"', b'"x":"nan"', True, 1, 0),
            (b'stage 1: 77.2481 \xc2\xb0C', b'stage 1: 77.2481 \xc2\xb0F', False, 0, 0),
            (b'GERG-2008, 12 K', b'GERG-2008, 12 K', True, 2, 0),
            (b'a,1,2', b'a,1,2,3', False, 0, 0),
            (b'line\n', b'line\r\n', False, 0, 0),
            (b'info nano', b'info nano', True, 0, 0),
        ]
        for first, second, agree, compared, differing in cases:
            with self.subTest(first=first, second=second):
                result = compare.compare_bytes(first, second, TOLERANCE, "case")
                self.assertEqual(not result.problems, agree, result.problems)
                if agree:
                    self.assertEqual(result.compared, compared)
                    self.assertEqual(result.differing, differing)

    def test_largest_difference(self):
        result = compare.compare_bytes(b"1 2 3", b"1 2.000000000000002 3.000000000000009",
                                       TOLERANCE, "case")
        self.assertFalse(result.problems)
        self.assertEqual(result.differing, 2)
        self.assertAlmostEqual(result.largest, 3e-15, delta=1e-16)


class CompareDirectories(unittest.TestCase):
    def run_compare(self, files_a, files_b):
        with tempfile.TemporaryDirectory() as top:
            for label, files in (("a", files_a), ("b", files_b)):
                os.mkdir(os.path.join(top, label))
                for name, data in files.items():
                    with open(os.path.join(top, label, name), "wb") as file:
                        file.write(data)
            run = subprocess.run([sys.executable, compare.__file__, "--table",
                                  "a=" + os.path.join(top, "a"), "b=" + os.path.join(top, "b")],
                                 capture_output=True, text=True, check=False)
            return run.returncode, run.stdout

    def test_agreeing_outputs_give_the_table(self):
        status, out = self.run_compare({"c1.json": b"1.5 2", "c1.status": b"0\n"},
                                       {"c1.json": b"1.5000000000000002 2", "c1.status": b"0\n"})
        self.assertEqual(status, 0, out)
        row = [line.split() for line in out.splitlines() if line.startswith("c1 ")][0]
        self.assertEqual(row[1:3], ["3", "1"])

    def test_a_file_one_build_did_not_write_fails(self):
        status, out = self.run_compare({"c1.json": b"1", "c1.svg": b"<svg/>"}, {"c1.json": b"1"})
        self.assertEqual(status, 1)
        self.assertIn("c1.svg: not written by b", out)

    def test_another_status_fails(self):
        status, out = self.run_compare({"c1.status": b"0\n"}, {"c1.status": b"1\n"})
        self.assertEqual(status, 1)
        self.assertIn("c1.status", out)


if __name__ == "__main__":
    unittest.main()
