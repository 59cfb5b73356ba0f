#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager: the About box and the Find dialog ask to be left
# out of the task bar and the pager, also when shown a second time, while
# the main window keeps its entry; the About box still answers its keys.
source "$(dirname "$0")/lib.sh"
start_window_manager
start "Untitled - Penwick"
xdotool windowactivate --sync "$wid" 2>/dev/null || true

state() { xprop -id "$1" _NET_WM_STATE; }
skips() {   # skips ID WHAT: the window's state holds both skip atoms
    local s
    s=$(state "$1")
    grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$s" && grep -q _NET_WM_STATE_SKIP_PAGER <<<"$s" \
        || fail "$2 is not kept out of the task bar: $s"
}
wait_gone() {
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window '$1' stayed open"
}
# The manager answers the request after the window maps.
settle() { sleep 0.5; }

state "$wid" | grep -q SKIP_TASKBAR && fail "the main window is kept out of the task bar"

for round in 1 2; do
    xdotool key alt+h
    sleep 0.3
    xdotool key a
    box=$(wait_for_window 'About Penwick')
    settle
    skips "$box" "the About box (round $round)"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return      # OK closes it
    wait_gone 'About Penwick'
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
done

for round in 1 2; do
    xdotool key ctrl+f
    find=$(wait_for_window Find)
    settle
    skips "$find" "the Find dialog (round $round)"
    xdotool windowactivate --sync "$find" 2>/dev/null || true
    xdotool key Escape
    wait_gone Find
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
done

state "$wid" | grep -q SKIP_TASKBAR && fail "the main window lost its task-bar entry"
xdotool key alt+f           # Exit: nothing to save
sleep 0.3
xdotool key x
wait_for_exit
