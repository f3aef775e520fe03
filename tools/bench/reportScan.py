#!/usr/bin/env python3
"""Turns the scan benchmarks' lines into "name: value" lines.

usage: reportScan.py PAIRS_FILE...
"pair NAME A B" lines give the ratio A / B of each pair; the figure NAME is the median of those
ratios, with the lowest and highest and the count in brackets. "seconds NAME S" lines give the
median seconds (or other measure) under NAME, likewise. "note NAME TEXT" lines come out as "NAME: TEXT".
Figures come out in the order their names first appear.
"""
import statistics
import sys


def main():
    figures = {}
    for path in sys.argv[1:]:
        for line in open(path):
            parts = line.split()
            if len(parts) == 4 and parts[0] == "pair":
                figures.setdefault(parts[1], []).append(float(parts[2]) / float(parts[3]))
            elif len(parts) == 3 and parts[0] == "seconds":
                figures.setdefault(parts[1], []).append(float(parts[2]))
            elif len(parts) >= 3 and parts[0] == "note":
                figures.setdefault(parts[1], line.split(None, 2)[2].strip())

    for name, values in figures.items():
        if isinstance(values, str):
            print("%s: %s" % (name, values))
            continue
        print("%s: %.4g (%.4g..%.4g, n=%d)" % (name, statistics.median(values), min(values), max(values), len(values)))


if __name__ == "__main__":
    main()
