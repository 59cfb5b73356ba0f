#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A right click on a marked word at a line's end and on one at the next
# line's start, under a window manager: each is underlined alone, the first
# suggestion of its menu replaces that word alone, and the line break
# between them is kept in what is saved.
source "$(dirname "$0")/lib.sh"
spell=$(dirname "$penwick")/penwick-spell

start_window_manager

marks_settings

# underlines: one line "xmin xmax ytop" for each row of red wavy lines in a
# screenshot of the main window, top first; nothing without red pixels.
underlines() {
    import -window "$wid" -depth 8 "$work/shot.ppm"
    python3 - "$work/shot.ppm" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from screenshot import read_ppm, is_mark_red
width, height, rgb = read_ppm(sys.argv[1])
def red(x, y):
    return is_mark_red(*rgb(x, y))
rows = {}
for y in range(height):
    xs = [x for x in range(width) if red(x, y)]
    if xs:
        rows[y] = (min(xs), max(xs))
clusters = []
for y in sorted(rows):
    if clusters and y - clusters[-1][3] <= 2:
        c = clusters[-1]
        clusters[-1] = [min(c[0], rows[y][0]), max(c[1], rows[y][1]), c[2], y]
    else:
        clusters.append([rows[y][0], rows[y][1], y, y])
for c in clusters:
    print(c[0], c[1], c[2])
PY
}

# wait_for_underlines COUNT: the screenshot's rows of underlines once there
# are COUNT of them.
wait_for_underlines() {
    local found deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        found=$(underlines)
        [ "$(printf '%s' "$found" | grep -c .)" -eq "$1" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "not $1 rows of underlines on screen: $found"
}

# first_suggestion LEFT RIGHT TOP: a right click on the underlined word,
# once its menu is shown the first entry.
first_suggestion() {
    local before deadline=$((SECONDS + 10))
    before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
    xdotool mousemove --window "$wid" $((($1 + $2) / 2)) $(($3 - 6)) click 3
    while [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -le "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no menu after the right click"
        sleep 0.1
    done
    xdotool key Down Return
}

doc=$work/note.txt
printf 'I want somthing\r\nthingz to eat.' >"$doc"
start "note.txt - Penwick" "$doc"

# One underline on each line, not one across the line break.
read -r -d '' end_left end_right end_top start_left start_right start_top <<<"$(wait_for_underlines 2)" || true
[ "$start_top" -gt "$end_top" ] || fail "the underlines are not on two lines"
[ "$start_left" -lt "$end_left" ] || fail "the second line's word is not at its start"

at_end=$("$spell" suggest --near somthing | sed "s/^somthing: //; s/,.*//") || true
at_start=$("$spell" suggest --near thingz | sed "s/^thingz: //; s/,.*//") || true
[ -n "$at_end" ] && [ -n "$at_start" ] || fail "penwick-spell gave no suggestions"

# The word at the second line's start first, then the one at the first
# line's end (its place unchanged by the first replacement).
first_suggestion "$start_left" "$start_right" "$start_top"
wait_for_underlines 1 >/dev/null
first_suggestion "$end_left" "$end_right" "$end_top"
wait_for_underlines 0 >/dev/null

xdotool key ctrl+s
expected=$(printf 'I want %s\r\n%s to eat.\r\n' "$at_end" "$at_start" | od -An -tx1)
deadline=$((SECONDS + 10))
until [ "$(od -An -tx1 <"$doc")" = "$expected" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the saved file held: $(od -c <"$doc")"
    sleep 0.1
done
exit_answering_no
echo "marks across line breaks ok"
