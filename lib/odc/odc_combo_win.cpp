// The combo box (odccombo_class): its message table, its defaults (the window shrinks to
// its face, the height it was made with deciding how many items the list shows), the
// mouse, keys and wheel on the face, and its focus.
#include <windows.h>

#include "lib/odc/control_style.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/scroll_positions.h"
#include "lib/odc/surface.h"

namespace {

ControlRecord* comboRecord(HWND window) { return controlRecord(window, kindBit(KindCombo)); }

// WM_LBUTTONDOWN: the focus, then the list opens. 0.
MsgResult onLButtonDown(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = comboRecord(window);
  if (!r) return 0;
  // Focus first: takeFocus does nothing for a control that already has the flag.
  takeFocus(window, r);
  r->flags |= FlagFocused;
  comboOpen(window, r);
  return 0;
}

// WM_LBUTTONUP: the face is released and the open list takes the mouse. 0.
MsgResult onLButtonUp(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = comboRecord(window);
  if (!r) return 0;
  r->flags &= ~FlagPressed;
  controlUpdate(window, r);
  if (r->part.combo.listWindow) SetCapture(r->part.combo.listWindow);
  return 0;
}

// The keys of the face: focus moves, keys for the open list, F4 (the down arrow with the
// extended interface) opening it.
void onKey(HWND window, ControlRecord* r, WPARAM key, LPARAM lParam) {
  if (tabNavigate(window, uint32_t(key))) return;
  if (r->part.combo.listWindow) {
    PostMessageA(r->part.combo.listWindow, WM_KEYDOWN, key, lParam);
    return;
  }
  bool extended = (r->flags & FlagDefault) != 0;
  if ((extended && key == VK_DOWN) || (!extended && key == VK_F4)) comboOpen(window, r);
}

MsgResult onKeyDown(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = comboRecord(window);
  if (r) onKey(window, r, wParam, lParam);
  return 0;
}

// WM_MOUSEWHEEL: the key the turn stands for. 0.
MsgResult onMouseWheel(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = comboRecord(window);
  uint32_t key = keyOfWheel(LOWORD(wParam), int16_t(HIWORD(wParam)));
  if (r && key) onKey(window, r, key, 0);
  return 0;
}

// WM_KILLFOCUS: the open list closes (the focus is going elsewhere), then the common
// focus loss. 0.
MsgResult onKillFocus(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = comboRecord(window);
  if (!r) return 0;
  comboClose(window, r, false);
  if (r->flags & FlagCaptured) {
    ReleaseCapture();
    r->flags &= ~FlagCaptured;
  }
  r->flags &= ~FlagFocused;
  controlUpdate(window, r);
  notifyIfAsked(window, r, 4); // CBN_KILLFOCUS
  return 0;
}

// WM_SIZE: the new size; a closed list's surface follows it. 0.
MsgResult onSize(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = comboRecord(window);
  if (!r) return 0;
  r->width = LOWORD(lParam);
  r->height = HIWORD(lParam);
  ComboPart* c = &r->part.combo;
  c->store.metrics.areaWidth = r->width;
  if (!c->listWindow) {
    c->listWidth = r->width;
    deleteSurface(&c->listSurface);
    c->listSurface = createSurface(r->width, r->height);
  }
  deleteSurface(&r->surface);
  r->surface = createSurface(r->width, r->height);
  controlUpdate(window, r);
  return 0;
}

} // namespace

ComboPart* comboPart(HWND window, ControlRecord** record) {
  *record = controlRecord(window, kindBit(KindCombo));
  return *record ? &(*record)->part.combo : nullptr;
}

// WM_USER+112, the end of a commit: focused, re-rendered, CBN_SELENDOK. 0.
MsgResult comboOnCommitted(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = comboRecord(window);
  if (!r) return 0;
  r->flags |= FlagFocused;
  controlUpdate(window, r);
  notifyParent(window, r, ComboSelectionEndOk);
  return 0;
}

