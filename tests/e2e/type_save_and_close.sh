#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Type into a new file, save with Ctrl+S, leave through File > Exit and
# answer the real save question; then check the bytes and the settings.
source "$(dirname "$0")/lib.sh"
doc=$work/letter.txt
: >"$doc"
start "letter.txt - Penwick" "$doc"
xdotool type --delay 15 'Dear reader,'
xdotool key Return
xdotool type --delay 15 'hello.'
xdotool key ctrl+s
for _ in $(seq 1 50); do [ -s "$doc" ] && break; sleep 0.1; done
expected=$(printf 'Dear reader,\r\nhello.\r\n' | od -An -tx1)
[ "$(od -An -tx1 <"$doc")" = "$expected" ] || fail "after Ctrl+S the file held: $(od -c <"$doc")"

exit_answering_no
[ "$(od -An -tx1 <"$doc")" = "$expected" ] || fail "answering No changed the file: $(od -c <"$doc")"

[ -f "$settings" ] || fail "no settings file at $settings"
for name in lfFontFace lfFontSize lfFontBold lfFontItalic lfWordWrap lfSpellCheck pgHeight pgWidth xPos yPos; do
    grep -Eq "^$name=.+" "$settings" || fail "settings lack $name: $(cat "$settings")"
done
grep -qx 'lfFontFace=Courier' "$settings" || fail "font face: $(cat "$settings")"
grep -Eqx 'pgWidth=[0-9]+' "$settings" || fail "width: $(cat "$settings")"
echo "bytes and settings ok"
