#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them:
#   bash tools/fuzz.sh <target> [seconds]     e.g. bash tools/fuzz.sh arglist 600
# New inputs go to build-fuzz/corpus/<target>; the committed seeds are read too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
target=${1:?target name}
seconds=${2:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOMBRIX_FUZZ=ON -DOMBRIX_TESTS=OFF
cmake --build build-fuzz -j "$(nproc)" --target "fuzz_$target"
mkdir -p "build-fuzz/corpus/$target"
# Third-party one-time allocations (fontconfig and friends) are not our leaks.
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  "build-fuzz/corpus/$target" "fuzz/corpus/$target"
