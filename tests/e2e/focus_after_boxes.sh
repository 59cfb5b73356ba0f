#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager, where the keys go after a message box: a box that
# the Find, the Replace or the Spelling dialog asked for gives the keyboard
# back to that dialog, not to the document. Then the Spelling dialog by
# keyboard alone: the word list after the report, Enter on a suggestion,
# Escape; and Shift+F10 on a marked word opens its menu. Whatever a key did
# in the wrong window shows in the saved document.
source "$(dirname "$0")/lib.sh"
spell=$(dirname "$penwick")/penwick-spell
dict=$(dirname "$penwick")/Dictionary.db
start_window_manager

# active_is WINDOW WHAT: waits until the window manager has given WINDOW
# the keyboard.
active_is() {
    local deadline=$((SECONDS + 10)) now=""
    while [ "$SECONDS" -lt "$deadline" ]; do
        now=$(xdotool getactivewindow 2>/dev/null) || true
        [ "$now" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: the keyboard is with '$(xdotool getwindowname "$now" 2>/dev/null)', not '$(xdotool getwindowname "$1")'"
}
# gone WINDOW WHAT: waits until the window is no longer shown.
gone() {
    local deadline=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$deadline" ]; do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "$2: the window stayed open"
}
# box_text: the text of the open Penwick box, selected and copied as a user
# would; the box is then closed with Return.
box_text() {
    local box
    box=$(wait_for_window Penwick)
    active_is "$box" "the box"
    xdotool mousemove --window "$box" 80 20 click 1
    xdotool key --delay 50 ctrl+a ctrl+c
    xclip -o -selection clipboard
    xdotool key Return
    gone "$box" "the box"
}
# document_is TEXT WHAT: Ctrl+S in the main window, then the file must hold
# TEXT (the line break that saving ends the file with aside).
document_is() {
    local before saved
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    active_is "$wid" "$2, to save"
    before=$(stat -c %Y.%N.%s "$doc")
    : >"$doc"
    xdotool key ctrl+s
    for _ in $(seq 1 100); do [ -s "$doc" ] && break; sleep 0.1; done
    saved=$(cat "$doc")
    saved=${saved%$'\r'}
    [ "$saved" = "$1" ] || fail "$2: the document held $(od -c <"$doc")"
}

doc=$work/focus.txt
: >"$doc"
start "focus.txt - Penwick" "$doc"
active_is "$wid" "at start"
xdotool type --delay 15 'alpha beta alpha gamma'
xdotool key ctrl+Home ctrl+f
find=$(wait_for_window Find)
active_is "$find" "Find"
xdotool type --delay 15 'beta'
xdotool key Return
xdotool key ctrl+a
xdotool type --delay 15 'zzz'
xdotool key Return
# "Cannot find": closed with Enter, the Find dialog has the keys again.
[[ "$(box_text)" == 'Cannot find "zzz"' ]] || fail "the first box was not Cannot find"
active_is "$find" "after Cannot find"
xdotool type --delay 15 'x'
xdotool key Return
text=$(box_text)
[ "$text" = 'Cannot find "zzzx"' ] || fail "the x went elsewhere: the box said '$text'"
active_is "$find" "after the second box"
xdotool key Escape
gone "$find" "Escape in Find"
document_is 'alpha beta alpha gamma' "after Find"

# Replace All: its box gives the keys back to the Replace dialog, so
# Escape there hides it.
xdotool key ctrl+h
replace=$(wait_for_window Replace)
active_is "$replace" "Replace"
xdotool type --delay 15 'alpha'
xdotool key Tab
xdotool type --delay 15 'omega'
xdotool key --delay 50 Tab Tab Tab Tab Tab space
text=$(box_text)
[ "$text" = $'Penwick has finished searching the document.\n2 occurrences were replaced.' ] \
    || fail "Replace All said '$text'"
active_is "$replace" "after Replace All's box"
xdotool key x Escape
gone "$replace" "Escape in Replace"
document_is 'omega beta omega gamma' "after Replace All"

# Check Spelling: after the report the keys are in the word list: Down
# picks the entry, Tab goes to the suggestions, Down picks the first and
# Enter replaces the word with it.
xdotool key ctrl+End
xdotool type --delay 15 ' wrng'
xdotool key alt+s
xdotool key c
report=$(box_text)
grep -qF '1 wrong words found!' <<<"$report" || fail "the report said: $report"
spelling=$(wait_for_window Spelling)
active_is "$spelling" "after the report"
xdotool key --delay 100 Down Tab Down Return
gone "$spelling" "Enter on the last entry's suggestion"
# suggest exits 1 for a word it does not know; --dialog gives the
# Spelling dialog's list.
first=$("$spell" suggest --dialog --dictionary "$dict" wrng | sed 's/^wrng: //; s/,.*//') || true
document_is "omega beta omega gamma $first" "after Replace the word"

# Escape closes the Spelling dialog.
xdotool key ctrl+End
xdotool type --delay 15 ' zzyzx'
xdotool key alt+s
xdotool key c
box_text >/dev/null
spelling=$(wait_for_window Spelling)
active_is "$spelling" "after the second report"
xdotool key Escape
gone "$spelling" "Escape in Spelling"
document_is "omega beta omega gamma $first zzyzx" "after Escape"

# Shift+F10 on the marked word at the caret: its menu, whose first entry is
# the likeliest suggestion.
xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 15 ' wrng'
near=$("$spell" suggest --near --dictionary "$dict" wrng | sed 's/^wrng: //; s/,.*//') || true
xdotool key --delay 150 shift+F10 Down Return
document_is "omega beta omega gamma $first $near" "after Shift+F10"
exit_answering_no
echo "the keys went where they should"
