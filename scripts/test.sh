#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Penwick needs, then builds and runs every test twice: in a
# normal build and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; the tests of threaded code also run under
# ThreadSanitizer. Ends with a short fuzzing run of the codec.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
# Qt's own leaks at exit (fonts, plugins) are not ours to report.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    echo "== tests in $dir"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" || status=1
}

# The benchmarks are built (not run) so that they keep compiling.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPENWICK_BENCHMARKS=ON
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPENWICK_SANITIZE=ON -DBUILD_TESTING=ON -DPENWICK_BENCHMARKS=OFF

# The codec, the opening of a large file and the check split their work
# over threads, and recovery copies are written on a thread of their own:
# their tests run once more under ThreadSanitizer.
threaded='tst_clsHuffman|tst_CheckAgainstPlainCheck|tst_streamingCheck|tst_OrderedStretches|tst_Stretches|tst_RecoveryStore|tst_Recovery$'
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENWICK_TSAN=ON \
    -DBUILD_TESTING=ON -DPENWICK_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan --parallel "$jobs" --target tst_clsHuffman tst_CheckAgainstPlainCheck tst_streamingCheck tst_OrderedStretches tst_Stretches tst_RecoveryStore tst_Recovery
echo "== threaded tests in build-tsan"
# The recovery store's tests start helper programs, after which threads
# are started again.
TSAN_OPTIONS="die_after_fork=0 suppressions=$PWD/scripts/tsan.supp" \
    ctest --test-dir build-tsan -R "$threaded" --output-on-failure --parallel "$jobs" || status=1

if [ -x scripts/fuzz.sh ]; then
    echo "== short fuzzing run"
    scripts/fuzz.sh "${PENWICK_FUZZ_SECONDS:-20}" || status=1
fi

if [ "$status" -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED."; fi
exit "$status"
