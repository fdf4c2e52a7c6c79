#!/usr/bin/env bash
# Installs what is missing, builds both sides and runs every test: the native tests under
# the sanitizers with the fuzzers' bounded runs, then the Wine-side tests.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" native win32

jobs=$(nproc)
xvfb_pid=""
cleanup() {
  for prefix in "$root"/build/win32/wine*/*/; do # the tests' prefixes and the black-box ones
    [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# One virtual display for all Wine-side tests, instead of one per test program.
if [ -z "${DISPLAY:-}" ]; then
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$numfile" ] && break; sleep 0.05; done
  export DISPLAY=":$(tr -dc 0-9 <"$numfile")"
  rm -f "$numfile"
fi

status=0
echo "== native tests (sanitizers, fuzzers)"
ctest --test-dir "$root/build/native" -j "$jobs" --output-on-failure || status=1
echo "== Wine-side tests"
ctest --test-dir "$root/build/win32" -j "$jobs" --output-on-failure || status=1
exit "$status"
