#!/usr/bin/env python3
"""The program's command line against the scripts and the bare fetch, whole process each.

usage: pairedCli.py WORK_DIR REPETITIONS CA_FILE CREATURE_FILE PROGRAM BARE_FETCH ROWS=HOST... -- WINE...
For each ROWS=HOST (a simulator whose every reply holds ROWS records), rounds of four processes, the
order reversed every other round, the first round a warm-up that is dropped:
  ours    WINE PROGRAM /scan 37.807976 -122.475876 /scomma FILE, with VANTELO_PHASE_TIMES set, so that it
          tells its phases on stderr (from its creation to the scan's start, the request, the fill of the
          list, the file written);
  python  printRows.py HOST CA_FILE CREATURE_FILE --csv FILE, which tells its own parse and write;
  node    printRows.js HOST CA_FILE CREATURE_FILE FILE, likewise;
  bare    WINE BARE_FETCH HOST PATH: starts, fetches the same reply through WinHTTP, ends; it tells the
          request's own seconds (cli.recordsROWS.bare_fetch_request_seconds, beside split.request).
Each is timed from its start to its end, from here. Prints lines for reportScan.py:
  pair cli.recordsROWS.ratio_vs_python PYTHON OURS      (and ratio_vs_node: above 1, ours is faster)
  pair cli.recordsROWS.ratio_vs_bare_fetch OURS BARE
  pair cli.recordsROWS.parse_write.ratio_vs_python PYTHON_PARSE_WRITE OURS_PARSE_WRITE (and _vs_node)
  seconds cli.recordsROWS.seconds / .python_seconds / .node_seconds / .bare_fetch_seconds
  seconds cli.recordsROWS.split.start / .request / .fill / .write / .parse_write / .exit
(parse_write is fill and write; exit is the rest of the whole process's time: the loader before the
process's creation and the end after the file is written). The first round checks that the three wrote
the same file, and says so when they did not (cli.recordsROWS.csv_differs_from_*).
Outputs go to files, never pipes: Wine's background processes would hold a pipe open.
"""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CENTRE = ("37.807976", "-122.475876")


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def timed(command, out_path, err_path, env=None):
    with open(out_path, "wb") as out, open(err_path, "wb") as err, open(os.devnull, "rb") as nothing:
        started = time.perf_counter()
        code = subprocess.run(command, stdin=nothing, stdout=out, stderr=err, env=env).returncode
        seconds = time.perf_counter() - started
    if code != 0:
        raise SystemExit("pairedCli: %s exited with %d: %s" % (command[0], code, open(err_path, "rb").read()[:400]))
    return seconds


def told(err_path, key):
    """The values of the "KEY NAME SECONDS" (or "KEY SECONDS") lines of a process's stderr."""
    values = {}
    for line in open(err_path, encoding="utf-8", errors="replace"):
        parts = line.split()
        if parts and parts[0] == key:
            values[parts[1] if len(parts) == 3 else key] = float(parts[-1])
    return values


def first_difference(a_path, b_path):
    a = open(a_path, "rb").read().split(b"\r\n")
    b = open(b_path, "rb").read().split(b"\r\n")
    for k in range(max(len(a), len(b))):
        if k >= len(a) or k >= len(b) or a[k] != b[k]:
            return "line %d: %r / %r" % (k + 1, a[k] if k < len(a) else None, b[k] if k < len(b) else None)
    return None


def main():
    split = sys.argv.index("--")
    work, repetitions, ca_file, creature_file, program, bare_fetch = sys.argv[1:7]
    hosts = [argument.split("=", 1) for argument in sys.argv[7:split]]
    wine = sys.argv[split + 1 :]
    os.makedirs(work, exist_ok=True)
    path = "/map/data/%s/%s" % CENTRE
    files = {name: os.path.join(work, "cli-%s.csv" % name) for name in ("ours", "python", "node")}
    out = lambda name: (os.path.join(work, "cli-%s.out" % name), os.path.join(work, "cli-%s.err" % name))

    for rows, host in hosts:
        ours_env = dict(os.environ, VANTELO_MAP_DATA_HOST=host, VANTELO_PHASE_TIMES="1")
        commands = {
            "ours": (wine + [program, "/scan", CENTRE[0], CENTRE[1], "/scomma", windows_path(files["ours"])], ours_env),
            "python": ([sys.executable, os.path.join(HERE, "printRows.py"), host, ca_file, creature_file, "--csv",
                        files["python"]], None),
            "node": (["node", os.path.join(HERE, "printRows.js"), host, ca_file, creature_file, files["node"]], None),
            "bare": (wine + [bare_fetch, host, path], None),
        }
        order = list(commands)
        name = "cli.records%s" % rows
        for k in range(int(repetitions) + 1):
            seconds, phases = {}, {}
            for peer in order if k % 2 == 0 else reversed(order):
                command, env = commands[peer]
                seconds[peer] = timed(command, *out(peer), env=env)
                phases[peer] = told(out(peer)[1], "phase" if peer == "ours" else "parse_write")
            if k == 0:
                for script in ("python", "node"):
                    difference = first_difference(files["ours"], files[script])
                    if difference:
                        print("note %s.csv_differs_from_%s %s" % (name, script, difference), flush=True)
                continue
            ours = phases["ours"]
            ours_parse_write = ours["fill"] + ours["write"]
            print("pair %s.ratio_vs_python %.6f %.6f" % (name, seconds["python"], seconds["ours"]))
            print("pair %s.ratio_vs_node %.6f %.6f" % (name, seconds["node"], seconds["ours"]))
            print("pair %s.ratio_vs_bare_fetch %.6f %.6f" % (name, seconds["ours"], seconds["bare"]))
            print("pair %s.parse_write.ratio_vs_python %.6f %.6f" % (name, phases["python"]["parse_write"],
                                                                    ours_parse_write))
            print("pair %s.parse_write.ratio_vs_node %.6f %.6f" % (name, phases["node"]["parse_write"],
                                                                  ours_parse_write))
            for peer, label in (("ours", "seconds"), ("python", "python_seconds"), ("node", "node_seconds"),
                                ("bare", "bare_fetch_seconds")):
                print("seconds %s.%s %.6f" % (name, label, seconds[peer]))
            for phase in ("start", "request", "fill", "write"):
                print("seconds %s.split.%s %.6f" % (name, phase, ours[phase]))
            print("seconds %s.split.parse_write %.6f" % (name, ours_parse_write))
            print("seconds %s.split.exit %.6f" % (name, seconds["ours"] - sum(ours.values())))
            print("seconds %s.python_parse_write %.6f" % (name, phases["python"]["parse_write"]))
            print("seconds %s.node_parse_write %.6f" % (name, phases["node"]["parse_write"]))
            print("seconds %s.bare_fetch_request_seconds %.6f" % (name, told(out("bare")[0], "request")["request"]))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
