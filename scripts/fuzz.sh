#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the codec's libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS
# (default 30). Exits non-zero when a target finds a crash, a leak, a
# sanitizer report or a timeout; the reproducer lands in build-fuzz/findings.
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DPENWICK_FUZZ=ON -DBUILD_TESTING=OFF -DPENWICK_BENCHMARKS=OFF >/dev/null
targets=(fuzz_he3_decode fuzz_he3_roundtrip)
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$build/findings"
status=0
for target in "${targets[@]}"; do
    seeds="$root/fuzz/corpus/${target#fuzz_he3_}"
    work="$build/corpus/$target"   # grows between runs; the seeds stay as they are
    mkdir -p "$work"
    echo "== $target for ${seconds}s"
    if ! "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$work" "$seeds"; then
        echo "== $target: finding, see $build/findings" >&2
        status=1
    fi
done
exit $status
