// The combo box's drop-down list (odccbl_class): a top-level tool window below the combo
// box that lists its items, follows the mouse while it holds the capture, scrolls with its
// bar, keys and the wheel, and commits the item under the mouse on release. Its user data
// is the combo box's record; its destruction puts the combo box back in the closed state.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/odc/control_proc.h"
#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/render.h"
#include "lib/odc/scroll_positions.h"
#include "lib/odc/surface.h"

namespace {

// Opens, draws, tracks and tears down the pop-up list of a combo box. comboOpen passes the combo
// box's record as the creation parameter, onCreate stores it in the window, and the handlers that
// dropListWindowProc picks from its table fetch it back. The handlers change the shared ComboPart
// and call repaintList, which renders into the list surface; painting only composites that
// surface. Closing ends in DestroyWindow, whose WM_NCDESTROY resets the shared state.
const DWORD ListStyle = WS_POPUP | WS_BORDER | WS_VSCROLL;
const DWORD ListExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
const uint32_t NotifyScroll = 0x602; // EN_VSCROLL

// Null until onCreate has stored the record and again after onNcDestroy has cleared it, so callers
// test the result.
ControlRecord* comboOfList(HWND list) {
  return reinterpret_cast<ControlRecord*>(GetWindowLongPtrA(list, GWLP_USERDATA));
}

void setListBar(HWND list, const ListMetrics& m) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The platform's range includes nMax, so it is the last index: 20 items with 8 visible give nMax
  // 19, page 8 and a highest position of 19 - 8 + 1 = 12. When the page covers the whole range the
  // platform hides the bar, which widens the client area.
  info.nMax = m.count ? int32_t(m.count) - 1 : 0;
  info.nPage = UINT(m.visible > 0 ? m.visible : 1);
  info.nPos = int32_t(m.first);
  SetScrollInfo(list, SB_VERT, &info, TRUE);
}

// Renders the list and shows it at once (and what lies beneath a transparent combo box).
void repaintList(ControlRecord* r) {
  ComboPart* c = &r->part.combo;
  if (!c->listWindow) return;
  // The surface must be rendered before the window is invalidated, because WM_PAINT only copies
  // what the surface holds.
  renderDropList(r);
  if (r->flags & FlagTransparent) {
    RECT area = {};
    GetClientRect(c->listWindow, &area);
    MapWindowPoints(c->listWindow, c->parent, reinterpret_cast<POINT*>(&area), 2);
    InvalidateRect(c->parent, &area, TRUE);
  }
  InvalidateRect(c->listWindow, nullptr, FALSE);
  UpdateWindow(c->listWindow);
}

// The hot item in view: a step at a time, or the last page for the last item.
void showHot(ComboPart* c) {
  ListMetrics& m = c->store.metrics;
  if (c->hotItem < 0) return;
  uint32_t hot = uint32_t(c->hotItem);
  uint32_t visible = uint32_t(m.visible > 0 ? m.visible : 1);
  if (hot < m.first) m.first = hot;
  if (hot >= m.first + visible) {
    // The last item brings up the last full page: with 20 items and 8 visible, hot item 19 gives
    // first = 12.
    bool last = hot + 1 == m.count;
    m.first = last ? (m.count > visible ? m.count - visible : 0) : m.first + 1;
  }
}

// The item under a point of the list's client area, or -1 below the items.
int32_t itemAtPoint(const ComboPart* c, int32_t y) {
  const ListMetrics& m = c->store.metrics;
  // Negative y is refused before the division, which truncates towards zero and would place -5 in
  // the first row. With pitch 18 and first 3, y = 40 gives 2 + 3 = item 5.
  if (y < 0 || m.pitch <= 0) return -1;
  uint32_t index = uint32_t(y / m.pitch) + m.first;
  return index < m.count ? int32_t(index) : -1;
}

bool insideClient(HWND list, LPARAM lParam) {
  RECT client = {};
  GetClientRect(list, &client);
  // The words are read as signed because captured mouse messages can come from left of or above
  // the window: 0xFFFB means -5.
  POINT p = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  return PtInRect(&client, p) != 0;
}

