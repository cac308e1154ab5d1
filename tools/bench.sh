#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRIX_TESTS=OFF -DOMBRIX_BENCH=ON
cmake --build build-bench -j "$(nproc)"
# Executables only: the build folder also holds bench_*_autogen folders.
for b in build-bench/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  "$b" "$@"
done
