#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=build/bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTELVARION_TESTS=OFF -DTELVARION_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"${TELVARION_JOBS:-$(nproc)}"
for bench in $(find "$BUILD/bench" -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
for script in bench/*/run.sh; do
  [ -f "$script" ] || continue
  echo "== $script"
  bash "$script" "$BUILD/service/telvarion-service"
done
