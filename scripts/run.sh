#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Penwick needs, makes a release build and starts the editor.
# Any arguments are passed to the editor (a file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPENWICK_BENCHMARKS=OFF >/dev/null
cmake --build build-release --parallel
# Without a display Qt would end with its own abort about the xcb plugin.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Penwick needs a desktop session: no DISPLAY is set (start it from the desktop, or set DISPLAY)." >&2
    exit 1
fi
exec build-release/bin/penwick "$@"
