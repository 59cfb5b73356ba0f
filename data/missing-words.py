#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes added-words.txt: ordinary words that the curated dictionary lacks
and that documentation prose uses, found in a larger Debian word list.

The prose: Debian's documentation for developers (developers-reference),
the Debian security manual (harden-doc, its English HTML with the markup
removed) and the tutorial, how-to guides, FAQ and glossary of the Python
documentation (python3.11-doc). Other documents that
Debian ships (the Debian FAQ, the Debian Policy Manual, the New
Maintainers' Guide) are kept apart for bench/spell, to measure on.

A word goes in when the larger list (wamerican-huge) holds it in lower
case (API, ISO and Perl are abbreviations and names), the curated
dictionary does not, and the prose uses it often enough: five times in at
least two documents, or, for a word of three or four letters (short words
join typos as pieces of compounds, curate.py says why they are left out),
twenty times in at least four, and wamerican itself holds it in lower
case (etc, grep, sync: the curation dropped them as short pieces). The counts stay beside each word in the
file, as its reason.

Second, the longer forms that the larger list wamerican-large (Debian's
next size up) builds from the dictionary's own words with a usual prefix
or ending (deactivation, recalculate, incrementally, timestamped): a word
of seven letters or more, in lower case, whose stem (four letters or
more) the dictionary holds. The smaller list leaves most such forms out,
yet writers use them; being long, they seldom complete a typo. The stem
stands beside each word as its reason.

Third, the words of wamerican-large, in lower case, that the check
builds from the dictionary's words with its stem rule (a stem and s, ally
or ed) or its compound rule (two words joined), but does not hold, of five
letters or more:
flashcards (flash + cards), hypersonic (hyper + sonic). The marks as you
type accept such a built word only when the word counts
(WordFrequency.txt) hold it, which keeps out the typos these rules make
(upsreams = ups + reams, processess = processes + s); these words, which
the larger list vouches for, stay right. Left out: a word one edit from a
dictionary word (intrusted, entrusted), which the marks call wrong anyway.
The pieces stand beside each word as its reason. None of the development
half of bench/spell's misspellings is among them.

Fourth, with WORD_COUNTS (the WordFrequency.txt that word-frequency.py
writes), the words that writers use (counted COUNTED times or more) which
the stem or compound rule builds with no dictionary word one edit away
(filesystem, encodings, namespace): the marks accept them already, and in
the dictionary they can be suggested for a typo of them. The count and
the pieces stand beside each word.

Usage: missing-words.py CURATED_WORDS OUT [WORD_COUNTS]
CURATED_WORDS is the list curate.py writes without this file.
"""

import collections
import glob
import gzip
import html
import os
import re
import sys

LARGER = "/usr/share/dict/american-english-huge"
SHORTER = "/usr/share/dict/american-english"
NEXT_SIZE = "/usr/share/dict/american-english-large"
VARIANTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "variant-spellings.txt")
PREFIXES = ["re", "un", "de", "dis", "in", "im", "non", "pre", "sub", "super", "inter", "over", "under",
            "mis", "co", "counter", "multi", "semi"]
ENDINGS = ["ly", "ally", "ation", "ations", "ed", "ing", "able", "ability", "ity", "ities", "ness", "ment",
           "ments", "er", "ers", "or", "ors", "ized", "izing", "ization", "izations", "s", "es", "al"]
DOCUMENTS = ["/usr/share/developers-reference/_sources/*.rst.txt",
             "/usr/share/doc/harden-doc/html/en-US/*.html",
             "/usr/share/doc/python3.11/html/_sources/tutorial/*.rst.txt",
             "/usr/share/doc/python3.11/html/_sources/howto/*.rst.txt",
             "/usr/share/doc/python3.11/html/_sources/faq/*.rst.txt",
             "/usr/share/doc/python3.11/html/_sources/glossary.rst.txt"]
WORD = re.compile(r"[A-Za-z]+(?:'[A-Za-z]+)*")
TAG = re.compile(r"<[^>]*>")


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as f:
        text = f.read()
    return html.unescape(TAG.sub(" ", text)) if path.endswith(".html") else text


def stems(word):
    """The words that word may be built from, with their prefix or ending."""
    for prefix in PREFIXES:
        if word.startswith(prefix):
            yield word[len(prefix):], prefix + "-"
    for ending in ENDINGS:
        if word.endswith(ending):
            base = word[:-len(ending)]
            yield base, "-" + ending
            yield base + "e", "-" + ending  # locate: locating
            if base.endswith("i"):
                yield base[:-1] + "y", "-" + ending  # necessary: necessarily
            if len(base) > 2 and base[-1] == base[-2]:
                yield base[:-1], "-" + ending  # commit: committer


def derived(have):
    """(word, stem) for the longer forms of the dictionary's words."""
    with open(VARIANTS, encoding="utf-8") as f:
        variants = {line.split()[0] for line in f if line.strip() and not line.startswith("#")}
    with open(NEXT_SIZE, encoding="utf-8") as f:
        larger = [line.strip() for line in f]
    out = []
    for word in larger:
        if word != word.lower() or "'" in word or len(word) < 7 or word in have or word in variants:
            continue
        for stem, how in stems(word):
            if len(stem) >= 4 and stem in have and stem not in variants:
                out.append((word, stem + " " + how))
                break
    return out


