#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (Ninja, ccache when present).
# BREVANT_BUILD_TYPE picks the CMake build type (default Release: optimised, no debug info, which
# keeps a cold build short); developers who want to debug use RelWithDebInfo or Debug.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths below the tree are hashed relative to it, so clones in other folders share the cache.
export CCACHE_BASEDIR="$root"
jobs=${BREVANT_JOBS:-$(nproc)}
type=${BREVANT_BUILD_TYPE:-Release}
if [ ! -f "$root/build/build.ninja" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
fi
cmake --build "$root/build" -j "$jobs" "$@"
