#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of `penwick-spell check` on a crafted dictionary of 256 Mi
# empty words (a 64 MiB container, 512 MiB decoded), side by side for each
# program given, with /usr/bin/time -v.
# Usage: bench/dictionary/crafted-memory.sh PENWICK_SPELL...
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PENWICK_SPELL..." >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "missing /usr/bin/time: run scripts/install-deps.sh" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 -c "import sys; open(sys.argv[1], 'wb').write(b'\r\n' * (256 << 20))" "$work/words.txt"
"$1" he3 encode "$work/words.txt" "$work/crafted.db"
rm "$work/words.txt"
printf 'hello world\r\n' > "$work/doc.txt"
for program in "$@"; do
    /usr/bin/time -v "$program" check --dictionary "$work/crafted.db" "$work/doc.txt" \
        >/dev/null 2>"$work/report" || true
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/report")
    status=$(sed -n 's/.*Exit status: //p' "$work/report")
    message=$(head -n 1 "$work/report")
    echo "$program: peak ${peak} KiB, exit ${status}: ${message}"
done
