#!/usr/bin/env python3
"""The release zip maker (tools/dist/make-dist.py) on small stand-in inputs.

A stand-in strip tool copies the program (and records its arguments), so the zip's layout, the usage
text, the fixed entry times and the repeatability can be checked without a cross toolchain. The real
zips are compared across two builds by tools/dist/check-reproducible.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MAKE_DIST = os.path.join(ROOT, "tools", "dist", "make-dist.py")
USAGE = os.path.join(ROOT, "tools", "dist", "README.txt.in")
DATA = [os.path.join(ROOT, "app", "data", name) for name in ("精灵数据.txt", "特别关注.txt")]


def program_bytes(stamp):
    """The smallest file with a PE header: the DOS header's pointer, the signature, machine, sections, time."""
    header = bytearray(0x40)
    header[0:2] = b"MZ"
    struct.pack_into("<I", header, 0x3C, 0x40)
    return bytes(header) + b"PE\0\0" + struct.pack("<HHI", 0x14C, 0, stamp) + b"\0" * 64


class MakeDistTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = self.scratch.name
        self.strip = os.path.join(self.folder, "strip")
        with open(self.strip, "w") as tool:
            tool.write("#!/bin/sh\n"
                       "# make-dist passes: --strip-all -o OUT IN\n"
                       f"echo \"$@ SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH\" >> '{self.folder}/strip.log'\n"
                       "cp \"$4\" \"$3\"\n")
        os.chmod(self.strip, 0o755)

    def tearDown(self):
        self.scratch.cleanup()

    def make(self, name, stamp=0, architecture="win32", host="localhost:8443"):
        program = os.path.join(self.folder, "Vantelo.exe")
        with open(program, "wb") as out:
            out.write(program_bytes(stamp))
        out = os.path.join(self.folder, "dist", name)
        result = subprocess.run(
            [sys.executable, MAKE_DIST, "--program", program, "--strip", self.strip, "--data", *DATA,
             "--usage", USAGE, "--version", "1.2.3", "--architecture", architecture,
             "--map-data-host", host, "--out", out],
            capture_output=True, text=True)
        return result, out

    def test_zip_holds_the_program_the_data_files_and_the_usage_text_in_one_folder(self):
        for architecture, bits in (("win32", "32"), ("win64", "64")):
            result, out = self.make(f"Vantelo-{architecture}.zip", architecture=architecture)
            self.assertEqual(result.returncode, 0, result.stderr)
            with zipfile.ZipFile(out) as archive:
                folder = f"Vantelo-1.2.3-{architecture}/"
                names = archive.namelist()
                self.assertEqual(names, sorted(names))
                self.assertEqual(names, [folder + "README.txt", folder + "Vantelo.exe", folder + "特别关注.txt",
                                         folder + "精灵数据.txt"])
                for info in archive.infolist():
                    self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0), info.filename)
                    self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED, info.filename)
                    # Made on Unix, so that unzip honours the UTF-8 mark of the non-ASCII names.
                    self.assertEqual(info.create_system, 3, info.filename)
                    self.assertEqual(bool(info.flag_bits & 0x800), not info.filename.isascii(), info.filename)
                self.assertEqual(archive.read(folder + "Vantelo.exe"), program_bytes(0))
                for path in DATA:
                    with open(path, "rb") as data:
                        self.assertEqual(archive.read(folder + os.path.basename(path)), data.read())
                usage = archive.read(folder + "README.txt")
            self.assertTrue(usage.startswith(b"\xef\xbb\xbf"))
            text = usage[3:].decode("utf-8")
            self.assertNotIn("\n", text.replace("\r\n", ""))
            self.assertIsNone(re.search("@[A-Z_]+@", text))  # every placeholder filled in
            for part in (f"Vantelo 1.2.3 ({architecture})", f"({bits}-bit, built for Windows 7", "maps.example.net",
                         "VANTELO_MAP_DATA_HOST", "精灵数据.txt", "特别关注.txt", "certutil -user -addstore Root ca.der",
                         f"WINEARCH=win{bits}", f"unzip Vantelo-1.2.3-{architecture}.zip",
                         f"wine build/win{bits}/tests/net/trustTestCa.exe"):
                self.assertIn(part, text)
            # One port throughout: the simulator's, which the build's map-data host names by default.
            self.assertEqual(set(re.findall(r"(?:localhost:|--port )(\d+)", text)), {"8443"})

    def test_the_program_is_stripped_without_a_time_stamp(self):
        result, _ = self.make("a.zip")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.folder, "strip.log")) as log:
            arguments = log.read().split()
        self.assertEqual(arguments[0:2], ["--strip-all", "-o"])
        self.assertEqual(arguments[-1], "SOURCE_DATE_EPOCH=0")

    def test_a_program_with_a_time_stamp_is_refused(self):
        result, out = self.make("stamped.zip", stamp=1700000000)
        self.assertEqual(result.returncode, 1)
        self.assertIn("time stamp 1700000000", result.stderr)
        self.assertFalse(os.path.exists(out))

    def test_two_runs_give_the_same_bytes(self):
        _, first = self.make("first.zip")
        # The second run writes the program file again, with a later time, which the zip does not store.
        _, second = self.make("second.zip")
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
