#!/usr/bin/env bash
# velmora-report's "scan" end to end: the rows of a fixture font's text laid out with font
# fallback, checked against the fixture's cmap and hmtx as fontTools read them.
#   layout_report_cli.sh REPORT_SCRIPT
set -uo pipefail
report=$1
fonts=$(cd "$(dirname "$0")/../fixtures/fonts" && pwd)
latin=$fonts/layout_latin.ttf
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
tab=$'\t'

# The row of code point HEX of layout_latin.ttf at 20 pixels per em (15 points at 96 dpi).
row() { # SEQUENCE HEX
  awk -F'\t' -v seq="$1" -v cp="$2" '$1 == "layout_latin.ttf" && $2 == cp {
    printf "%d\tVelmora Layout Latin\t%d\t%d\n", seq, $3, $4 * 20 / $5 }' "$fonts/layout_expected.tsv"
}

expect() { # NAME EXIT_CODE EXPECTED_STDOUT ARGS...
  local name=$1 code=$2 expected=$3
  shift 3
  "$report" "$@" >"$out" 2>"$err"
  local rc=$? got
  got=$(cat "$out")
  if [ "$rc" -ne "$code" ] || [ "$got" != "$expected" ]; then
    echo "FAIL $name: exit $rc (expected $code)"; echo "  stdout: $got"; echo "  expected: $expected"
    echo "  stderr: $(cat "$err")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# .notdef of the fixture: glyph 0, 300 units.
notdef() { printf '%d\tVelmora Layout Latin\t0\t6' "$1"; }

expect "Latin text in its own font" 0 "$(row 0 48; row 1 69; row 2 21)" \
  --file "$latin" --size 15 --text 'Hi!' scan
expect "a character no font maps keeps the font" 0 "$(row 0 61; notdef 1; echo; row 2 62)" \
  --file "$latin" --size 15 --text $'a\u0E01b' scan
expect "an empty text lists nothing" 0 "" --file "$latin" --size 15 --text '' scan
expect "a text of a zero unit lists nothing" 0 "" --file "$latin" --size 15 --units 0,41 scan
# A raster face has no tables to start the fallback from: refused, with the reason.
expect "a raster face is refused" 1 "" --face System --text ab scan
if [ "$(cat "$err")" = "" ]; then echo "FAIL the refusal says nothing"; failures=$((failures + 1)); fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
