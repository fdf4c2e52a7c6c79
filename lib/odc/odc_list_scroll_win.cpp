// The list's scrolling: the scroll bar messages through the shared scroll arithmetic, the
// keys and the wheel that stand for scroll requests, and the focus of clicks on the bars.
#include <windows.h>

#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/odc_list.h"
#include "lib/odc/scroll_positions.h"

namespace {

ItemStore* listStore(HWND window, ControlRecord** record) {
  *record = controlRecord(window, kindBit(KindList));
  return *record ? &(*record)->part.list : nullptr;
}

// The thumb position of a thumb request. The message carries 16 bits of it; a longer list
// takes the 32-bit position the bar itself tracks, when it agrees with those 16 bits.
int32_t thumbOf(HWND window, int bar, MsgWParam wParam) {
  int32_t low = HIWORD(wParam);
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  if (GetScrollInfo(window, bar, &info) && (info.nTrackPos & 0xFFFF) == low)
    return info.nTrackPos;
  return low;
}

void setBarPosition(HWND window, int bar, int32_t position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
}

MsgResult scrollVertically(HWND window, ControlRecord* r, ItemStore* store, MsgWParam wParam) {
  ListMetrics& m = store->metrics;
  VerticalScroll v = {m.count, m.first, m.visible};
  int32_t first = newVerticalPosition(&v, LOWORD(wParam), thumbOf(window, SB_VERT, wParam));
  if (first == ScrollNoChange) return 0;
  m.first = uint32_t(first);
  setBarPosition(window, SB_VERT, first);
  controlUpdate(window, r);
  return 0;
}

MsgResult scrollHorizontally(HWND window, ControlRecord* r, ItemStore* store, MsgWParam wParam) {
  ListMetrics& m = store->metrics;
  HorizontalScroll h = {m.scrollX, m.widest, m.areaWidth};
  int32_t x = newHorizontalPosition(&h, LOWORD(wParam), thumbOf(window, SB_HORZ, wParam));
  if (x == ScrollNoChange) return 0;
  m.scrollX = x;
  setBarPosition(window, SB_HORZ, x);
  controlUpdate(window, r);
  return 0;
}

// The key handling of WM_KEYDOWN and the wheel. 0.
MsgResult scrollByKey(HWND window, uint32_t key) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || tabNavigate(window, key)) return 0;
  uint32_t style = uint32_t(GetWindowLongA(window, GWL_STYLE));
  if (!(style & (WS_VSCROLL | WS_HSCROLL))) return 0;
  KeyScroll scroll = scrollOfKey(key);
  if (!scroll.scrolls) return 0;
  notifyIfAsked(window, r, scroll.notify);
  if (scroll.bar == ScrollBarVertical) return scrollVertically(window, r, store, scroll.code);
  return scrollHorizontally(window, r, store, scroll.code);
}

} // namespace

// WM_VSCROLL: the new first item of the request; the bar and the list follow. 0.
MsgResult listOnVScroll(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? scrollVertically(window, r, store, wParam) : 0;
}

// WM_HSCROLL: the new first column of the request. 0.
MsgResult listOnHScroll(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? scrollHorizontally(window, r, store, wParam) : 0;
}

// WM_KEYDOWN: Tab and the left and right arrows move the focus; the up and down arrows,
// page up and down, home and end scroll a list with a scroll bar style. 0.
MsgResult listOnKeyDown(HWND window, MsgWParam wParam, MsgLParam) {
  return scrollByKey(window, uint32_t(wParam));
}

// WM_MOUSEWHEEL: one line (with the middle button one page) per message, whatever the
// turn's size. 0.
MsgResult listOnMouseWheel(HWND window, MsgWParam wParam, MsgLParam) {
  uint32_t key = keyOfWheel(LOWORD(wParam), int16_t(HIWORD(wParam)));
  return key ? scrollByKey(window, key) : 0;
}

// WM_MOUSEACTIVATE: MA_ACTIVATE.
MsgResult listOnMouseActivate(HWND, MsgWParam, MsgLParam) { return MA_ACTIVATE; }

// WM_NCLBUTTONDOWN: a click on a bar or the border gives the list the focus first, then
// the platform tracks the bar.
MsgResult listOnNcLButtonDown(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, kindBit(KindList));
  if (r && !(r->flags & FlagFocused)) SetFocus(window);
  return DefWindowProcA(window, WM_NCLBUTTONDOWN, wParam, lParam);
}
