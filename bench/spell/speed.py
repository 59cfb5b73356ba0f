#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Speed and memory of penwick-spell beside aspell and hunspell, in one run
on the same machine (medians of several runs, via hyperfine).

- check: penwick-spell check on a 10 MB English text (the licence texts of
  base-files and the GNU info manuals Debian ships, repeated) beside
  `aspell list` (aspell-en) and `hunspell -l` with a dictionary of the same
  words as ours (a .dic with the count line, an empty .aff), and ours again
  pinned to two processors; peak memory (maximum resident set) of each from
  /usr/bin/time.
- start: the whole process with the dictionary read, decoded, split and
  indexed (a check of a one-word file), with our 100k list and with the
  largest wamerican list (american-english-insane), beside aspell's and
  hunspell's start.
- suggest: per word on both lists: (time for the misspellings list, five
  times over - time for one word) / (words - 1), beside `aspell -a` the
  same way.

Usage: speed.py PENWICK_SPELL WORKDIR
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")


def sh(command, **kw):
    return subprocess.run(command, shell=True, check=True, **kw)


def hyperfine(commands, runs, work, warmup=2):
    out = os.path.join(work, "hyperfine.json")
    # -i: check and suggest exit with 1 when they found wrong words.
    args = ["hyperfine", "-i", "--style", "none", "--warmup", str(warmup), "--runs", str(runs),
            "--export-json", out] + commands
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        return [r["median"] for r in json.load(f)["results"]]


def peak_kib(command, work):
    out = os.path.join(work, "time.txt")
    subprocess.run("/usr/bin/time -f %%M -o %s sh -c '%s' > /dev/null" % (out, command), shell=True)
    with open(out) as f:
        return int(f.read().split()[-1])


