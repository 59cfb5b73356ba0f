#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Time per word of penwick-spell suggest --near for two builds side by
side (an older one and this one), on the misspellings of peers.py's
development set, in alternating runs. The time per word is that of all
the words less that of one word (the start and the dictionary's load),
over the words. Prints each run, then the min and median of each and
their ratio, with the load average.

Usage: near-speed.py OLD_PENWICK_SPELL NEW_PENWICK_SPELL [RUNS]
Each program reads the Dictionary.db beside it.
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402


def seconds(spell, words):
    dictionary = os.path.join(os.path.dirname(spell), "Dictionary.db")
    start = time.perf_counter()
    subprocess.run([spell, "suggest", "--near", "--dictionary", dictionary, "--"] + words,
                   capture_output=True, check=False)
    return time.perf_counter() - start


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 7
    words = [t for t, _ in peers.misspellings()[0]]
    per_word = {old: [], new: []}
    with open("/proc/loadavg") as f:
        print("load average before: " + f.read().strip())
    for n in range(runs):
        for spell in ((old, new) if n % 2 == 0 else (new, old)):
            t = (seconds(spell, words) - seconds(spell, words[:1])) / (len(words) - 1)
            per_word[spell].append(t)
        print("run %d: old %.3f ms, new %.3f ms a word" % (n + 1, 1000 * per_word[old][-1], 1000 * per_word[new][-1]))
    with open("/proc/loadavg") as f:
        print("load average after: " + f.read().strip())
    for name, spell in (("old", old), ("new", new)):
        print("%s: min %.3f ms, median %.3f ms a word" % (name, 1000 * min(per_word[spell]),
                                                         1000 * statistics.median(per_word[spell])))
    print("new / old: min %.2f, median %.2f" % (min(per_word[new]) / min(per_word[old]),
                                                statistics.median(per_word[new]) / statistics.median(per_word[old])))


if __name__ == "__main__":
    main()
