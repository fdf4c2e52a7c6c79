#!/usr/bin/env bash
# odc-gallery from the outside: started under Wine on an X display, its window found by its
# caption, a screenshot taken of it, closed with Escape; the exit code must be 0 and the
# screenshot must show more than the window's face colour.
#
#   gallery_blackbox.sh ODC_GALLERY_EXE SCREENSHOT_DIR
#
# The display is DISPLAY when set, otherwise a private Xvfb stopped afterwards.
set -euo pipefail

exe=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/odc-gallery*.png

blackbox_name=gallery_blackbox
# shellcheck source=tests/support/blackbox_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/blackbox_lib.sh"

if [ -z "${DISPLAY:-}" ]; then
  start_private_xvfb
fi

start_program "$exe"

# The window by its caption, with its geometry: polled until two readings 1.5 s apart
# agree, since the platform may unmap and map the window again while it settles.
find_window() {
  local w g
  w=$(xdotool search --onlyvisible --name '^Owner-drawn controls$' 2>/dev/null | tail -n 1 || true)
  [ -n "$w" ] || return 1
  g=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null || true)
  case "$g" in *WIDTH=*) echo "$g" ;; *) return 1 ;; esac
}
geometry=""
previous=""
for _ in $(seq 1 400); do
  kill -0 "$app_pid" 2>/dev/null || fail "odc-gallery.exe ended before its window settled"
  geometry=$(find_window || true)
  if [ -n "$geometry" ] && [ "$geometry" = "$previous" ]; then break; fi
  [ -n "$geometry" ] && previous=$geometry && sleep 1.5 || sleep 0.15
done
[ -n "$geometry" ] && [ "$geometry" = "$previous" ] || fail "no settled gallery window within 60 s"
eval "$geometry" # X, Y, WIDTH, HEIGHT
xdotool mousemove 1 1
import -window root "$shots/odc-gallery-screen.png"
convert "$shots/odc-gallery-screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/odc-gallery.png"
rm -f "$shots/odc-gallery-screen.png"
echo "gallery_blackbox: $shots/odc-gallery.png"
colours=$(convert "$shots/odc-gallery.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the screenshot has only $colours colours"

# A drag with the real mouse across the plain text view (client 24,252, 190 x 76; a
# 3-pixel frame and a 19-pixel caption on Wine's default metrics) selects its lines: the
# view's area of the picture changes.
client_x=$((X + 3))
client_y=$((Y + 3 + 19))
xdotool mousemove $((client_x + 60)) $((client_y + 260)) mousedown 1
sleep 0.2
xdotool mousemove $((client_x + 70)) $((client_y + 275))
sleep 0.2
xdotool mousemove $((client_x + 80)) $((client_y + 292)) mouseup 1
xdotool mousemove 1 1
sleep 0.8
import -window root "$shots/odc-gallery-screen.png"
convert "$shots/odc-gallery-screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/odc-gallery-drag.png"
rm -f "$shots/odc-gallery-screen.png"
echo "gallery_blackbox: $shots/odc-gallery-drag.png"
view_area="190x76+$((24 + 3))+$((252 + 22))"
before=$(convert "$shots/odc-gallery.png" -crop "$view_area" +repage -format '%#' info:)
after=$(convert "$shots/odc-gallery-drag.png" -crop "$view_area" +repage -format '%#' info:)
[ "$before" != "$after" ] || fail "a drag across the text view changed nothing"

# A click on the combo box (client 240,470, 200 x 24) opens its drop-down list, a window of
# its own under the face: the picture takes the window and what hangs below it.
xdotool mousemove $((client_x + 340)) $((client_y + 482)) click 1
xdotool mousemove 1 1
sleep 0.8
import -window root "$shots/odc-gallery-screen.png"
convert "$shots/odc-gallery-screen.png" -crop "${WIDTH}x$((HEIGHT + 200))+${X}+${Y}" +repage "$shots/odc-gallery-open.png"
rm -f "$shots/odc-gallery-screen.png"
echo "gallery_blackbox: $shots/odc-gallery-open.png"

xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW" 2>/dev/null || true
for _ in $(seq 1 50); do
  [ -s "$status_file" ] && break
  xdotool key --window "$WINDOW" Escape
  sleep 0.2
done
# No Escape may stay down for the programs that follow on this display.
xdotool keyup Escape 2>/dev/null || true
[ -s "$status_file" ] || fail "odc-gallery.exe still runs after Escape"
code=$(cat "$status_file")
rm -f "$status_file"
[ "$code" = 0 ] || fail "odc-gallery.exe ended with $code"
