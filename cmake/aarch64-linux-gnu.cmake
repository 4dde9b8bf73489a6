# Cross-building for arm64 with Debian's cross toolchain (crossbuild-essential-arm64) against the
# headers and libraries of an arm64 Debian root that is never installed on the host
# (TELVARION_ARM64_ROOT; scripts/package.sh makes it). Test programs run under qemu-user with
# that root as their file system prefix.
if(NOT TELVARION_ARM64_ROOT)
  set(TELVARION_ARM64_ROOT "$ENV{TELVARION_ARM64_ROOT}")
endif()
if(NOT IS_DIRECTORY "${TELVARION_ARM64_ROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "TELVARION_ARM64_ROOT (${TELVARION_ARM64_ROOT}) is not an arm64 Debian root")
endif()
set(ENV{TELVARION_ARM64_ROOT} "${TELVARION_ARM64_ROOT}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_SYSROOT "${TELVARION_ARM64_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${TELVARION_ARM64_ROOT}")

# The host's pkg-config reads the root's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TELVARION_ARM64_ROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
  "${TELVARION_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TELVARION_ARM64_ROOT}/usr/share/pkgconfig")
