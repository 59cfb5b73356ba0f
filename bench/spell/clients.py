#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What an editor that runs penwick-spell as its ispell waits for, beside
aspell (aspell-en), in one run on the same machine, via hyperfine.

- pipe: the time per further word of one `-a` process: (time for the
  misspellings list ten times over - time for its first word) / (words - 1),
  for `penwick-spell -a` and `aspell -a`.
- start: the whole process for the suggestions of one word:
  `penwick-spell suggest WORD` (and `suggest --near WORD`) beside
  `aspell -a` given that word.

Every command goes through the shell (hyperfine subtracts the shell's own
start), in ROUNDS rounds that take the commands in turn, each round 5 runs
of each after a warm-up; the figures are the minimum and the median of the
round medians, with the load average before and after.

Usage: clients.py PENWICK_SPELL WORKDIR [ROUNDS]
"""

import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def rounds_of(commands, rounds, work):
    """The median of each round, for each command: {command: [seconds...]}."""
    out = os.path.join(work, "hyperfine.json")
    medians = {c: [] for c in commands}
    for _ in range(rounds):
        # -i: the misspelled words make suggest exit with 1.
        subprocess.run(["hyperfine", "-i", "--style", "none", "--warmup", "1", "--runs", "5",
                        "--export-json", out] + commands, check=True, stdout=subprocess.DEVNULL)
        with open(out) as f:
            for result in json.load(f)["results"]:
                medians[result["command"]].append(result["median"])
    return medians


def summary(values):
    return min(values), statistics.median(values)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    spell, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 7
    os.makedirs(work, exist_ok=True)

    with open(os.path.join(HERE, "misspellings.txt")) as f:
        words = [w.strip() for w in f if w.strip() and not w.startswith("#")] * 10
    many = os.path.join(work, "pipe-many.txt")
    one = os.path.join(work, "pipe-one.txt")
    with open(many, "w") as f:
        f.write("\n".join("^" + w for w in words) + "\n")
    with open(one, "w") as f:
        f.write("^" + words[0] + "\n")

    print("load average before: %s" % loadavg())
    pipe = {"penwick-spell -a": "%s -a" % spell, "aspell -a": "aspell -a"}
    commands = []
    for command in pipe.values():
        commands += ["%s < %s > /dev/null" % (command, many), "%s < %s > /dev/null" % (command, one)]
    medians = rounds_of(commands, rounds, work)
    print("\npipe: per further word, %d words, %d rounds   min ms   median ms" % (len(words), rounds))
    per = {}
    for label, command in pipe.items():
        m = medians["%s < %s > /dev/null" % (command, many)]
        s = medians["%s < %s > /dev/null" % (command, one)]
        per[label] = [(a - b) / (len(words) - 1) for a, b in zip(m, s)]
        lo, mid = summary(per[label])
        print("  %-36s %8.4f %10.4f" % (label, lo * 1000, mid * 1000))
    ratios = [a / b for a, b in zip(per["penwick-spell -a"], per["aspell -a"])]
    print("  penwick-spell / aspell per word, by round: min %.2f, median %.2f" % summary(ratios))

    word = words[0]
    start = {"penwick-spell suggest": "%s suggest %s > /dev/null" % (spell, word),
             "penwick-spell suggest --near": "%s suggest --near %s > /dev/null" % (spell, word),
             "aspell -a, one word": "aspell -a < %s > /dev/null" % one}
    medians = rounds_of(list(start.values()), rounds, work)
    print("\nstart: suggestions for one word (%s), %d rounds   min ms   median ms" % (word, rounds))
    for label, command in start.items():
        lo, mid = summary(medians[command])
        print("  %-36s %8.2f %10.2f" % (label, lo * 1000, mid * 1000))
    for label in ["penwick-spell suggest", "penwick-spell suggest --near"]:
        ratios = [a / b for a, b in zip(medians[start[label]], medians[start["aspell -a, one word"]])]
        print("  %s / aspell, by round: min %.2f, median %.2f" % ((label,) + summary(ratios)))
    print("\nload average after: %s" % loadavg())


if __name__ == "__main__":
    main()
