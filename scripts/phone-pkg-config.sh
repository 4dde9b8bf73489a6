#!/usr/bin/env bash
# pkg-config as a phone build sees it: the desktop backends' libraries (SDL2, espeak-ng, OpenCV)
# are not there. scripts/test.sh configures the build without the desktop through it.
for arg in "$@"; do
  case "$arg" in
    sdl2* | espeak-ng* | opencv*) exit 1 ;;
  esac
done
exec pkg-config "$@"
