#!/usr/bin/env bash
# Benchmark (not a test): from launch to the first window shown, for velmora.exe, a trivial
# Win32 dialog program and Wine's own notepad, measured in the same run with the installed
# fonts (the "system" font set). Prints the median of several warm starts of each.
#   tools/bench_startup.sh [BUILD_DIR]      (default build/win32)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/win32}
runs=${VELMORA_BENCH_RUNS:-5}
export VELMORA_FONTSET=system

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$numfile" ] && break; sleep 0.05; done
  export DISPLAY=":$(tr -dc 0-9 <"$numfile")"
  rm -f "$numfile"
fi

prefix="${VELMORA_WINE_DIR:-$root/build/wine}/system"
"$root/scripts/wine-run" cmd /c exit >/dev/null 2>&1 || true # make the prefix
# Keep a wine server of our own up between runs, so that every start after the first is a
# warm one. At the end it is asked to end the processes it serves (the prefix's own, which
# this benchmark started), and then ended by its process id.
WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
WINEPREFIX="$prefix" setsid wineserver -f -p </dev/null >/dev/null 2>&1 &
server_pid=$!
end_server() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  kill "$server_pid" 2>/dev/null || true
}
trap 'end_server; cleanup' EXIT

# Milliseconds from launch until a visible window of the program's class is mapped.
time_to_window() {
  local class=$1
  shift
  local start end
  start=$(date +%s%N)
  # A session of its own, so that the run and everything it starts share one process group,
  # whose id is the run's: it is ended by that id, never by a program's name.
  setsid "$root/scripts/wine-run" "$@" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 1 3000); do
    xdotool search --onlyvisible --classname "$class" >/dev/null 2>&1 && break
    sleep 0.01
  done
  end=$(date +%s%N)
  kill -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

measure() {
  local name=$1 class=$2
  shift 2
  time_to_window "$class" "$@" >/dev/null # a cold start first, not counted
  local figures=""
  for _ in $(seq 1 "$runs"); do figures="$figures $(time_to_window "$class" "$@")"; done
  echo "$(echo $figures | median) $name"
}

velmora=$(measure velmora velmora.exe "$build/app/velmora.exe")
trivial=$(measure trivial trivial_dialog.exe "$build/tools/trivial_dialog.exe")
notepad=$(measure notepad notepad.exe notepad)
echo "launch to window shown, median of $runs warm starts (ms):"
echo "  velmora.exe        ${velmora% *}"
echo "  trivial dialog     ${trivial% *}"
echo "  notepad            ${notepad% *}"
awk -v v="${velmora% *}" -v t="${trivial% *}" 'BEGIN { printf "  velmora / trivial  %.2f\n", v / t }'
