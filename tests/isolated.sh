#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test process in a world of its own: fresh configuration, data,
# cache and runtime folders, removed afterwards, so that no test reads or
# writes the real user's settings, dictionary, recovery copies or Qt's
# dialog history.
set -u
world=$(mktemp -d "${TMPDIR:-/tmp}/penwick-test.XXXXXX")
trap 'rm -rf "$world"' EXIT
mkdir -p "$world/config" "$world/data" "$world/cache" "$world/state" "$world/runtime" "$world/home"
chmod 700 "$world/runtime"
export XDG_CONFIG_HOME=$world/config
export XDG_DATA_HOME=$world/data
export XDG_CACHE_HOME=$world/cache
export XDG_STATE_HOME=$world/state
export XDG_RUNTIME_DIR=$world/runtime
export HOME=$world/home
"$@"
