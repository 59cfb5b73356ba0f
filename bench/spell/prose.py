#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Clean English prose that Debian ships, for the quality measurement.

Two sets, each a list of (name, text):
- development: the licence texts GPL-3, GPL-2, LGPL-2.1, GFDL-1.3,
  Apache-2.0, MPL-2.0, Artistic and CC0-1.0 of base-files, and the odd
  chapters of the Debian FAQ (package debian-faq);
- held-out: the licence texts MPL-1.1, LGPL-3 and BSD, and the even
  chapters of the Debian FAQ. Only measured, never looked at while
  choosing the dictionary's words.

Licence texts are taken whole. From the FAQ's text form only prose
paragraphs are taken: blocks between blank lines of at least 12 words
that end a sentence, are no heading, and hold no web address, file path,
command or markup sign (a wrapped address splits into pieces that are no
words). The text form is rendered from markup, which writes no-break
spaces and typographic quotes; they become the blank and the plain
quotes that a writer types in a plain-text editor. Lines lose their
indentation; the line breaks stay.

Usage: prose.py OUTDIR   writes the texts as files, to look at them.
"""

import gzip
import os
import re
import sys

LICENCES = "/usr/share/common-licenses/"
DEVELOPMENT_LICENCES = ["GPL-3", "GPL-2", "LGPL-2.1", "GFDL-1.3", "Apache-2.0", "MPL-2.0",
                        "Artistic", "CC0-1.0"]
HELDOUT_LICENCES = ["MPL-1.1", "LGPL-3", "BSD"]
FAQ = "/usr/share/doc/debian/FAQ/debian-faq.en.txt.gz"

NOT_PROSE = re.compile(r"://|^[(\"'\u201c]?[/~.]|[_$=<>`@{}|\\]|/\S*/|\S/\s|www\.")
HEADING = re.compile(r"^(Chapter |Appendix )?\d+(\.\d+)*\.?$")


def licence(name):
    with open(LICENCES + name, encoding="utf-8", errors="replace") as f:
        return f.read()


def faq_chapters():
    """The FAQ's chapters as lists of prose paragraphs, keyed by number."""
    if not os.path.exists(FAQ):
        sys.exit("missing %s: run scripts/install-deps.sh" % FAQ)
    with gzip.open(FAQ, "rt", encoding="utf-8", errors="replace") as f:
        text = f.read().replace("\u00a0", " ")
    for curly, plain in (("\u201c", '"'), ("\u201d", '"'), ("\u2018", "'"), ("\u2019", "'")):
        text = text.replace(curly, plain)
    lines = text.split("\n")
    chapters = {}
    chapter = None
    block = []
    for line in lines + [""]:
        start = re.match(r"^Chapter (\d+)\. ", line)
        if start:
            chapter = int(start.group(1))
            chapters[chapter] = []
            block = []
            continue
        if line.strip():
            block.append(line.strip())
            continue
        if chapter is not None and block and is_prose(block):
            chapters[chapter].append("\n".join(block))
        block = []
    return chapters


def is_prose(block):
    text = " ".join(block)
    words = text.split()
    if len(words) < 12 or not re.search(r"[.?!][\"'\u201d)]?$", text):
        return False
    if HEADING.match(words[0]):
        return False
    return not any(NOT_PROSE.search(w) for w in words)


def faq(odd):
    chapters = faq_chapters()
    return "\n\n".join(p for n in sorted(chapters) if n % 2 == (1 if odd else 0)
                       for p in chapters[n]) + "\n"


def development():
    return [(n, licence(n)) for n in DEVELOPMENT_LICENCES] + [("FAQ-odd", faq(True))]


def heldout():
    return [(n, licence(n)) for n in HELDOUT_LICENCES] + [("FAQ-even", faq(False))]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for kind, texts in (("development", development()), ("heldout", heldout())):
        for name, text in texts:
            with open(os.path.join(sys.argv[1], kind + "-" + name), "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
