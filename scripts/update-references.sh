#!/usr/bin/env bash
# Redraws every reference picture under tests/references from the screens as they are now, and
# records the fonts they were drawn with. Look at every changed picture before committing them,
# in a commit of their own. Arguments go to ctest (e.g. -R Login to redraw one suite).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTELVARION_SANITIZE=ON -DTELVARION_WERROR=ON -DTELVARION_BENCH=OFF
cmake --build "$BUILD" -j"${TELVARION_JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
TELVARION_ACTUALIZAR_REFERENCIAS=1 ctest --test-dir "$BUILD" -L component --output-on-failure "$@"
git status --short tests/references
