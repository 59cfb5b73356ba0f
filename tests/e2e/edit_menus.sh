#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager, as a user would: type, Select All, Cut, Paste,
# Undo and Time/Date from the keyboard and the Edit menu, a font chosen in
# the real font dialog, the About box opened and closed; then the saved
# bytes and the stored font.
source "$(dirname "$0")/lib.sh"
openbox >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export LANG=en_US.UTF-8   # the stamp in the form 9:05 PM 7/14/2005

doc=$work/memo.txt
: >"$doc"
marks_off
start "memo.txt - Penwick" "$doc"
xdotool windowactivate --sync "$wid" 2>/dev/null || true

menu() {   # menu KEY ITEM: opens a menu by its access key and picks an item
    xdotool key "alt+$1"
    sleep 0.3
    xdotool key "$2"
    sleep 0.3
}

xdotool type --delay 20 'alpha beta'
xdotool key ctrl+a          # Select All
menu e t                    # Cut: the document is empty
menu e p                    # Paste
menu e p                    # Paste again
menu e u                    # Undo the second paste
xdotool key ctrl+End
before=$(date +'%-I:%M %p %-m/%-d/%Y')
xdotool key F5              # Time/Date
after=$(date +'%-I:%M %p %-m/%-d/%Y')

menu o f                    # Set Font...
font=$(wait_for_window Font)
xdotool windowactivate --sync "$font" 2>/dev/null || true
xdotool type --delay 30 'DejaVu Serif'
xdotool key Tab
xdotool type --delay 30 'Bold Italic'
xdotool key Tab ctrl+a
xdotool type --delay 30 '12'
xdotool key Return
for _ in $(seq 1 50); do
    grep -qx 'lfFontFace=DejaVu Serif' "$settings" 2>/dev/null && break
    sleep 0.1
done

menu h a                    # About Penwick
box=$(wait_for_window 'About Penwick')
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return          # OK
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^About Penwick$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^About Penwick$' >/dev/null 2>&1 && fail "the About box stayed open"
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool key ctrl+End        # the font's rewrite left the caret at the start
xdotool type --delay 20 '!'  # the main window takes keys again
xdotool key ctrl+s

matches() {
    local expected
    expected=$(printf 'alpha beta%s!\r\n' "$1" | od -An -tx1)
    [ "$(od -An -tx1 <"$doc")" = "$expected" ]
}
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
matches "$before" || matches "$after" \
    || fail "the file held: $(od -c <"$doc"); expected alpha beta$before!"

menu f x                    # Exit: the save question, answered No
question=$(wait_for_window Penwick)
xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key n
wait_for_exit

for value in 'lfFontFace=DejaVu Serif' lfFontSize=12 lfFontBold=1 lfFontItalic=1; do
    grep -qx "$value" "$settings" || fail "settings lack $value: $(cat "$settings")"
done
echo "edit menus, font and About box ok"
