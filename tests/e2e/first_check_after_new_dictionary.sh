#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager: the spell engine starts with the program, finds
# no dictionary and creates a new one after the two start-up questions; the
# first Check Spelling must then show the Spelling dialog with the wrong word,
# during the report and after it.
source "$(dirname "$0")/lib.sh"
bin=$(dirname "$penwick")
# A copy of the program without a dictionary beside it.
mkdir -p "$work/bin"
cp "$penwick" "$bin/WordFrequency.txt" "$work/bin/"
penwick=$work/bin/penwick

mkdir -p "$(dirname "$settings")"
cat >"$settings" <<INI
[General]
lfFontBold=0
lfFontFace=Courier
lfFontItalic=0
lfFontSize=10
lfSpellCheck=1
lfWordWrap=0
pgHeight=7320
pgWidth=9615
xPos=0
yPos=0
INI

start_window_manager

# answer TITLE KEY: the message box of that title answered with a key.
answer() {
    local box
    box=$(wait_for_window "$1")
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key "$2"
}

# spelling_state: how the X server and the manager see every Spelling window.
spelling_state() {
    local w
    for w in $(xdotool search --name '^Spelling$' 2>/dev/null); do
        echo "$w: $(xwininfo -id "$w" | grep 'Map State') $(xprop -id "$w" WM_STATE _NET_WM_STATE | tr '\n' ' ')"
    done
}
# The fault came and went with the timing of the requests: several starts,
# each with no dictionary, each typed and checked as soon as it can be.
for round in $(seq 1 10); do
    rm -f "$work/bin/Dictionary.db"
    "$penwick" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    answer "Download Wordlist" n
    answer Error y
    wid=$(wait_for_window "Untitled - Penwick")
    for _ in $(seq 1 50); do [ -s "$work/bin/Dictionary.db" ] && break; sleep 0.1; done
    [ -s "$work/bin/Dictionary.db" ] || fail "start $round: no dictionary was created"

    xdotool type --delay 15 'Helo dictionary'
    xdotool key alt+s
    sleep 0.3
    xdotool key c

    box=$(wait_for_window Penwick)
    find_window Spelling 5 >/dev/null || fail "start $round: no Spelling dialog beside the report: $(spelling_state)"
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
    sleep 0.2
    xdotool key Return
    sleep 0.5
    find_window Spelling 5 >/dev/null || fail "start $round: no Spelling dialog after the report: $(spelling_state)"
    xdotool search --onlyvisible --name '^Penwick$' >/dev/null 2>&1 && fail "start $round: the report stayed open"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
echo "first check after a new dictionary ok"
