#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Penwick beside aspell and hunspell on material the project was not
tuned to, side by side in one run:

- real misspellings accepted (not reported), in %;
- wrong-word flags per 1,000 tokens of clean prose;
- how often the correction comes first, and among the first eight, in
  the near suggestions (penwick-spell suggest --near, the right-click
  menu) and in the Spelling dialog's list (suggest --dialog); aspell's and
  hunspell's one list stands beside both.

The misspellings: the list of common misspellings with their corrections
that Debian's codespell package ships (codespell_lib/data/dictionary.txt),
the entries of one lower-case word with one lower-case correction that
wamerican-insane, the largest of Debian's lists, holds (so that the
correction is an English word, not a name in code; Penwick's dictionary
draws on the smaller lists). Half of them (by a checksum of the misspelling) is
the development set, which may be looked at while tuning; the other half
is held out: only its figures are printed, never its words. Of each half
a fixed sample of SAMPLE misspellings (by another checksum) is measured,
as hunspell takes some 20 ms a word to suggest.

The prose: three long English documents that Debian packages install,
taken whole as they are: the Debian FAQ (debian-faq), the Debian Policy
Manual (debian-policy) and the New Maintainers' Guide (maint-guide). A
token is a run of characters between white space, the same count for
every checker. Penwick's flags are the wrong-word entries of
penwick-spell check, or with --prose those of check --prose (the marks as
you type), for the misspellings and the prose alike.

