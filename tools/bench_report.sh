#!/usr/bin/env bash
# velmora-report's figures beside their peers, each the median of a few runs (not a test):
#  1. one run of the platform's report over every font file of the test font set (per-block
#     counts of every face) against one fontTools process doing the same counts;
#  2. charmap on the test font with the most characters against a run that only loads it
#     (counts), both under the platform;
#  3. the native report over every font file under /usr/share/fonts (ranges, every face)
#     against fc-query on the same files.
# Build first: scripts/build.sh win32; the native report is built here optimised and without
# the sanitizers (build/bench-native), as fc-query is.
#   tools/bench_report.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
report="$root/scripts/velmora-report"
native="$root/build/bench-native/app/report/velmora-report"
[ -f "$root/build/bench-native/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build/bench-native" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_SANITIZE=OFF >/dev/null
cmake --build "$root/build/bench-native" -j 8 --target velmora-report >/dev/null
test_set=(/usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/noto /usr/share/wine/fonts)
export VELMORA_FONTSET=isolated

# median SECONDS... of the command's wall time over $runs runs
median() {
  local times=() start end
  for _ in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] }'
}

ratio() { echo "scale=2; $1 / $2" | bc; }

font_files() { find "$@" -type f \( -iname '*.ttf' -o -iname '*.ttc' -o -iname '*.otf' -o -iname '*.otc' \) | sort; }

mapfile -t test_files < <(font_files "${test_set[@]}")
file_args=()
for d in "${test_set[@]}"; do file_args+=(--file "$d"); done
"$report" --text x codepoints >/dev/null 2>&1 || true # the prefix and display, made once

batch=$(median "$report" --all-faces "${file_args[@]}" ranges)
peer=$(median /usr/bin/python3 "$root/tools/bench_report_fonttools.py" "${test_files[@]}")
echo "batch ranges over ${#test_files[@]} test font files: report $batch s, one fontTools process $peer s, ratio $(ratio "$batch" "$peer")"

# charmap against loading only: the test font with the most characters (found by the native
# report's counts), the largest test font file, DejaVu Sans, and Droid Sans Fallback Full.
most=$(for f in "${test_files[@]}"; do
  printf '%s\t%s\n' "$("$native" --file "$f" counts 2>/dev/null | head -n 1)" "$f"; done | sort -n | tail -n 1)
largest=$(for f in "${test_files[@]}"; do printf '%s\t%s\n' "$(stat -c %s "$f")" "$f"; done | sort -n | tail -n 1)
for font in "${most#*$'\t'}" "${largest#*$'\t'}" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
            /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf; do
  [ -f "$font" ] || continue
  characters=$("$native" --file "$font" counts | head -n 1)
  charmap=$(median "$report" --file "$font" charmap)
  load=$(median "$report" --file "$font" counts)
  echo "charmap of $(basename "$font") ($characters characters): $charmap s, loading only (counts) $load s, ratio $(ratio "$charmap" "$load")"
done

mapfile -t all_files < <(font_files /usr/share/fonts)
native_run=$(median "$native" --all-faces --file /usr/share/fonts ranges)
fc=$(median fc-query "${all_files[@]}")
echo "native ranges over ${#all_files[@]} files under /usr/share/fonts: $native_run s, fc-query $fc s, ratio $(ratio "$native_run" "$fc")"
