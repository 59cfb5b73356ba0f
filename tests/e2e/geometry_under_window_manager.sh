#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a window manager (openbox), the stored geometry is the frame's:
# starts and closes without moving keep xPos, yPos, pgWidth and pgHeight
# as they were and put the frame where they say; a window moved and resized
# through the window manager stores what the window manager reports.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh installs it)"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

twips_per_pixel=15   # Xvfb's 96 dots per inch
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')

# frame_geometry WINDOW: "x y width height" of the window manager's frame
# around the window, the child of the root window that holds it.
frame_geometry() {
    local w=$1 parent
    while :; do
        parent=$(xwininfo -tree -id "$w" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ "$parent" = "$root" ] && break
        w=$parent
    done
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                              /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# settled_frame WINDOW [EXPECTED]: the frame's geometry once it stops
# changing (and equals EXPECTED, when given), or what it is after 10 s.
settled_frame() {
    local last="" now
    for _ in $(seq 1 100); do
        now=$(frame_geometry "$1")
        if [ -n "${2:-}" ]; then [ "$now" = "$2" ] && break
        elif [ "$now" = "$last" ]; then break; fi
        last=$now
        sleep 0.1
    done
    echo "$now"
}

stored() {
    for name in xPos yPos pgWidth pgHeight; do sed -n "s/^$name=//p" "$settings"; done | tr '\n' ' '
}

close_through_window_manager() {
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    xdotool key alt+F4
    wait_for_exit
}

mkdir -p "$(dirname "$settings")"
cat >"$settings" <<INI
[General]
lfFontBold=0
lfFontFace=Courier
lfFontItalic=0
lfFontSize=10
lfSpellCheck=0
lfWordWrap=0
pgHeight=7320
pgWidth=9615
xPos=1500
yPos=1200
INI
expected_stored="1500 1200 9615 7320 "
expected_frame="100 80 641 488"

for run in 1 2 3 4 5; do
    start "Untitled - Penwick"
    frame=$(settled_frame "$wid" "$expected_frame")
    [ "$frame" = "$expected_frame" ] || fail "start $run: the frame is at '$frame', not '$expected_frame'"
    close_through_window_manager
    [ "$(stored)" = "$expected_stored" ] || fail "start $run stored '$(stored)', not '$expected_stored'"
    echo "start $run: frame $frame, stored $(stored)"
done

start "Untitled - Penwick"
settled_frame "$wid" "$expected_frame" >/dev/null
xdotool windowmove --sync "$wid" 230 170 2>/dev/null || xdotool windowmove "$wid" 230 170
xdotool windowsize --sync "$wid" 500 350 2>/dev/null || xdotool windowsize "$wid" 500 350
frame=$(settled_frame "$wid")
[ "$frame" != "$expected_frame" ] || fail "the window manager did not move the window"
read -r fx fy fw fh <<<"$frame"
close_through_window_manager
want="$((fx * twips_per_pixel)) $((fy * twips_per_pixel)) $((fw * twips_per_pixel)) $((fh * twips_per_pixel)) "
[ "$(stored)" = "$want" ] || fail "moved to '$frame', stored '$(stored)', not '$want'"
echo "moved and resized: frame $frame, stored $(stored)"
