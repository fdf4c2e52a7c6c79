// The text view: a read-only multi-line text that scrolls by line vertically and by pixel
// horizontally, selects whole lines with the mouse (a press clears, a drag selects the
// lines it passes, a double click selects all) and copies them through its context menu.
#include <windows.h>

#include "lib/odc/control_text.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_view.h"
#include "lib/odc/scroll_bars.h"
#include "lib/odc/view_selection.h"

namespace {

const uint32_t KindMaskView = kindBit(KindView);
const uint32_t ViewVScrollNotify = 0x602; // EN_VSCROLL

// The line a drag started on. Only the window holding the capture drags, so one will do.
uint32_t dragAnchor = 0;
bool dragMoved = false;

ControlRecord* viewRecord(HWND window) { return controlRecord(window, KindMaskView); }

// The bars the view was made with.
uint32_t barsOf(const ControlRecord* r) {
  return ((r->flags & FlagVScroll) ? uint32_t(ScrollBarsVertical) : 0u) |
         ((r->flags & FlagHScroll) ? uint32_t(ScrollBarsHorizontal) : 0u);
}

int32_t pointY(MsgLParam lParam) { return int16_t(HIWORD(lParam)); }

VerticalScroll verticalOf(const TextBlock* t) {
  return {t->lineCount, t->firstLine, t->visibleLines};
}

HorizontalScroll horizontalOf(const TextBlock* t) {
  return {t->scrollX, t->maxLineWidth, t->areaWidth};
}

// WM_LBUTTONDOWN: clears the selection, takes the focus and starts a drag. 0.
MsgResult onLButtonDown(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = viewRecord(window);
  if (!r) return 0;
  clearSelection(&r->part.text);
  dragAnchor = lineAtPoint(&r->part.text, pointY(lParam));
  dragMoved = false;
  SetCapture(window);
  r->flags |= FlagCaptured;
  takeFocus(window, r);
  controlUpdate(window, r);
  return 0;
}

// WM_MOUSEMOVE: once a drag leaves its first line, the lines from there to the pointer's
// are selected. 0.
MsgResult onMouseMove(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = viewRecord(window);
  if (!r || !(r->flags & FlagCaptured) || !(wParam & MK_LBUTTON)) return 0;
  TextBlock* t = &r->part.text;
  uint32_t line = lineAtPoint(t, pointY(lParam));
  if (line == dragAnchor && !dragMoved) return 0;
  dragMoved = true;
  uint32_t start = t->selectionStart, end = t->selectionEnd;
  selectLineRun(t, dragAnchor, line);
  if (t->selectionStart != start || t->selectionEnd != end) controlUpdate(window, r);
  return 0;
}

// WM_LBUTTONUP: ends the drag. 0.
MsgResult onLButtonUp(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = viewRecord(window);
  if (!r || !(r->flags & FlagCaptured)) return 0;
  r->flags &= ~FlagCaptured;
  ReleaseCapture();
  return 0;
}

// WM_CAPTURECHANGED: whoever took the capture ended the drag. 0.
MsgResult onCaptureChanged(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = viewRecord(window);
  if (r) r->flags &= ~FlagCaptured;
  return 0;
}

// WM_LBUTTONDBLCLK: selects all. 0.
MsgResult onLButtonDblClk(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = viewRecord(window);
  if (!r) return 0;
  selectAllLines(&r->part.text);
  controlUpdate(window, r);
  return 0;
}

// WM_VSCROLL: the new first line; EN_VSCROLL when asked. 0.
MsgResult onVScroll(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = viewRecord(window);
  if (!r) return 0;
  TextBlock* t = &r->part.text;
  VerticalScroll v = verticalOf(t);
  int32_t thumb = scrollThumb(window, ScrollBarVertical, wParam);
  int32_t first = newVerticalPosition(&v, LOWORD(wParam), thumb);
  if (first < 0) return 0;
  t->firstLine = uint32_t(first);
  setScrollBarPosition(window, ScrollBarVertical, first);
  controlUpdate(window, r);
  notifyIfAsked(window, r, ViewVScrollNotify);
  return 0;
}

// WM_HSCROLL: the new first pixel column. 0.
MsgResult onHScroll(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = viewRecord(window);
  if (!r) return 0;
  TextBlock* t = &r->part.text;
  HorizontalScroll h = horizontalOf(t);
  int32_t thumb = scrollThumb(window, ScrollBarHorizontal, wParam);
  int32_t x = newHorizontalPosition(&h, LOWORD(wParam), thumb);
  if (x < 0) return 0;
  t->scrollX = x;
  setScrollBarPosition(window, ScrollBarHorizontal, x);
  controlUpdate(window, r);
  return 0;
}

MsgResult onKeyDown(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = viewRecord(window);
  return r ? scrollKeyDown(window, r, barsOf(r), uint32_t(wParam), onVScroll, onHScroll) : 0;
}

MsgResult onMouseWheel(HWND window, MsgWParam wParam, MsgLParam) {
  return viewRecord(window) ? scrollWheel(window, wParam, onKeyDown) : 0;
}

} // namespace

void viewUpdate(HWND window, ControlRecord* record) {
  TextBlock* t = &record->part.text;
  t->linePitch = t->maxLineHeight + 2;
  int32_t visible = record->height / t->linePitch;
  t->visibleLines = visible > 1 ? visible : 1;
  // A view that grew, or a text that shrank, keeps no empty page below or beside it.
  VerticalScroll v = verticalOf(t);
  t->firstLine = uint32_t(newVerticalPosition(&v, ScrollThumbTrack, int32_t(t->firstLine)));
  HorizontalScroll h = horizontalOf(t);
  t->scrollX = newHorizontalPosition(&h, ScrollThumbTrack, t->scrollX);
  v = verticalOf(t);
  h = horizontalOf(t);
  refreshScrollBars(window, barsOf(record), &v, &h);
}

const ControlMessageRow viewMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {WM_CONTEXTMENU, viewOnContextMenu},
    {WM_LBUTTONDOWN, onLButtonDown},
    {WM_MOUSEMOVE, onMouseMove},
    {WM_LBUTTONUP, onLButtonUp},
    {WM_CAPTURECHANGED, onCaptureChanged},
    {WM_LBUTTONDBLCLK, onLButtonDblClk},
    {WM_MOUSEWHEEL, onMouseWheel},
    {WM_MOUSEACTIVATE, scrollOnMouseActivate},
    {WM_KEYDOWN, onKeyDown},
    {WM_VSCROLL, onVScroll},
    {WM_HSCROLL, onHScroll},
    {WM_SETFOCUS, odcOnSetFocus},
    {WM_KILLFOCUS, odcOnKillFocus},
    {WM_NCLBUTTONDOWN, scrollOnNcLButtonDown},
    {WM_SHOWWINDOW, odcOnShowWindow},
    {WM_ENABLE, odcOnEnable},
    ODC_TEXT_KINDS_ROWS,
    {0, nullptr},
};
