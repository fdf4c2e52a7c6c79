// The list's LB_ item messages: adding, inserting, deleting, resetting and re-initialising
// the items, their texts and item data, the finds, and the locale. Each answers -1 (the
// adding ones -2) and changes nothing for bad input.
#include <windows.h>

#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/odc_list.h"

// LB_ADDSTRING: appends, or with a sort order puts the item at its sorted place. Its
// index; -2.
MsgResult listOnAddString(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return ItemErrorSpace;
  int32_t index = itemsAdd(r, store, -1, reinterpret_cast<const char16_t*>(lParam));
  if (index >= 0) controlUpdate(window, r);
  return index;
}

// LB_INSERTSTRING: before the index (-1 appends), never sorted. The new count; -2 for an
// index not below the count, an absent text or no memory.
MsgResult listOnInsertString(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return ItemErrorSpace;
  int32_t index = int32_t(wParam);
  if (index == -1) index = int32_t(store->metrics.count);
  else if (index < 0 || uint32_t(index) >= store->metrics.count) return ItemErrorSpace;
  if (itemsAdd(r, store, index, reinterpret_cast<const char16_t*>(lParam)) < 0)
    return ItemErrorSpace;
  controlUpdate(window, r);
  return int32_t(store->metrics.count);
}

// LB_DELETESTRING: the new count; -1.
MsgResult listOnDeleteString(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || itemStoreRemove(store, odcItemHeap(), uint32_t(wParam)) != StatusOk)
    return ItemError;
  controlUpdate(window, r);
  return int32_t(store->metrics.count);
}

// LB_RESETCONTENT: every item released; the array stays. 0.
MsgResult listOnResetContent(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return ItemError;
  itemStoreReset(store, odcItemHeap());
  controlUpdate(window, r);
  return 0;
}

// LB_INITSTORAGE: a fresh array of wParam slots, every item released. wParam; -2 when the
// slots cannot be had (the items stay).
MsgResult listOnInitStorage(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store || itemStoreInitStorage(store, odcItemHeap(), uint32_t(wParam)) != StatusOk)
    return ItemErrorSpace;
  // The released items must not stay on the screen.
  controlUpdate(window, r);
  return MsgResult(wParam);
}

// LB_GETCOUNT.
MsgResult listOnGetCount(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? int32_t(store->metrics.count) : ItemError;
}

// LB_GETTEXT: the units and the zero into lParam. The unit count; -1.
MsgResult listOnGetText(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  if (!store) return ItemError;
  return itemsCopyText(store, uint32_t(wParam), reinterpret_cast<char16_t*>(lParam));
}

// LB_GETTEXTLEN: the unit count; -1.
MsgResult listOnGetTextLen(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  return item ? int32_t(item->text[0]) : ItemError;
}

// LB_GETITEMDATA: the value; -1.
MsgResult listOnGetItemData(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  return item ? MsgResult(item->itemData) : ItemError;
}

// LB_SETITEMDATA: 0; -1.
MsgResult listOnSetItemData(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  if (!item) return ItemError;
  item->itemData = uint32_t(lParam);
  return 0;
}

// LB_FINDSTRING: from wParam (-1: 0), wrapping, the first item that begins with the text
// (exact units). Its index; -1.
MsgResult listOnFindString(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? itemsFindPrefix(store, uint32_t(wParam), reinterpret_cast<const char16_t*>(lParam))
               : ItemError;
}

// LB_FINDSTRINGEXACT: the same walk, the first item whose item data is lParam. Its index;
// -1.
MsgResult listOnFindStringExact(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? itemStoreFindData(store, uint32_t(wParam), uint32_t(lParam)) : ItemError;
}

// LB_GETLOCALE: the locale's language split (primary low, sublanguage high).
MsgResult listOnGetLocale(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? MsgResult(itemsLocaleSplit(store)) : ItemError;
}

// LB_SETLOCALE: wParam in the split form. The previous locale split.
MsgResult listOnSetLocale(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = listStore(window, &r);
  return store ? MsgResult(itemsSetLocale(store, uint32_t(wParam))) : ItemError;
}
