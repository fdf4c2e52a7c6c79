#!/usr/bin/env bash
# Velmora from the outside: velmora.exe in a real window under Wine on an X display, driven
# with xdotool through every button and the character map as a user would, a screenshot of
# each mode, closed through the exit button and Yes; the exit code must be 0.
#
#   velmora_blackbox.sh VELMORA_EXE SCREENSHOT_DIR
#
# The display is VELMORA_DISPLAY when set, otherwise a private Xvfb stopped afterwards.
# Clicks go to the dialog's controls by their dialog-unit layout, scaled to the window's
# size; every wait polls with a bounded timeout.
set -euo pipefail

exe=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run="$here/../../scripts/wine-run"
mkdir -p "$shots"
rm -f "$shots"/*.png

fail() { echo "velmora_blackbox: $*" >&2; exit 1; }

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

if [ -n "${VELMORA_DISPLAY:-}" ]; then
  export DISPLAY=$VELMORA_DISPLAY
else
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
fi

status_file=$(mktemp)
( "$wine_run" "$exe" >/dev/null 2>&1; echo $? >"$status_file" ) &
app_pid=$!

# The main dialog: its X window by its caption (the first start makes the Wine prefix).
window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "velmora.exe ended before its window appeared"
  sleep 0.1
done
[ -n "$window" ] || fail "no Velmora window within 60 s"
sleep 1

eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
# The library draws the frame and caption itself: 3-pixel borders and a 19-pixel caption on
# Wine's default metrics. The dialog is 274 x 238 dialog units.
frame=3
caption=19
client_x=$((X + frame))
client_y=$((Y + frame + caption))
scale() { awk -v d="$1" -v size="$2" -v units="$3" 'BEGIN { printf "%d", d * size / units + 0.5 }'; }
client_w=$((WIDTH - 2 * frame))
client_h=$((HEIGHT - 2 * frame - caption))

# Clicks at the centre of a rectangle given in dialog units, or at a client pixel.
click_units() {
  local x y
  x=$((client_x + $(scale "$1" "$client_w" 274)))
  y=$((client_y + $(scale "$2" "$client_h" 238)))
  xdotool mousemove "$x" "$y" click "${3:-1}"
  sleep 0.7
}
click_pixel() {
  xdotool mousemove $((client_x + $1)) $((client_y + $2)) click --repeat "${3:-1}" --delay 80 1
  sleep 0.7
}
# The mouse leaves the window first, so that no tooltip stands in the picture.
shot() {
  xdotool mousemove 1 1
  sleep 0.8
  import -window root "$shots/$1-screen.png"
  convert "$shots/$1-screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
  echo "velmora_blackbox: $shots/$1.png"
}

# A step that changes nothing on the screen did not reach the program.
changed() {
  local pixels
  pixels=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)
  [ "${pixels%% *}" != 0 ] || fail "$2 looks the same as $1"
}

# Centres of the controls (dialog units).
button_range_count="28 200"; button_text_ranges="76 200"; button_scan="124 200"
button_lookup="172 200"; button_char_map="220 200"; button_exit="260 212"; text_box="137 166"

shot 1-start
click_units $button_range_count
shot 2-range-count
click_units $text_box
xdotool type --delay 60 "Velmora 2026"
sleep 0.7
click_units $button_text_ranges
shot 3-text-ranges
click_units $button_scan
shot 4-best-fonts
click_units $button_lookup
shot 5-code-points
click_units $button_char_map
shot 6-char-map
# The map's cells are 32 pixels from client pixel 8,40: select one, then add another.
click_pixel $((8 + 3 * 32 + 16)) $((40 + 1 * 32 + 16))
shot 7-char-map-selected
click_pixel $((8 + 5 * 32 + 16)) $((40 + 2 * 32 + 16)) 2
shot 8-char-map-inserted
click_units $button_exit # leaves the map without asking
shot 9-back-to-list
click_units $button_exit # asks for confirmation
shot 10-confirm

previous=""
for step in 1-start 2-range-count 3-text-ranges 4-best-fonts 5-code-points 6-char-map \
            7-char-map-selected 8-char-map-inserted 9-back-to-list 10-confirm; do
  [ -z "$previous" ] || changed "$previous" "$step"
  previous=$step
done

# Yes is the confirmation's default button.
for _ in $(seq 1 10); do
  [ -s "$status_file" ] && break
  xdotool key Return
  for _ in $(seq 1 20); do
    [ -s "$status_file" ] && break
    sleep 0.1
  done
done
for _ in $(seq 1 100); do
  [ -s "$status_file" ] && break
  sleep 0.1
done
[ -s "$status_file" ] || fail "velmora.exe still runs after the exit button and Yes"
code=$(cat "$status_file")
rm -f "$status_file"
[ "$code" = 0 ] || fail "velmora.exe ended with exit code $code"
echo "velmora_blackbox: every mode shown, closed with exit code 0"
