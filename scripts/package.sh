#!/usr/bin/env bash
# Builds the Debian packages `telvarion` and `telvarion-service` into build/packages/.
#
#   bash scripts/package.sh              for this machine (amd64)
#   ARCH=arm64 bash scripts/package.sh   cross-built with Debian's cross toolchain against an arm64
#                                        root under build/arm64/root (made with debootstrap, never
#                                        installed on the host); runs the unit and component tests
#                                        under qemu-user and keeps their result in
#                                        build/packages/arm64-tests.txt
#   bash scripts/package.sh --check      installs the packages in a fresh Debian 12 root of its own
#                                        and tries them there as a park's IT would (below)
#
# TELVARION_JOBS caps the parallel jobs; DEBIAN_MIRROR is where the roots come from.
set -euo pipefail
cd "$(dirname "$0")/.."

ARCH=${ARCH:-$(dpkg --print-architecture)}
JOBS=${TELVARION_JOBS:-$(nproc)}
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
OUT=build/packages
# Each rebuild gets a larger version than the one before, so that installing it is an upgrade.
VERSION=${TELVARION_VERSION:-1.0+git$(git rev-list --count HEAD 2>/dev/null || echo 0)}
ARM64_ROOT=$PWD/build/arm64/root
# The -dev packages of what the programs and their tests link against, inside the arm64 root.
ARM64_PACKAGES=(
  libgtest-dev libgmock-dev libcurl4-openssl-dev libssl-dev libicu-dev nlohmann-json3-dev libstb-dev
  libpng-dev libturbojpeg0-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core fonts-roboto
  libsdl2-dev libespeak-ng-dev espeak-ng-data libopencv-dev libcpp-httplib-dev libmicrohttpd-dev
  libsqlite3-dev libsodium-dev libargon2-dev libpq-dev libxtst-dev libx11-dev
)

say() { printf '\n== %s\n' "$*"; }
fail() { echo "package.sh: $*" >&2; exit 1; }

# Debian's tools this script needs beyond the build's own.
install_tools() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Instalando herramientas: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_flags() {
  echo -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTELVARION_VERSION="$VERSION" \
    -DTELVARION_BENCH=OFF
}

