#!/usr/bin/env python3
"""Time and peak memory of single patterns, ours against V8, one process per case.

usage: measureShapes.py DRIVER [--v8] [--only SUBSTRING]

DRIVER is tests/regex/regexDriver of an optimised build (build/bench), or regexDriver.exe of a Windows
build, which runs under tools/wine/run-exe. Each case (SHAPES below) runs in a process of its own through
`DRIVER --time` (compile and run, the least of up to five runs), under /usr/bin/time for the peak resident
memory; with --v8 the same case runs in Node.js too. One line per case: the name, our milliseconds, our
peak MB and our answer's first match, then V8's. A case that takes longer than LIMIT_S seconds is shown
as "over". Under Wine the peak memory is that of the Wine process, which includes Wine's own few MB.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LIMIT_S = 60

# name, pattern, flags, subject (head repeated times, then tail).
def shapes():
    out = []
    for n in (100, 1000, 2000, 2200, 2500, 10000, 100000):
        out.append(("lookahead-capture-loop b*%d" % n, "(?:(?=(b)*).)+", "", "b" * n))
    out.append(("lookahead-capture-loop-in-group b*3000", "((?=(b)*)b)+", "", "b" * 3000))
    out.append(("lookahead-plus-loop b*3000", "(?:(?=(b)+)b)*", "", "b" * 3000))
    out.append(("lookahead-alternation b*5000+d", "(?:(?=(?:b|c)*d).)+", "", "b" * 5000 + "d"))
    out.append(("lookahead-alternation3 aaa+bc*5000+d", "(?:(?=(?:b|c|bc)*d)\\w)+", "", "aaa" + "bc" * 5000 + "d"))
    out.append(("lookahead-plain-star b*10000+d", "(?:(?=b*d).)+", "", "b" * 10000 + "d"))
    out.append(("lookahead-single b*100000", "(?:(?=(b)).)+", "", "b" * 100000))
    for n in (100, 1000, 10000, 100000):
        out.append(("empty-count{%d}$ x*%d" % (n, n), "(?:){%d}$" % n, "", "x" * n))
    out.append(("lookahead-count{1000,1001}{256} g", "((?=a){1000,1001}){256}", "g", "x" + "a" * 1301))
    out.append(("empty-count-nested 303", "(?:(?:){45,300}){256}(?!.)", "", "a" * 303))
    out.append(("empty-count-nested 100000", "(?:(?:){45,300}){256}(?!.)", "", "a" * 100000))
    out.append(("empty-group{1000,} 1003", "(){1000,}(?:b|$)", "", "a" * 1003))
    out.append(("class-any-i compile", "[\\s\\S]", "i", ""))
    return out


def hex_units(text):
    data = text.encode("utf-16-be")
    return data.hex() if data else "-"


V8_SCRIPT = r"""
const [pattern, flags, subject] = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
let best = 0, answer = '';
for (let run = 0; run < 5; run++) {
  const start = process.hrtime.bigint();
  const re = new RegExp(pattern, flags.replace('g', '') + 'd' + (flags.includes('g') ? 'g' : ''));
  const matches = [];
  for (;;) {
    const m = re.exec(subject);
    if (!m) break;
    matches.push(m.indices[0].join(','));
    if (!flags.includes('g')) break;
    if (m[0].length === 0) re.lastIndex = m.index + 1;
  }
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  best = run === 0 ? ms : Math.min(best, ms);
  answer = matches.length ? matches[0] + (matches.length > 1 ? ' (+' + (matches.length - 1) + ')' : '') : 'none';
  if (best >= 1) break;
}
console.log(best.toFixed(4) + ' ' + answer);
"""


def timed(command, stdin_text):
    """(stdout, peak MB) of a command run under /usr/bin/time, or (None, None) past LIMIT_S."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        try:
            run = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, input=stdin_text,
                                 capture_output=True, text=True, timeout=LIMIT_S)
        except subprocess.TimeoutExpired:
            return None, None
        lines = [line for line in open(report.name).read().split("\n") if line.strip().isdigit()]
        return run.stdout.strip(), int(lines[-1]) / 1024 if lines else float("nan")


def ours(driver, pattern, flags, subject):
    command = [driver, "--time"]
    if driver.endswith(".exe"):
        command = [os.path.join(ROOT, "tools", "wine", "run-exe")] + command
    # A first case makes the tables that a process builds once (the case table), so that the second,
    # whose answer is read, is timed warm, as in a running program.
    warm = "0061 i 0041\n"
    out, mb = timed(command, warm + "%s %s %s\n" % (hex_units(pattern), flags or "-", hex_units(subject)))
    if out is None:
        return "over", "-", "-"
    ms, _, answer = out.split("\n")[-1].partition(" ")
    fields = answer.split(" ")
    first = fields[1].split(",")[:2] if len(fields) > 1 else []
    shown = fields[0] if not first else ",".join(first) + (" (+%d)" % (len(fields) - 2) if len(fields) > 2 else "")
    return ms, "%.1f" % mb, shown


def v8(pattern, flags, subject):
    with tempfile.NamedTemporaryFile("w", suffix=".json") as case, \
            tempfile.NamedTemporaryFile("w", suffix=".js") as script:
        import json
        json.dump([pattern, flags, subject], case)
        case.flush()
        script.write(V8_SCRIPT)
        script.flush()
        out, mb = timed(["node", script.name, case.name], "")
    if out is None:
        return "over", "-", "-"
    ms, _, answer = out.partition(" ")
    return ms, "%.1f" % mb, answer


def main():
    args = sys.argv[1:]
    driver = args[0]
    with_v8 = "--v8" in args
    only = args[args.index("--only") + 1] if "--only" in args else ""
    for name, pattern, flags, subject in shapes():
        if only not in name:
            continue
        row = [name] + list(ours(driver, pattern, flags, subject))
        if with_v8:
            row += list(v8(pattern, flags, subject))
        print(" | ".join(row))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
