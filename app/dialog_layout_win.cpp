// The main dialog sized at initialisation for the character map: the template's dialog
// units give different pixel sizes with every screen resolution and dialog font, while the
// map is 512 x 256 pixels; the dialog grows where the map and its bar would not fit.
#include <windows.h>

#include "app/dialog_layout.h"
#include "app/dialog_modes.h"
#include "app/char_map.h"

namespace {

LayoutBox boxOf(HWND dialog, HWND control) {
  RECT r = {};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

void place(HWND control, const LayoutBox& box) {
  SetWindowPos(control, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls that span the dialog get wider; the two small buttons at its right edge
// move with it; whatever lies below the list moves down, and the list gets taller.
void growControls(HWND dialog, HWND map, const MapFit& fit, int32_t listBottom) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(child);
    if (child == map || id == IdStatusBar || id == IdMapScrollBar) continue;
    LayoutBox box = boxOf(dialog, child);
    if (id == IdList || id == IdSample || id == IdTextBox) box.right += fit.growWidth;
    if (id == IdAbout || id == IdExit) {
      box.left += fit.growWidth;
      box.right += fit.growWidth;
    }
    if (id == IdList) box.bottom += fit.growHeight;
    else if (box.top >= listBottom) {
      box.top += fit.growHeight;
      box.bottom += fit.growHeight;
    }
    place(child, box);
  }
}

// The dialog's frame grows by the client's growth and stays centred where it was.
void growDialog(HWND dialog, const MapFit& fit) {
  RECT frame = {};
  GetWindowRect(dialog, &frame);
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  int32_t x = frame.left - fit.growWidth / 2, y = frame.top - fit.growHeight / 2;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  SetWindowPos(dialog, nullptr, x, y, frame.right - frame.left + fit.growWidth,
               frame.bottom - frame.top + fit.growHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  // The status bar keeps to the bottom edge only when it hears of the new size.
  SendMessageA(GetDlgItem(dialog, IdStatusBar), WM_SIZE, 0, 0);
}

} // namespace

void fitDialogToMap(HWND dialog, HWND map) {
  RECT outer = {0, 0, LONG(MapWidth), LONG(MapHeight)};
  AdjustWindowRectEx(&outer, DWORD(GetWindowLongA(map, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongA(map, GWL_EXSTYLE)));
  HWND bar = GetDlgItem(dialog, IdMapScrollBar);
  LayoutBox list = boxOf(dialog, GetDlgItem(dialog, IdList));
  LayoutBox barBox = boxOf(dialog, bar);
  RECT client = {};
  GetClientRect(dialog, &client);
  int32_t barWidth = barBox.right - barBox.left;
  if (barWidth < GetSystemMetrics(SM_CXVSCROLL)) barWidth = GetSystemMetrics(SM_CXVSCROLL);
  MapFit fit = fitCharacterMap(list, boxOf(dialog, GetDlgItem(dialog, IdTextBox)), client.right,
                               outer.right - outer.left, outer.bottom - outer.top, barWidth);
  if (fit.growWidth > 0 || fit.growHeight > 0) {
    growControls(dialog, map, fit, list.bottom);
    growDialog(dialog, fit);
  }
  place(map, fit.map);
  place(bar, fit.bar);
}