# Debian's hardening for the host architecture $1 (stack protector, fortified calls, read-only
# relocations bound at start), as packages built the Debian way get it; without -g, since the
# programs are stripped. Set in HARDENING, one quoted CMake argument each.
hardening_flags() {
  local get="env DEB_HOST_ARCH=$1 DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get"
  local cppflags cflags cxxflags ldflags
  cppflags=$($get CPPFLAGS)
  cflags=$($get CFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')
  cxxflags=$($get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')
  ldflags=$($get LDFLAGS)
  HARDENING=("-DCMAKE_C_FLAGS=$cflags $cppflags" "-DCMAKE_CXX_FLAGS=$cxxflags $cppflags"
    "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags")
}

# Packs the configured build in $1 and copies its .deb files to build/packages.
pack() {
  local build=$1
  cmake --build "$build" -j"$JOBS" --target telvarion telvarion-service man_pages
  rm -rf "$build/packages"
  (cd "$build" && cpack -G DEB >/dev/null)
  mkdir -p "$OUT"
  rm -f "$OUT"/*_"$ARCH".deb
  cp "$build"/packages/*.deb "$OUT"/
  for deb in "$build"/packages/*.deb; do
    printf '%s  %s\n' "$(du -h "$deb" | cut -f1)" "$OUT/$(basename "$deb")"
  done
  # Debian's checks of a package; its warnings are shown, an error fails the build.
  local report
  report=$(lintian --fail-on error --tag-display-limit 0 "$OUT"/*_"$ARCH".deb 2>&1) ||
    { echo "$report"; fail "lintian encontró errores en los paquetes"; }
  grep -v 'root privileges' <<<"$report" || echo "lintian: sin errores ni avisos"
}

build_native() {
  bash scripts/install-deps.sh
  install_tools help2man dpkg-dev file lintian
  local build=build/package-$ARCH
  say "Paquetes para $ARCH (versión $VERSION)"
  hardening_flags "$ARCH"
  # shellcheck disable=SC2046
  cmake -S . -B "$build" $(configure_flags) "${HARDENING[@]}" -DTELVARION_TESTS=OFF >/dev/null
  pack "$build"
}

# The arm64 root: debootstrap's first stage fetches the packages and unpacks the essential ones;
# the rest are unpacked here, because no arm64 program can run their scripts on this machine.
make_arm64_root() {
  # The marker holds the package list the root was made with: a changed list makes it again.
  [ "$(cat "$ARM64_ROOT/.telvarion-root" 2>/dev/null)" = "${ARM64_PACKAGES[*]}" ] && return 0
  say "Raíz arm64 en $ARM64_ROOT (debootstrap, la primera vez tarda)"
  rm -rf "$ARM64_ROOT"
  mkdir -p "$(dirname "$ARM64_ROOT")"
  local include
  include=$(IFS=,; echo "${ARM64_PACKAGES[*]}")
  debootstrap --foreign --arch=arm64 --variant=minbase --include="$include" bookworm "$ARM64_ROOT" "$MIRROR" \
    > "$(dirname "$ARM64_ROOT")/debootstrap.log" 2>&1 || { tail -n 20 "$(dirname "$ARM64_ROOT")/debootstrap.log"; fail "debootstrap arm64"; }
  local deb
  for deb in "$ARM64_ROOT"/var/cache/apt/archives/*.deb; do dpkg-deb -x "$deb" "$ARM64_ROOT"; done
  fix_arm64_links
  echo "${ARM64_PACKAGES[*]}" > "$ARM64_ROOT/.telvarion-root"
}

# What the packages' scripts would have done and the linker needs: absolute links made relative
# to the root, and the BLAS and LAPACK alternatives in place.
fix_arm64_links() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    case "$target" in
      /*) ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$ARM64_ROOT$target")" "$link" ;;
    esac
  done < <(find "$ARM64_ROOT" -type l -print0)
  local lib=$ARM64_ROOT/usr/lib/aarch64-linux-gnu alternative file
  for alternative in blas lapack; do
    for file in "$lib/$alternative"/lib*.so*; do
      [ -e "$file" ] || continue
      [ -e "$lib/$(basename "$file")" ] || ln -s "$alternative/$(basename "$file")" "$lib/$(basename "$file")"
    done
  done
}

# A dpkg database of the arm64 root, as this machine sees it, made from the packages debootstrap
# fetched: their control paragraphs as installed, their shlibs and symbols files, and their file
# lists under the root's own path. With it dpkg-shlibdeps finds which arm64 package holds each
# library the programs link, and from which version on, as it does for a native build.
ARM64_DPKG=$ARM64_ROOT/var/lib/dpkg
make_arm64_dpkg_database() {
  [ "$(cat "$ARM64_DPKG/.telvarion-database" 2>/dev/null)" = "$ARM64_ROOT" ] && return 0
  say "Base de datos de dpkg de la raíz arm64 (de los paquetes que trajo debootstrap)"
  local control deb name info
  control=$(mktemp -d)
  rm -rf "$ARM64_DPKG/info" && mkdir -p "$ARM64_DPKG/info"
  # The multiarch layout, in which a Multi-Arch: same package's files carry its architecture.
  echo 1 > "$ARM64_DPKG/info/format"
  : > "$ARM64_DPKG/status"
  echo arm64 > "$ARM64_DPKG/arch"
  for deb in "$ARM64_ROOT"/var/cache/apt/archives/*.deb; do
    name=$(dpkg-deb -f "$deb" Package)
    info=$name
    [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] && info=$name:arm64
    { dpkg-deb -f "$deb" | sed '1a Status: install ok installed'; echo; } >> "$ARM64_DPKG/status"
    rm -rf "${control:?}"/* && dpkg-deb -e "$deb" "$control"
    for file in shlibs symbols; do
      [ -f "$control/$file" ] && cp "$control/$file" "$ARM64_DPKG/info/$info.$file"
    done
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' -e "s|^/|$ARM64_ROOT/|" -e "s|^\$|$ARM64_ROOT|" \
      > "$ARM64_DPKG/info/$info.list"
  done
  rm -rf "$control"
  echo "$ARM64_ROOT" > "$ARM64_DPKG/.telvarion-database"
}

build_arm64() {
  bash scripts/install-deps.sh
  install_tools help2man dpkg-dev file lintian debootstrap qemu-user crossbuild-essential-arm64
  make_arm64_root
  make_arm64_dpkg_database
  local build=build/package-arm64
  say "Paquetes para arm64 (versión $VERSION), con las pruebas bajo qemu-aarch64"
  # No sanitizers under emulation; the JNI bridge is not built (no arm64 JDK in the root). The
  # libraries' folder is Debian's multiarch one, which CMake picks by itself only natively.
  hardening_flags arm64
  # shellcheck disable=SC2046
  TELVARION_ARM64_ROOT=$ARM64_ROOT cmake -S . -B "$build" $(configure_flags) "${HARDENING[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DTELVARION_ARM64_ROOT="$ARM64_ROOT" \
    -DCMAKE_INSTALL_LIBDIR=lib/aarch64-linux-gnu \
    -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON -DTELVARION_TESTS=ON -DTELVARION_WERROR=ON >/dev/null
  cmake --build "$build" -j"$JOBS"
  local tests=0
  run_arm64_tests "$build" || tests=$?
  DPKG_ADMINDIR=$ARM64_DPKG DEB_HOST_ARCH=arm64 pack "$build"
  check_arm64_depends
  # The packages are there to look at either way; a failed test still fails the build.
  [ "$tests" -eq 0 ] || fail "las pruebas arm64 fallaron (registro: $build/arm64-tests.log)"
}

# Every library an arm64 program or module links comes from a package in its Depends, and every
# package named there is one of bookworm's for arm64 (dpkg-shlibdeps, as CPack runs it, skips a
# library it knows no package of instead of failing).
check_arm64_depends() {
  local index deb tree depends file library package
  index=$(ls "$ARM64_ROOT"/var/lib/apt/lists/*_binary-arm64_Packages)
  for deb in "$OUT"/*_arm64.deb; do
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/^ *//; s/ .*//')
    for package in $depends; do
      grep -qx "Package: $package" "$index" || fail "$(basename "$deb"): $package no es un paquete arm64 de Debian 12"
    done
    while IFS= read -r file; do
      for library in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        package=$(DPKG_ADMINDIR=$ARM64_DPKG dpkg-query --search "$ARM64_ROOT/lib/aarch64-linux-gnu/$library" \
          "$ARM64_ROOT/usr/lib/aarch64-linux-gnu/$library" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
        [ -n "$package" ] && grep -qx "$package" <<<"$depends" ||
          fail "$(basename "$deb"): ${file#"$tree"} enlaza $library, de ${package:-ningún paquete}, que no está en Depends"
      done
    done < <(find "$tree" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' _ {} \; -print)
    rm -rf "$tree"
    echo "Depends de $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
  done
}

run_arm64_tests() {
  local build=$1 result=$OUT/arm64-tests.txt
  mkdir -p "$OUT"
  say "Pruebas unitarias y de componentes para arm64 bajo qemu-aarch64 -L $ARM64_ROOT"
  local status=0
  ctest --test-dir "$build" -L 'unit|component' -j"$JOBS" --timeout 900 --output-on-failure \
    > "$build/arm64-tests.log" 2>&1 || status=$?
  {
    echo "arm64, $(date -u +%Y-%m-%d), qemu-aarch64 $(qemu-aarch64 --version | head -n 1 | awk '{print $3}')"
    grep -E 'tests passed|tests failed|Total Test time' "$build/arm64-tests.log"
    sed -n '/The following tests FAILED/,$p' "$build/arm64-tests.log"
  } | tee "$result"
  return "$status"
}

case "${1:-}" in
  --check) exec bash scripts/package-check.sh ;;
  "") ;;
  *) fail "uso: [ARCH=arm64] bash scripts/package.sh [--check]" ;;
esac

case "$ARCH" in
  amd64) build_native ;;
  arm64) build_arm64 ;;
  *) fail "ARCH=$ARCH: solo amd64 (nativo) o arm64 (cruzado)" ;;
esac
ls -l "$OUT"