def make_text(path, size=10 * 1024 * 1024):
    parts = []
    for name in ["GPL-3", "GPL-2", "LGPL-2.1", "GFDL-1.3", "Apache-2.0", "MPL-2.0", "Artistic",
                 "CC0-1.0"]:
        with open("/usr/share/common-licenses/" + name, "rb") as f:
            parts.append(f.read())
    info = sorted(p for p in os.listdir("/usr/share/info") if p.endswith(".gz"))
    for name in info:
        parts.append(subprocess.run(["zcat", "/usr/share/info/" + name], check=True,
                                    capture_output=True).stdout)
    base = b"".join(parts)
    with open(path, "wb") as f:
        f.write((base * (size // len(base) + 1))[:size])
    return info


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    spell, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    ours = os.path.join(os.path.dirname(spell), "Dictionary.db")

    text = os.path.join(work, "text-10mb.txt")
    info = make_text(text)
    one = os.path.join(work, "one.txt")
    with open(one, "w") as f:
        f.write("hello\n")

    # The largest wamerican list, curated the same way as ours.
    insane = os.path.join(work, "insane.db")
    curated = os.path.join(work, "insane-curated.txt")
    sh("python3 %s/curate.py /usr/share/dict/american-english-insane %s/two-letter-words.txt "
       "/usr/share/dict/american-english-small %s" % (DATA, DATA, curated))
    sh("%s dict build --lowercase %s %s" % (spell, curated, insane))

    # hunspell: the same words as ours.
    words = subprocess.run([spell, "dict", "dump", ours], check=True,
                           capture_output=True).stdout.split(b"\r\n")[:-1]
    with open(os.path.join(work, "ours.dic"), "wb") as f:
        f.write(b"%d\n" % len(words) + b"\n".join(words) + b"\n")
    open(os.path.join(work, "ours.aff"), "w").close()
    hdic = os.path.join(work, "ours")

    # The misspellings five times over, so that the suggestions outweigh the
    # noise of the process start they are measured against.
    with open(os.path.join(HERE, "misspellings.txt")) as f:
        misspelled = [w.strip() for w in f if w.strip() and not w.startswith("#")] * 5
    listed = os.path.join(work, "misspelled.txt")
    with open(listed, "w") as f:
        f.write("\n".join(misspelled) + "\n")
    first = os.path.join(work, "first.txt")
    with open(first, "w") as f:
        f.write(misspelled[0] + "\n")

    print("text: %s, 10 MB from the base-files licences and %d GNU info manuals" % (text, len(info)))
    print("dictionaries: ours %d words, insane %d words, aspell-en, hunspell .dic of our words"
          % (len(words), int(subprocess.run("%s dict dump %s | wc -l" % (spell, insane), shell=True,
                                                capture_output=True, text=True).stdout)))

    check_cmds = ["%s check --dictionary %s %s" % (spell, ours, text),
                  "aspell list < %s" % text,
                  "hunspell -l -d %s %s 2>/dev/null" % (hdic, text)]
    # The check splits a long text over the processors it may use; pinned
    # to two of them it shows what a two-core machine gets.
    pinned = "taskset -c 0,1 " + check_cmds[0]
    t_ours, t_aspell, t_pinned = hyperfine(check_cmds[:2] + [pinned], 7, work)
    (t_hun,) = hyperfine(check_cmds[2:], 3, work, warmup=0)
    mem = [peak_kib(c, work) for c in check_cmds + [pinned]]
    print("\ncheck 10 MB (median)          seconds   peak MiB")
    for label, t, m in zip(["penwick-spell check", "aspell list", "hunspell -l",
                            "penwick-spell, 2 CPUs"], [t_ours, t_aspell, t_hun, t_pinned], mem):
        print("  %-26s %8.3f %9.1f" % (label, t, m / 1024.0))
    print("  aspell / ours = %.2fx, hunspell / ours = %.2fx, aspell / ours on 2 CPUs = %.2fx"
          % (t_aspell / t_ours, t_hun / t_ours, t_aspell / t_pinned))

    start_cmds = ["%s check --dictionary %s %s" % (spell, ours, one),
                  "%s check --dictionary %s %s" % (spell, insane, one),
                  "aspell list < %s" % one,
                  "hunspell -l -d %s %s 2>/dev/null" % (hdic, one),
                  "%s --help" % spell]
    starts = hyperfine(start_cmds, 30, work, warmup=3)
    print("\nstart (median)                      ms")
    for label, t in zip(["penwick-spell, 100k list", "penwick-spell, insane list", "aspell",
                         "hunspell, 100k list", "penwick-spell --help (no dictionary)"], starts):
        print("  %-34s %7.1f" % (label, t * 1000))
    print("  ours(100k) / aspell = %.2f, ours(insane) / aspell = %.2f"
          % (starts[0] / starts[2], starts[1] / starts[2]))

    n = len(misspelled)
    # Ours takes a few microseconds a word, so it gets ten times as many
    # words and more runs: otherwise the run-to-run noise of starting the
    # process (and of grouping the largest list on the first call) outweighs
    # them. bench_check times SuggestWords in the process itself.
    ours_words = misspelled * 10
    print("\nsuggest per word (median; %d words for ours, %d for aspell)  ms" % (len(ours_words), n))
    per = {}
    for label, dic in [("penwick-spell, 100k list", ours), ("penwick-spell, insane list", insane)]:
        many, single = hyperfine(["%s suggest --dictionary %s %s" % (spell, dic, " ".join(ours_words)),
                                  "%s suggest --dictionary %s %s" % (spell, dic, misspelled[0])], 25, work)
        per[label] = (many - single) / (len(ours_words) - 1)
    many, single = hyperfine(["aspell -a < %s" % listed, "aspell -a < %s" % first], 25, work)
    per["aspell -a"] = (many - single) / (n - 1)
    for label, t in per.items():
        print("  %-34s %7.3f" % (label, t * 1000))
    print("  aspell / ours(insane) = %.1fx" % (per["aspell -a"] / per["penwick-spell, insane list"]))


if __name__ == "__main__":
    main()
