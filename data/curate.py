#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Curates a plain word list (Debian's wamerican) into Penwick's dictionary.

Usage: curate.py WORDLIST TWO_LETTER_WORDS COMMON_WORDS OUT [VARIANTS ADDED]

COMMON_WORDS is a smaller list of the most frequent words (Debian's
wamerican-small); it serves as the frequency signal for short words.

VARIANTS (variant-spellings.txt, written by variants.py) lists rare variant
spellings to leave out, ADDED (added-words.txt, written by missing-words.py)
ordinary words the list lacks; each file's first word a line counts, and
the scripts that write them say why.

Writes one lower-cased word a line, in the order of WORDLIST, each once.

Why curate: the check accepts any word made of two dictionary words, and
one-letter tokens are never looked up, so a dictionary entry matters as a
word and as a piece of a compound. Stray fragments (single letters, short
abbreviations, short names) let common typos through: teh = t + eh,
speach = s + peach, cheif = che + if. The choices below were measured with
bench/spell/quality.py against its development set (a list of common
misspellings and clean prose; a held-out set is only measured); see the
comments for the reason of each.
"""

import sys


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f]


def curate(words, two_letter, common, variants=frozenset(), added=()):
    lower_entries = {w for w in words if w == w.lower()}
    common_lower = {w.lower() for w in common}
    kept = []
    for word in words:
        if not word:
            continue
        lower = word.lower()
        # Rare variant spellings (focussed, useable, altho) are the slips
        # people make: leaving them in would accept those slips.
        if lower in variants:
            continue
        base = lower[:-2] if lower.endswith("'s") else lower
        stem = word[:-2] if word.endswith("'s") else word
        # All-caps abbreviations (AC, BBC, NASA) and their plurals (ABCs):
        # lower-cased they are fragments (ac + cross = accross), not words.
        # Longer ones (NASA, UNIX) stay: prose writes them in capitals,
        # the check looks them up lower-cased, and a piece of four letters
        # or more rarely completes a typo.
        caps = stem[:-1] if stem.endswith("s") and len(stem) >= 3 else stem
        if 2 <= len(caps) <= 3 and caps.isupper():
            continue
        # One-letter tokens are never looked up, so single letters only
        # serve the compound rule, where all but "a" and "i" join typos:
        # t + eh, s + peach, w + ether. "a" and "i" stay because a line
        # break joins the tokens around it (such\r\na -> sucha).
        if len(base) == 1 and base not in ("a", "i"):
            continue
        # Two-letter entries are the most frequent compound pieces; only
        # words that writers use (the list's header says which are left out).
        if len(base) == 2 and base not in two_letter:
            continue
        # Names of up to three letters that are no ordinary word (Che, Dem,
        # Com) join typos (che + if = cheif, com + ming = comming); longer
        # names are kept, since they rarely make a typo and prose uses them.
        if word != lower and lower not in lower_entries and len(stem) <= 3:
            continue
        # Words of three and four letters that are not among the frequent
        # ones are mostly abbreviations (int, diff), short names (Chan,
        # Vega) and obscure terms; prose seldom uses them, but as compound
        # pieces they complete many typos. Frequent short words and the
        # capitals kept above stay.
        if 3 <= len(base) <= 4 and lower not in common_lower and not caps.isupper():
            continue
        kept.append(lower)

    # Words of documentation prose that the list lacks (tuple, iterable)
    # or that the short-word rule above dropped (etc, grep).
    kept += added  # each once: the list is deduplicated below
    present = set(kept)
    # The plural possessive (users', parties') is missing from the list,
    # which has only the singular one (user's): add it where both the
    # plural and the singular possessive are there.
    plural_possessives = [
        w + "'" for w in kept
        if w.endswith("s") and not w.endswith("'s") and (w[:-1] + "'s") in present
    ]
    # Numbers with a mark attached (1., (2), 2005,) fail the number test
    # and reach the dictionary stripped; with 0-9 and 00-99 every number of
    # up to four digits passes as one or two pieces. Digits cannot join a
    # typo of letters.
    numbers = [str(n) for n in range(10)] + ["%02d" % n for n in range(100)]
    return list(dict.fromkeys(kept + plural_possessives + numbers))


def first_words(path):
    return [line.split()[0] for line in read_list(path) if line.strip() and not line.startswith("#")]


def main():
    if len(sys.argv) not in (5, 7):
        sys.exit(__doc__)
    two_letter = {w.strip() for w in read_list(sys.argv[2])
                  if w.strip() and not w.startswith("#")}
    variants, added = (set(first_words(sys.argv[5])), first_words(sys.argv[6])) if len(sys.argv) == 7 else (set(), [])
    curated = curate(read_list(sys.argv[1]), two_letter, read_list(sys.argv[3]), variants, added)
    with open(sys.argv[4], "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(w + "\n" for w in curated))


if __name__ == "__main__":
    main()
