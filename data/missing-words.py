#!/usr/bin/env python3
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

Usage: missing-words.py CURATED_WORDS OUT
CURATED_WORDS is the list curate.py writes without this file.
"""

import collections
import glob
import gzip
import html
import re
import sys

LARGER = "/usr/share/dict/american-english-huge"
SHORTER = "/usr/share/dict/american-english"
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


def main():
    if len(sys.argv) != 3:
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
                "# adds, each with its count in the prose and the number of documents.\n")
        for word, n, docs in sorted(added):
            f.write("%s %d %d\n" % (word, n, docs))


if __name__ == "__main__":
    main()
