#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# xserver.sh SCREEN COMMAND [ARGS...]: runs the command in an X server of
# its own (Xvfb, screen 0 of SCREEN, such as 1024x768x24) and ends the
# server afterwards; the command's exit status is the script's.
#
# The server picks a free display itself and reports it (-displayfd): a
# number chosen beforehand, as `xvfb-run -a` does, can be taken by another
# server started at the same moment, and the tests then fail with "Failed
# to open the display".
set -uo pipefail
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/penwick-x.XXXXXX")
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT

# Only local clients: the socket in /tmp/.X11-unix, no TCP port.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
display=""
for _ in $(seq 1 300); do   # at most 30 s
    # The number arrives with its line break once the server accepts clients.
    if [ "$(wc -l <"$dir/display")" -gt 0 ]; then
        display=$(head -n 1 "$dir/display")
        break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "Xvfb did not start: $(cat "$dir/log")" >&2
    exit 1
fi
export DISPLAY=":$display"
"$@"
