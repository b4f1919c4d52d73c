#!/usr/bin/env bash
# Sets everything up, builds, and starts Brevant10 (arguments are passed to the program).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --target Brevant10
exec "$root/build/bin/Brevant10" "$@"
