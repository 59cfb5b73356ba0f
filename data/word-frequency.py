#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How often each English word occurs in the texts that Debian packages
ship on this system, for ranking suggestions: one "word count" a line,
lower-cased, most frequent first.

The texts: the licences in /usr/share/common-licenses, the documentation
in /usr/share/doc (README, NEWS and plain text, Markdown or reStructured
text files, also gzipped; changelogs and copyright files left out, being
mostly names and licence boilerplate), and the English manual pages in
/usr/share/man/man*, their roff markup removed. Nothing of a spell
checker's (its word lists, documents or manual pages) is read, so the
counts say how people write, not what another checker suggests; nor the
Debian FAQ, the Debian Policy Manual and the New Maintainers' Guide, which
bench/spell measures the checker on: the marks accept a word that the
compound or stem rule makes only when these counts hold it, and a figure
measured on prose that made the counts would flatter them.

A word is a run of letters, with apostrophes inside it (don't, o'clock);
one file counts a word at most PER_FILE times; words counted fewer than
MIN_COUNT times are left out.

Usage: word-frequency.py OUT
"""

import collections
import glob
import gzip
import os
import re
import subprocess
import sys

MIN_COUNT = 3
PER_FILE = 20
ROOTS_DOC = "/usr/share/doc"
LICENCES = "/usr/share/common-licenses"
MAN = "/usr/share/man"

# Packages and files of spell checkers and word lists.
SPELLING = re.compile(r"aspell|hunspell|ispell|myspell|spell|wamerican|wbritish|wordlist|word-list|"
                      r"dictionaries-common|/dict/|prezip|precat|preunzip", re.IGNORECASE)
# The documents bench/spell/peers.py measures on.
MEASURED = re.compile(r"^/usr/share/doc/(debian/FAQ|debian-policy|maint-guide)/")
DOC_NAME = re.compile(r"^(README|NEWS)|\.(txt|md|rst)$", re.IGNORECASE)
WORD = re.compile(r"[^\W\d_]+(?:'[^\W\d_]+)*")
# roff: requests and comments on lines of their own; escapes inside lines.
ROFF_REQUEST = re.compile(r"^[.'].*$", re.MULTILINE)
ROFF_ESCAPE = re.compile(r"\\(?:\(..|\*\(..|\*\[[^\]]*\]|\[[^\]]*\]|\*.|f\(..|f\[[^\]]*\]|f.|s[-+]?\d+|"
                         r"[nk]\(..|[nk].|.)")


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    try:
        with opener(path, "rt", encoding="utf-8", errors="replace") as f:
            return f.read()
    except (OSError, EOFError, ValueError):
        return ""


def debian_files():
    """The files of the installed packages that came from Debian's archive:
    a package whose installed version apt knows from no archive (one put in
    by hand or from another vendor's repository) is left out. None when
    dpkg or apt cannot tell (not a Debian system): then every file counts."""
    try:
        packages = subprocess.run(["dpkg-query", "-W", "-f", "${binary:Package}\\n"], check=True,
                                  capture_output=True, text=True).stdout.split()
        policy = subprocess.run(["apt-cache", "policy"] + packages, check=True,
                                capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    # Each package: its name line, then a version table where " *** "
    # marks the installed version and the deeper lines below a version
    # name where it comes from.
    from_archive = set()
    package, installed = None, False
    for line in policy.splitlines():
        if not line.startswith(" ") and line.endswith(":"):
            package, installed = line[:-1], False
        elif line.startswith(" *** "):
            installed = True
        elif line.startswith("     ") and not line.startswith("      "):
            installed = False  # another version of the table
        elif line.startswith("        ") and installed and "://" in line:
            from_archive.add(package)
    files = set()
    for package in from_archive:
        for name in (package, package.split(":")[0]):
            for path in glob.glob("/var/lib/dpkg/info/%s.list" % name) + \
                    glob.glob("/var/lib/dpkg/info/%s:*.list" % name):
                with open(path, encoding="utf-8", errors="replace") as f:
                    files.update(line.rstrip("\n") for line in f)
    return files


def texts():
    owned = debian_files()

    def wanted(path):
        return os.path.isfile(path) and not os.path.islink(path) and (owned is None or path in owned)

    for path in sorted(glob.glob(os.path.join(LICENCES, "*"))):
        if wanted(path):
            yield read(path)
    for folder, _, files in sorted(os.walk(ROOTS_DOC)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            plain = name[:-3] if name.endswith(".gz") else name
            if SPELLING.search(path) or MEASURED.search(path) or not DOC_NAME.search(plain) or not wanted(path):
                continue
            yield read(path)
    for path in sorted(glob.glob(os.path.join(MAN, "man*", "*"))):
        if SPELLING.search(os.path.basename(path)) or not wanted(path):
            continue
        text = read(path)
        text = ROFF_REQUEST.sub(" ", text)
        yield ROFF_ESCAPE.sub(lambda m: "-" if m.group(0) == "\\-" else "", text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    counts = collections.Counter()
    for text in texts():
        # A file counts a word at most PER_FILE times, so that one long
        # table (a font's coverage, a command's thousand options) does not
        # outweigh the prose of the others.
        seen = collections.Counter(word.lower() for word in WORD.findall(text))
        counts.update({word: min(n, PER_FILE) for word, n in seen.items()})
    kept = sorted(((n, w) for w, n in counts.items() if n >= MIN_COUNT), key=lambda p: (-p[0], p[1]))
    if not kept:
        sys.exit("word-frequency.py: no texts found")
    out = sys.argv[1]
    with open(out + ".part", "w", encoding="utf-8", newline="\n") as f:
        for n, w in kept:
            f.write("%s %d\n" % (w, n))
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
