#!/usr/bin/env python3
"""Paired timings of the regular-expression benchmark; prints one "name: value" line per figure.

usage: pairedRegex.py DATA_DIR NATIVE_BENCH [WIN32_BENCH]

Starts our bench program (bench/regexBench.cpp, natively and, when given, the Windows build under Wine)
and Node.js (bench/regexNode.js) once each, then asks them for the same workload in turn, repetition
after repetition, so that both sides of a pair run within moments of each other on this shared machine.
Each ratio is the median of the per-pair ratios, with their spread (lowest and highest) beside it:
ratio_vs_X is X's time divided by ours (above 1: we are faster), except missingkey.ratio_vs_complete,
our time on the reply without "longitude" keys divided by our time on the complete one (below 1: the
incomplete reply costs no more).
"""
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class Peer:
    """A bench process answering "MILLISECONDS MATCHES" per workload line."""

    def __init__(self, name, command):
        self.name = name
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def run(self, workload):
        self.process.stdin.write(workload + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline().strip()
        if not line or line.startswith("ERROR"):
            raise SystemExit("%s: %s: %s" % (self.name, workload, line or "no answer"))
        ms, matches = line.split()
        return float(ms), int(matches)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def pairs(first, second, workload_a, workload_b, count):
    """`count` pairs of times, the order of the two swapped every other pair; the first pair is a warm-up."""
    a_times, b_times, a_matches, b_matches = [], [], None, None
    for k in range(count + 1):
        if k % 2 == 0:
            a, a_matches = first.run(workload_a)
            b, b_matches = second.run(workload_b)
        else:
            b, b_matches = second.run(workload_b)
            a, a_matches = first.run(workload_a)
        if k > 0:
            a_times.append(a)
            b_times.append(b)
    return a_times, b_times, a_matches, b_matches


def figure(lines, name, ratios):
    lines.append((name, statistics.median(ratios)))
    lines.append((name + ".spread", "%.4g-%.4g over %d pairs" % (min(ratios), max(ratios), len(ratios))))


def main():
    data, native = sys.argv[1], sys.argv[2]
    win32 = sys.argv[3] if len(sys.argv) > 3 else None
    ours = Peer("native", [native, data])
    node = Peer("node", ["node", os.path.join(ROOT, "bench", "regexNode.js"), data])
    windows = None
    if win32:
        windows = Peer("win32", [os.path.join(ROOT, "tools", "wine", "run-exe"), win32, "Z:" + os.path.abspath(data)])
    record_bytes = os.path.getsize(os.path.join(data, "record.json"))
    lines = []

    # The record pattern: native, Node and the Windows build in turn, the order reversed every other time.
    native_ms, node_ms, win32_ms = [], [], []
    for k in range(12):
        order = [("native", ours), ("node", node)] + ([("win32", windows)] if windows else [])
        if k % 2:
            order.reverse()
        got = {}
        for name, peer in order:
            got[name] = peer.run("record")
        if k == 0:
            matches = {name: m for name, (_, m) in got.items()}
            continue
        native_ms.append(got["native"][0])
        node_ms.append(got["node"][0])
        if windows:
            win32_ms.append(got["win32"][0])
    lines.append(("regex.record.vantelo_mb_s", record_bytes / statistics.median(native_ms) / 1e3))
    lines.append(("regex.record.node_mb_s", record_bytes / statistics.median(node_ms) / 1e3))
    figure(lines, "regex.record.ratio_vs_node", [n / v for n, v in zip(node_ms, native_ms)])
    if windows:
        lines.append(("regex.record.win32_mb_s", record_bytes / statistics.median(win32_ms) / 1e3))
        figure(lines, "regex.record.win32_ratio_vs_node", [n / w for n, w in zip(node_ms, win32_ms)])
        lines.append(("regex.record.win32_matches", matches["win32"]))
    lines.append(("regex.record.matches", matches["native"]))
    lines.append(("regex.record.node_matches", matches["node"]))

    # std::regex beside ours on the same 10,000 records, both in our process.
    mine, theirs, _, std_matches = pairs(ours, ours, "record10000", "stdregex10000", 5)
    lines.append(("regex.record10000.std_regex_ms", statistics.median(theirs)))
    figure(lines, "regex.record.ratio_vs_std_regex", [t / m for t, m in zip(theirs, mine)])
    lines.append(("regex.record10000.std_regex_matches", std_matches))

    # 20,000 records without their "longitude" key against the complete reply.
    missing, complete, missing_matches, complete_matches = pairs(ours, ours, "missingkey20000", "complete20000", 11)
    lines.append(("regex.missingkey.vantelo_ms", statistics.median(missing)))
    lines.append(("regex.missingkey.complete_ms", statistics.median(complete)))
    figure(lines, "regex.missingkey.ratio_vs_complete", [m / c for m, c in zip(missing, complete)])
    lines.append(("regex.missingkey.matches", missing_matches))
    lines.append(("regex.missingkey.complete_matches", complete_matches))

    # Backtracking-heavy patterns (the list in regexBench.cpp and regexNode.js).
    mine, theirs, _, _ = pairs(ours, node, "backtrack", "backtrack", 11)
    lines.append(("regex.backtrack.vantelo_ms", statistics.median(mine)))
    lines.append(("regex.backtrack.node_ms", statistics.median(theirs)))
    figure(lines, "regex.backtrack.ratio_vs_node", [t / m for t, m in zip(theirs, mine)])

    # The adversarial replies, where Node takes seconds: three pairs each.
    for name in ("unclosed", "nocomma"):
        mine, theirs, _, _ = pairs(ours, node, name, name, 3)
        lines.append(("regex.%s.vantelo_ms" % name, statistics.median(mine)))
        lines.append(("regex.%s.node_ms" % name, statistics.median(theirs)))
        figure(lines, "regex.%s.ratio_vs_node" % name, [t / m for t, m in zip(theirs, mine)])

    for peer in (ours, node, windows):
        if peer:
            peer.close()
    for name, value in lines:
        print("%s: %s" % (name, "%.4g" % value if isinstance(value, float) else value))


if __name__ == "__main__":
    main()
