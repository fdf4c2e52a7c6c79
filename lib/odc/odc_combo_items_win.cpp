// The combo box's CB_ messages: its items as the list's, the current item on the face, the
// drop-down state and the measurements it reports. Every change of the items keeps the
// current item on the item it named.
#include <windows.h>

#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"

namespace {

// An insert before index (-1: at the end) that never sorts. The new item's index; -2.
int32_t insertAt(ControlRecord* r, ComboPart* c, int32_t index, const char16_t* text) {
  uint32_t count = c->store.metrics.count;
  if (index == -1) index = int32_t(count);
  else if (index < 0 || uint32_t(index) >= count) return ItemErrorSpace;
  int32_t at = itemsAdd(r, &c->store, index, text);
  if (at >= 0) comboItemsMoved(r, at, 1);
  return at;
}

} // namespace

void comboItemsMoved(ControlRecord* record, int32_t index, int32_t change) {
  int32_t& current = record->part.combo.currentItem;
  if (current < 0 || index > current) return;
  if (change < 0 && index == current) current = -1;
  else current += change;
}

// CB_ADDSTRING: as LB_ADDSTRING. Its index; -2.
MsgResult comboOnAddString(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return ItemErrorSpace;
  int32_t at = itemsAdd(r, &c->store, -1, reinterpret_cast<const char16_t*>(lParam));
  if (at < 0) return at;
  comboItemsMoved(r, at, 1);
  controlUpdate(window, r);
  return at;
}

// CB_INSERTSTRING: as LB_INSERTSTRING, but answers the new item's index and does not
// re-render. Its index; -2.
MsgResult comboOnInsertString(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return ItemErrorSpace;
  return insertAt(r, c, int32_t(wParam), reinterpret_cast<const char16_t*>(lParam));
}

// CB_DELETESTRING: the new count; -1.
MsgResult comboOnDeleteString(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c || itemStoreRemove(&c->store, odcItemHeap(), uint32_t(wParam)) != StatusOk)
    return ItemError;
  comboItemsMoved(r, int32_t(wParam), -1);
  controlUpdate(window, r);
  return int32_t(c->store.metrics.count);
}

// CB_RESETCONTENT: every item released, no current item. 0.
MsgResult comboOnResetContent(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return ItemError;
  itemStoreReset(&c->store, odcItemHeap());
  c->currentItem = -1;
  controlUpdate(window, r);
  return 0;
}

// CB_INITSTORAGE: as LB_INITSTORAGE; no current item. wParam; -2 (the items stay).
MsgResult comboOnInitStorage(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c || itemStoreInitStorage(&c->store, odcItemHeap(), uint32_t(wParam)) != StatusOk)
    return ItemErrorSpace;
  c->currentItem = -1;
  controlUpdate(window, r);
  return MsgResult(wParam);
}

// CB_GETCOUNT.
MsgResult comboOnGetCount(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? int32_t(c->store.metrics.count) : ItemError;
}

// CB_GETLBTEXT: the item's text and zero into lParam. The unit count; -1.
MsgResult comboOnGetLbText(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return ItemError;
  return itemsCopyText(&c->store, uint32_t(wParam), reinterpret_cast<char16_t*>(lParam));
}

// CB_GETLBTEXTLEN: the unit count; -1.
MsgResult comboOnGetLbTextLen(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  ItemRecord* item = c ? itemAt(&c->store, uint32_t(wParam)) : nullptr;
  return item ? int32_t(item->text[0]) : ItemError;
}

// CB_GETITEMDATA: the value; -1.
MsgResult comboOnGetItemData(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  ItemRecord* item = c ? itemAt(&c->store, uint32_t(wParam)) : nullptr;
  return item ? MsgResult(item->itemData) : ItemError;
}

// CB_SETITEMDATA: 0; -1.
MsgResult comboOnSetItemData(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  ItemRecord* item = c ? itemAt(&c->store, uint32_t(wParam)) : nullptr;
  if (!item) return ItemError;
  item->itemData = uint32_t(lParam);
  return 0;
}

// CB_FINDSTRING: as LB_FINDSTRING. Its index; -1.
MsgResult comboOnFindString(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return ItemError;
  return itemsFindPrefix(&c->store, uint32_t(wParam), reinterpret_cast<const char16_t*>(lParam));
}

