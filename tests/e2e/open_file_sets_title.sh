#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file named on the command line is opened and named in the title.
source "$(dirname "$0")/lib.sh"
printf 'First line\r\nSecond line' >"$work/notes for today.txt"
start "notes for today.txt - Penwick" "  $work/notes for today.txt  "
title=$(xdotool getwindowname "$wid")
[ "$title" = "notes for today.txt - Penwick" ] || fail "title was '$title'"
echo "title ok: $title"
