#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Check Spelling as a user does it, under a window manager: type a sentence,
# check it from the menu, read the report, work through the Spelling dialog
# (Ignore, a double-clicked suggestion, Add, Quit), save and compare the
# bytes; then restart and check that the added word is known and that the
# dictionary still decodes.
source "$(dirname "$0")/lib.sh"
bin=$(dirname "$penwick")
# A copy of the program beside a copy of the dictionary: Add writes to the
# dictionary beside the program, which must not be the build's.
mkdir -p "$work/bin"
cp "$penwick" "$bin/Dictionary.db" "$work/bin/"
penwick=$work/bin/penwick
spell=$bin/penwick-spell

start_window_manager

# click WINDOW X Y [COUNT]: left clicks at a point of the window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click --repeat "${4:-1}" --delay 120 1
    sleep 0.4
}

# box_text: the text of the open message box titled Penwick, selected and
# copied as a user would, which is then closed with Return.
box_text() {
    local box
    box=$(wait_for_window Penwick)
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    sleep 0.2
    xdotool mousemove --window "$box" 80 20 click 1
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard
    xdotool key Return
    sleep 0.4
}

check_spelling() {
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    xdotool key alt+s
    sleep 0.3
    xdotool key c
}

doc=$work/note.txt
: >"$doc"
start "note.txt - Penwick" "$doc"
xdotool type --delay 15 'Teh cat sat on an mat. this is wrng.'
check_spelling
report=$(box_text)
for piece in '9 words checked: ' '4 wrong words found! (44%)' '----------------------------------' \
             "searched in $("$spell" dict dump "$work/bin/Dictionary.db" | wc -l) words"; do
    grep -qF -- "$piece" <<<"$report" || fail "report lacks '$piece': $report"
done

# The dialog's places, in pixels at 96 dpi (15 twips a pixel): the first row
# of each list, and the buttons.
sp=$(wait_for_window Spelling)
xdotool windowactivate --sync "$sp" 2>/dev/null || true
first_entry=(40 42)
first_suggestion=(40 170)
ignore=(304 236)
add=(184 236)
quit=(392 276)

# Teh, mat. this, an mat, wrng: ignore Teh.
click "$sp" "${first_entry[@]}"
click "$sp" "${ignore[@]}"
# mat. this: its one suggestion, double-clicked.
click "$sp" "${first_entry[@]}"
click "$sp" "${first_suggestion[@]}" 2
# an mat, wrng: the second entry added.
click "$sp" "${first_entry[@]}"
xdotool key Down
sleep 0.3
click "$sp" "${add[@]}"
added=$(box_text)
grep -qF 'wrng added to Database!' <<<"$added" || fail "Add said: $added"
click "$sp" "${quit[@]}"
xdotool search --onlyvisible --name '^Spelling$' >/dev/null 2>&1 && fail "Quit left the dialog open"

xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key ctrl+s
expected=$(printf 'Teh cat sat on an mat. This is wrng.\r\n' | od -An -tx1)
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
[ "$(od -An -tx1 <"$doc")" = "$expected" ] || fail "the saved file held: $(od -c <"$doc")"
exit_answering_no

# The next run knows the added word, and the dictionary still decodes.
start "note.txt - Penwick" "$doc"
check_spelling
report=$(box_text)
grep -qF '2 wrong words found! (22%)' <<<"$report" || fail "after the restart the report said: $report"
last=$("$spell" dict dump "$work/bin/Dictionary.db" | tail -n 1 | tr -d '\r')
[ "$last" = wrng ] || fail "the dictionary ends with '$last'"
echo "spelling dialog ok"
