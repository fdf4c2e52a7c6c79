#!/usr/bin/env bash
# Runs a Windows program under Wine at a screen resolution of DPI dots per inch: the
# prefix's LogPixels is set for the run and put back afterwards, whatever the run does.
#
#   at_dpi.sh DPI PROGRAM.exe [ARGS...]
#
# The environment picks the prefix as for scripts/wine-run (VELMORA_FONTSET,
# VELMORA_WINE_DIR). Programs that run at once must not share the prefix: the Wine-side
# tests hold one lock for the desktop.
set -euo pipefail
dpi=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run="$here/../../scripts/wine-run"
hex=$(printf '0x%x' "$dpi")
set_dpi() {
  "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  "$wine_run" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
restore() { set_dpi 96 || true; }
trap restore EXIT
set_dpi "$hex"
status=0
"$wine_run" "$@" || status=$?
exit "$status"
