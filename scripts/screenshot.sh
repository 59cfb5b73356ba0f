#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshot: the editor in a real X server (Xvfb) under
# a window manager (openbox), with a short letter that has a few wrong words
# and the Spelling dialog open over it, saved as docs/screenshot.png.
# Usage: scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$PWD/docs/screenshot.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only blanks part words, so every line ends with one: a line break alone
# would join the last word of a line to the first of the next.
sed 's/$/ /' >"$work/letter.txt" <<'TEXT'
Dear Maria,

Thank you for the notes from Tuesday's meating. I have read them
through twice and I think the plan is sound: we start with the
small version, measure it, and only then decide about teh rest.

The spell checker flagged three words in my first draft, wich
is three more than I would like to admit.

See you on Friday,
Tom
TEXT
mkdir -p docs "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
# A copy beside a copy of the dictionary, so nothing touches the build's.
cp "$PWD/$build/bin/penwick" "$PWD/$build/bin/Dictionary.db" "$work/bin/"
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime \
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
bash tests/e2e/xserver.sh 800x600x24 bash -c '
    set -e
    openbox --sm-disable >/dev/null 2>&1 & wm=$!
    for _ in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    "$0" "$1" & pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^letter.txt - Penwick\$" | head -n 1)
    xdotool windowactivate --sync "$wid"
    xdotool key alt+s; sleep 0.3; xdotool key c
    box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Penwick\$" | head -n 1)
    xdotool windowactivate --sync "$box"; xdotool key Return; sleep 0.5
    sp=$(timeout 20 xdotool search --sync --onlyvisible --name "^Spelling\$" | head -n 1)
    # The first entry chosen: its suggestions show and it is selected in the letter.
    xdotool mousemove --window "$sp" 40 42 click 1; sleep 0.5
    xdotool mousemove 790 590; sleep 0.5
    # The main window with the frame openbox draws round it.
    info=$(xwininfo -id "$wid")
    X=$(awk "/Absolute upper-left X/{print \$4}" <<<"$info")
    Y=$(awk "/Absolute upper-left Y/{print \$4}" <<<"$info")
    WIDTH=$(awk "/Width:/{print \$2}" <<<"$info")
    HEIGHT=$(awk "/Height:/{print \$2}" <<<"$info")
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed "s/.*= //; s/,/ /g")
    read -r left right top bottom <<<"$extents"
    import -window root -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" +repage "$2"
    kill $pid $wm' "$work/bin/penwick" "$work/letter.txt" "$out"
echo "wrote $out"
