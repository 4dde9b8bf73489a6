#!/usr/bin/env bash
# Redraws the frame pictures and icons under assets/ui with the generator in tools/frames.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target draw-frames
"$BUILD/tools/frames/draw-frames" assets/ui
