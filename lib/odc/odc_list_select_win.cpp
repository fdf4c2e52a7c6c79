// The list's selection messages, its top index and item geometry, and the mouse press
// that selects. A single-selection list never holds more than one selected item: every way
// of selecting there selects that item alone.
#include <windows.h>

#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/odc_list.h"
#include "lib/runtime/guard.h"

namespace {

const uint32_t ListSelectionChanged = 1; // LBN_SELCHANGE
const uint32_t ListDoubleClicked = 2;    // LBN_DBLCLK

bool multiple(const ControlRecord* r) { return (r->flags & FlagMultiSelect) != 0; }

// Selects or clears one item by the list's rule. 0; 87 for a bad index.
Status setSelected(ControlRecord* r, ItemStore* store, uint32_t index, uint32_t on) {
  if (on && !multiple(r)) return itemStoreSelectOnly(store, index);
  return itemStoreSetSelected(store, index, on);
}

struct WriteIndexesCall {
  const ItemStore* store;
  int32_t* out;
  uint32_t size;
  uint32_t written;
};

uint32_t writeIndexesBody(void* context) {
  WriteIndexesCall* call = static_cast<WriteIndexesCall*>(context);
  call->written = itemStoreSelectedItems(call->store, call->out, call->size);
  return StatusOk;
}


// Renders a click's selection even while rendering is off: the user must see it.
void showClick(HWND window, ControlRecord* r) {
  uint32_t noRedraw = r->flags & FlagNoRedraw;
  r->flags &= ~FlagNoRedraw;
  controlUpdate(window, r);
  r->flags |= noRedraw;
}

} // namespace

// LB_SETCURSEL: single-selection lists: the item alone selected; -1 clears the selection.
// The index; -1 (multiple selection, -1, a bad index: then nothing changes).
MsgResult listOnSetCurSel(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || multiple(r)) return ItemError;
  int32_t index = int32_t(wParam);
  if (index == -1) {
    itemStoreSelectRange(store, int32_t(store->metrics.count) - 1, 0);
    controlUpdate(window, r);
    return ItemError;
  }
  if (itemStoreSelectOnly(store, uint32_t(index)) != StatusOk) return ItemError;
  controlUpdate(window, r);
  return index;
}

// LB_GETCURSEL: single-selection lists: the selected item; -1.
MsgResult listOnGetCurSel(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || multiple(r)) return ItemError;
  return itemStoreFirstSelected(store);
}

// LB_SETSEL: wParam selects or clears the item at lParam; -1 stands for every item in a
// multiple-selection list. 0; -1.
MsgResult listOnSetSel(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return ItemError;
  int32_t index = int32_t(lParam);
  Status s;
  if (index == -1 && multiple(r)) {
    int32_t last = int32_t(store->metrics.count) - 1;
    s = wParam ? itemStoreSelectRange(store, 0, last) : itemStoreSelectRange(store, last, 0);
  } else {
    s = setSelected(r, store, uint32_t(index), uint32_t(wParam != 0));
  }
  if (s != StatusOk) return ItemError;
  controlUpdate(window, r);
  return 0;
}

// LB_GETSEL: 1 or 0; -1.
MsgResult listOnGetSel(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  return item ? MsgResult(item->state & ItemSelected) : ItemError;
}

// LB_SELECTSTRING: the find of LB_FINDSTRING, then the found item selected. Its index; -1.
MsgResult listOnSelectString(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return ItemError;
  int32_t found =
      itemsFindPrefix(store, uint32_t(wParam), reinterpret_cast<const char16_t*>(lParam));
  if (found < 0) return ItemError;
  setSelected(r, store, uint32_t(found), 1);
  controlUpdate(window, r);
  return found;
}

// LB_GETSELCOUNT: multiple-selection lists: how many are selected; -1.
MsgResult listOnGetSelCount(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || !multiple(r)) return ItemError;
  return int32_t(itemStoreSelectedCount(store));
}

