#!/usr/bin/env bash
# Installs what is missing, builds the two Windows programs (no tests) and opens Velmora
# under Wine.
# With a display the window stays until it is closed. With none, Velmora runs on a virtual
# display of its own, a screenshot of its window is saved as build/velmora-run.png, and the
# program is closed after a few seconds (VELMORA_RUN_SECONDS, default 5).
#   scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
# Only what runs: the two programs and their libraries, not the test programs.
echo "run.sh: building velmora.exe and velmora-report.exe (the first build takes a few minutes)..."
VELMORA_BUILD_TARGETS="velmora velmora-report" "$root/scripts/build.sh" win32
echo "run.sh: starting Velmora under Wine"
exe="$root/build/win32/app/velmora.exe"

if [ -n "${DISPLAY:-}" ]; then
  exec "$root/scripts/wine-run" "$exe"
fi

seconds=${VELMORA_RUN_SECONDS:-5}
shot="$root/build/velmora-run.png"
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
finish() {
  # Only what this script started: the program's own process group, then the display.
  if [ -n "$app_pid" ]; then
    kill -- "-$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$numfile"
}
trap finish EXIT
for _ in $(seq 1 100); do
  [ -s "$numfile" ] && break
  sleep 0.05
done
export DISPLAY=":$(tr -dc 0-9 <"$numfile")"

setsid "$root/scripts/wine-run" "$exe" &
app_pid=$!
# The window appears after Wine's start; wait for it (at most 30 s), then let it settle.
for _ in $(seq 1 300); do
  xdotool search --name '^Velmora$' >/dev/null 2>&1 && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
sleep "$seconds"
if import -window root -display "$DISPLAY" "$shot" 2>/dev/null; then
  echo "Velmora ran on a virtual display; its screenshot is $shot"
else
  echo "run.sh: no screenshot could be taken" >&2
fi
