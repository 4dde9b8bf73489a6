#!/usr/bin/env bash
# Redraws the AR scene's targets (assets/ra pictures and assets/scenes/RA.json) from the
# reference service's demo content, with the generator in tools/targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target draw-targets
"$BUILD/tools/targets/draw-targets" assets
