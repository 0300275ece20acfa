#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ and runs them.
#   scripts/fuzz.sh            run every target once over its committed corpus (a few seconds)
#   scripts/fuzz.sh MINUTES    fuzz every target for MINUTES; new inputs go to fuzz-out/<target>/,
#                              crashes to fuzz-out/crashes/ (add them to fuzz/corpus/<target>/)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-0}

if [ ! -f build-fuzz/build.ninja ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DMORVANE_FUZZ=ON \
        -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

targets=()
for dir in fuzz/corpus/*/; do
    target=$(basename "$dir")
    [ -x "build-fuzz/fuzz/$target" ] && targets+=("$target")
done

status=0
for target in "${targets[@]}"; do
    # Qt keeps caches until exit, which the leak checker would take for leaks.
    options=(-detect_leaks=0 -timeout=10 -rss_limit_mb=2048)
    if [ "$minutes" = 0 ]; then
        echo "== $target over its corpus"
        "build-fuzz/fuzz/$target" "${options[@]}" -runs=0 "fuzz/corpus/$target" 2>&1 | tail -n 1 || status=1
    else
        echo "== $target for $minutes minute(s)"
        mkdir -p "fuzz-out/$target" fuzz-out/crashes
        "build-fuzz/fuzz/$target" "${options[@]}" -max_total_time=$((minutes * 60)) \
            -artifact_prefix=fuzz-out/crashes/ "fuzz-out/$target" "fuzz/corpus/$target" \
            2>&1 | tail -n 3 || status=1
    fi
done
exit $status
