#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wrong words marked as the user types, under a window manager: type a
# sentence with one wrong word, see the red wavy line under that word alone
# in a screenshot, right-click it, take the first suggestion from the menu,
# save and compare the bytes; the line is gone.
source "$(dirname "$0")/lib.sh"
spell=$(dirname "$penwick")/penwick-spell

start_window_manager

marks_settings

# underline: the red pixels of a screenshot of the main window, as
# "xmin xmax ymin" of the red ones and "xmin xmax" of the text's dark
# pixels in the dozen rows above them; "none" without red pixels.
underline() {
    import -window "$wid" -depth 8 "$work/shot.ppm"
    python3 - "$work/shot.ppm" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from screenshot import read_ppm, is_mark_red
width, height, rgb = read_ppm(sys.argv[1])
red = [(x, y) for y in range(height) for x in range(width) if is_mark_red(*rgb(x, y))]
if not red:
    print('none')
    sys.exit()
top = min(y for _, y in red)
dark = [x for y in range(max(0, top - 12), top) for x in range(width) if max(rgb(x, y)) < 110]
print(min(x for x, _ in red), max(x for x, _ in red), top, min(dark), max(dark))
PY
}

# within SECONDS COMMAND...: COMMAND again and again until it succeeds;
# fails when the deadline passes first.
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# marked_alone: the screen shows the whole sentence and the red line under
# "wrold", characters 15 to 19 of it, alone.
marked_alone() {
    read -r red_left red_right red_top ink_left ink_right <<<"$(underline)" || true
    [ "$red_left" != none ] && [ -n "$red_right" ] || return 1
    python3 - "$red_left" "$red_right" "$ink_left" "$ink_right" "${#sentence}" <<'PY'
import sys
red_left, red_right, ink_left, ink_right, length = map(int, sys.argv[1:])
char = (ink_right + 1 - ink_left) / length
first, last = 15, 19
ok = ink_left + (first - 0.5) * char <= red_left and red_right <= ink_left + (last + 1.5) * char \
     and red_right - red_left >= 3.5 * char
sys.exit(0 if ok else 1)
PY
}

unmarked() {
    read -r after _ <<<"$(underline)" || true
    [ "$after" = none ]
}

# The program's visible windows: a popup menu adds one.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
menu_shown() { [ "$(windows)" -gt "$before" ]; }

doc=$work/note.txt
: >"$doc"
start "note.txt - Penwick" "$doc"
sentence='The cat sat on wrold mat.'
xdotool type --delay 15 "$sentence"

within 20 marked_alone \
    || fail "no red underline under the wrong word alone: red ${red_left:-none}-${red_right:-}, text ${ink_left:-}-${ink_right:-}"

# A right click on the word, the first entry of its menu once it is shown.
before=$(windows)
xdotool mousemove --window "$wid" $(((red_left + red_right) / 2)) $((red_top - 6)) click 3
within 10 menu_shown || fail "no menu after the right click"
xdotool key Down Return
first=$("$spell" suggest --near wrold | sed "s/^wrold: //; s/,.*//") || true
[ -n "$first" ] || fail "penwick-spell gave no suggestion"
within 20 unmarked || fail "a red underline is left after the replacement ($after)"

xdotool key ctrl+s
expected=$(printf '%s\r\n' "The cat sat on $first mat." | od -An -tx1)
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
[ "$(od -An -tx1 <"$doc")" = "$expected" ] || fail "the saved file held: $(od -c <"$doc")"
exit_answering_no
echo "marks as you type ok"
