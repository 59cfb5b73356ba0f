#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes variant-spellings.txt: the words of the curated dictionary that
the word lists' own sources (Debian's scowl package, /usr/share/dict/scowl)
class as less common variant spellings, with the usual spelling beside.

wamerican is made of scowl's lists of words, American words and variants
of level 1 and 2. Level 1 variants are spellings many writers use
(catalogue, cancelled, amongst) and stay. Level 2 and 3 variants are
spellings that careful writers and the common lists reject (focussed,
useable, altho, heros, dependance); most of them are exactly the slips
people make, so the check must not accept them. A level 2 word goes out
when:
- no main list of scowl (English, American, British, Canadian or
  Australian words, up to size 70) holds it as a usual spelling: amongst and
  anaesthesia are the British usual spellings and stay; and
- the dictionary keeps another word at most two edits from it, the usual
  spelling it varies from (focussed: focused; heros: heroes). A variant
  with no such word is the only spelling the dictionary would have, and
  stays.

Usage: variants.py CURATED_WORDS OUT
CURATED_WORDS is the list curate.py writes without this file.
"""

import glob
import os
import sys

SCOWL = "/usr/share/dict/scowl"
MAIN = ["english", "american", "british", "british_z", "canadian", "australian"]
MAIN_KINDS = ["words", "upper", "proper-names", "abbreviations", "contractions"]
# The sizes above 70 hold rare words and names (Heros as a name), which
# would save the variants they spell alike.
USUAL_SIZE = 70


def words(pattern, largest=95):
    found = set()
    for path in glob.glob(os.path.join(SCOWL, pattern)):
        if int(path.rsplit(".", 1)[1]) > largest:
            continue
        with open(path, encoding="latin-1") as f:
            found.update(line.strip().lower() for line in f)
    return found


def deletes(word, depth=2):
    keys = {word}
    frontier = {word}
    for _ in range(depth):
        frontier = {w[:i] + w[i + 1:] for w in frontier for i in range(len(w))}
        keys |= frontier
    return keys


def edits(a, b):
    """Letters dropped, added or replaced, and neighbours swapped."""
    previous2 = None
    previous = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        row = [i] + [0] * len(b)
        for j in range(1, len(b) + 1):
            row[j] = min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1]))
            if i > 1 and j > 1 and a[i - 1] == b[j - 2] and a[i - 2] == b[j - 1]:
                row[j] = min(row[j], previous2[j - 2] + 1)
        previous2, previous = previous, row
    return previous[len(b)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    if not os.path.isdir(SCOWL):
        sys.exit("missing %s: apt-get install scowl" % SCOWL)
    with open(sys.argv[1], encoding="utf-8") as f:
        dictionary = [line.rstrip("\n") for line in f]
    usual = set()
    for lang in MAIN:
        for kind in MAIN_KINDS:
            usual |= words("%s-%s.*" % (lang, kind), USUAL_SIZE)
    rare = words("variant_2-*.*") | words("variant_3-*.*")
    candidates = sorted(w for w in set(dictionary) if w in rare and w not in usual)
    # Each candidate's keys (itself with up to two letters dropped); a
    # dictionary word sharing one may be two edits away.
    by_key = {}
    for w in candidates:
        for key in deletes(w):
            by_key.setdefault(key, set()).add(w)
    nearest = {}
    for d in dictionary:
        # Not another variant, nor a variant's own possessive.
        base = d[:-2] if d.endswith("'s") else d[:-1] if d.endswith("'") else d
        if (d in rare and d not in usual) or base in by_key.get(base, ()):
            continue
        for key in deletes(d):
            for w in by_key.get(key, ()):
                n = edits(w, d)
                # The fewest edits, then the longest start in common
                # (heros: heroes rather than herbs).
                rank = (n, -len(os.path.commonprefix([w, d])), d)
                if n <= 2 and (w not in nearest or rank < nearest[w]):
                    nearest[w] = rank
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by variants.py (its comments say why): rare variant spellings that\n"
                "# the dictionary leaves out, each with the usual spelling it keeps.\n")
        for w in candidates:
            if w in nearest:
                f.write("%s %s\n" % (w, nearest[w][2]))


if __name__ == "__main__":
    main()
