#!/usr/bin/env bash
# Starts Welmora under a virtual display and saves a screenshot of the screen.
# Usage: tools/screenshot.sh OUT.png [TAB-INDEX] [-- program arguments]
set -euo pipefail
out=$1; shift
tab=${1:-0}; [ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift
bin=${WELMORA_BIN:-$(dirname "$0")/../build/src/welmora}
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  WELMORA_START_TAB='"$tab"' "$0" "$@" &
  pid=$!
  sleep 3
  import -window root "'"$out"'"
  kill $pid
' "$bin" "$@"