def built(word, pieces):
    """How the check's stem or compound rule builds word from pieces (as
    FastClassifier.cpp: the one ending that fits, then every split), or
    None."""
    for ending in ("s", "ally", "ed"):
        if word.endswith(ending):
            if word[:-len(ending)] in pieces:
                return word[:-len(ending)] + " -" + ending
            break
    for k in range(1, len(word)):
        if word[:k] in pieces and word[k:] in pieces:
            return word[:k] + " + " + word[k:]
    return None


def built_words(have):
    """(word, reason) for the words of the next larger list that the
    stem or compound rule builds from have."""
    with open(NEXT_SIZE, encoding="utf-8") as f:
        larger = [line.strip() for line in f]
    out = []
    for word in larger:
        # Short words stay out, as curate.py leaves out the rare short
        # words: as pieces of compounds they would complete typos.
        if word != word.lower() or "'" in word or len(word) < 5 or word in have:
            continue
        how = built(word, have)
        # A word one edit from a dictionary word (its own stem aside) the
        # marks call wrong however writers use it (intrusted: entrusted):
        # kept out, so that it stays wrong.
        if how and not one_edit_from(word, have, word[:-1] if word.endswith("s") else None):
            out.append((word, how))
    return out


def one_edit_from(word, words, own):
    """Whether a word of words but own is one edit from word: a letter
    dropped, added or replaced, or two neighbours swapped."""
    letters = set("abcdefghijklmnopqrstuvwxyz'") | set(word)
    for i in range(len(word) + 1):
        head, tail = word[:i], word[i:]
        edits = [head + c + tail for c in letters]
        if tail:
            edits.append(head + tail[1:])
            edits += [head + c + tail[1:] for c in letters if c != tail[0]]
        if len(tail) > 1 and tail[0] != tail[1]:
            edits.append(head + tail[1] + tail[0] + tail[2:])
        if any(e != own and e in words for e in edits):
            return True
    return False


COUNTED = 10


def counted_words(path, have):
    """(word, count, reason) for the counted words that the stem or
    compound rule builds from have, with no word of have one edit away."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            word, count = line.split()
            if int(count) < COUNTED or len(word) < 5 or not word.isalpha() or word != word.lower() or word in have:
                continue
            how = built(word, have)
            if how and not one_edit_from(word, have, word[:-1] if word.endswith("s") else None):
                out.append((word, int(count), how))
    return out


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        have = {line.rstrip("\n") for line in f}
    # Lower-case entries only: API, ISO and Perl are names and
    # abbreviations, not ordinary words.
    with open(LARGER, encoding="utf-8") as f:
        larger = {line.strip() for line in f}
    with open(SHORTER, encoding="utf-8") as f:
        shorter = {line.strip() for line in f}
    counts = collections.Counter()
    documents = collections.Counter()
    paths = sorted(p for pattern in DOCUMENTS for p in glob.glob(pattern))
    if not paths:
        sys.exit("no documents: apt-get install developers-reference harden-doc python3.11-doc")
    for path in paths:
        seen = collections.Counter(w.lower() for w in WORD.findall(read(path)))
        counts.update(seen)
        documents.update(seen.keys())
    added = []
    for word, n in counts.items():
        if word in have or word not in larger or len(word) < 3:
            continue
        short = len(word) <= 4
        if short and word not in shorter:
            continue
        if n >= (20 if short else 5) and documents[word] >= (4 if short else 2):
            added.append((word, n, documents[word]))
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by missing-words.py (its comments say why): words the dictionary\n"
                "# adds; first those of prose, each with its count and the number of documents.\n")
        for word, n, docs in sorted(added):
            f.write("%s %d %d\n" % (word, n, docs))
        f.write("# The longer forms of the dictionary's words, each with its stem.\n")
        prose = {word for word, _, _ in added}
        longer = [(word, stem) for word, stem in derived(have) if word not in prose]
        for word, stem in longer:
            f.write("%s %s\n" % (word, stem))
        f.write("# The words of the next larger list that the stem or compound rule builds,\n"
                "# each with its pieces.\n")
        pieces = have | prose | {word for word, _ in longer}
        larger = built_words(pieces)
        for word, how in larger:
            f.write("%s %s\n" % (word, how))
        if len(sys.argv) == 4:
            f.write("# The words of the word counts that the stem or compound rule builds,\n"
                    "# each with its count and pieces.\n")
            for word, n, how in counted_words(sys.argv[3], pieces | {word for word, _ in larger}):
                f.write("%s %d %s\n" % (word, n, how))


if __name__ == "__main__":
    main()
