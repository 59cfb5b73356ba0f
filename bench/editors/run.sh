#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Penwick beside FeatherPad and gedit on 1, 10 and 100 MiB files: the window
# mapped, the first screen drawn and the whole text in (bench/editors/peers.py).
# Usage: bench/editors/run.sh [BUILD_DIR] [peers.py options...]
#   BUILD_DIR: a Release build (default build-release, configured and built
#   here when it has no cache); options such as --runs 5 --sizes 1,10,100
#   --runs-at-100 3 --also main=/path/to/penwick go to peers.py.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$repo/build-release
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build=$(cd "$1" && pwd); shift; fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DPENWICK_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target penwick --parallel 4 >/dev/null

# The peers and the tools to drive them, from Debian's archive when missing
# (they are not needed to build or test Penwick).
missing=()
for pair in featherpad:featherpad gedit:gedit xdotool:xdotool openbox:openbox Xvfb:xvfb \
            dbus-run-session:dbus-bin xprop:x11-utils; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# In an X server of its own, under openbox with every window maximized (so
# that each program shows the same area of text), and one session bus for
# the programs that want one.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
cat >"$config/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="*"><maximized>true</maximized></application>
  </applications>
</openbox_config>
XML
inner() {
    openbox --sm-disable --config-file "$config/rc.xml" >"$config/openbox.log" 2>&1 &
    local wm=$!
    trap 'kill "$wm" 2>/dev/null || true' EXIT
    for _ in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    python3 "$repo/bench/editors/peers.py" "$build/bin/penwick" "$@"
}
export -f inner
export config repo build
dbus-run-session -- "$repo/tests/e2e/xserver.sh" 1024x768x24 bash -c 'inner "$@"' inner "$@"
