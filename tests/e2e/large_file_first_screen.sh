#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A large file: its first lines are drawn in the window while the rest of
# the text arrives; Ctrl+End goes to the end of the whole text, and Ctrl+S
# writes all of it.
source "$(dirname "$0")/lib.sh"
start_window_manager
marks_off

doc=$work/large.txt
# 37 MB of CR LF lines and a last line without a break: decoded on threads
# from the start of the program on.
python3 - "$doc" <<'PY'
import sys
with open(sys.argv[1], 'wb') as f:
    f.write(b'the quick brown fox jumps over the lazy dog, again and again\r\n' * 600000)
    f.write(b'the last line')
PY

start "large.txt - Penwick" "$doc"

# text_drawn: dark pixels in the rows below the menu bar, where the editor
# draws its text.
text_drawn() {
    import -window "$wid" -depth 8 "$work/shot.ppm" 2>/dev/null || return 1
    python3 - "$work/shot.ppm" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from screenshot import read_ppm
width, height, rgb = read_ppm(sys.argv[1])
dark = sum(1 for y in range(60, height - 30, 2) for x in range(0, width - 30, 2)
           if max(rgb(x, y)) < 110)
sys.exit(0 if dark > 200 else 1)
PY
}
deadline=$((SECONDS + 30))
until text_drawn; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no text drawn in the window"
    sleep 0.2
done
echo "text drawn"

xdotool key ctrl+End
xdotool type --delay 15 '!'
xdotool key ctrl+s
# Saving ends the last line with a line break.
deadline=$((SECONDS + 60))
until [ "$(tail -c 16 "$doc" | od -An -c | tr -d ' \n')" = 'thelastline!\r\n' ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "after Ctrl+S the file ends: $(tail -c 40 "$doc" | od -c)"
    sleep 0.2
done
expected=$(python3 -c '
import hashlib, sys
text = b"the quick brown fox jumps over the lazy dog, again and again\r\n" * 600000
print(hashlib.sha256(text + b"the last line!\r\n").hexdigest())')
[ "$(sha256sum <"$doc" | cut -d" " -f1)" = "$expected" ] || fail "the saved file is not the whole text and the typed mark"
echo "whole text saved"
exit_answering_no
