#!/usr/bin/env python3
"""Turns scan-bench.exe's lines into "name: value" lines.

usage: reportScan.py PAIRS_FILE
"pair HOST ROWS SCAN PLAIN" lines give the ratio scan / plain fill of each pair; the figure is the
median of those ratios, with the lowest and highest in brackets. "scan HOST ROWS SECONDS" lines (and
the scan half of the pairs) give the median seconds of a scan of that many rows.
"""
import statistics
import sys


def main():
    ratios = []
    seconds = {}
    for line in open(sys.argv[1]):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "pair":
            rows, scan, plain = int(parts[2]), float(parts[3]), float(parts[4])
            ratios.append(scan / plain)
            seconds.setdefault(rows, []).append(scan)
        elif parts[0] == "scan":
            seconds.setdefault(int(parts[2]), []).append(float(parts[3]))

    def spread(values):
        return "(%.4g..%.4g, n=%d)" % (min(values), max(values), len(values))

    if ratios:
        rows = max(seconds)
        print("scan.records%d.ratio_vs_plain_fill: %.4g %s" % (rows, statistics.median(ratios), spread(ratios)))
    for rows in sorted(seconds, reverse=True):
        print("scan.records%d.seconds: %.4g %s" % (rows, statistics.median(seconds[rows]), spread(seconds[rows])))


if __name__ == "__main__":
    main()
