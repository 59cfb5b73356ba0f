#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Peak memory and time of `penwick-spell check` beside `aspell list < FILE`
at 10 MB, 100 MB and 1 GB of English text (the 10 MB text of speed.py,
repeated), in alternating runs on the same machine: wall time, CPU time
(user + system) and maximum resident set from /usr/bin/time, min and
median of each, and the load average before and after. penwick-spell runs
as `check FILE`, `check --prose FILE`, `check --prose --json FILE`, and
reading a pipe (`cat FILE | penwick-spell check [--prose] -`). With a
second program (an older penwick-spell) each of these runs beside them
too, at 1 GB all but --prose --json.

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


def timed(command, stdin_path, work, pipe=False):
    """Times command with stdin_path as its standard input: the file
    itself, or with pipe a pipe that cat fills from it."""
    out = os.path.join(work, "time.txt")
    with open(stdin_path, "rb") if stdin_path else open(os.devnull, "rb") as stdin:
        feeder = subprocess.Popen(["cat"], stdin=stdin, stdout=subprocess.PIPE) if pipe else None
        subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", out] + command,
                       stdin=feeder.stdout if feeder else stdin,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if feeder:
            feeder.stdout.close()
            feeder.wait()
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
    modes = [("check", ["check"], False), ("prose", ["check", "--prose"], False),
             ("prose json", ["check", "--prose", "--json"], False),
             ("check pipe", ["check"], True), ("prose pipe", ["check", "--prose"], True)]
    for size, runs in [(10 * MB, 5), (100 * MB, 5), (1024 * MB, big_runs)]:
        path = os.path.join(work, "text-%dmb.txt" % (size // MB))
        if path != ten:
            make_input(path, size, ten)
        # (name, command, stdin, through a pipe)
        programs = [("aspell", ["aspell", "list"], path, False)]
        for mode, args, pipe in modes:
            programs.append((mode, [spell] + args + (["-"] if pipe else [path]), path if pipe else None,
                             pipe))
            if older and (size < 1024 * MB or mode != "prose json"):
                # With our dictionary, so that both look up the same words.
                programs.append(("older " + mode, [older] + args + [
                    "--dictionary", os.path.join(os.path.dirname(spell), "Dictionary.db")]
                    + (["-"] if pipe else [path]), path if pipe else None, pipe))
        figures = {name: [] for name, _, _, _ in programs}
        with open("/proc/loadavg") as f:
            load_before = f.read().split()[:3]
        for _ in range(runs):
            for name, command, stdin, pipe in programs:
                figures[name].append(timed(command, stdin, work, pipe))
        with open("/proc/loadavg") as f:
            load_after = f.read().split()[:3]
        print("== %d MB, %d alternating runs, load average %s before, %s after"
              % (size // MB, runs, " ".join(load_before), " ".join(load_after)))
        for name, _, _, _ in programs:
            walls, cpus, peaks = zip(*figures[name])
            print("%-18s %s s; %s s; %s MB" % (name, summary("wall", walls), summary("cpu", cpus),
                                                summary("peak", peaks)))
        peer = figures["aspell"]
        for mode, _, _ in modes:
            pairs = [("%s/aspell" % mode, figures[mode], peer)]
            if "older " + mode in figures:
                pairs.append(("%s/older" % mode, figures[mode], figures["older " + mode]))
            for label, ours, theirs in pairs:
                cells = []
                for k, what in enumerate(["wall", "cpu", "peak"]):
                    ratios = [a[k] / b[k] for a, b in zip(ours, theirs)]
                    cells.append("%s min %.2f median %.2f" % (what, min(ratios), statistics.median(ratios)))
                print("%-24s ratio (run by run): %s" % (label, "; ".join(cells)))
        if path != ten:
            os.remove(path)
        sys.stdout.flush()
    os.remove(ten)


if __name__ == "__main__":
    main()
