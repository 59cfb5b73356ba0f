#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two builds of bench_firstScreen side by side, in turn.

    firstScreenBeside.py NEW OLD [--runs N] [--sizes 1,10,100]

Runs NEW and OLD (paths of bench_firstScreen binaries, say this tree's and
one of an earlier commit) one run each, N times in turn (default 5; which
goes first alternates), on
the display the caller gives them (xvfb-run under a window manager), and
prints each figure's minimum and median for both, the ratio of the medians
NEW / OLD, and the load average before and after.
"""
import re
import statistics
import subprocess
import sys

ROW = re.compile(r"^\s+(Penwick|bare widget)\s+(.+?)\s+min\s+([\d.]+) ms")


def one_run(binary, sizes):
    out = subprocess.run([binary, "--runs", "1", "--sizes", sizes], check=True,
                         capture_output=True, text=True).stdout
    figures = {}
    size = None
    for line in out.splitlines():
        if line.endswith(" MiB"):
            size = line.split()[0]
            continue
        match = ROW.match(line)
        if match and size:
            figures[(size, match.group(1), match.group(2))] = float(match.group(3))
    return figures


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__)
        return 2
    new, old = args[0], args[1]
    runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 5
    sizes = args[args.index("--sizes") + 1] if "--sizes" in args else "1,10,100"
    with open("/proc/loadavg") as f:
        print("load average before:", f.read().strip())
    seen = {"new": [], "old": []}
    # New first, then old first, and so on: neither gains from going first.
    for run in range(runs):
        order = ("new", "old") if run % 2 == 0 else ("old", "new")
        for build in order:
            seen[build].append(one_run(new if build == "new" else old, sizes))
    keys = list(seen["new"][0].keys())
    print(f"{runs} runs in turn; ms, min / median")
    for key in keys:
        size, who, what = key
        row = []
        for build in ("new", "old"):
            values = [run[key] for run in seen[build] if key in run]
            row.append((min(values), statistics.median(values)))
        ratio = row[0][1] / row[1][1] if row[1][1] else float("nan")
        print(f"{size:>4} MiB  {who:<12} {what:<22} new {row[0][0]:8.1f} / {row[0][1]:8.1f}"
              f"   old {row[1][0]:8.1f} / {row[1][1]:8.1f}   new/old {ratio:5.2f}")
    with open("/proc/loadavg") as f:
        print("load average after:", f.read().strip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
