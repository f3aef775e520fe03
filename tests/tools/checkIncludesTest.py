#!/usr/bin/env python3
"""tools/layers/checkIncludes.py on small trees of its own: a tree that keeps the order passes, and each
broken rule fails with the file, the line and the rule named."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layers", "checkIncludes.py")

# Floors a (bottom), b and c (one floor), d; inside d: the folders low, then left and right (one level).
ORDER = ["--floors", "a", "b c", "d", "--inside", "d", "low", "left right"]

# A tree that keeps every rule: each file includes what lies at or below it.
GOOD = {
    "a/base.h": "",
    "b/one.h": '#include "a/base.h"\n',
    "c/two.h": '#include <a/base.h>\n#include <vector>\n',
    "d/low/thing.h": '#include "b/one.h"\n#include "c/two.h"\n',
    "d/low/thing.cpp": '#include "d/low/thing.h"\n',
    "d/left/view.h": '#include "d/low/thing.h"\n',
    "d/right/more_win32.cpp": '  #  include "d/low/thing.h"\n',
    "d/main.cpp": '#include "d/left/view.h"\n#include "d/right/more_win32.cpp"\n',
    "d/data/names.txt": '#include "d/main.cpp"\n',  # not a source file
    "d/resources.rc.in": '#include "d/low/thing.h"\n',
}


def run(files, order=ORDER):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, "--root", root, *order], capture_output=True, text=True)
    return done.returncode, done.stdout


def with_file(path, text):
    files = dict(GOOD)
    files[path] = text
    return files


# One file added to the good tree, and the line the check must print for it: one row per rule.
BROKEN = [
    ("a/up.h", '\n#include "b/one.h"\n', 'a/up.h:2: #include "b/one.h" runs up: a/ lies below b/'),
    ("a/up.h", "#include <d/main.cpp>\n", 'a/up.h:1: #include "d/main.cpp" runs up: a/ lies below d/'),
    ("b/side.h", '#include "c/two.h"\n', 'b/side.h:1: #include "c/two.h" runs sideways: b/ and c/ are one floor'),
    ("d/low/up.h", '#include "d/left/view.h"\n',
     'd/low/up.h:1: #include "d/left/view.h" runs up: d/low/ lies below d/left/'),
    ("d/left/side.cpp", '#include "d/right/more_win32.cpp"\n',
     'd/left/side.cpp:1: #include "d/right/more_win32.cpp" runs sideways: d/left/ and d/right/ are one level'),
    ("d/low/up.h", '#include "d/main.cpp"\n',
     'd/low/up.h:1: #include "d/main.cpp" runs up: d/low/ lies below d/ itself'),
    ("d/new/thing.h", '#include "d/low/thing.h"\n',
     "d/new/thing.h: lies in d/new/, which the order of d/ does not name"),
    ("b/bad.h", '#include "thing.h"\n',
     'b/bad.h:1: #include "thing.h" names no folder: name the file from the top of the tree'),
    ("b/bad.h", '#include "a/gone.h"\n', 'b/bad.h:1: #include "a/gone.h" names no file'),
    ("b/bad.h", '#include "tests/support.h"\n',
     'b/bad.h:1: #include "tests/support.h" lies outside the floors (a, b, c, d)'),
]


class CheckIncludesTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_order_passes(self):
        status, output = run(GOOD)
        self.assertEqual(status, 0, output)
        self.assertIn("10 includes follow the order", output)

    def test_each_broken_rule_fails_naming_the_file_the_line_and_the_rule(self):
        for path, text, line in BROKEN:
            with self.subTest(line=line):
                status, output = run(with_file(path, text))
                self.assertEqual(status, 1, output)
                self.assertEqual(output, line + "\n1 break of the order (floors, bottom up: a | b c | d; in d/: low | "
                                 "left right, then d/ itself)\n")

    def test_every_broken_rule_is_reported(self):
        files = with_file("a/up.h", '#include "b/one.h"\n#include "d/low/thing.h"\n')
        status, output = run(files)
        self.assertEqual(status, 1)
        self.assertIn('a/up.h:1: #include "b/one.h" runs up', output)
        self.assertIn('a/up.h:2: #include "d/low/thing.h" runs up', output)
        self.assertIn("\n2 breaks of the order", output)


if __name__ == "__main__":
    unittest.main()
