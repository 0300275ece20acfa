#!/usr/bin/env bash
# Builds the test suites with clang's sanitizers and runs them:
#   build-asan/  every test, with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-tsan/  the tests that run threads (document loads, the single-instance channel and the
#                viewer's start beside a running one, the chart's flashing), with ThreadSanitizer
#   scripts/sanitize.sh [asan|tsan]   one of the two only
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-all}
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
status=0

configure() {
    local dir=$1 sanitizers=$2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_COMPILER=clang++ -DMORVANE_SANITIZE="$sanitizers" \
            -DMORVANE_BUILD_BENCH=OFF >/dev/null
    fi
}

if [ "$which" = all ] || [ "$which" = asan ]; then
    configure build-asan address,undefined
    cmake --build build-asan -j "$jobs"
    # Qt keeps caches until exit, which the leak checker would take for leaks.
    (cd build-asan &&
        ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs") || status=1
fi

if [ "$which" = all ] || [ "$which" = tsan ]; then
    configure build-tsan thread
    cmake --build build-tsan -j "$jobs" --target document_tests ui_tests curvex_tests curvex
    # Qt is not instrumented: the accesses its own code makes are not checked (see tsan.supp).
    (cd build-tsan &&
        TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1 suppressions=$PWD/../scripts/tsan.supp" \
            ctest --output-on-failure -j "$jobs" \
            -R 'document_tests\.|SingleInstanceChannel\.|ViewerStart\.|Flash|SelectionTest\.|GrapherTest\.|LoadOutcome\.|Viewer\.Closing|Filters\.FilteringWhileALoad') ||
        status=1
fi
exit $status
