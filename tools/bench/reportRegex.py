#!/usr/bin/env python3
"""Turns the regular-expression benchmark results into "name: value" lines.

usage: reportRegex.py REGEX_BENCH_JSON NODE_JSON
Each figure is the best of the repetitions (Node's too). Throughput in MB/s (10^6 bytes per second); ratio_vs_X of the record reply is our throughput divided by
X's; ratio_vs_node of an adversarial reply is Node's time divided by ours (above 1: we are faster).
"""
import json
import sys


def main():
    # The best of the repetitions (the machine may be shared; the best run is the least disturbed).
    ours = {}
    for b in json.load(open(sys.argv[1]))["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        name = b["name"].split("/")[0]
        if name not in ours or b["real_time"] < ours[name]["real_time"]:
            ours[name] = b
    node = json.load(open(sys.argv[2]))

    def ms(name):
        b = ours[name]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        return b["real_time"] * scale

    def mb_s(name):
        return ours[name]["bytes_per_second"] / 1e6

    vantelo = mb_s("BM_RecordVantelo")
    std_regex = mb_s("BM_RecordStdRegex")
    node_mb_s = node["record"]["bytes"] / (node["record"]["ms"] / 1e3) / 1e6
    lines = [
        ("regex.record.vantelo_mb_s", vantelo),
        ("regex.record.node_mb_s", node_mb_s),
        ("regex.record.std_regex_mb_s", std_regex),
        ("regex.record.ratio_vs_node", vantelo / node_mb_s),
        ("regex.record.ratio_vs_std_regex", vantelo / std_regex),
        ("regex.record.matches", int(ours["BM_RecordVantelo"].get("matches", 0))),
        ("regex.record.node_matches", int(node["record"]["matches"])),
        ("regex.unclosed.vantelo_ms", ms("BM_UnclosedVantelo")),
        ("regex.unclosed.node_ms", node["unclosed"]["ms"]),
        ("regex.unclosed.ratio_vs_node", node["unclosed"]["ms"] / ms("BM_UnclosedVantelo")),
        ("regex.nocomma.vantelo_ms", ms("BM_NocommaVantelo")),
        ("regex.nocomma.node_ms", node["nocomma"]["ms"]),
        ("regex.nocomma.ratio_vs_node", node["nocomma"]["ms"] / ms("BM_NocommaVantelo")),
    ]
    for name, value in lines:
        print("%s: %s" % (name, value if isinstance(value, int) else "%.4g" % value))


if __name__ == "__main__":
    main()
