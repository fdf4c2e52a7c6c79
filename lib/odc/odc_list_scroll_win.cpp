// The list's scrolling: the scroll bar messages through the shared scroll arithmetic, and
// the keys, the wheel and the clicks on the bars through the shared scrolling input.
#include <windows.h>

#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/odc_list.h"
#include "lib/odc/scroll_bars.h"

uint32_t listBars(const ControlRecord* record) {
  return ((record->flags & FlagVScroll) ? uint32_t(ScrollBarsVertical) : 0u) |
         ((record->flags & FlagHScroll) ? uint32_t(ScrollBarsHorizontal) : 0u);
}

// WM_VSCROLL: the new first item of the request; the bar and the list follow. 0.
MsgResult listOnVScroll(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return 0;
  ListMetrics& m = store->metrics;
  VerticalScroll v = {m.count, m.first, m.visible};
  int32_t first =
      newVerticalPosition(&v, LOWORD(wParam), scrollThumb(window, ScrollBarVertical, wParam));
  if (first == ScrollNoChange) return 0;
  m.first = uint32_t(first);
  setScrollBarPosition(window, ScrollBarVertical, first);
  controlUpdate(window, r);
  return 0;
}

// WM_HSCROLL: the new first column of the request. 0.
MsgResult listOnHScroll(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return 0;
  ListMetrics& m = store->metrics;
  HorizontalScroll h = {m.scrollX, m.widest, m.areaWidth};
  int32_t x =
      newHorizontalPosition(&h, LOWORD(wParam), scrollThumb(window, ScrollBarHorizontal, wParam));
  if (x == ScrollNoChange) return 0;
  m.scrollX = x;
  setScrollBarPosition(window, ScrollBarHorizontal, x);
  controlUpdate(window, r);
  return 0;
}

// WM_KEYDOWN: Tab and the left and right arrows move the focus; the up and down arrows,
// page up and down, home and end scroll a list made with a scroll bar. 0.
MsgResult listOnKeyDown(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, kindBit(KindList));
  if (!r) return 0;
  return scrollKeyDown(window, r, listBars(r), uint32_t(wParam), listOnVScroll, listOnHScroll);
}

// WM_MOUSEWHEEL: one line (with the middle button one page) per message. 0.
MsgResult listOnMouseWheel(HWND window, MsgWParam wParam, MsgLParam) {
  return scrollWheel(window, wParam, listOnKeyDown);
}
