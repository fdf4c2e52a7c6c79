#!/usr/bin/env bash
# Velmora from the outside: velmora.exe in a real window under Wine on an X display, driven
# with xdotool through every button and the character map as a user would, a screenshot of
# each mode, closed through the exit button and Yes; the exit code must be 0. The font set
# is the environment's (VELMORA_FONTSET, as for scripts/wine-run).
#
#   velmora_blackbox.sh VELMORA_EXE SCREENSHOT_DIR
#
# The display is VELMORA_DISPLAY when set, otherwise a private Xvfb stopped afterwards.
# The text box and the character map are found where the screenshots show them; the
# buttons are reached with the keyboard in their tab order. Every wait polls with a bounded
# timeout.
set -euo pipefail

exe=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/*.png

blackbox_name=velmora_blackbox
# shellcheck source=tests/support/blackbox_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/blackbox_lib.sh"

if [ -n "${VELMORA_DISPLAY:-}" ]; then
  export DISPLAY=$VELMORA_DISPLAY
else
  start_private_xvfb
fi

start_program "$exe"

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

# The mouse leaves the window first, so that no tooltip stands in the picture.
shot() {
  xdotool mousemove 1 1
  sleep 0.6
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

# The white areas of a screenshot, largest first, as "width height left top" in window
# pixels: the list or the map, then the text box. The layout depends on the screen's
# resolution and the dialog font, so the controls are found where they are drawn.
white_areas() {
  convert "$shots/$1.png" -fill black +opaque white \
    -define connected-components:verbose=true -define connected-components:area-threshold=2000 \
    -connected-components 4 null: 2>/dev/null |
    awk '$NF == "srgb(255,255,255)" || $NF == "gray(255)" { split($2, g, /[x+]/); print $4, g[1], g[2], g[3], g[4] }' |
    sort -rn | cut -d' ' -f2-
}

key() {
  xdotool key --delay 120 "$@"
  sleep 0.5
}
running() { [ ! -s "$status_file" ]; }

shot 1-start
# The text box: the white area far wider than high.
read -r box_w box_h box_x box_y < <(white_areas 1-start | awk '$1 > 8 * $2' | head -n 1)
[ -n "${box_w:-}" ] || fail "no text box found in 1-start"
click_box() {
  xdotool mousemove $((X + box_x + box_w / 2)) $((Y + box_y + box_h / 2)) click 1
  sleep 0.7
}

# The buttons follow the text box in the tab order: 14, then 15, 16, 18 once there is
# text, then 19, 22, 17.
click_box
key Tab space
shot 2-range-count
click_box
xdotool type --delay 60 "Velmora 2026"
sleep 0.7
# Enter in the text box must neither ask to end the program nor answer what it opened.
key Return Return
running || fail "Enter in the text box ended velmora.exe"
key Tab Tab space
shot 3-text-ranges
key Tab space
shot 4-best-fonts
key Tab space
shot 5-code-points
key Tab space
shot 6-char-map

# The map: the largest white area; its cells are 32 pixels.
read -r map_w map_h map_x map_y < <(white_areas 6-char-map | head -n 1)
[ "${map_w:-0}" -ge 500 ] && [ "${map_h:-0}" -ge 250 ] || fail "no character map found in 6-char-map"
cell() { echo $((X + map_x + $1 * 32 + 16)) $((Y + map_y + $2 * 32 + 16)); }
read -r cx cy < <(cell 3 1)
xdotool mousemove "$cx" "$cy" click 1
sleep 0.7
shot 7-char-map-selected
read -r cx cy < <(cell 5 2)
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
sleep 0.7
shot 8-char-map-inserted
# The map has the focus: the keys move the selection and Enter inserts it.
key Right Down Return
shot 9-char-map-keys
read -r cx cy < <(cell 8 4)
xdotool mousemove "$cx" "$cy" click 5
sleep 0.7
shot 10-char-map-wheel
# Back from the map through the exit button, then the exit button asks for confirmation.
key shift+Tab space
shot 11-back-to-list
running || fail "leaving the map ended velmora.exe"
key space
shot 12-confirm

previous=""
for step in 1-start 2-range-count 3-text-ranges 4-best-fonts 5-code-points 6-char-map \
            7-char-map-selected 8-char-map-inserted 9-char-map-keys 10-char-map-wheel \
            11-back-to-list 12-confirm; do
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