void trackHot(ControlRecord* r, LPARAM lParam) {
  ComboPart* c = &r->part.combo;
  int32_t hot = itemAtPoint(c, int16_t(HIWORD(lParam)));
  // Below the items the last hot item stays, and movement within one item costs no rendering.
  if (hot < 0 || hot == c->hotItem) return;
  c->hotItem = hot;
  repaintList(r);
}

void commit(ControlRecord* r) {
  ComboPart* c = &r->part.combo;
  HWND combo = c->comboWindow;
  // With no valid hot item, as in an empty list, the commit becomes a plain close and currentItem
  // keeps its value.
  if (c->hotItem < 0 || uint32_t(c->hotItem) >= c->store.metrics.count) {
    comboClose(combo, r, true);
    return;
  }
  // currentItem is stored before the notification, so a parent that asks for the selection while
  // handling it gets the new item. The list is still open at that point.
  c->currentItem = c->hotItem;
  notifyParent(combo, r, ComboSelectionChanged);
  // No refocus here: the focus is set below, after ComboCommitted has been handled.
  comboClose(combo, r, false);
  SendMessageA(combo, ComboCommitted, 0, 0);
  SetFocus(combo);
}

// The list's place: below the combo box, or above it when the screen ends first.
POINT listPlace(HWND combo, int32_t windowHeight) {
  RECT frame = {};
  GetWindowRect(combo, &frame);
  POINT place = {frame.left, frame.bottom + 1};
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  // The list goes above only if it fits there; otherwise it stays below. With a work area from 0
  // to 1040, a combo box from 1000 to 1021 and a height of 146, 1022 + 146 passes 1040, so the top
  // becomes 1000 - 1 - 146 = 853.
  if (GetMonitorInfoA(MonitorFromWindow(combo, MONITOR_DEFAULTTONEAREST), &monitor) &&
      place.y + windowHeight > monitor.rcWork.bottom && frame.top - 1 - windowHeight >= monitor.rcWork.top)
    place.y = frame.top - 1 - windowHeight;
  return place;
}

