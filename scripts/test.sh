#!/usr/bin/env bash
# Sets everything up, builds the whole tree and runs the whole test suite under a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
jobs=${BREVANT_JOBS:-$(nproc)}
cd "$root/build"
# Mesa's software renderer gives every test process a real OpenGL compatibility context.
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j "$jobs" "$@"
