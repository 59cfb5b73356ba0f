#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How often the near suggestions (penwick-spell suggest --near, the
editor's right-click menu) put the meant word first and among the first
eight, beside aspell and hunspell on the same words, with the time per
word of each, measured side by side in one run.

The lists, each "misspelling correction" a line:
- typos.txt / typos-heldout.txt: slips of common words made by
  make-typos.py (drops, swaps, replacements);
- corrections.txt / corrections-heldout.txt: real common misspellings
  (those of misspellings.txt and misspellings-heldout.txt) with the word
  meant.
The development lists may be looked at while choosing the ranking's
weights; the held-out lists are only measured. The shares count the
misspellings whose correction is one word of penwick's dictionary; the
others (two words, or a word the dictionary lacks) are listed.

Time: each tool gets all the misspellings of all lists in one run, and once
a single one; the time per word is the difference over the words, so the
start (loading the dictionary) is left out; each figure is the best of
REPEATS runs. Startup times are shown beside.

Usage: near.py PENWICK_SPELL [DICTIONARY]
"""

import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LISTS = [("typos, development", "typos.txt"), ("typos, held-out", "typos-heldout.txt"),
         ("real misspellings, development", "corrections.txt"),
         ("real misspellings, held-out", "corrections-heldout.txt")]
TOP = 8
REPEATS = 3


def pairs(name):
    out = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                typo, correction = line.rstrip("\n").split(" ", 1)
                out.append((typo, correction))
    return out


def penwick(spell, dictionary, words):
    run = subprocess.run([spell, "suggest", "--near", "--json", "--dictionary", dictionary, "--"] + words,
                         capture_output=True, check=False)
    if run.returncode not in (0, 1):
        sys.exit("penwick-spell failed: " + run.stderr.decode(errors="replace"))
    return json.loads(run.stdout)


def ispell_pipe(command, words):
    """Suggestions of a checker in ispell's pipe mode (-a), for each word."""
    text = "".join("^" + w + "\n" for w in words)
    run = subprocess.run(command, input=text.encode(), capture_output=True, check=True)
    out = {}
    lines = run.stdout.decode(errors="replace").split("\n")[1:]  # after the banner
    answers = []
    current = []
    for line in lines:
        if line == "":
            answers.append(current)
            current = []
        else:
            current.append(line)
    for word, answer in zip(words, answers):
        suggestions = []
        for line in answer:
            if line.startswith("& "):
                suggestions = [s.strip() for s in line.split(": ", 1)[1].split(",")]
        out[word] = suggestions
    return out


def timed(run):
    best = None
    for _ in range(REPEATS):
        start = time.perf_counter()
        run()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    spell = sys.argv[1]
    dictionary = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(spell), "Dictionary.db")
    with_words = subprocess.run([spell, "dict", "dump", dictionary], capture_output=True, check=True)
    known = set(with_words.stdout.decode("utf-8", errors="replace").split("\r\n"))

    tools = [
        ("penwick", lambda words: {w: s for w, s in penwick(spell, dictionary, words).items()}),
        ("aspell", lambda words: ispell_pipe(["aspell", "-a", "-d", "en_US"], words)),
        ("hunspell", lambda words: ispell_pipe(["hunspell", "-a", "-d", "en_US"], words)),
    ]
    all_words = []
    lists = []
    for title, name in LISTS:
        items = pairs(name)
        lists.append((title, items))
        all_words += [typo for typo, _ in items]
    answers = {name: run(all_words) for name, run in tools}

    for title, items in lists:
        counted = [(t, c) for t, c in items if c in known]
        left = [c for t, c in items if c not in known]
        print("== %s: %d misspellings, %d with a correction in the dictionary" % (title, len(items), len(counted)))
        if left:
            print("   left out: " + ", ".join(sorted(set(left))))
        for name, _ in tools:
            first = top = 0
            misses = []
            for typo, correction in counted:
                got = [s.lower() for s in answers[name].get(typo, [])]
                if got[:1] == [correction]:
                    first += 1
                if correction in got[:TOP]:
                    top += 1
                else:
                    misses.append(typo)
            n = len(counted)
            print("   %-9s first %5.1f %%  among %d %5.1f %%" % (name, 100.0 * first / n, TOP, 100.0 * top / n)
                  + ("   not among them: " + " ".join(misses) if misses and name == "penwick" else ""))

    print("== time per word (%d words; start left out; best of %d)" % (len(all_words), REPEATS))
    per_word = {}
    for name, run in tools:
        whole = timed(lambda: run(all_words))
        start = timed(lambda: run(all_words[:1]))
        per_word[name] = (whole - start) / (len(all_words) - 1)
        print("   %-9s %7.3f ms a word   (start %.0f ms)" % (name, 1000 * per_word[name], 1000 * start))
    print("   penwick / aspell: %.2f" % (per_word["penwick"] / per_word["aspell"]))


if __name__ == "__main__":
    main()
