#!/usr/bin/env python3
"""The built release zip, unpacked as its users unpack it.

  distZipTest.py --zip ZIP --stage DIR --program EXE --strip STRIP

Debian's unzip (under a UTF-8 locale and under the C locale) and Python's zipfile each unpack ZIP into
a folder of their own; every extracted name and every byte must equal the files make-dist staged in
DIR. The staged files are checked against the build in turn: the data files are the ones next to the
built program, and the program is the built program stripped again here. The entries' headers must
say "made on Unix", flag each non-ASCII name as UTF-8 and give the files fixed Unix modes, which is
what makes unzip read the names right.
"""
import argparse
import os
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

ARGUMENTS = None
DATA_FILES = ("精灵数据.txt", "特别关注.txt")
CENTRAL_HEADER = struct.Struct("<IBBHHHHHIIIHHHHHII")
END_OF_CENTRAL_DIRECTORY = b"PK\x05\x06"


def files_under(folder):
    """{relative path: bytes} of every file below folder; names as the file system holds them, in UTF-8."""
    found = {}
    for directory, _, names in os.walk(os.fsencode(folder)):
        for name in names:
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, os.fsencode(folder)).decode("utf-8", errors="replace")
            with open(path, "rb") as file:
                found[relative.replace(os.sep, "/")] = file.read()
    return found


def unzip(locale):
    def extract(archive, folder):
        environment = dict(os.environ, LC_ALL=locale, LANG=locale)
        subprocess.run(["unzip", "-q", archive, "-d", folder], check=True, env=environment, timeout=60,
                       stdin=subprocess.DEVNULL)

    return extract


def python_zipfile(archive, folder):
    with zipfile.ZipFile(archive) as opened:
        opened.extractall(folder)


EXTRACTORS = [
    ("unzip under C.UTF-8", unzip("C.UTF-8")),
    ("unzip under the C locale", unzip("C")),
    ("Python's zipfile", python_zipfile),
]


def central_directory(archive):
    """(version made by, flags, external attributes, name bytes) of every entry, read from the bytes."""
    with open(archive, "rb") as file:
        data = file.read()
    end = data.rindex(END_OF_CENTRAL_DIRECTORY)
    count, size, offset = struct.unpack_from("<HII", data, end + 10)
    entries = []
    position = offset
    for _ in range(count):
        fields = CENTRAL_HEADER.unpack_from(data, position)
        made_by, system, flags = fields[1], fields[2], fields[4]
        name_length, extra_length, comment_length, external = fields[11], fields[12], fields[13], fields[16]
        start = position + CENTRAL_HEADER.size
        entries.append((system, made_by, flags, external, data[start:start + name_length], extra_length))
        position = start + name_length + extra_length + comment_length
    assert position == offset + size
    return entries


class DistZipTest(unittest.TestCase):
    def setUp(self):
        self.zip = ARGUMENTS.zip
        self.staged = files_under(ARGUMENTS.stage)
        self.folder = os.path.basename(self.zip)[:-len(".zip")] + "/"

    def test_the_staged_files_are_the_builds(self):
        self.assertEqual(sorted(self.staged),
                         sorted(self.folder + name for name in ("README.txt", "Vantelo.exe", *DATA_FILES)))
        for name in DATA_FILES:
            with open(os.path.join(os.path.dirname(ARGUMENTS.program), name), "rb") as file:
                self.assertEqual(self.staged[self.folder + name], file.read(), name)
        with tempfile.TemporaryDirectory() as scratch:
            stripped = os.path.join(scratch, "Vantelo.exe")
            subprocess.run([ARGUMENTS.strip, "--strip-all", "-o", stripped, ARGUMENTS.program], check=True,
                           env=dict(os.environ, SOURCE_DATE_EPOCH="0"), timeout=60)
            with open(stripped, "rb") as file:
                self.assertEqual(self.staged[self.folder + "Vantelo.exe"], file.read())
        self.assertTrue(self.staged[self.folder + "README.txt"].startswith(b"\xef\xbb\xbf"))

    def test_every_extractor_gives_every_name_and_byte(self):
        for label, extract in EXTRACTORS:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                extract(self.zip, folder)
                extracted = files_under(folder)
                self.assertEqual(sorted(extracted), sorted(self.staged))
                for name, data in self.staged.items():
                    self.assertEqual(extracted[name], data, name)
                # What the program opens: the data files under their Chinese names next to it.
                for name in DATA_FILES:
                    self.assertTrue(os.path.isfile(os.path.join(folder, self.folder, name)), name)

    def test_entries_are_made_on_unix_with_utf8_names(self):
        entries = central_directory(self.zip)
        self.assertEqual(len(entries), len(self.staged))
        for system, made_by, flags, external, name, extra_length in entries:
            text = name.decode("utf-8")
            with self.subTest(text):
                self.assertEqual(system, 3)  # Unix
                self.assertEqual(made_by, 20)  # zip format 2.0, what deflate needs
                self.assertEqual(bool(flags & 0x800), not text.isascii())
                self.assertEqual(extra_length, 0)  # nothing of the build machine (owner, times)
                mode = external >> 16
                self.assertEqual(stat.S_IFMT(mode), stat.S_IFREG)
                self.assertEqual(stat.S_IMODE(mode), 0o755 if text.endswith(".exe") else 0o644)
                self.assertEqual(external & 0xFF, 0x20)  # the MS-DOS archive attribute, for Windows


def main():
    global ARGUMENTS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--zip", "--stage", "--program", "--strip"):
        parser.add_argument(option, required=True)
    ARGUMENTS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
