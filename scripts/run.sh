#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and runs Velmora under Wine: the
# block coverage of an installed font (DejaVu Sans unless a face is given).
#   scripts/run.sh [FACE]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win32
face=${1:-DejaVu Sans}
echo "Block coverage of $face:"
"$root/scripts/velmora-report" --face "$face" ranges
