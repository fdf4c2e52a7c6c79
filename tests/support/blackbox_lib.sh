# shellcheck shell=bash disable=SC2154 # blackbox_name is set by the sourcing script
# Shell helpers of the black-box scripts, sourced by them: the failure message, a private
# Xvfb, the program started under scripts/wine-run in the background with its exit code
# kept in a file, and the clean-up of both at exit. The sourcing script sets blackbox_name
# (the prefix of its messages) first.

wine_run="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../scripts/wine-run"

fail() { echo "$blackbox_name: $*" >&2; exit 1; }

xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# A private Xvfb on the display number it picks itself, exported as DISPLAY.
start_private_xvfb() {
  local numfile num
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.05
  done
  num=$(tr -dc 0-9 <"$numfile")
  rm -f "$numfile"
  [ -n "$num" ] || fail "could not start Xvfb"
  export DISPLAY=":$num"
}

# The program started in the background; its exit code is written to status_file.
start_program() {
  status_file=$(mktemp)
  ( "$wine_run" "$1" >/dev/null 2>&1; echo $? >"$status_file" ) &
  app_pid=$!
}
