# Cross build for 64-bit ARM Linux (phones' processors) on a Debian host with
# multiarch :arm64 libraries and crossbuild-essential-arm64 installed.
#
# The compiler is clang-16 aimed at aarch64: GCC 12 (native or cross) fails
# cmake/coroutine_probe.cpp, so it only lends its C/C++ runtime, crt files and
# binutils (/usr/aarch64-linux-gnu, /usr/lib/gcc-cross/aarch64-linux-gnu/12).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GW_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET ${GW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${GW_TRIPLE})
set(CMAKE_AR /usr/bin/${GW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${GW_TRIPLE}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP /usr/bin/${GW_TRIPLE}-strip CACHE FILEPATH "")

# Debian multiarch: arm64 libraries and their CMake/pkg-config files live in
# /usr/lib/aarch64-linux-gnu, headers are shared in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE ${GW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${GW_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE /usr/bin/${GW_TRIPLE}-pkg-config CACHE FILEPATH "")

# try_run probes and ctest run the aarch64 binaries through qemu-user, on
# the multiarch arm64 C library the :arm64 packages install. Not with
# -L /usr/aarch64-linux-gnu: that loader comes from the cross toolchain's own
# glibc build, and paired with the multiarch libc.so its threads never start.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
