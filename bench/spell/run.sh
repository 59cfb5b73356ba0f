#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quality and speed of the spell checker beside aspell and hunspell.
# Usage: bench/spell/run.sh [--prose] [BUILD_DIR]   (default: build-spell-bench, configured as Release)
# --prose counts penwick's flags on clean prose with check --prose instead of check.
set -euo pipefail
prose=()
if [ "${1:-}" = "--prose" ]; then prose=(--prose); shift; fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$repo/build-spell-bench}
if [ ! -f "$build/CMakeCache.txt" ]; then
    # Only penwick-spell and its data are needed here.
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DPENWICK_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target penwick-spell penwick-dictionary penwick-word-frequency >/dev/null
# The peers, the misspellings and the texts come from Debian's packages:
# installed by install-deps.sh when one is missing.
missing=0
for tool in hyperfine aspell hunspell /usr/bin/time; do
    command -v "$tool" >/dev/null || missing=1
done
for file in /usr/share/dict/american-english-insane /usr/share/dict/american-english-large \
            /usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt \
            /usr/share/doc/debian/FAQ/debian-faq.en.txt.gz /usr/share/doc/debian-policy/policy.txt.gz \
            /usr/share/doc/maint-guide/maint-guide.en.txt.gz; do
    [ -f "$file" ] || missing=1
done
if [ "$missing" = 1 ]; then
    "$repo/scripts/install-deps.sh"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== quality"
python3 "$repo/bench/spell/quality.py" "$build/bin/penwick-spell"
echo "== beside aspell and hunspell"
python3 "$repo/bench/spell/peers.py" "${prose[@]}" "$build/bin/penwick-spell"
echo "== near suggestions"
python3 "$repo/bench/spell/near.py" "$build/bin/penwick-spell"
echo "== speed and memory"
python3 "$repo/bench/spell/speed.py" "$build/bin/penwick-spell" "$work"
echo "== editors running it as their ispell"
python3 "$repo/bench/spell/clients.py" "$build/bin/penwick-spell" "$work"
