// Scroll bars and the scrolling input of the view and the list.
#include <windows.h>

#include "lib/odc/odc_core.h"
#include "lib/odc/scroll_bars.h"

namespace {

void setBar(HWND window, int bar, int32_t maximum, int32_t page, int32_t position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = maximum;
  // A negative page becomes 0 instead of wrapping to a huge unsigned one.
  info.nPage = page > 0 ? UINT(page) : 0;
  info.nPos = position;
  // Setting a bar paints it, which costs milliseconds: a bar that already shows these
  // values is left as it is.
  SCROLLINFO shown = {};
  shown.cbSize = sizeof(shown);
  shown.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // If the current values cannot be read, the bar is set anyway.
  if (GetScrollInfo(window, bar, &shown) && shown.nMin == 0 && shown.nMax == info.nMax &&
      shown.nPage == info.nPage && shown.nPos == info.nPos)
    return;
  SetScrollInfo(window, bar, &info, TRUE);
}

} // namespace

void refreshScrollBars(HWND window, uint32_t bars, const VerticalScroll* vertical,
                       const HorizontalScroll* horizontal) {
  // The range's end is inclusive: 100 lines with 10 visible give 0..99 with page 10, so the thumb
  // stops at 90. An empty control gets 0, since 0 - 1 would wrap.
  int32_t last = vertical->count ? int32_t(vertical->count - 1) : 0;
  if (bars & ScrollBarsVertical)
    setBar(window, SB_VERT, last, vertical->visible, int32_t(vertical->first));
  if (bars & ScrollBarsHorizontal)
    setBar(window, SB_HORZ, horizontal->widest, horizontal->areaWidth, horizontal->position);
}

void setScrollBarPosition(HWND window, uint32_t bar, int32_t position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  // With only the position in the mask, the bar's range and page stay as they were.
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window, bar == ScrollBarVertical ? SB_VERT : SB_HORZ, &info, TRUE);
}

int32_t scrollThumb(HWND window, uint32_t bar, MsgWParam wParam) {
  int32_t thumb = HIWORD(wParam);
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  int which = bar == ScrollBarVertical ? SB_VERT : SB_HORZ;
  // At position 70000 the message carries just 4464, the low 16 bits. The tracking position 70000
  // agrees with that and is returned in full; if they differ, the message's own value is used.
  if (GetScrollInfo(window, which, &info) && (info.nTrackPos & 0xFFFF) == thumb)
    return info.nTrackPos;
  return thumb;
}

MsgResult scrollKeyDown(HWND window, const ControlRecord* record, uint32_t bars, uint32_t key,
                        ControlHandler onVScroll, ControlHandler onHScroll) {
  // Comes before the test for bars, so focus keys work in a control without any, and a key handled
  // here does not scroll.
  if (tabNavigate(window, key)) return 0;
  if (!bars) return 0;
  KeyScroll scroll = scrollOfKey(key);
  if (!scroll.scrolls) return 0;
  // The notification goes out before the handler runs, so its receiver is told ahead of the
  // scroll.
  notifyIfAsked(window, record, scroll.notify);
  ControlHandler handler = scroll.bar == ScrollBarVertical ? onVScroll : onHScroll;
  handler(window, scroll.code, 0);
  return 0;
}

MsgResult scrollWheel(HWND window, MsgWParam wParam, ControlHandler onKeyDown) {
  // The delta is signed: a high word of 65416 must be read as -120, or a turn towards the user
  // would count as one away. A delta of 0 yields key 0 and nothing happens.
  uint32_t key = keyOfWheel(LOWORD(wParam), int16_t(HIWORD(wParam)));
  if (key) onKeyDown(window, key, 0);
  return 0;
}

MsgResult scrollOnMouseActivate(HWND, MsgWParam, MsgLParam) { return MA_ACTIVATE; }

MsgResult scrollOnNcLButtonDown(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, KindMaskScrolling);
  // Focus is taken first because DefWindowProcA tracks a scroll bar click in its own loop and
  // returns only once the button is released.
  if (r && !(r->flags & FlagFocused)) SetFocus(window);
  return DefWindowProcA(window, WM_NCLBUTTONDOWN, wParam, lParam);
}
