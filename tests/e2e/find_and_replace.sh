#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Find with Ctrl+F and Enter, F3 to the next occurrence and round to the
# first, the "Cannot find" box, Replace All with Ctrl+H; what is selected is
# read back by typing over it and saving. A window manager gives the focus
# back to the main window when a dialog hides.
source "$(dirname "$0")/lib.sh"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.5
doc=$work/find.txt
: >"$doc"
start "find.txt - Penwick" "$doc"
xdotool windowactivate --sync "$wid" 2>/dev/null || true

xdotool type --delay 15 'the cat'
xdotool key Return
xdotool type --delay 15 'the dog'
xdotool key Return
xdotool type --delay 15 'the end'

# dialog TITLE: waits for it and gives it the keyboard.
dialog() {
    local id
    id=$(wait_for_window "$1")
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 0.3
}
# answer: the Penwick message box appears and is closed with Enter.
answer() {
    local id
    id=$(wait_for_window Penwick)
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 0.3
    xdotool key Return
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name '^Penwick$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the message box stayed open"
}
back_to_main() {
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    sleep 0.3
}
saved_bytes_are() {
    local before
    before=$(stat -c %Y.%s "$doc")
    xdotool key ctrl+s
    for _ in $(seq 1 50); do [ "$(stat -c %Y.%s "$doc")" != "$before" ] && break; sleep 0.1; done
    sleep 0.2
    local expected
    expected=$(printf "$1" | od -An -tx1)
    [ "$(od -An -tx1 <"$doc")" = "$expected" ] || fail "$2: the file held $(od -c <"$doc")"
}

# The caret is at the end: Find wraps to the first "the".
xdotool key ctrl+f
dialog Find
xdotool type --delay 15 'the'
xdotool key Return
sleep 0.3
xdotool key Escape
back_to_main
# F3: the second, the third, then round to the first, which is typed over.
xdotool key F3 F3 F3
xdotool type --delay 15 'A'
xdotool key F3
xdotool type --delay 15 'B'
saved_bytes_are 'A cat\r\nB dog\r\nthe end\r\n' "after Find and F3"

# A word that is not there: the box says so.
xdotool key ctrl+f
dialog Find
xdotool key ctrl+a
xdotool type --delay 15 'zebra'
xdotool key Return
answer
xdotool key Escape
back_to_main

# Replace All: search text, replacement, then Tab to Replace All.
xdotool key ctrl+h
dialog Replace
xdotool type --delay 15 'cat'
xdotool key Tab
xdotool type --delay 15 'bird'
xdotool key Tab Tab Tab Tab Tab space
answer
xdotool key Escape
back_to_main
saved_bytes_are 'A bird\r\nB dog\r\nthe end\r\n' "after Replace All"
echo "find, F3, the message and Replace All ok"
