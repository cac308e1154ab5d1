#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all; a benchmark that fails does not
# keep the others from running, and the script then names it and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRIX_TESTS=OFF -DOMBRIX_BENCH=ON
cmake --build build-bench -j "$(nproc)"
failed=()
ran=0
# Executables only: the build folder also holds bench_*_autogen folders.
for b in build-bench/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  ran=$((ran + 1))
  status=0
  "$b" "$@" || status=$?
  if ((status != 0)); then
    echo "tools/bench.sh: $b ended with status $status" >&2
    failed+=("$(basename "$b")")
  fi
done
if ((ran == 0)); then
  echo "tools/bench.sh: no benchmark was built" >&2
  exit 1
fi
if ((${#failed[@]} != 0)); then
  echo "tools/bench.sh: ${#failed[@]} of $ran benchmarks failed: ${failed[*]}" >&2
  exit 1
fi
echo "tools/bench.sh: all $ran benchmarks ran"
