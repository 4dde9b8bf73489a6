#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# TELVARION_JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The phone configuration (engine/ and app/ with their unit and component tests, no desktop
# backend), configured only: SDL2, espeak-ng, OpenCV and the JDK hidden from pkg-config and
# find_package, so any of them still needed fails here. The executables' dynamic sections are
# checked by the NoDesktopLibraries test below.
PHONE=build/phone-configure
rm -rf "$PHONE"
mkdir -p build
if ! cmake -S . -B "$PHONE" -G Ninja -DTELVARION_DESKTOP=OFF -DTELVARION_BENCH=OFF \
    -DPKG_CONFIG_EXECUTABLE="$PWD/scripts/phone-pkg-config.sh" \
    -DCMAKE_DISABLE_FIND_PACKAGE_OpenCV=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON >"$PHONE.log" 2>&1; then
  cat "$PHONE.log"
  echo "La configuración sin escritorio (-DTELVARION_DESKTOP=OFF) necesita una biblioteca de escritorio" >&2
  exit 1
fi
echo "Configuración sin escritorio: correcta ($PHONE.log)"

BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTELVARION_SANITIZE=ON -DTELVARION_WERROR=ON -DTELVARION_BENCH=OFF
cmake --build "$BUILD" -j"${TELVARION_JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure -j"${TELVARION_JOBS:-$(nproc)}" --timeout 300 "$@"
