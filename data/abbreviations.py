#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The abbreviations written in capitals that the marks as you type accept
(CD, FAQ, XML): one a line, sorted.

Taken from the all-capital entries of Debian's word list wamerican-huge
(/usr/share/dict/american-english-huge), for these reasons:
- the dictionary itself is stored lower-cased, so "cd" and "faq" cannot
  stand for the abbreviations, and adding them to it would let the
  compound rule build typos out of them ("cdrom" = "cd" + "rom", "faqt");
  the list is therefore a file of its own, looked up whole, never split;
- the huge list holds the abbreviations of ordinary prose and computing
  (ASCII, GNU, HTML, PDF, URL, USB) without the thousands of rare ones of
  the larger lists, whose every entry is one more typo in capitals let
  through;
- entries of one letter are left out (one letter is never marked), and so
  are the possessive forms ("ABC's"): the marks read "'s" apart;
- an entry is two or more characters, capital letters A-Z and digits, at
  least one letter, starting with a letter (MP3, X11).

Usage: abbreviations.py WORDLIST OUT
"""

import re
import sys

ENTRY = re.compile(r"^[A-Z][A-Z0-9]+$")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1:]
    with open(source, encoding="utf-8", errors="replace") as f:
        entries = sorted({line.strip() for line in f if ENTRY.match(line.strip())})
    with open(out, "w", encoding="ascii") as f:
        f.write("".join(entry + "\n" for entry in entries))


if __name__ == "__main__":
    main()
