#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How well the dictionary serves the check: two shares, measured with the
real penwick-spell.

1. Misspellings accepted: of the common misspellings in a list, the share
   the check lets through (goal: under 10 %).
2. Clean tokens flagged: of the blank-separated tokens of English prose that
   Debian ships (prose.py says which), the share reported as wrong words
   (goal: under 1 %). Shown whole, and for the tokens that are plain words
   once punctuation is stripped (list markers such as "(b)", numbers and
   markup left out).

Both are measured on a development set (misspellings.txt and the
development prose), which may be looked at while choosing the dictionary's
words, and on a held-out set (misspellings-heldout.txt and the held-out
prose), which is only measured.

Usage: quality.py PENWICK_SPELL [DICTIONARY...]
Each DICTIONARY (default: Dictionary.db beside PENWICK_SPELL) is measured;
a plain word list (not HE3) is built into a temporary dictionary first.
"""

import collections
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import prose  # noqa: E402

SETS = [("development", "misspellings.txt", prose.development),
        ("held-out", "misspellings-heldout.txt", prose.heldout)]
PUNCTUATION = set('!"\u00a7$%&/()=?\u00b4\u00b2\u00b3{[]}\\+#-.,;:_*')


def check(spell, dictionary, path):
    run = subprocess.run([spell, "check", "--json", "--dictionary", dictionary, path],
                         capture_output=True)
    if run.returncode not in (0, 1):
        sys.exit("check failed: " + run.stderr.decode(errors="replace"))
    return json.loads(run.stdout)


def wrong_words(result):
    # Capitalization and article entries join two tokens with a blank; a
    # wrong word is one token, and tokens hold no blank.
    return [e for e in result["entries"] if " " not in e]


def misspellings(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        return [w.strip() for w in f if w.strip() and not w.startswith("#")]


def measure(spell, dictionary, work, list_name, texts):
    words = misspellings(list_name)
    text = os.path.join(work, "misspellings.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write(" ".join(words))
    flagged = collections.Counter(wrong_words(check(spell, dictionary, text)))
    accepted = []
    for w in words:
        if flagged[w] > 0:
            flagged[w] -= 1
        else:
            accepted.append(w)
    print("misspellings accepted: %d of %d = %.1f %%" % (len(accepted), len(words),
                                                         100.0 * len(accepted) / len(words)))
    print("  " + " ".join(accepted))

    tokens = wrong = plain = plain_wrong = 0
    misses = collections.Counter()
    for name, raw in texts:
        path = os.path.join(work, "prose.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(raw)
        result = check(spell, dictionary, path)
        found = wrong_words(result)
        pieces = raw.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n").split(" ")
        plain += sum(1 for p in pieces if is_plain(p))
        tokens += result["tokens"]
        wrong += len(found)
        plain_found = [w for w in found if is_plain(w)]
        plain_wrong += len(plain_found)
        misses.update(plain_found)
        print("  %-10s %6d tokens %4d wrong words (%.2f %%)" % (name, result["tokens"], len(found),
                                                               100.0 * len(found) / result["tokens"]))
    print("clean tokens flagged: %d of %d = %.2f %%" % (wrong, tokens, 100.0 * wrong / tokens))
    print("plain-word tokens flagged: %d of %d = %.2f %%" % (plain_wrong, plain,
                                                            100.0 * plain_wrong / plain))
    print("  most frequent: " + ", ".join("%s %d" % m for m in misses.most_common(25)))


def is_plain(token):
    stripped = "".join(c for c in token.replace("\r\n", "") if c not in PUNCTUATION)
    return bool(re.fullmatch(r"[A-Za-z][A-Za-z']*", stripped))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    spell = sys.argv[1]
    dictionaries = sys.argv[2:] or [os.path.join(os.path.dirname(spell), "Dictionary.db")]
    with tempfile.TemporaryDirectory() as work:
        for n, dictionary in enumerate(dictionaries):
            with open(dictionary, "rb") as f:
                is_he3 = f.read(4) in (b"HE3\r", b"HE0\r")
            if not is_he3:
                built = os.path.join(work, "built%d.db" % n)
                subprocess.run([spell, "dict", "build", "--lowercase", dictionary, built], check=True)
            print("== %s%s" % (dictionary, "" if is_he3 else " (lower-cased, uncurated)"))
            for kind, list_name, texts in SETS:
                print("-- %s set" % kind)
                measure(spell, dictionary if is_he3 else built, work, list_name, texts())


if __name__ == "__main__":
    main()
