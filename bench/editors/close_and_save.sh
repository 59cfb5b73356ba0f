#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With a large file open, how long Penwick takes to end once the save
# question on closing is answered No, and to save the file (LF line ends)
# after a typed key: builds side by side, in alternating runs, in an X
# server of its own under openbox. The times are from the key (n, or
# Ctrl+S) to the process gone, or to the file on disk ending with the key.
# Usage: bench/editors/close_and_save.sh [--runs N] [--mib M] NAME=PENWICK...
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
runs=5
mib=100
builds=()
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --mib) mib=$2; shift 2 ;;
        *=*) builds+=("$1"); shift ;;
        *) echo "usage: $0 [--runs N] [--mib M] NAME=PENWICK..." >&2; exit 2 ;;
    esac
done
[ ${#builds[@]} -gt 0 ] || { echo "no build given" >&2; exit 2; }

inner() {
    # lib.sh wants a program; each run names its own below.
    source "$repo/tests/e2e/lib.sh" "${builds[0]#*=}"
    start_window_manager
    marks_off
    python3 - "$work/crlf.txt" "$mib" "$repo/bench/editors" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
import peers
once = peers.shaped(peers.prose_once(), "prose")
peers.write_text(sys.argv[1], int(sys.argv[2]) * peers.MIB, once)
PY
    tr -d '\r' <"$work/crlf.txt" >"$work/lf.txt"
    now() { date +%s.%N; }
    declare -A closing saving
    for run in $(seq 1 "$runs"); do
        for build in "${builds[@]}"; do
            name=${build%%=*}
            penwick=${build#*=}
            # Closing: the whole text in, then Exit and No.
            start "crlf.txt - Penwick" "$work/crlf.txt"
            xdotool key ctrl+End
            sleep 5
            xdotool key alt+f
            sleep 0.3
            xdotool key x
            box=$(wait_for_window Penwick)
            xdotool windowactivate --sync "$box" 2>/dev/null || true
            t0=$(now)
            xdotool key n
            while kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
            closing[$name]+=" $(python3 -c "print('%.2f' % ($(now) - $t0))")"
            pid=""
            # Saving: a key at the end, then Ctrl+S.
            cp "$work/lf.txt" "$work/doc.txt"
            start "doc.txt - Penwick" "$work/doc.txt"
            xdotool key ctrl+End
            sleep 5
            xdotool type --delay 15 '!'
            t0=$(now)
            xdotool key ctrl+s
            until [ "$(tail -c 2 "$work/doc.txt" | od -An -c | tr -d ' ')" = '!\n' ]; do sleep 0.02; done
            saving[$name]+=" $(python3 -c "print('%.2f' % ($(now) - $t0))")"
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            pid=""
        done
    done
    echo "$mib MiB, $runs alternating runs; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
    for build in "${builds[@]}"; do
        name=${build%%=*}
        echo "$name closing${closing[$name]}"
        echo "$name saving${saving[$name]}"
    done | python3 -c '
import statistics, sys
times = {}
for line in sys.stdin:
    name, what, *values = line.split()
    times[(name, what)] = [float(v) for v in values]
names = list(dict.fromkeys(name for name, _ in times))
for what in ("closing", "saving"):
    for name in names:
        t = times[(name, what)]
        line = "  %-10s %-8s s, median %.2f (min %.2f)" % (name, what, statistics.median(t), min(t))
        if name != names[0]:
            r = [a / b for a, b in zip(times[(names[0], what)], t)]
            line += " | %s / %s run by run: median %.2f (min %.2f)" % (
                names[0], name, statistics.median(r), min(r))
        print(line)
'
}
export -f inner
export repo runs mib
export BUILDS="${builds[*]}"
bash "$repo/tests/isolated.sh" bash "$repo/tests/e2e/xserver.sh" 1024x768x24 \
    bash -c 'builds=($BUILDS); inner'