// CB_FINDSTRINGEXACT: by item data, as LB_FINDSTRINGEXACT. Its index; -1.
MsgResult comboOnFindStringExact(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? itemStoreFindData(&c->store, uint32_t(wParam), uint32_t(lParam)) : ItemError;
}

// CB_SELECTSTRING: the found item becomes the current one. Its index; -1.
MsgResult comboOnSelectString(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return ItemError;
  int32_t found =
      itemsFindPrefix(&c->store, uint32_t(wParam), reinterpret_cast<const char16_t*>(lParam));
  if (found < 0) return ItemError;
  c->currentItem = found;
  controlUpdate(window, r);
  return found;
}

// CB_GETCURSEL: the current item, -1 for none.
MsgResult comboOnGetCurSel(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? c->currentItem : ItemError;
}

// CB_SETCURSEL: -1 or an item becomes the current one. wParam; -1 for an empty box or a
// bad index (nothing changed).
MsgResult comboOnSetCurSel(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  int32_t index = int32_t(wParam);
  if (!c || c->store.metrics.count == 0) return ItemError;
  if (index != -1 && (index < 0 || uint32_t(index) >= c->store.metrics.count)) return ItemError;
  c->currentItem = index;
  controlUpdate(window, r);
  return index;
}

// CB_GETLOCALE: the locale split.
MsgResult comboOnGetLocale(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? MsgResult(itemsLocaleSplit(&c->store)) : ItemError;
}

// CB_SETLOCALE: the previous locale split.
MsgResult comboOnSetLocale(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? MsgResult(itemsSetLocale(&c->store, uint32_t(wParam))) : ItemError;
}

// CB_SHOWDROPDOWN: nonzero opens the list, zero closes it. 1.
MsgResult comboOnShowDropDown(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  if (!comboPart(window, &r)) return 1;
  if (wParam) comboOpen(window, r);
  else comboClose(window, r, true);
  return 1;
}

// CB_GETDROPPEDSTATE: 1 while the list is open, else 0.
MsgResult comboOnGetDroppedState(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c && c->listWindow ? 1 : 0;
}

// CB_GETDROPPEDCONTROLRECT: the list's place in screen coordinates. 0; -1 for an absent or
// unwritable rectangle.
MsgResult comboOnGetDroppedControlRect(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  RECT* out = reinterpret_cast<RECT*>(lParam);
  if (!c || isAbsent(out)) return ItemError;
  RECT frame = {};
  GetWindowRect(window, &frame);
  int32_t top = frame.bottom + 2;
  RECT rect = {frame.left, top, frame.right, top + c->dropItems * c->store.metrics.pitch};
  return itemsCopyGuarded(out, &rect, sizeof(rect)) ? 0 : ItemError;
}

// CB_GETDROPPEDWIDTH and CB_SETDROPPEDWIDTH: the combo box's width; nothing is set.
MsgResult comboOnDroppedWidth(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  return comboPart(window, &r) ? r->width : ItemError;
}

// CB_GETEXTENDEDUI: 1 with the extended keyboard interface, else 0.
MsgResult comboOnGetExtendedUi(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  return comboPart(window, &r) && (r->flags & FlagDefault) ? 1 : 0;
}

// CB_SETEXTENDEDUI: wParam turns the extended keyboard interface on or off. 0.
MsgResult comboOnSetExtendedUi(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  if (!comboPart(window, &r)) return ItemError;
  if (wParam) r->flags |= FlagDefault;
  else r->flags &= ~FlagDefault;
  return 0;
}

// CB_GETITEMHEIGHT: the pitch.
MsgResult comboOnGetItemHeight(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? c->store.metrics.pitch : ItemError;
}

// CB_SETITEMHEIGHT: lParam (1 to 32767) becomes the pitch; not rendered. 0; -1.
MsgResult comboOnSetItemHeight(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c || lParam <= 0 || lParam > 0x7FFF) return ItemError;
  c->store.metrics.pitch = int32_t(lParam);
  return 0;
}

// CB_GETTOPINDEX: the first item of the list.
MsgResult comboOnGetTopIndex(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? int32_t(c->store.metrics.first) : ItemError;
}

// CB_SETTOPINDEX: nothing. 0.
MsgResult comboOnSetTopIndex(HWND, MsgWParam, MsgLParam) { return 0; }