// The common rows but WM_SIZE, which the combo box answers itself.
const ControlMessageRow comboMessages[] = {
    {WM_PAINT, odcOnPaint},
    {WM_PRINTCLIENT, odcOnPrintClient},
    {WM_ERASEBKGND, odcOnEraseBkgnd},
    {WM_GETDLGCODE, odcOnGetDlgCode},
    {WM_SIZE, onSize},
    {WM_SETREDRAW, odcOnSetRedraw},
    {ODCM_SETOPACITY, odcOnSetOpacity},
    {WM_NCDESTROY, odcOnNcDestroy},
    {WM_LBUTTONDOWN, onLButtonDown},
    {WM_LBUTTONUP, onLButtonUp},
    {WM_KEYDOWN, onKeyDown},
    {WM_MOUSEWHEEL, onMouseWheel},
    {WM_SETFOCUS, odcOnSetFocus},
    {WM_KILLFOCUS, onKillFocus},
    {WM_SETFONT, odcOnSetFont},
    {WM_STYLECHANGED, odcOnStyleChanged},
    {WM_SYSCOLORCHANGE, odcOnSysColorChange},
    {WM_ENABLE, odcOnEnable},
    {CB_ADDSTRING, comboOnAddString},
    {CB_INSERTSTRING, comboOnInsertString},
    {CB_DELETESTRING, comboOnDeleteString},
    {CB_RESETCONTENT, comboOnResetContent},
    {CB_INITSTORAGE, comboOnInitStorage},
    {CB_GETCOUNT, comboOnGetCount},
    {CB_GETLBTEXT, comboOnGetLbText},
    {CB_GETLBTEXTLEN, comboOnGetLbTextLen},
    {CB_GETITEMDATA, comboOnGetItemData},
    {CB_SETITEMDATA, comboOnSetItemData},
    {CB_FINDSTRING, comboOnFindString},
    {CB_FINDSTRINGEXACT, comboOnFindStringExact},
    {CB_SELECTSTRING, comboOnSelectString},
    {CB_GETCURSEL, comboOnGetCurSel},
    {CB_SETCURSEL, comboOnSetCurSel},
    {CB_GETLOCALE, comboOnGetLocale},
    {CB_SETLOCALE, comboOnSetLocale},
    {CB_SHOWDROPDOWN, comboOnShowDropDown},
    {CB_GETDROPPEDSTATE, comboOnGetDroppedState},
    {CB_GETDROPPEDCONTROLRECT, comboOnGetDroppedControlRect},
    {CB_GETDROPPEDWIDTH, comboOnDroppedWidth},
    {CB_SETDROPPEDWIDTH, comboOnDroppedWidth},
    {CB_GETEXTENDEDUI, comboOnGetExtendedUi},
    {CB_SETEXTENDEDUI, comboOnSetExtendedUi},
    {CB_GETITEMHEIGHT, comboOnGetItemHeight},
    {CB_SETITEMHEIGHT, comboOnSetItemHeight},
    {CB_GETTOPINDEX, comboOnGetTopIndex},
    {CB_SETTOPINDEX, comboOnSetTopIndex},
    {0x400 + 1, comboOnInsertItem},
    {0x400 + 4, comboOnGetItem},
    {0x400 + 5, comboOnSetItem},
    {0x400 + 9, comboOnGetFaceOptions},
    {0x400 + 14, comboOnSetFaceOptions},
    {ComboCommitted, comboOnCommitted},
    ODC_ITEM_ROWS,
    {0, nullptr},
};

void initCombo(HWND window, ControlRecord* record) {
  record->messageTable = comboMessages;
  record->font = copyFont(static_cast<HFONT>(GetStockObject(DEVICE_DEFAULT_FONT)));
  record->textColor = 0x80000008;
  record->backColor = 0x80000005;
  ComboPart* c = &record->part.combo;
  itemsInitialise(window, record, &c->store);
  c->store.sortOrder = sortOrderOfStyle(ClassCombo, uint32_t(GetWindowLongA(window, GWL_STYLE)));
  c->currentItem = -1;
  c->hotItem = -1;
  c->listWidth = record->width;
  c->listSurface = createSurface(record->width, record->height);
  c->parent = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  RECT frame = {};
  GetWindowRect(window, &frame);
  int32_t border = (frame.bottom - frame.top) - record->height;
  int32_t pitch = c->store.metrics.pitch;
  // Made with the height of face and list together, as in a dialog template.
  c->dropItems = (record->height - pitch - border) / pitch;
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, border + pitch,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void comboRelease(ControlRecord* record) {
  ComboPart* c = &record->part.combo;
  if (c->listWindow) DestroyWindow(c->listWindow);
  deleteSurface(&c->listSurface);
}