Usage: peers.py [--prose] PENWICK_SPELL [DICTIONARY]
"""

import glob
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
import zlib

CODESPELL = glob.glob("/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt")
COMMON = "/usr/share/dict/american-english-insane"
TEXTS = [("Debian FAQ", "/usr/share/doc/debian/FAQ/debian-faq.en.txt.gz"),
         ("Policy Manual", "/usr/share/doc/debian-policy/policy.txt.gz"),
         ("New Maintainers' Guide", "/usr/share/doc/maint-guide/maint-guide.en.txt.gz")]
TOP = 8
CHUNK = 2000  # words a penwick-spell call is given
SAMPLE = 2500


def need(path, package):
    if not os.path.exists(path):
        sys.exit("missing %s: run scripts/install-deps.sh (%s)" % (path, package))


def misspellings():
    """(development, held-out): lists of (misspelling, correction)."""
    if not CODESPELL:
        sys.exit("missing codespell's dictionary: run scripts/install-deps.sh (codespell)")
    need(COMMON, "wamerican-insane")
    with open(COMMON, encoding="utf-8") as f:
        common = {line.strip() for line in f}
    development, heldout = [], []
    with open(CODESPELL[0], encoding="utf-8") as f:
        for line in f:
            typo, _, corrections = line.rstrip("\n").partition("->")
            correction = corrections.strip().rstrip(",")
            if not re.fullmatch("[a-z]{2,}", typo) or not re.fullmatch("[a-z]+", correction):
                continue
            if correction not in common or typo == correction:
                continue
            (heldout if zlib.crc32(typo.encode()) % 2 else development).append((typo, correction))

    def sample(pairs):
        return sorted(pairs, key=lambda p: zlib.crc32(("sample " + p[0]).encode()))[:SAMPLE]
    return sample(development), sample(heldout)


def run(command, stdin=None):
    result = subprocess.run(command, input=stdin, capture_output=True)
    if result.returncode not in (0, 1):
        sys.exit("%s failed: %s" % (command[0], result.stderr.decode(errors="replace")))
    return result.stdout


def penwick_suggestions(spell, dictionary, option, words):
    if option == "--dialog" and subprocess.run([spell, "suggest", option, "--dictionary", dictionary, "a"],
                                               capture_output=True).returncode == 2:
        # A build from before --dialog: its dialog listed plain suggest's.
        print("(%s has no suggest --dialog: plain suggest measured)" % spell)
        option = "--"
    out = {}
    for start in range(0, len(words), CHUNK):
        part = words[start:start + CHUNK]
        options = [option] if option != "--" else []
        out.update(json.loads(run([spell, "suggest"] + options + ["--json", "--dictionary", dictionary, "--"] + part)))
    return out


def penwick_flags(spell, dictionary, prose, path):
    command = [spell, "check"] + (["--prose"] if prose else []) + ["--json", "--dictionary", dictionary, path]
    # Capitalization and article entries join two tokens with a blank; a
    # wrong word is one token.
    return [e for e in json.loads(run(command))["entries"] if " " not in e]


def pipe_suggestions(command, words):
    """Suggestions of a checker in its pipe mode (-a), for each word."""
    text = "".join("^" + w + "\n" for w in words)
    lines = run(command, text.encode()).decode(errors="replace").split("\n")[1:]  # after the banner
    answers, current = [], []
    for line in lines:
        if line == "":
            answers.append(current)
            current = []
        else:
            current.append(line)
    out = {}
    for word, answer in zip(words, answers):
        suggestions = []
        rejected = False
        for line in answer:
            if line.startswith("& "):
                suggestions = [s.strip() for s in line.split(": ", 1)[1].split(",")]
            rejected = rejected or line.startswith(("& ", "# "))
        out[word] = (rejected, suggestions)
    return out


def penwick_accepted(spell, dictionary, prose, words, work):
    path = os.path.join(work, "misspellings.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(" ".join(words) + "\n")
    flagged = set(penwick_flags(spell, dictionary, prose, path))
    return [w for w in words if w not in flagged]


def share(part, whole):
    return 100.0 * part / whole if whole else 0.0


def ranks(pairs, lists):
    first = top = 0
    for typo, correction in pairs:
        got = [s.lower() for s in lists.get(typo, [])]
        first += got[:1] == [correction]
        top += correction in got[:TOP]
    return share(first, len(pairs)), share(top, len(pairs))


def row(title, cells, unit="%"):
    print("| %s | %s |" % (title, " | ".join(("%.1f %s" % (c, unit)).strip() if c is not None else ""
                                             for c in cells)))


def main():
    args = sys.argv[1:]
    prose = "--prose" in args
    args = [a for a in args if a != "--prose"]
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    spell = args[0]
    dictionary = args[1] if len(args) == 2 else os.path.join(os.path.dirname(spell), "Dictionary.db")
    aspell = ["aspell", "-a", "-d", "en_US"]
    hunspell = ["hunspell", "-a", "-d", "en_US"]
    for name, path in TEXTS:
        need(path, name)
    sets = misspellings()

    with tempfile.TemporaryDirectory() as work:
        for title, pairs in (("development", sets[0]), ("held-out", sets[1])):
            words = [t for t, _ in pairs]
            near = penwick_suggestions(spell, dictionary, "--near", words)
            dialog = penwick_suggestions(spell, dictionary, "--dialog", words)
            peers = {name: pipe_suggestions(command, words) for name, command in
                     (("aspell", aspell), ("hunspell", hunspell))}
            accepted = penwick_accepted(spell, dictionary, prose, words, work)
            print("\n%s set: %d misspellings from codespell's list" % (title, len(pairs)))
            print("| | penwick | aspell | hunspell |\n|---|---|---|---|")
            row("real misspellings accepted (not reported)",
                [share(len(accepted), len(words))]
                + [share(sum(1 for w in words if not peers[n][w][0]), len(words)) for n in ("aspell", "hunspell")])
            peer_ranks = {n: ranks(pairs, {w: s for w, (_, s) in peers[n].items()}) for n in ("aspell", "hunspell")}
            near_ranks, dialog_ranks = ranks(pairs, near), ranks(pairs, dialog)
            row("correction first: right-click menu (`suggest --near`)",
                [near_ranks[0], peer_ranks["aspell"][0], peer_ranks["hunspell"][0]])
            row("correction in the first 8: right-click menu",
                [near_ranks[1], peer_ranks["aspell"][1], peer_ranks["hunspell"][1]])
            row("correction first: Spelling dialog",
                [dialog_ranks[0], peer_ranks["aspell"][0], peer_ranks["hunspell"][0]])
            row("correction in the first 8: Spelling dialog",
                [dialog_ranks[1], peer_ranks["aspell"][1], peer_ranks["hunspell"][1]])
            if title == "development":
                print("  accepted by penwick: " + " ".join(accepted[:200]))

        print("\nclean prose: wrong-word flags per 1,000 tokens%s"
              % (" (penwick: check --prose)" if prose else " (penwick: check)"))
        print("| | tokens | penwick | aspell | hunspell |\n|---|---|---|---|---|")
        totals = [0, 0, 0, 0]
        for name, source in TEXTS:
            with gzip.open(source, "rt", encoding="utf-8", errors="replace") as f:
                text = f.read()
            path = os.path.join(work, "prose.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            tokens = len(text.split())
            counts = [len(penwick_flags(spell, dictionary, prose, path)),
                      len(run(["aspell", "list", "-d", "en_US"], text.encode()).split()),
                      len(run(["hunspell", "-l", "-d", "en_US"], text.encode()).split())]
            print("| %s | %d | %s |" % (name, tokens, " | ".join("%.1f" % (1000.0 * c / tokens) for c in counts)))
            totals = [a + b for a, b in zip(totals, [tokens] + counts)]
        print("| all three | %d | %s |" % (totals[0], " | ".join("%.1f" % (1000.0 * c / totals[0])
                                                                  for c in totals[1:])))


if __name__ == "__main__":
    main()