// LB_GETSELITEMS: multiple-selection lists: the selected indexes, at most wParam, into
// lParam. How many were written; -1 (also for an absent or unwritable buffer).
MsgResult listOnGetSelItems(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  int32_t* out = reinterpret_cast<int32_t*>(lParam);
  if (!store || !multiple(r)) return ItemError;
  if (wParam == 0) return 0;
  if (isAbsent(out)) return ItemError;
  WriteIndexesCall call = {store, out, uint32_t(wParam), 0};
  if (guardedCall(writeIndexesBody, &call) != StatusOk) return ItemError;
  return int32_t(call.written);
}

// LB_SELITEMRANGEEX: multiple-selection lists: last >= first selects first..last, else
// clears last..first. 0; -1.
MsgResult listOnSelItemRangeEx(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || !multiple(r)) return ItemError;
  if (itemStoreSelectRange(store, int32_t(wParam), int32_t(lParam)) != StatusOk) return ItemError;
  controlUpdate(window, r);
  return 0;
}

// LB_GETTOPINDEX: the first item shown.
MsgResult listOnGetTopIndex(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? int32_t(store->metrics.first) : ItemError;
}

// LB_SETTOPINDEX: first = the index, kept so that the last page is full. 0; -1 when empty.
MsgResult listOnSetTopIndex(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || store->metrics.count == 0) return ItemError;
  itemStoreSetTop(store, uint32_t(wParam));
  controlUpdate(window, r);
  return 0;
}

// LB_GETITEMHEIGHT: the pitch.
MsgResult listOnGetItemHeight(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? store->metrics.pitch : ItemError;
}

// LB_SETITEMHEIGHT: lParam (1 to 32767) becomes the pitch. 0; -1.
MsgResult listOnSetItemHeight(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || lParam <= 0 || lParam > 0x7FFF) return ItemError;
  store->metrics.pitch = int32_t(lParam);
  itemStoreArea(store, r->width, r->height);
  controlUpdate(window, r);
  return 0;
}

// LB_GETITEMRECT: the rectangle of an item from first to first + visible. 0; -1.
MsgResult listOnGetItemRect(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  RECT* out = reinterpret_cast<RECT*>(lParam);
  if (!store || isAbsent(out)) return ItemError;
  const ListMetrics& m = store->metrics;
  uint32_t index = uint32_t(wParam);
  if (index < m.first || index - m.first > uint32_t(m.visible)) return ItemError;
  int32_t top = int32_t(index - m.first) * m.pitch;
  RECT rect = {0, top, r->width, top + m.pitch};
  return itemsCopyGuarded(out, &rect, sizeof(rect)) ? 0 : ItemError;
}

// WM_LBUTTONDOWN: takes the focus; selects (single) or toggles (multiple, with Ctrl the
// run above) the item under the point, then LBN_SELCHANGE. 0.
MsgResult listOnLButtonDown(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return 0;
  takeFocus(window, r);
  if ((r->flags & FlagNoSelect) || !store->items) return 0;
  int32_t y = lParam < 0 ? 0 : int16_t(HIWORD(lParam));
  if (y < 0) y = 0;
  if (y >= r->height) y = r->height - 1;
  uint32_t index = uint32_t(y / store->metrics.pitch) + store->metrics.first;
  // A click below the last item selects nothing and so changes nothing to report.
  if (index >= store->metrics.count) return 0;
  if (multiple(r)) itemStoreToggle(store, index, (wParam & MK_CONTROL) != 0);
  else itemStoreSelectOnly(store, index);
  takeFocus(window, r);
  showClick(window, r);
  notifyIfAsked(window, r, ListSelectionChanged);
  return 0;
}

// WM_LBUTTONDBLCLK: LBN_DBLCLK unless the list selects nothing. 0.
MsgResult listOnLButtonDblClk(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, kindBit(KindList));
  if (r && !(r->flags & FlagNoSelect)) notifyIfAsked(window, r, ListDoubleClicked);
  return 0;
}
