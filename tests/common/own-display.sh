#!/usr/bin/env bash
# Runs a command (a test executable and its arguments) on a virtual display of its own, so that
# tests of windows can run side by side: each has its own pointer, keyboard focus, grabs and
# clipboard. The display is a new Xvfb that picks a free number itself (-displayfd); it ends with
# the command, whose exit code this script returns.
set -u
fifo=$(mktemp -u "${TMPDIR:-/tmp}/own-display.XXXXXX")
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
display=""
read -r -t 30 display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ]; then
  echo "own-display: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
