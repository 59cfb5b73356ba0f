#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Typed text survives a kill: type into the real editor under a window
# manager, kill it with SIGKILL at a random moment, start it again, answer
# Yes and save. The saved text must hold everything typed up to three
# seconds before the kill and nothing that was never typed. KILLS rounds
# (3 unless set); a failing round keeps its record in $work/round.log.
source "$(dirname "$0")/lib.sh"
kills=${KILLS:-3}
start_window_manager
# The restore question is a window named "Penwick", and so is the engine's
# notice at start-up: the marks, and with them the engine, stay off.
marks_off
state=$XDG_STATE_HOME/Penwick

now_ms() { date +%s%3N; }

# One line per round in the log: the kill time, the text typed, the text
# typed three seconds before, and what came back.
for round in $(seq 1 "$kills"); do
    doc=$work/round$round.txt
    : >"$doc"
    start "round$round.txt - Penwick" "$doc"
    typed=""
    marks=()      # "time length" after each word
    begin=$(now_ms)
    # A moment between 0.5 and 8 seconds into the typing, at random; the
    # words come with short pauses now and then, as people type.
    kill_at=$((begin + 500 + RANDOM % 7500))
    n=0
    while [ "$(now_ms)" -lt "$kill_at" ]; do
        n=$((n + 1))
        word="w$round.$n "
        xdotool type --delay 12 "$word"
        typed+=$word
        marks+=("$(now_ms) ${#typed}")
        [ $((RANDOM % 6)) -eq 0 ] && sleep 0.$((RANDOM % 9))
    done
    killed=$(now_ms)
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    # What must have come back: the words typed by three seconds before.
    must=0
    for m in "${marks[@]}"; do
        read -r t len <<<"$m"
        [ "$t" -le $((killed - 3000)) ] && must=$len
    done
    old=${typed:0:$must}

    # The document is not named on the command line: the restored text
    # comes back under its own name.
    if [ "$must" -gt 0 ] || ls "$state"/*.recovery >/dev/null 2>&1; then
        "$penwick" >"$work/stdout" 2>"$work/stderr" &
        pid=$!
        box=$(wait_for_window Penwick)
        xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
        xdotool key y
        wid=$(wait_for_window "round$round.txt - Penwick")
        xdotool windowactivate --sync "$wid" 2>/dev/null || true
        xdotool key ctrl+s
        for _ in $(seq 1 100); do [ -s "$doc" ] && break; sleep 0.1; done
        restored=$(tr -d '\r' <"$doc")
    else
        # Killed before three seconds of typing and before any copy: the
        # program starts as usual.
        start "Untitled - Penwick"
        restored=""
    fi
    printf 'round %d: killed %d ms after the first key; typed %d, owed %d, restored %d\n' \
        "$round" $((killed - begin)) ${#typed} "$must" ${#restored} | tee -a "$work/round.log"
    case "$typed" in
        "$restored"*) ;;
        *) fail "round $round restored text that was never typed: '$restored' (typed '$typed')" ;;
    esac
    case "$restored" in
        "$old"*) ;;
        *) fail "round $round lost text typed more than 3 s before the kill: owed '$old', restored '$restored'" ;;
    esac
    if [ -n "$restored" ]; then
        exit_answering_no
    else
        # An empty editor is not asked about.
        xdotool key alt+f
        sleep 0.3
        xdotool key x
        wait_for_exit
    fi
    left=$(ls -A "$state" 2>/dev/null || true)
    [ -z "$left" ] || fail "round $round left files behind after a clean exit: $left"
done
echo "$kills kills, every one restored what it owed"
