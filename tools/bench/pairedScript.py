#!/usr/bin/env python3
"""The scan against a short script that fetches the same reply and prints the same rows.

usage: pairedScript.py WORK_DIR REPETITIONS HOST CA_FILE CREATURE_FILE -- BENCH_COMMAND...
Each pair runs the script once, as a whole process (its start, the request, the rows printed into a
file), and the program's scan once (BENCH_COMMAND once HOST ROWS_FILE: click to last row, after a
warm-up scan), the order swapped every other pair, and prints
  pair scan.records20000.ratio_vs_script SCAN_SECONDS SCRIPT_SECONDS
(the name carries the row count). A first pair, a warm-up, is not printed; it checks that both printed
the same rows.
Outputs go to files, never pipes: Wine's background processes would hold a pipe open.
"""
import os
import subprocess
import sys
import time


def main():
    split = sys.argv.index("--")
    work, repetitions, host, ca_file, creature_file = sys.argv[1:split]
    bench = sys.argv[split + 1 :]
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "printRows.py")
    script_rows = os.path.join(work, "script-rows.txt")
    bench_rows = os.path.join(work, "bench-rows.txt")
    bench_out = os.path.join(work, "bench-once.txt")

    def run_script():
        with open(script_rows, "wb") as out:
            started = time.perf_counter()
            subprocess.run([sys.executable, script, host, ca_file, creature_file], stdout=out, check=True)
            return time.perf_counter() - started

    def run_bench():
        with open(bench_out, "wb") as out, open(os.devnull, "rb") as nothing:
            subprocess.run(bench + ["once", host, "Z:" + bench_rows.replace("/", "\\")], stdin=nothing, stdout=out,
                           check=True)
        for line in open(bench_out, encoding="utf-8", errors="replace"):
            if line.startswith("scan "):
                return float(line.split()[1])
        raise SystemExit("pairedScript: no scan time from the bench")

    for k in range(int(repetitions) + 1):
        if k % 2 == 0:
            script_seconds = run_script()
            scan_seconds = run_bench()
        else:
            scan_seconds = run_bench()
            script_seconds = run_script()
        ours = open(bench_rows, encoding="utf-8").read().splitlines()
        theirs = open(script_rows, encoding="utf-8").read().splitlines()
        if k == 0 and ours != theirs:
            differing = next(i for i in range(max(len(ours), len(theirs)))
                             if i >= len(ours) or i >= len(theirs) or ours[i] != theirs[i])
            raise SystemExit("pairedScript: the rows differ at row %d: %r / %r" % (
                differing, ours[differing] if differing < len(ours) else None,
                theirs[differing] if differing < len(theirs) else None))
        if k == 0:
            continue
        print("pair scan.records%d.ratio_vs_script %.6f %.6f" % (len(ours), scan_seconds, script_seconds), flush=True)


if __name__ == "__main__":
    main()
