#!/usr/bin/env bash
# Sets everything up, builds the whole tree and runs the whole test suite under a virtual display.
#
# --sanitize (first argument): builds with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the suite there; any memory error, undefined behaviour or leak in our
# code fails its test. Leaks inside system libraries are suppressed by scripts/lsan-suppressions.txt.
# Further arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export BREVANT_SANITIZE=1
  build=${BREVANT_BUILD_DIR:-$root/build-sanitize}
  # verify_asan_link_order=0: Mesa's driver is preloaded below.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1:verify_asan_link_order=0}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
BREVANT_BUILD_DIR="$build" bash "$root/scripts/build.sh"
jobs=${BREVANT_JOBS:-$(nproc)}
cd "$build"
# Mesa's software renderer gives every test process a real OpenGL compatibility context.
export LIBGL_ALWAYS_SOFTWARE=1
preload=()
if [ "${BREVANT_SANITIZE:-0}" = 1 ]; then
  # Mesa unloads its driver when the display closes, before the leak check runs: what the driver
  # still held then shows up as leaks without a name. Kept loaded, its memory stays reachable.
  dri=$(find /usr/lib -name swrast_dri.so -print -quit 2>/dev/null || true)
  [ -n "$dri" ] && preload=(env "LD_PRELOAD=$dri")
fi
xvfb-run -a -s "-screen 0 1600x1200x24" "${preload[@]}" ctest --output-on-failure -j "$jobs" "$@"
