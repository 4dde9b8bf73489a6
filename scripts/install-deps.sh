#!/usr/bin/env bash
# Installs the Debian packages Telvarion builds, tests and runs with, when any is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libssl-dev libicu-dev nlohmann-json3-dev libstb-dev libpng-dev libturbojpeg0-dev
  libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-roboto
  libsdl2-dev libespeak-ng-dev espeak-ng
  libopencv-dev
  openjdk-17-jdk-headless
  libcpp-httplib-dev libmicrohttpd-dev libsqlite3-dev sqlite3 libsodium-dev libargon2-dev libpq-dev postgresql
  xvfb curl wrk nginx-light gnutls-bin
  libxtst-dev
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instalando paquetes: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
