#!/usr/bin/env python3
"""Writes the watch list of scan.watch16k: 16 KiB (as GBK) of names, one a line, in UTF-8.

usage: makeWatchList.py CREATURE_FILE OUT_FILE
Some two thousand made-up names of three characters that no creature's name occurs in, then the
program's own watch list (app/data/特别关注.txt, a few real names), so that every row's name is
sought through the whole text and the rows of those creatures are painted. Fixed: the same bytes on
every run.
"""
import os
import sys

BOUND = 16 << 10


def main():
    creature_file, out_file = sys.argv[1:3]
    names = [line.split("----")[1] for line in open(creature_file, "rb").read().decode("gbk").split("\r\n")
             if "----" in line]
    used = set("".join(names))
    own = open(os.path.join(os.path.dirname(creature_file), "特别关注.txt"), "rb").read().decode("gbk")
    tail = own.rstrip("\r\n") + "\r\n"
    # Common characters of the GBK level-1 block that no creature name uses.
    free = [c for c in (bytes([0xB0 + k // 94, 0xA1 + k % 94]).decode("gbk") for k in range(94 * 20)) if c not in used]
    lines = []
    size = len(tail.encode("gbk"))
    k = 0
    while True:
        line = free[k % len(free)] + free[(k // len(free) + 7 * k) % len(free)] + free[(3 * k + 1) % len(free)] + "\r\n"
        if size + len(line.encode("gbk")) > BOUND:
            break
        lines.append(line)
        size += len(line.encode("gbk"))
        k += 1
    text = "".join(lines) + tail
    assert len(text.encode("gbk")) <= BOUND
    with open(out_file, "w", encoding="utf-8", newline="") as out:
        out.write(text)


if __name__ == "__main__":
    main()
