#!/usr/bin/env bash
# Installs what Penwick needs, makes a release build and starts the editor.
# Any arguments are passed to the editor (a file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPENWICK_BENCHMARKS=OFF >/dev/null
cmake --build build-release --parallel
exec build-release/bin/penwick "$@"
