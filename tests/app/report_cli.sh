#!/usr/bin/env bash
# velmora-report from the command line: its rows, its errors and its exit codes.
#   report_cli.sh REPORT_SCRIPT
set -uo pipefail
report=$1
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# expect NAME EXIT_CODE EXPECTED_STDOUT ARGS...: the exit code and the exact standard output;
# a failing run must say something on standard error and nothing on standard output.
expect() {
  local name=$1 code=$2 expected=$3
  shift 3
  "$report" "$@" >"$out" 2>"$err"
  local rc=$?
  local got
  got=$(cat "$out")
  if [ "$rc" -ne "$code" ] || [ "$got" != "$expected" ]; then
    echo "FAIL $name: exit $rc (expected $code)"; echo "  stdout: $got"; echo "  stderr: $(cat "$err")"
    failures=$((failures + 1))
  elif [ "$code" -ne 0 ] && [ ! -s "$err" ]; then
    echo "FAIL $name: no message on standard error"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

tab=$'\t'
expect "code points of a pair and a letter" 0 "0${tab}U+01D11E${tab}MUSICAL SYMBOL G CLEF
1${tab}U+000041${tab}LATIN CAPITAL LETTER A" --text $'\U0001D11EA' codepoints
expect "a lone low surrogate takes no row" 0 "0${tab}U+000042${tab}LATIN CAPITAL LETTER B" --units DC00,42 codepoints
expect "high surrogate before a letter" 0 "0${tab}U+000041${tab}LATIN CAPITAL LETTER A" --units d800,41 codepoints
expect "names computed and categories" 0 "0${tab}U+00AC00${tab}HANGUL SYLLABLE GA
1${tab}U+009FA5${tab}CJK UNIFIED IDEOGRAPH-9FA5
2${tab}U+00000A${tab}<control>
3${tab}U+00E000${tab}<private use>
4${tab}U+000378${tab}<unassigned>
5${tab}U+0E0080${tab}<unassigned>" --units AC00,9FA5,A,E000,378,DB40,DC80 codepoints
expect "text ranges in bucket order, Other last" 0 "1${tab}Basic Latin
1${tab}Basic Hebrew
2${tab}Hebrew Extended
1${tab}Other" --text $'a\u05D0\u05EA\u05F0\u0800' text-ranges
expect "musical symbols" 0 "1${tab}Musical Symbols" --text $'\U0001D100' text-ranges
expect "empty text lists nothing" 0 "" --text "" codepoints
expect "text ranges over the database's blocks" 0 "1${tab}Basic Latin
2${tab}Hebrew
1${tab}Samaritan
1${tab}Other" --blocks ucd --text $'a\u05D0\u05F0\u0800\U000E0080' text-ranges
expect "the program's blocks by name" 0 "1${tab}Other" --blocks program --text $'\u0800' text-ranges
expect "unknown block set" 2 "" --blocks unicode ranges
# The controls count in the database's Latin blocks, and the emoticons have a block there.
expect "ranges of a fixture over the database's blocks" 0 "Basic Latin${tab}97
Latin-1 Supplement${tab}94
Emoticons${tab}9" --blocks ucd --file "$(dirname "$0")/../fixtures/fonts/char_map_grid.ttf" ranges
expect "counts of DejaVu Sans" 0 "$(/usr/bin/python3 "$(dirname "$0")/font_reference.py" "$dejavu" counts)" --file "$dejavu" counts
expect "unknown command" 2 "" frobnicate
expect "unknown option" 2 "" --colour red ranges
expect "two commands" 2 "" ranges counts
expect "option without its value" 2 "" ranges --face
expect "bad units" 2 "" --units 12345 codepoints
expect "missing file" 1 "" --file /nonexistent/font.ttf counts
expect "a file that is not a font" 1 "" --file "$0" counts
expect "a face that is not installed" 1 "" --face "No Such Face Anywhere" counts
expect "a raster face is rejected by the reader" 1 "" --face "System" counts

# The default font's face: Tahoma, Wine's one TrueType text face, for English and also for the
# languages whose character set it lacks (not a symbol or raster face of that set).
expect "default font of English" 0 "Tahoma" --lang 1033 default-font
expect "default font of Chinese" 0 "Tahoma" --lang 2052 default-font

# The status line in the chosen language: string 13 with the three counts put in.
root=$(cd "$(dirname "$0")/../.." && pwd)
read -r -a counts <<<"$(/usr/bin/python3 "$(dirname "$0")/font_reference.py" "$dejavu" counts | tr '\n' ' ')"
for lang in 1033 1031 1041; do
  line=$(awk -F'\t' '$1 == 13 { print $2 }' "$root/resources/strings/$lang.txt")
  for n in "${counts[@]}"; do line=${line/!UL/$n}; done
  expect "status line in language $lang" 0 "$line" --lang "$lang" --file "$dejavu" status
done

# A raster face: the status line is the system's text for the reader's status, exit 0.
"$report" --face System status >"$out" 2>"$err"
rc=$?
if [ "$rc" -ne 0 ] || [ ! -s "$out" ] || grep -q 'cmap' "$out"; then
  echo "FAIL raster face status: exit $rc, stdout: $(cat "$out")"; failures=$((failures + 1))
else
  echo "ok   raster face status: $(cat "$out")"
fi

# The character table of a fixture: each mapped code point in the subtable's order with its
# glyph (B's glyph word is 0 in this font, U+FFFF maps to 0), and a width for every one.
fixture="$(cd "$(dirname "$0")/../fixtures/fonts" && pwd)/zero_word.ttf"
"$report" --file "$fixture" charmap >"$out" 2>"$err"
rc=$?
expected="U+000041${tab}1
U+000042${tab}0
U+000043${tab}2
U+000044${tab}3
U+000061${tab}4
U+000062${tab}5
U+00FFFF${tab}0"
if [ "$rc" -ne 0 ] || [ "$(cut -f1,2 "$out")" != "$expected" ] ||
   [ "$(cut -f3 "$out" | grep -c '^[1-9][0-9]*$')" -ne 7 ]; then
  echo "FAIL character table of a fixture: exit $rc"; echo "  stdout: $(cat "$out")"
  failures=$((failures + 1))
else
  echo "ok   character table of a fixture"
fi


# Several fonts in one run: one block a face headed by "#", path and face index; a file that
# fails says so on standard error and the run goes on to exit 1. Paths are shown by name only
# here, since the platform's side prints them in its own form.
fixtures="$(cd "$(dirname "$0")/../fixtures/fonts" && pwd)"
headed() { sed -E 's/^#\t.*[\\/]([^\\/]+)\t/#\t\1\t/' "$out"; }
"$report" --file "$fixtures/report_compare_a.ttf" --file /nonexistent/font.ttf \
  --file "$fixtures/zero_word.ttf" counts >"$out" 2>"$err"
rc=$?
expected="#${tab}report_compare_a.ttf${tab}0
53
53
4
#${tab}font.ttf${tab}0
#${tab}zero_word.ttf${tab}0
7
6
4"
if [ "$rc" -ne 1 ] || [ "$(headed)" != "$expected" ] || ! grep -q 'nonexistent.*cannot read' "$err"; then
  echo "FAIL several files, one missing: exit $rc"; echo "  stdout: $(cat "$out")"; echo "  stderr: $(cat "$err")"
  failures=$((failures + 1))
else
  echo "ok   several files, one missing"
fi

# A folder: its font files in name order (other files left out), every face of a collection.
folder=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$folder"' EXIT
cp "$fixtures/report_pair.ttc" "$fixtures/zero_word.ttf" "$folder/"
mkdir "$folder/inner" && cp "$fixtures/format0.ttf" "$folder/inner/" && echo notes >"$folder/notes.txt"
"$report" --file "$folder" --all-faces counts >"$out" 2>"$err"
rc=$?
expected="#${tab}format0.ttf${tab}0
256
96
0
#${tab}report_pair.ttc${tab}0
53
53
4
#${tab}report_pair.ttc${tab}1
62
62
4
#${tab}zero_word.ttf${tab}0
7
6
4"
if [ "$rc" -ne 0 ] || [ "$(headed)" != "$expected" ]; then
  echo "FAIL a folder with a collection: exit $rc"; echo "  stdout: $(cat "$out")"; echo "  stderr: $(cat "$err")"
  failures=$((failures + 1))
else
  echo "ok   a folder with a collection"
fi

# Text of any length, from a file or from standard input (UTF-8, taken as it stands).
long=$(head -c 5000 /dev/zero | tr '\0' a)
printf '%s\u05D0' "$long" >"$folder/text.txt"
expect "text from a file, past 4096 units" 0 "5000${tab}Basic Latin
1${tab}Hebrew Extended" --text-file "$folder/text.txt" text-ranges
"$report" --text - codepoints <"$folder/text.txt" >"$out" 2>"$err"
if [ "$(wc -l <"$out")" -ne 5001 ] || [ "$(tail -n 1 "$out" | cut -f1,2)" != "5000${tab}U+0005D0" ]; then
  echo "FAIL text from standard input: $(wc -l <"$out") rows, last $(tail -n 1 "$out")"; failures=$((failures + 1))
else
  echo "ok   text from standard input"
fi
expect "a text file that cannot be read" 1 "" --text-file /nonexistent/text.txt codepoints

# health: the fixture's three disagreements, one row each; nothing for a clean font.
expect "health of a font with known faults" 0 "bit-set-empty${tab}Basic Greek + Greek Symbols and Coptic${tab}bit 7 set, 0 of 144 code points mapped
bit-clear-mapped${tab}Cyrillic + Cyrillic Supplement + Cyrillic Extended-A + Cyrillic Extended-B${tab}bit 9 clear, 64 of 432 code points mapped
glyph-past-maxp${tab}${tab}1 code point maps to a glyph at or above the glyph count 70, first U+0000E9 to glyph 500" \
  --file "$fixtures/report_health.ttf" health
expect "health of a clean font" 0 "" --file "$fixtures/report_compare_a.ttf" health

# compare: the blocks where the two differ, with the first code points only one maps.
compared="Basic Latin${tab}52${tab}36${tab}U+000061,U+000062,U+000063,U+000064,U+000065,U+000066,U+000067,U+000068,...${tab}U+000030,U+000031,U+000032,U+000033,U+000034,U+000035,U+000036,U+000037,...
Basic Greek${tab}0${tab}25${tab}${tab}U+0003B1,U+0003B2,U+0003B3,U+0003B4,U+0003B5,U+0003B6,U+0003B7,U+0003B8,..."
expect "compare two files" 0 "$compared" --file "$fixtures/report_compare_a.ttf" --file "$fixtures/report_compare_b.ttf" compare
expect "compare takes two fonts" 2 "" --file "$fixtures/report_compare_a.ttf" compare
# Over the database's blocks the two Greek rows of the program's table are one block, and a
# block keeps the OS/2 bit of the program's rows it meets.
expect "health over the database's blocks" 0 "bit-set-empty${tab}Greek and Coptic${tab}bit 7 set, 0 of 144 code points mapped
bit-clear-mapped${tab}Cyrillic + Cyrillic Supplement + Cyrillic Extended-A + Cyrillic Extended-B${tab}bit 9 clear, 64 of 432 code points mapped
glyph-past-maxp${tab}${tab}1 code point maps to a glyph at or above the glyph count 70, first U+0000E9 to glyph 500" \
  --blocks ucd --file "$fixtures/report_health.ttf" health
expect "compare over the database's blocks" 0 "${compared/Basic Greek/Greek and Coptic}" \
  --blocks ucd --file "$fixtures/report_compare_a.ttf" --file "$fixtures/report_compare_b.ttf" compare

# --json: one document of stable keys, the same content as the rows.
"$report" --json --file "$fixtures/report_pair.ttc" --all-faces compare >"$out" 2>"$err"
if ! /usr/bin/python3 - "$out" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["command"] == "compare", doc
result = doc["results"][0]
assert result["a"]["face"] == 0 and result["b"]["face"] == 1, result
rows = result["rows"]
assert [r["block"] for r in rows] == ["Basic Latin", "Basic Greek"], rows
assert rows[0]["countA"] == 52 and rows[0]["countB"] == 36, rows[0]
assert rows[1]["onlyA"] == [] and rows[1]["onlyB"][0] == "U+0003B1" and rows[1]["onlyB"][-1] == "...", rows[1]
PY
then
  echo "FAIL json of compare"; echo "  stdout: $(cat "$out")"; failures=$((failures + 1))
else
  echo "ok   json of compare"
fi
"$report" --json --file "$fixtures/zero_word.ttf" --file /nonexistent/font.ttf counts >"$out" 2>"$err"
rc=$?
if [ "$rc" -ne 1 ] || ! /usr/bin/python3 - "$out" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
assert {k: results[0][k] for k in ("face", "characters", "glyphs", "format")} == \
    {"face": 0, "characters": 7, "glyphs": 6, "format": 4}, results[0]
assert results[0]["path"].endswith("zero_word.ttf") and "error" not in results[0], results[0]
assert "cannot read the font file" in results[1]["error"] and "characters" not in results[1], results[1]
PY
then
  echo "FAIL json of counts with a failing file: exit $rc"; echo "  stdout: $(cat "$out")"; failures=$((failures + 1))
else
  echo "ok   json of counts with a failing file"
fi

# fonts: the installed faces that show part of the text (Latin, not plane 16's private use),
# best first, then the code point that no face shows.
"$report" --text $'A\U0010FFFD\n' fonts >"$out" 2>"$err"
rc=$?
faces=$(head -n -1 "$out")
if [ "$rc" -ne 0 ] || [ -z "$faces" ] || [ "$(tail -n 1 "$out")" != "U+10FFFD" ] ||
   [ "$(cut -f2,3 <<<"$faces" | sort -u)" != "1${tab}1" ] || [ "$(cut -f1 <<<"$faces")" != "$(cut -f1 <<<"$faces" | LC_ALL=C sort)" ]; then
  echo "FAIL fonts of a text: exit $rc"; echo "  stdout: $(cat "$out")"; echo "  stderr: $(cat "$err")"; failures=$((failures + 1))
else
  echo "ok   fonts of a text"
fi

# --file analyses the file's own face, whatever the platform met before: two faces of one
# family whose bold one says weight 400 (bold only in fsSelection), each after the other in
# one run. The platform must not answer the second with the first, unloaded by then.
styles="--file $fixtures/report_styles_bold.ttf --file $fixtures/report_styles_regular.ttf"
# shellcheck disable=SC2086
"$report" $styles --file "$fixtures/report_styles_bold.ttf" counts >"$out" 2>"$err"
rc=$?
expected="#${tab}report_styles_bold.ttf${tab}0
53
53
4
#${tab}report_styles_regular.ttf${tab}0
27
27
4
#${tab}report_styles_bold.ttf${tab}0
53
53
4"
if [ "$rc" -ne 0 ] || [ "$(headed)" != "$expected" ]; then
  echo "FAIL faces of one family, one after the other: exit $rc"; echo "  stdout: $(cat "$out")"; echo "  stderr: $(cat "$err")"
  failures=$((failures + 1))
else
  echo "ok   faces of one family, one after the other"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