MsgResult onCreate(HWND list, MsgWParam, MsgLParam lParam) {
  const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  ControlRecord* r = static_cast<ControlRecord*>(create->lpCreateParams);
  SetWindowLongPtrA(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
  RECT client = {};
  GetClientRect(list, &client);
  ComboPart* c = &r->part.combo;
  deleteSurface(&c->listSurface);
  c->listSurface = createSurface(client.right, client.bottom);
  // A result of -1 makes CreateWindowExA destroy the window and return null, which comboOpen
  // handles.
  return c->listSurface ? 0 : -1;
}

MsgResult onSize(HWND list, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = comboOfList(list);
  if (!r) return 0;
  ComboPart* c = &r->part.combo;
  // This is the client width, so it leaves out the scroll bar when one is shown.
  c->listWidth = LOWORD(lParam);
  deleteSurface(&c->listSurface);
  c->listSurface = createSurface(LOWORD(lParam), HIWORD(lParam));
  // While CreateWindowExA is still running listWindow is null and this call returns at once;
  // comboOpen does the first rendering.
  repaintList(r);
  return 0;
}

void compositeList(HWND list, HDC dc, const RECT& client) {
  ControlRecord* r = comboOfList(list);
  if (!r || !r->part.combo.listSurface || !dc) return;
  drawAlpha(dc, client.left, client.top, client.right, client.bottom, r->part.combo.listSurface,
            0, 0, client.right, client.bottom, r->opacity);
}

MsgResult onPaint(HWND list, MsgWParam, MsgLParam) {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even when there is nothing to composite, since they validate the
  // update region; without them WM_PAINT would keep coming.
  HDC dc = BeginPaint(list, &paint);
  RECT client = {};
  GetClientRect(list, &client);
  compositeList(list, dc, client);
  EndPaint(list, &paint);
  return 0;
}

// AnimateWindow can ask for the window's contents through this message, with the target context in
// wParam.
MsgResult onPrintClient(HWND list, MsgWParam wParam, MsgLParam lParam) {
  if (!(lParam & PRF_CLIENT)) return 0;
  RECT client = {};
  GetClientRect(list, &client);
  compositeList(list, reinterpret_cast<HDC>(wParam), client);
  return 0;
}

MsgResult onMouseMove(HWND list, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = comboOfList(list);
  if (r && insideClient(list, lParam)) trackHot(r, lParam);
  return 0;
}

// A press inside moves the hot item; one on the scroll bar lets the platform track it.
MsgResult onLButtonDown(HWND list, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = comboOfList(list);
  if (!r) return 0;
  if (insideClient(list, lParam)) {
    trackHot(r, lParam);
    return 0;
  }
  RECT client = {};
  GetClientRect(list, &client);
  POINT p = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  if (p.x < client.right || p.x > client.right + GetSystemMetrics(SM_CXVSCROLL) || p.y < 0 ||
      p.y >= client.bottom)
    return 0;
  // The scroll bar's own tracking needs the capture, so the list gives it up first. The non-client
  // message takes screen coordinates, hence the conversion.
  ReleaseCapture();
  ClientToScreen(list, &p);
  SendMessageA(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(p.x, p.y));
  // Tracking runs inside the SendMessageA call and the list may have been destroyed meanwhile, so
  // the handle is tested before the capture is taken back.
  if (IsWindow(list)) SetCapture(list);
  return 0;
}

// A release inside commits the hot item; one outside closes the list.
MsgResult onLButtonUp(HWND list, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = comboOfList(list);
  if (!r) return 0;
  if (insideClient(list, lParam)) commit(r);
  else comboClose(r->part.combo.comboWindow, r, true);
  return 0;
}

// A click on the list leaves the activation with the window that has it.
MsgResult onMouseActivate(HWND, MsgWParam, MsgLParam) { return MA_NOACTIVATE; }

// Claims the background as erased, so no blank frame shows before the surface is composited.
MsgResult onEraseBkgnd(HWND, MsgWParam, MsgLParam) { return 1; }

void scrollList(HWND list, ControlRecord* r, uint32_t code, int32_t thumb) {
  ListMetrics& m = r->part.combo.store.metrics;
  VerticalScroll v = {m.count, m.first, m.visible};
  int32_t first = newVerticalPosition(&v, code, thumb);
  if (first == ScrollNoChange) return;
  m.first = uint32_t(first);
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  // Only the position is sent; the range and page from setListBar still hold.
  info.fMask = SIF_POS;
  info.nPos = first;
  SetScrollInfo(list, SB_VERT, &info, TRUE);
  repaintList(r);
}

MsgResult onVScroll(HWND list, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = comboOfList(list);
  if (r) scrollList(list, r, LOWORD(wParam), HIWORD(wParam));
  return 0;
}

// Escape and F4 close, Enter commits; the scrolling keys move the list (not the hot item).
MsgResult onKeyDown(HWND list, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = comboOfList(list);
  if (!r) return 0;
  ComboPart* c = &r->part.combo;
  if (wParam == VK_ESCAPE || wParam == VK_F4) {
    comboClose(c->comboWindow, r, true);
    return 0;
  }
  if (wParam == VK_RETURN) {
    commit(r);
    return 0;
  }
  KeyScroll scroll = scrollOfKey(uint32_t(wParam));
  if (c->store.metrics.count == 0 || !scroll.scrolls || scroll.bar != ScrollBarVertical) return 0;
  // Sent before the new position is worked out, so the notification goes out even when the list is
  // already at its end.
  notifyIfAsked(c->comboWindow, r, NotifyScroll);
  scrollList(list, r, scroll.code, 0);
  return 0;
}

MsgResult onClose(HWND list, MsgWParam, MsgLParam) {
  DestroyWindow(list);
  return 0;
}

// The combo box is closed again: capture, open flag, pressed face, list window and surface.
MsgResult onNcDestroy(HWND list, MsgWParam, MsgLParam) {
  ControlRecord* r = comboOfList(list);
  if (GetCapture() == list) ReleaseCapture();
  if (!r) return 0;
  ComboPart* c = &r->part.combo;
  // The flags and listWindow are reset before controlUpdate, so that the combo box is rendered in
  // its closed state.
  r->flags &= ~(FlagChecked | FlagPressed);
  c->listWindow = nullptr;
  deleteSurface(&c->listSurface);
  // Later messages to this window then find no record.
  SetWindowLongPtrA(list, GWLP_USERDATA, 0);
  controlUpdate(c->comboWindow, r);
  return 0;
}

struct DropRow {
  UINT message;
  MsgResult (*handler)(HWND, MsgWParam, MsgLParam);
};

// The first matching row answers and message 0 ends the table. WM_SYSKEYDOWN shares onKeyDown, so
// F4 closes the list with Alt held too.
const DropRow dropListMessages[] = {
    {WM_MOUSEMOVE, onMouseMove},     {WM_LBUTTONDOWN, onLButtonDown},
    {WM_LBUTTONUP, onLButtonUp},     {WM_MOUSEACTIVATE, onMouseActivate},
    {WM_SIZE, onSize},               {WM_PAINT, onPaint},
    {WM_ERASEBKGND, onEraseBkgnd},   {WM_VSCROLL, onVScroll},
    {WM_SYSKEYDOWN, onKeyDown},      {WM_KEYDOWN, onKeyDown},
    {WM_PRINTCLIENT, onPrintClient}, {WM_CLOSE, onClose},
    {WM_NCDESTROY, onNcDestroy},     {WM_CREATE, onCreate},
    {0, nullptr},
};

} // namespace

