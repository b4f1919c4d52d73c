#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (Ninja, ccache when present).
# BREVANT_BUILD_TYPE picks the CMake build type (default Release: optimised, no debug info, which
# keeps a cold build short); developers who want to debug use RelWithDebInfo or Debug.
# BREVANT_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ instead (see scripts/test.sh --sanitize); BREVANT_BUILD_DIR names another folder.
# BREVANT_WERROR=OFF (or ON, the default) configures the build folder not to treat warnings in our
# code as errors (or to); the folder keeps that choice until it is given again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths below the tree are hashed relative to it, so clones in other folders share the cache.
export CCACHE_BASEDIR="$root"
jobs=${BREVANT_JOBS:-$(nproc)}
type=${BREVANT_BUILD_TYPE:-Release}
extra=()
if [ "${BREVANT_SANITIZE:-0}" = 1 ]; then
  build=${BREVANT_BUILD_DIR:-$root/build-sanitize}
  # Line numbers in the reports, and code fast enough for the whole suite.
  type=RelWithDebInfo
  extra=(-DBREVANT_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG")
else
  build=${BREVANT_BUILD_DIR:-$root/build}
fi
if [ -n "${BREVANT_WERROR:-}" ]; then
  extra+=(-DBREVANT_WERROR="$BREVANT_WERROR")
fi
if [ ! -f "$build/build.ninja" ] || [ -n "${BREVANT_WERROR:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${extra[@]}" >/dev/null
fi
cmake --build "$build" -j "$jobs" "$@"
