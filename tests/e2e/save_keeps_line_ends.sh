#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files opened and saved with Ctrl+S, twice, each time in a new run: an LF
# file stays LF, a CR LF file stays as it is, an open end gains one line
# break the first time and nothing the second.
source "$(dirname "$0")/lib.sh"

# saved_twice NAME CONTENT EXPECTED: CONTENT and EXPECTED as printf formats.
saved_twice() {
    local doc=$work/$1 expected round before
    printf "$2" >"$doc"
    expected=$(printf "$3" | od -An -tx1)
    for round in first second; do
        start "$1 - Penwick" "$doc"
        before=$(stat -c %i "$doc")
        xdotool key ctrl+s
        # The file is replaced by a new one: its inode changes.
        for _ in $(seq 1 100); do [ "$(stat -c %i "$doc")" != "$before" ] && break; sleep 0.05; done
        [ "$(stat -c %i "$doc")" != "$before" ] || fail "$1: Ctrl+S wrote nothing ($round save)"
        [ "$(od -An -tx1 <"$doc")" = "$expected" ] \
            || fail "$1 after the $round save held: $(od -c <"$doc")"
        exit_answering_no
    done
}

saved_twice lf.txt 'one\ntwo\n' 'one\ntwo\n'
saved_twice crlf.txt 'one\r\ntwo\r\n' 'one\r\ntwo\r\n'
saved_twice open-lf.txt 'one\ntwo' 'one\ntwo\n'
saved_twice open-crlf.txt 'one\r\ntwo' 'one\r\ntwo\r\n'
echo "line ends kept"