// Messages without a row, including those that arrive before WM_CREATE, get the platform's default
// handling.
LRESULT CALLBACK dropListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const DropRow* row = dropListMessages; row->message; ++row) {
    if (row->message != message) continue;
    MsgResult result = row->handler(window, wParam, lParam);
    // The platform releases the window's own state (its scroll bar) at the very end.
    if (message == WM_NCDESTROY) DefWindowProcA(window, message, wParam, lParam);
    return result;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void comboOpen(HWND window, ControlRecord* r) {
  ComboPart* c = &r->part.combo;
  if (c->listWindow) return;
  // The item count is read only after this notification, so items that the parent adds while
  // handling it are included in the list's size.
  notifyIfAsked(window, r, ComboDroppedDown);
  r->flags |= FlagPressed;
  controlUpdate(window, r);
  // Set before the window is created, because onNcDestroy uses it even when creation fails
  // part-way.
  c->comboWindow = window;
  ListMetrics& m = c->store.metrics;
  m.first = 0;
  c->hotItem = c->currentItem >= 0 ? c->currentItem : (m.count ? 0 : -1);
  int32_t visible = c->dropItems > 0 ? c->dropItems : 1;
  // Five items with dropItems 8 give a list of five rows; an empty list keeps all eight.
  if (m.count && m.count < uint32_t(visible)) visible = int32_t(m.count);
  m.visible = visible;
  c->listWidth = r->width;
  RECT size = {0, 0, r->width, visible * m.pitch};
  // The adjustment adds the border but no room for the scroll bar, which therefore takes its width
  // out of the client area.
  AdjustWindowRectEx(&size, ListStyle, FALSE, ListExStyle);
  int32_t w = size.right - size.left, h = size.bottom - size.top;
  POINT at = listPlace(window, h);
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  c->listWindow = CreateWindowExA(ListExStyle, "odccbl_class", "", ListStyle, at.x, at.y, w, h,
                                  window, nullptr, module, r);
  if (!c->listWindow) {
    r->flags &= ~FlagPressed;
    controlUpdate(window, r);
    return;
  }
  // The order matters: showHot may change m.first, setListBar copies it to the bar, and the
  // rendering is done before the window becomes visible.
  showHot(c);
  setListBar(c->listWindow, m);
  repaintList(r);
  BOOL animate = FALSE;
  SystemParametersInfoA(SPI_GETCOMBOBOXANIMATION, 0, &animate, 0);
  if ((r->flags & FlagTransparent) || !animate) ShowWindow(c->listWindow, SW_SHOWNOACTIVATE);
  else AnimateWindow(c->listWindow, 150, AW_VER_POSITIVE);
  r->flags |= FlagChecked;
}

void comboClose(HWND window, ControlRecord* r, bool refocus) {
  ComboPart* c = &r->part.combo;
  if (!c->listWindow) return;
  notifyIfAsked(window, r, ComboClosedUp);
  // DestroyWindow runs onNcDestroy before it returns, so listWindow is null afterwards and a
  // second comboClose does nothing. The focus moves only once the list is gone.
  DestroyWindow(c->listWindow);
  if (refocus) SetFocus(window);
}
