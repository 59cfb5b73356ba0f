#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file dragged from another program onto the editor is opened, after the
# save question, as File > Open opens it: its text, not its URL, is in the
# editor, and the title names it.
source "$(dirname "$0")/lib.sh"
source_program=$(dirname "$penwick")/e2e_drag_source
start_window_manager
dropped="$work/dropped file.txt"
printf 'dropped text\n' >"$dropped"
doc=$work/before.txt
printf 'before\n' >"$doc"
marks_off
start "before.txt - Penwick" "$doc"

"$source_program" "$dropped" >"$work/source.out" 2>&1 &
source_pid=$!
trap 'kill "$pid" "$wm" "$source_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
src=$(wait_for_window 'Drag source')

# Press in the source, move over the editor in steps (the drag starts and
# the target is found on the way), release there.
eval "$(xdotool getwindowgeometry --shell "$src")"
xdotool mousemove $((X + 100)) $((Y + 100)) mousedown 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((tx + (8 - step) * 40)) $((ty - (8 - step) * 10))
    sleep 0.05
done
xdotool mousemove "$tx" "$ty"
sleep 0.2
xdotool mouseup 1

# The editor held text: the save question, answered No.
question=$(wait_for_window Penwick)
xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key n
find_window "dropped file.txt - Penwick" 20 >/dev/null \
    || fail "the dropped file was not opened; title: $(xdotool getwindowname "$wid")"
for _ in $(seq 1 50); do grep -q 'drop action' "$work/source.out" && break; sleep 0.1; done
grep -qx 'drop action 1' "$work/source.out" || fail "the drop was not a copy: $(cat "$work/source.out")"

# What the editor holds is the file's text: saved, it is the same bytes.
before=$(stat -c %i "$dropped")
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key ctrl+s
for _ in $(seq 1 100); do [ "$(stat -c %i "$dropped")" != "$before" ] && break; sleep 0.05; done
[ "$(od -An -tx1 <"$dropped")" = "$(printf 'dropped text\n' | od -An -tx1)" ] \
    || fail "the dropped file saved as: $(od -c <"$dropped")"
[ "$(cat "$doc")" = before ] || fail "the first file changed: $(od -c <"$doc")"
exit_answering_no
echo "dropped file opened"
