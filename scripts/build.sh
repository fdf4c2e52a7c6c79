#!/usr/bin/env bash
# Builds both sides: build/native (portable code, tests under the sanitizers, fuzzers,
# benchmarks) and build/win32 (the Windows programs and the Wine-side tests).
#
#   scripts/build.sh [native|win32]...      (default: both)
#
# VELMORA_BUILD_TARGETS, when set, names the targets to build instead of everything (for
# example "velmora velmora-report": the programs and their libraries, no tests).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
sides=("$@")
[ "${#sides[@]}" -gt 0 ] || sides=(native win32)

for side in "${sides[@]}"; do
  dir="$root/build/$side"
  case "$side" in
    native)
      [ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null ;;
    win32)
      [ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null ;;
    *) echo "build.sh: unknown side '$side'" >&2; exit 2 ;;
  esac
  if [ -n "${VELMORA_BUILD_TARGETS:-}" ]; then
    # shellcheck disable=SC2086 # a list of target names
    cmake --build "$dir" -j "$jobs" --target ${VELMORA_BUILD_TARGETS}
  else
    cmake --build "$dir" -j "$jobs"
  fi
done
