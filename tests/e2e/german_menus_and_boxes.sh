#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a German locale the real program speaks German: its title, its
# menus with their accelerators, Qt's own buttons in the save question and
# its own Save As dialog.
source "$(dirname "$0")/lib.sh"
unset LC_ALL LC_MESSAGES
export LANG=de_DE.UTF-8 LANGUAGE=de_DE:de

start "Unbenannt - Penwick"
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }

# only_main_window: the spell engine's notice at start-up, and a box or a
# dialog just closed, are gone; a menu is then told by one window more.
only_main_window() {
    local deadline=$((SECONDS + 20))
    until [ "$(windows)" -eq 1 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "more windows than the main one stayed open"
        sleep 0.1
    done
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

only_main_window
xdotool type --delay 20 "Hallo"

# open_file_menu: Alt+D opens "Datei" (no English menu has a D).
open_file_menu() {
    only_main_window
    local deadline=$((SECONDS + 10))
    xdotool key alt+d
    until [ "$(windows)" -gt 1 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "Alt+D opened no menu"
        sleep 0.1
    done
}

# B is "&Beenden"; the question's J is Qt's "&Ja", which saves and so
# opens "Speichern unter"; Escape there leaves the program running.
open_file_menu
xdotool key b
box=$(wait_for_window Penwick)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key j
dialog=$(wait_for_window "Speichern unter")
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Escape
wid=$(wait_for_window "Unbenannt - Penwick")
kill -0 "$pid" || fail "the program ended without its text saved"

# N is "&Nein": the program ends without saving.
open_file_menu
xdotool key b
box=$(wait_for_window Penwick)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key n
wait_for_exit
echo "German menus, buttons and dialog ok"
