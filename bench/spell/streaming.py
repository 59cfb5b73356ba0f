#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Peak memory and time of `penwick-spell check` beside `aspell list < FILE`
at 10 MB, 100 MB and 1 GB of English text (the 10 MB text of speed.py,
repeated), in alternating runs on the same machine: wall time, CPU time
(user + system) and maximum resident set from /usr/bin/time, min and
median of each, and the load average before and after. With a second
program (an older penwick-spell) it runs beside them too, except at 1 GB.

Usage: streaming.py PENWICK_SPELL WORKDIR [OLDER_PENWICK_SPELL] [RUNS_AT_1GB]
The inputs are written to WORKDIR and deleted at the end.
"""

import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import speed  # noqa: E402  (make_text)

MB = 1024 * 1024


def timed(command, stdin_path, work):
    out = os.path.join(work, "time.txt")
    with open(stdin_path, "rb") if stdin_path else open(os.devnull, "rb") as stdin:
        subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", out] + command, stdin=stdin,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        wall, user, system, kib = f.read().split()[-4:]
    return float(wall), float(user) + float(system), int(kib) / 1024


def make_input(path, size, ten):
    with open(ten, "rb") as f:
        base = f.read()
    with open(path, "wb") as f:
        left = size
        while left > 0:
            f.write(base[:left])
            left -= min(left, len(base))


def summary(name, values):
    return "%s min %.3f median %.3f" % (name, min(values), statistics.median(values))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    spell, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    older = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
    big_runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    os.makedirs(work, exist_ok=True)
    ten = os.path.join(work, "text-10mb.txt")
    speed.make_text(ten)
    for size, runs in [(10 * MB, 5), (100 * MB, 5), (1024 * MB, big_runs)]:
        path = os.path.join(work, "text-%dmb.txt" % (size // MB))
        if path != ten:
            make_input(path, size, ten)
        programs = [("penwick", [spell, "check", path], None), ("aspell", ["aspell", "list"], path)]
        if older and size < 1024 * MB:
            # With our dictionary, so that both look up the same words.
            programs.append(("older penwick", [older, "check", "--dictionary",
                                               os.path.join(os.path.dirname(spell), "Dictionary.db"),
                                               path], None))
        figures = {name: [] for name, _, _ in programs}
        with open("/proc/loadavg") as f:
            load_before = f.read().split()[:3]
        for _ in range(runs):
            for name, command, stdin in programs:
                figures[name].append(timed(command, stdin, work))
        with open("/proc/loadavg") as f:
            load_after = f.read().split()[:3]
        print("== %d MB, %d alternating runs, load average %s before, %s after"
              % (size // MB, runs, " ".join(load_before), " ".join(load_after)))
        for name, _, _ in programs:
            walls, cpus, peaks = zip(*figures[name])
            print("%-14s %s s; %s s; %s MB" % (name, summary("wall", walls), summary("cpu", cpus),
                                               summary("peak", peaks)))
        ours = figures["penwick"]
        peer = figures["aspell"]
        for k, what in enumerate(["wall", "cpu", "peak"]):
            ratios = [a[k] / b[k] for a, b in zip(ours, peer)]
            print("penwick/aspell %s ratio (run by run): min %.2f median %.2f"
                  % (what, min(ratios), statistics.median(ratios)))
        if older and size < 1024 * MB:
            old = figures["older penwick"]
            for k, what in enumerate(["wall", "cpu", "peak"]):
                ratios = [a[k] / b[k] for a, b in zip(old, peer)]
                print("older/aspell   %s ratio (run by run): min %.2f median %.2f"
                      % (what, min(ratios), statistics.median(ratios)))
        if path != ten:
            os.remove(path)
        sys.stdout.flush()
    os.remove(ten)


if __name__ == "__main__":
    main()
