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

The shapes (SHAPES): patterns that backtrack, one pattern over one built subject each, through RegexObject
(natively and in the Windows build) and through V8 in turn: regex.shape.NAME.ratio_vs_node and
regex.shape.NAME.win32_ratio_vs_node. Where V8 backtracks exponentially (it would not finish at the size
given) both are measured at the size where V8 still finishes (the shape's V8 size), and our time at the
size given and at twice it, with the power of the growth between them (regex.shape.NAME.growth: 1 linear,
2 quadratic). Last, the timed differential of nested quantified groups around lookaheads
(tests/regex/differential/timedLookahead.js) when the optimised build has its driver.

Every figure has at least PAIRS pairs after a warm-up pair that is dropped.
"""
import math
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


# Pairs of every figure, after the warm-up.
PAIRS = 7

# name, flags, pattern, head, times, tail (the subject: head repeated, then tail), and the times at which
# V8 finishes: the same as times where V8 is polynomial, fewer where it backtracks exponentially.
SHAPES = [
    ("lookahead24", "g", "(?=(?!({))([^]{1,})*?((c11)){3})(?:\\S)", "", 0,
     "<\nc\"7\u4e2d\u0451b,bxBc\"\u6587,\"0xc;@\u0401[", 0),
    ("lookahead1k", "g", "(?=(?!({))([^]{1,})*?((c11)){3})(?:\\S)",
     "<\nc\"7\u4e2d\u0451b,bxBc\"\u6587,\"0xc;@\u0401[", 42, "", 1),
    ("count16000", "", "(?:a?b?){16000}.", "ab", 8000, "", 8000),
    ("lookaheadloop", "", "(?=(x*)*\u0414)", "x", 24, "", 24),
    ("backrefloop", "", "(.*)*\u0414\\1", "x", 24, "", 24),
    ("xplusxplus", "", "(x+x+)+y", "x", 1000, "zy", 22),
    ("starstar", "", "(a*)*b", "a", 8000, "cb", 20),
    ("count100", "", "(?:a?){100}a{100}b", "a", 6000, "cb", 101),
    ("alternationbackref", "", "(a|b)*\\1c", "ab", 8000, "dc", 8000),
    ("backrefinloop", "", "(?:(a)|b\\1)+c", "ab", 4000, "d", 4000),
    ("caselesschain", "gi", "\u0430\u0431\u0432(.*?)\u0433\u0434\u0435", "\u0451", 80000, "", 80000),
    ("caselesschainlines", "gi", "\u0430\u0431\u0432(.*?)\u0433\u0434\u0435",
     "\u0410\u0411\u0412" + "\u0451" * 50 + "\n", 1600, "", 1600),
    ("caselessasciichain", "gi", "\"k\":(.*?),", "\u4e2d", 80000, "", 80000),
    # Lookaheads with loops in their bodies, entered at every unit by the group around them: V8 walks
    # each entry's body to the subject's end.
    ("lookaheadinloop", "", "(?:(?=(b)*).)+", "b", 3000, "", 3000),
    ("lookaheadinloopgroup", "", "((?=(b)*)b)+", "b", 3000, "", 3000),
    ("lookaheadalternation", "", "(?:(?=(?:b|c|bc)*d)\\w)+", "bc", 5000, "d", 5000),
    ("lookaheadinloopbackref", "", "^((?=(([^d])+)d)\\w)+\\1", "b", 5000, "d", 5000),
    # Counted loops over bodies that consume nothing.
    ("emptycount", "", "(?:){100000}$", "x", 100000, "", 100000),
    ("lookaheadcount", "g", "((?=a){1000,1001}){256}", "a", 1301, "x", 1301),
    ("emptycountnested", "", "(?:(?:){45,300}){256}(?!.)", "a", 100000, "", 100000),
    ("emptygroupcount", "", "(){1000,}(?:b|$)", "a", 1003, "", 1003),
]


def hex_units(text):
    """Text as UTF-16 units in hex, four digits each, "-" when empty (the bench programs' form)."""
    data = text.encode("utf-16-be")
    return data.hex() if data else "-"


def shape_request(flags, pattern, head, times, tail):
    return "shape %s %s %s %d %s" % (flags or "-", hex_units(pattern), hex_units(head), times, hex_units(tail))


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


def rounds(peers, workload, count=PAIRS):
    """Each (name, peer) of `peers` runs `workload` once a round, `count` rounds after a warm-up round that
    is dropped, the order reversed every other round: {name: [milliseconds...]} and {name: matches}."""
    times, matches = {name: [] for name, _ in peers}, {}
    for k in range(count + 1):
        order = peers if k % 2 == 0 else list(reversed(peers))
        for name, peer in order:
            ms, matches[name] = peer.run(workload)
            if k > 0:
                times[name].append(ms)
    return times, matches


def pairs(first, second, workload_a, workload_b, count=PAIRS):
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
    peers = [("native", ours), ("node", node)] + ([("win32", windows)] if windows else [])
    times, matches = rounds(peers, "record", 11)
    native_ms, node_ms, win32_ms = times["native"], times["node"], times.get("win32")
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
    mine, theirs, _, std_matches = pairs(ours, ours, "record10000", "stdregex10000")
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

    # The adversarial replies, where Node takes seconds.
    for name in ("unclosed", "nocomma"):
        mine, theirs, _, _ = pairs(ours, node, name, name)
        lines.append(("regex.%s.vantelo_ms" % name, statistics.median(mine)))
        lines.append(("regex.%s.node_ms" % name, statistics.median(theirs)))
        figure(lines, "regex.%s.ratio_vs_node" % name, [t / m for t, m in zip(theirs, mine)])

    # The backtracking shapes: ours (natively and under Wine) against V8 at V8's size, and where that is
    # smaller than the shape's own size, the growth of ours from the shape's size to twice it.
    for name, flags, pattern, head, times, tail, node_times in SHAPES:
        request = shape_request(flags, pattern, head, node_times, tail)
        measured, got = rounds(peers, request)
        prefix = "regex.shape.%s" % name
        lines.append(("%s.vantelo_ms" % prefix, statistics.median(measured["native"])))
        lines.append(("%s.node_ms" % prefix, statistics.median(measured["node"])))
        if node_times != times:
            lines.append(("%s.node_size" % prefix, "%d of %d" % (node_times, times)))
        figure(lines, "%s.ratio_vs_node" % prefix, [t / max(m, 1e-4) for t, m in zip(measured["node"], measured["native"])])
        if windows:
            lines.append(("%s.win32_ms" % prefix, statistics.median(measured["win32"])))
            figure(lines, "%s.win32_ratio_vs_node" % prefix,
                   [t / max(w, 1e-4) for t, w in zip(measured["node"], measured["win32"])])
        if len(set(got.values())) > 1:
            lines.append(("%s.MATCHES_DIFFER" % prefix, " ".join("%s %d" % item for item in sorted(got.items()))))
        if node_times != times:
            full = shape_request(flags, pattern, head, times, tail)
            double = shape_request(flags, pattern, head, times * 2, tail)
            mine, twice, _, _ = pairs(ours, ours, full, double)
            lines.append(("%s.vantelo_ms_full_size" % prefix, statistics.median(mine)))
            lines.append(("%s.vantelo_ms_twice_as_long" % prefix, statistics.median(twice)))
            growth = [math.log2(max(t, 1e-3) / max(m, 1e-3)) for t, m in zip(twice, mine)]
            figure(lines, "%s.growth" % prefix, growth)

    for peer in (ours, node, windows):
        if peer:
            peer.close()
    for name, value in lines:
        print("%s: %s" % (name, "%.4g" % value if isinstance(value, float) else value))
    sys.stdout.flush()

    driver = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(native))), "tests", "regex", "regexDriver")
    if os.path.exists(driver):
        subprocess.run(["node", os.path.join(ROOT, "tests", "regex", "differential", "timedLookahead.js"), driver,
                        "2000"], check=False)


if __name__ == "__main__":
    main()
