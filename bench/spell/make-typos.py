#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes typos.txt and typos-heldout.txt: misspellings made here from
common words, one "misspelling word" a line, for near.py.

The words: lower-case words of 4 to 12 letters from the small list of
frequent words (wamerican-small) that penwick-spell accepts. Each gets one
slip, drops, swaps and replacements in turn: a letter dropped, two
neighbouring different letters swapped, or a letter replaced (by a key
beside it on the keyboard three times in five, else by any letter). A word
whose slip the check accepts (it made another word) is left out. A fixed seed
keeps the lists the same from run to run; the first half goes to
typos.txt (looked at while choosing the ranking's weights), the second to
typos-heldout.txt (only measured).

Usage: make-typos.py PENWICK_SPELL [DICTIONARY]
"""

import json
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
COMMON = "/usr/share/dict/american-english-small"
PER_LIST = 250
ROWS = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
STAGGER = [0, 0.25, 0.75]


def place(c):
    for row, keys in enumerate(ROWS):
        if c in keys:
            return STAGGER[row] + keys.index(c), row
    return None


def near_keys(c):
    p = place(c)
    out = []
    for d in "abcdefghijklmnopqrstuvwxyz":
        q = place(d)
        if d != c and ((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) ** 0.5 < 1.3:
            out.append(d)
    return out


def slip(word, kind, rng):
    i = rng.randrange(len(word))
    if kind == "drop":
        return word[:i] + word[i + 1:]
    if kind == "swap":
        pairs = [j for j in range(len(word) - 1) if word[j] != word[j + 1]]
        j = rng.choice(pairs)
        return word[:j] + word[j + 1] + word[j] + word[j + 2:]
    letters = near_keys(word[i]) if rng.random() < 0.6 else "abcdefghijklmnopqrstuvwxyz"
    return word[:i] + rng.choice([c for c in letters if c != word[i]]) + word[i + 1:]


def wrong_words(spell, dictionary, words):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(" ".join(words))
    try:
        run = subprocess.run([spell, "check", "--json", "--dictionary", dictionary, f.name],
                             capture_output=True)
    finally:
        os.unlink(f.name)
    return set(e for e in json.loads(run.stdout)["entries"] if " " not in e)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    spell = sys.argv[1]
    dictionary = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(spell), "Dictionary.db")
    with open(COMMON, encoding="utf-8") as f:
        common = sorted(set(w.strip() for w in f if re.fullmatch(r"[a-z]{4,12}", w.strip())))
    wrong = wrong_words(spell, dictionary, common)
    common = [w for w in common if w not in wrong]
    rng = random.Random(14)
    rng.shuffle(common)
    pairs = []
    kinds = ["drop", "swap", "replace"]
    # Slips are drawn for a batch of words and checked together; a word
    # whose slip the check accepts is left out.
    at = 0
    while len(pairs) < 2 * PER_LIST and at < len(common):
        batch = []
        for word in common[at:at + 100]:
            batch.append((slip(word, kinds[(at + len(batch)) % 3], rng), word))
        at += 100
        wrong = wrong_words(spell, dictionary, [typo for typo, _ in batch])
        pairs += [(typo, word) for typo, word in batch if typo in wrong]
    pairs = pairs[:2 * PER_LIST]
    for name, part in (("typos.txt", pairs[:PER_LIST]), ("typos-heldout.txt", pairs[PER_LIST:])):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
            f.write("# Made by make-typos.py: \"misspelling word\", one slip of a common word.\n")
            for typo, word in part:
                f.write("%s %s\n" % (typo, word))


if __name__ == "__main__":
    main()
