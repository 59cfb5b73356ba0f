#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh X server has no owner of the clipboard or of the selection: what a
# user has once the program that copied has ended. Every way of pasting
# (the middle button, Shift+Insert, Ctrl+V, Edit > Paste) leaves the text
# as it was, and the program goes on: Ctrl+S still saves it.
source "$(dirname "$0")/lib.sh"
doc=$work/memo.txt
: >"$doc"
marks_off
start "memo.txt - Penwick" "$doc"
xdotool type --delay 15 'kept'

# visible_windows: how many windows of the program are shown (an open menu
# is one of them).
visible_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}
# wait_windows N: until the program shows N windows, or fail.
wait_windows() {
    local deadline=$((SECONDS + 20))
    while [ "$(visible_windows)" -ne "$1" ]; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended; stderr: $(cat "$work/stderr")"
        [ "$SECONDS" -lt "$deadline" ] || fail "the program shows $(visible_windows) windows, not $1"
        sleep 0.1
    done
}

xdotool mousemove --window "$wid" 40 60 click 2
xdotool key shift+Insert
xdotool key ctrl+v
windows=$(visible_windows)
xdotool key alt+e
wait_windows $((windows + 1))
xdotool key p
wait_windows "$windows"
xdotool key ctrl+s

deadline=$((SECONDS + 20))
expected=$(printf 'kept\r\n' | od -An -tx1)
until [ "$(od -An -tx1 <"$doc")" = "$expected" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended; stderr: $(cat "$work/stderr")"
    [ "$SECONDS" -lt "$deadline" ] || fail "after the pastes and Ctrl+S the file held: $(od -c <"$doc")"
    sleep 0.1
done
exit_answering_no
echo "paste with nothing to paste ok"
