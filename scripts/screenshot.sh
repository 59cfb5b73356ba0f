#!/usr/bin/env bash
# Takes the README's screenshot: the editor in a real X server (Xvfb)
# showing a short letter, saved as docs/screenshot.png.
# Usage: scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$PWD/docs/screenshot.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/letter.txt" <<'TEXT'
Dear Maria,

Thank you for the notes from Tuesday's meeting. I have read them
through twice and I think the plan is sound: we start with the
small version, measure it, and only then decide about the rest.

The spell checker flagged three words in my first draft, which
is three more than I would like to admit.

See you on Friday,
Tom
TEXT
mkdir -p docs "$work/runtime"
chmod 700 "$work/runtime"
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime \
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= \
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    "$0" "$1" & pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^letter.txt - Penwick\$" | head -n 1)
    sleep 1
    import -window "$wid" "$2"
    kill $pid' "$PWD/$build/bin/penwick" "$work/letter.txt" "$out"
echo "wrote $out"
