#!/usr/bin/env python3
"""Makes a release zip: the stripped program, its data files and the usage text.

    make-dist.py --program Vantelo.exe --strip STRIP --data FILE... --usage README.txt.in
                 --version V --architecture win32|win64 --map-data-host HOST --out ZIP [--stage DIR]

The zip is the same bytes on every run over the same inputs: the entries are sorted, every entry
carries one fixed time and fixed attributes, and nothing of the build machine (owner, umask, clock)
goes in, and the program's header carries no time. Entries lie under one folder, Vantelo-V-ARCH/, so
that unpacking makes a folder. The usage text is written UTF-8 with a byte-order mark and CR LF lines,
which every Windows editor reads. --stage DIR also writes the files as they go into the zip to
DIR/Vantelo-V-ARCH/ (emptied first), for the test that unpacks the zip and compares.

Every entry says it was made on Unix, and each name that is not ASCII is UTF-8 and flagged so
(general purpose bit 11).
Info-ZIP's unzip reads the name of an entry made on MS-DOS in the OEM code page even when the flag
is set, which garbles the Chinese file names on Linux; for an entry made on Unix it honours the flag.
Readers that go by the flag alone (Python's zipfile among them) read both kinds alike.
"""
import argparse
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import zipfile

# Zip's earliest time: no build's clock goes into the archive.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)

# "Version made by": the upper byte names the system whose attributes the entry carries.
MADE_ON_UNIX = 3
FILE_ATTRIBUTE_ARCHIVE = 0x20


def entry(name, data):
    info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
    info.compress_type = zipfile.ZIP_DEFLATED
    # zipfile encodes a name that is not ASCII as UTF-8 and sets the UTF-8 flag of that entry itself
    # (it starts every entry's flags from zero when it writes).
    info.create_system = MADE_ON_UNIX
    # The upper half holds the Unix file mode (what unzip gives the file it writes); the lowest byte
    # keeps the MS-DOS attributes, which Windows reads.
    mode = 0o755 if name.endswith(".exe") else 0o644
    info.external_attr = (stat.S_IFREG | mode) << 16 | FILE_ATTRIBUTE_ARCHIVE
    return info, data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--data", nargs="+", required=True)
    parser.add_argument("--usage", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--architecture", required=True, choices=("win32", "win64"))
    parser.add_argument("--map-data-host", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--stage")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        stripped = os.path.join(scratch, "Vantelo.exe")
        # The strip tool writes the PE header again, with the current time unless SOURCE_DATE_EPOCH
        # gives another; zero is what the link wrote (--no-insert-timestamp).
        environment = dict(os.environ, SOURCE_DATE_EPOCH="0")
        subprocess.run([args.strip, "--strip-all", "-o", stripped, args.program], check=True, env=environment)
        with open(stripped, "rb") as program:
            program_bytes = program.read()
    header = struct.unpack_from("<I", program_bytes, 0x3C)[0]
    stamp = struct.unpack_from("<I", program_bytes, header + 8)[0]
    if program_bytes[header:header + 4] != b"PE\0\0" or stamp != 0:
        print(f"make-dist: {args.program}: the stripped program has the time stamp {stamp}, not 0", file=sys.stderr)
        return 1

    with open(args.usage, encoding="utf-8") as template:
        usage = template.read()
    for key, value in {
        "@VERSION@": args.version,
        "@ARCHITECTURE@": args.architecture,
        "@BITS@": "32" if args.architecture == "win32" else "64",
        "@MAP_DATA_HOST@": args.map_data_host,
    }.items():
        usage = usage.replace(key, value)
    usage_bytes = b"\xef\xbb\xbf" + usage.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")

    folder = f"Vantelo-{args.version}-{args.architecture}/"
    files = {"Vantelo.exe": program_bytes, "README.txt": usage_bytes}
    for path in args.data:
        with open(path, "rb") as data:
            files[os.path.basename(path)] = data.read()

    if args.stage:
        shutil.rmtree(args.stage, ignore_errors=True)
        os.makedirs(os.path.join(args.stage, folder))
        for name, data in files.items():
            with open(os.path.join(args.stage, folder, name), "wb") as staged:
                staged.write(data)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    partial = args.out + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in sorted(files):
            info, data = entry(folder + name, files[name])
            archive.writestr(info, data, compresslevel=9)
    os.replace(partial, args.out)
    print(f"make-dist: {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
