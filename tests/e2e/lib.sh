# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts: a private settings folder and document
# folder, the program started in the background, and helpers to wait.
set -euo pipefail
penwick=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/runtime
export XDG_STATE_HOME=$work/state
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/Penwick/Penwick.ini
pid=""

fail() { echo "FAIL: $*" >&2; exit 1; }

# marks_settings: the ten values for the marks' scripts, in Courier 10
# without wrap, the engine started at start-up; no eleventh value, so the
# marks are on.
marks_settings() {
    mkdir -p "$(dirname "$settings")"
    cat >"$settings" <<'INI'
[General]
lfFontFace=Courier
lfFontSize=10
lfFontBold=0
lfFontItalic=0
lfWordWrap=0
lfSpellCheck=1
pgHeight=7320
pgWidth=9615
xPos=0
yPos=0
INI
}

# marks_off: the program starts with Check As You Type off, so that the
# engine does not start with it. For scripts about something else: the
# engine's notice at start-up is a window named "Penwick" like the message
# boxes, and in a sanitizer build the marks' work after each edit outlasts
# a script's pacing.
marks_off() {
    mkdir -p "$(dirname "$settings")"
    printf '[General]\nlfCheckAsYouType=0\n' >>"$settings"
}

# find_window TITLE SECONDS: the id of a visible window of that exact
# title, asked for again and again. xdotool's own --sync gives up with an X
# error when a window it is looking at closes meanwhile (the spell engine's
# notice does at start-up).
find_window() {
    local id deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# start TITLE ARGS...: starts the editor and waits for its main window to
# carry TITLE.
start() {
    local title=$1; shift
    "$penwick" "$@" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    wid=$(find_window "$title" 30) \
        || fail "no window titled '$title'; stderr: $(cat "$work/stderr")"
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# wait_for_window TITLE: the id of a visible window of that exact title.
wait_for_window() {
    find_window "$1" 20 || fail "no window titled '$1'"
}

# wait_for_exit: the program must end by itself.
wait_for_exit() {
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; pid=""; return 0; }
        sleep 0.1
    done
    fail "the program did not end"
}

# exit_answering_no: File > Exit, and No to the save question; the program
# must then end.
exit_answering_no() {
    local windows deadline=$((SECONDS + 10))
    windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
    xdotool key alt+f
    # The File menu is a window of its own: x goes to it once it is shown.
    until [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$windows" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the File menu did not open"
        sleep 0.1
    done
    xdotool key x
    local box
    box=$(wait_for_window Penwick)
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key n
    wait_for_exit
}

# start_window_manager: openbox, for scripts where placement or focus
# matters; returns once it manages the screen and is ended with the script.
start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
    for _ in $(seq 1 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}
