#!/usr/bin/env bash
# Installs what is missing, builds everything (the benchmarks included) with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs all tests with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

JOBS=$(nproc)
BUILD_DIR=${OMBRIX_TEST_BUILD_DIR:-build-test}
# The modules are shared libraries here: several hundred test programs would otherwise
# each hold a copy of the libraries they link, tens of gigabytes with the sanitizers.
# Sanitizer links take a gigabyte or more each: as many at once as memory allows. Debug
# sections are compressed and relative relocations packed.
MEM_GB=$(awk '/MemTotal/ { print int($2 / 1048576) }' /proc/meminfo)
LINKS=$(( MEM_GB / 3 ))
(( LINKS < 2 )) && LINKS=2
(( LINKS > JOBS )) && LINKS=$JOBS

# The benchmarks are built too (not run), so that one that no longer builds fails here.
cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DOMBRIX_SANITIZE=ON -DOMBRIX_TESTS=ON -DOMBRIX_BENCH=ON -DOMBRIX_SHARED_MODULES=ON \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,--compress-debug-sections=zlib -Wl,-z,pack-relative-relocs" \
  -DCMAKE_SHARED_LINKER_FLAGS="-Wl,--compress-debug-sections=zlib -Wl,-z,pack-relative-relocs" \
  -DCMAKE_JOB_POOLS="link=$LINKS" -DCMAKE_JOB_POOL_LINK=link
cmake --build "$BUILD_DIR" -j "$JOBS"

# Leak checks on; tools/lsan.supp names the third-party libraries whose one-time
# allocations are not leaks of ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
export TZ=UTC
ctest --test-dir "$BUILD_DIR" -j "$JOBS" --output-on-failure --timeout 600
