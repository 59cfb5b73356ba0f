#!/usr/bin/env bash
# Quality and speed of the spell checker beside aspell and hunspell.
# Usage: bench/spell/run.sh [BUILD_DIR]   (default: build-spell-bench, configured as Release)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$repo/build-spell-bench}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target penwick-spell penwick-dictionary penwick-word-frequency >/dev/null
for tool in hyperfine aspell hunspell /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 2; }
done
[ -f /usr/share/dict/american-english-insane ] || { echo "missing wamerican-insane" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== quality"
python3 "$repo/bench/spell/quality.py" "$build/bin/penwick-spell"
echo "== near suggestions"
python3 "$repo/bench/spell/near.py" "$build/bin/penwick-spell"
echo "== speed and memory"
python3 "$repo/bench/spell/speed.py" "$build/bin/penwick-spell" "$work"
echo "== editors running it as their ispell"
python3 "$repo/bench/spell/clients.py" "$build/bin/penwick-spell" "$work"
