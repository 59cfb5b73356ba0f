#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing changes for a user who never loses the program: twenty starts,
# each typing and leaving through Exit (No to the save question), with no
# restore question at the next start and no file left in the state folder.
source "$(dirname "$0")/lib.sh"
start_window_manager
# The restore question is a window named "Penwick", and so is the engine's
# notice at start-up: the marks, and with them the engine, stay off.
marks_off
state=$XDG_STATE_HOME/Penwick
for run in $(seq 1 20); do
    start "Untitled - Penwick"
    # No other window: a question would have come before the main window.
    others=$(xdotool search --onlyvisible --name '^Penwick$' 2>/dev/null || true)
    [ -z "$others" ] || fail "start $run asked a question: $(xdotool getwindowname "$others")"
    xdotool type --delay 12 "run $run"
    exit_answering_no
    left=$(ls -A "$state" 2>/dev/null || true)
    [ -z "$left" ] || fail "start $run left files behind: $left"
done
echo "20 clean exits, no question and no file left"
