// The item store's platform side: the private heap, texts read from and written to the
// caller under a guard (an address may be anything at or above 0x10000), item layouts in
// the control's font, the locale, and the item messages the list and the combo box share.
#include <windows.h>

#include <cstring>

#include "lib/format/string_utils.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/runtime/guard.h"

namespace {

void releaseItemLayout(TextLayout* layout) { releaseLayout(layout); }

const ItemHeap itemHeap = {odcHeapAlloc, odcHeapFree, releaseItemLayout};

struct ReadCall {
  const char16_t* text;
  char16_t* copy;
};

// Measures the caller's text (up to the unit limit) and copies it into a counted block.
uint32_t readBody(void* context) {
  ReadCall* call = static_cast<ReadCall*>(context);
  uint32_t length = 0;
  while (length < ItemTextUnitLimit && call->text[length] != 0) ++length;
  call->copy = itemTextCreate(&itemHeap, call->text, length);
  return StatusOk;
}

struct WriteCall {
  const char16_t* counted;
  char16_t* buffer;
};

uint32_t writeBody(void* context) {
  WriteCall* call = static_cast<WriteCall*>(context);
  for (uint32_t i = 0; i <= call->counted[0]; ++i) call->buffer[i] = call->counted[i + 1];
  return StatusOk;
}

void layOut(const ControlRecord* record, ItemRecord* item) {
  TextLayout* layout = item->layout;
  releaseLayout(layout);
  *layout = TextLayout{};
  layout->size = TextLayoutSize;
  if (!record->font || item->text[0] == 0) return;
  // A failed layout leaves the record empty: the item is drawn without its text.
  if (layoutText(LayoutKindSingle, record->font, item->text + 1, item->text[0], layout) !=
      StatusOk) {
    *layout = TextLayout{};
    layout->size = TextLayoutSize;
  }
}

uint32_t codePageOf(LCID locale) {
  DWORD page = 0;
  if (GetLocaleInfoA(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPSTR>(&page), sizeof(page)) ||
      GetLocaleInfoA(locale, LOCALE_IDEFAULTCODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPSTR>(&page), sizeof(page)))
    return page & 0xFFFF;
  return 0;
}

struct CopyCall {
  void* to;
  const void* from;
  uint32_t bytes;
};

uint32_t copyBody(void* context) {
  CopyCall* call = static_cast<CopyCall*>(context);
  std::memcpy(call->to, call->from, call->bytes);
  return StatusOk;
}


struct PairCall {
  const uint32_t* pair;
  uint32_t values[2];
};

uint32_t pairBody(void* context) {
  PairCall* call = static_cast<PairCall*>(context);
  call->values[0] = call->pair[0];
  call->values[1] = call->pair[1];
  return StatusOk;
}

// The two 32-bit values at the caller's address. False when absent or unreadable.
bool readPair(MsgLParam lParam, uint32_t values[2]) {
  PairCall call = {reinterpret_cast<const uint32_t*>(lParam), {0, 0}};
  if (isAbsent(call.pair) || guardedCall(pairBody, &call) != StatusOk) return false;
  values[0] = call.values[0];
  values[1] = call.values[1];
  return true;
}

// A picture value of ODCM_SETITEMPICTURES: -1 keeps, null removes, else an address.
bool pictureValueValid(uint32_t value) {
  return value == 0xFFFFFFFFu || value == 0 || value >= 0x10000;
}

void storePicture(const PictureRecord** slot, uint32_t value) {
  if (value != 0xFFFFFFFFu) *slot = reinterpret_cast<const PictureRecord*>(uintptr_t(value));
}

// An item colour: -1 or a plain COLORREF is stored, anything else leaves the colour.
void storeItemColor(uint32_t* slot, uint32_t value) {
  if (value == ItemColorControl || value < 0x1000000u) *slot = value;
}

} // namespace

ItemStore* itemStoreOf(ControlRecord* record) {
  if (!record) return nullptr;
  if (record->kind == KindList) return &record->part.list;
  if (record->kind == KindCombo) return &record->part.combo.store;
  return nullptr;
}

ItemStore* itemStoreOfWindow(HWND window, ControlRecord** record) {
  *record = controlRecord(window, KindMaskItems);
  return itemStoreOf(*record);
}

const ItemHeap* odcItemHeap() { return &itemHeap; }

void itemsInitialise(HWND window, ControlRecord* record, ItemStore* store) {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  store->wideCompare = GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
  itemsSetLocale(store, 0);
  int32_t height = odcFontHeight(window, record);
  store->metrics.pitch = height + 2;
  store->metrics.tallest = height;
  itemStoreArea(store, record->width, record->height);
}

char16_t* itemsReadText(const char16_t* text) {
  if (isAbsent(text)) return nullptr;
  ReadCall call = {text, nullptr};
  if (guardedCall(readBody, &call) != StatusOk) {
    // A fault while copying leaves the block allocated, or none.
    odcHeapFree(call.copy);
    return nullptr;
  }
  return call.copy;
}

int32_t itemsAdd(ControlRecord* record, ItemStore* store, int32_t index, const char16_t* text) {
  char16_t* copy = itemsReadText(text);
  if (!copy) return ItemErrorSpace;
  uint32_t at = uint32_t(index);
  if (index == -1) {
    at = store->sortOrder ? itemStoreSortedIndex(store, copy, compareItems)
                          : store->metrics.count;
  }
  if (itemStoreInsert(store, &itemHeap, at, copy) != StatusOk) return ItemErrorSpace;
  ItemRecord* item = itemAt(store, at);
  layOut(record, item);
  itemStoreMeasureItem(store, item);
  return int32_t(at);
}

int32_t itemsReplaceText(ControlRecord* record, ItemStore* store, uint32_t index,
                         const char16_t* text) {
  ItemRecord* item = itemAt(store, index);
  if (!item || isAbsent(text)) return ItemError;
  char16_t* copy = itemsReadText(text);
  if (!copy) return ItemErrorSpace;
  odcHeapFree(item->text);
  item->text = copy;
  layOut(record, item);
  itemStoreMeasure(store);
  return 0;
}

int32_t itemsCopyText(const ItemStore* store, uint32_t index, char16_t* buffer) {
  const ItemRecord* item = itemAt(store, index);
  if (!item || isAbsent(buffer)) return ItemError;
  WriteCall call = {item->text, buffer};
  if (guardedCall(writeBody, &call) != StatusOk) return ItemError;
  return item->text[0];
}

int32_t itemsFindPrefix(const ItemStore* store, uint32_t start, const char16_t* text) {
  char16_t* prefix = itemsReadText(text);
  if (!prefix) return ItemError;
  int32_t found = itemStoreFindPrefix(store, start, prefix + 1, prefix[0]);
  odcHeapFree(prefix);
  return found;
}

void itemsLayOutAll(ControlRecord* record, ItemStore* store) {
  for (uint32_t i = 0; i < store->metrics.count; ++i) layOut(record, &store->items[i]);
  itemStoreMeasure(store);
}

void itemsSort(ItemStore* store) { itemStoreSort(store, compareItems); }

uint32_t itemsLocaleSplit(const ItemStore* store) {
  uint32_t language = store->locale & 0xFFFF;
  return (language & 0x3FF) | ((language >> 10) << 16);
}

uint32_t itemsSetLocale(ItemStore* store, uint32_t split) {
  uint32_t previous = itemsLocaleSplit(store);
  LCID wanted = (split & 0x3FF) | (((split >> 16) & 0x3F) << 10);
  if (wanted == 0 || !IsValidLocale(wanted, LCID_INSTALLED)) wanted = GetUserDefaultLCID();
  LCID locale = wanted & 0xFFFF;
  store->locale = locale | (codePageOf(locale) << 16);
  return previous;
}

bool itemsCopyGuarded(void* to, const void* from, uint32_t bytes) {
  if (isAbsent(to) || isAbsent(from)) return false;
  CopyCall call = {to, from, bytes};
  return guardedCall(copyBody, &call) == StatusOk;
}

void itemsFree(ItemStore* store) { itemStoreInitStorage(store, &itemHeap, 0); }

// ODCM_GETITEMPICTURE: the item's picture (lParam 0) or selected picture. The record
// address; -1 for a bad index.
MsgResult itemsOnGetPicture(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = itemStoreOfWindow(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  if (!item) return ItemError;
  return reinterpret_cast<MsgResult>(lParam ? item->selectedPicture : item->picture);
}

// ODCM_SETITEMPICTURES: both pictures from the caller's pair (-1 keeps one, null removes
// it). 0; -1 for a bad index, an absent pair or a value below 0x10000 (nothing changed).
MsgResult itemsOnSetPictures(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = itemStoreOfWindow(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  uint32_t values[2];
  if (!item || !readPair(lParam, values)) return ItemError;
  if (!pictureValueValid(values[0]) || !pictureValueValid(values[1])) return ItemError;
  storePicture(&item->picture, values[0]);
  storePicture(&item->selectedPicture, values[1]);
  itemStoreMeasure(store);
  controlUpdate(window, r);
  return 0;
}

// ODCM_GETITEMINDENT: the indent; -1.
MsgResult itemsOnGetIndent(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = itemStoreOfWindow(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  return item ? item->indent : ItemError;
}

// ODCM_SETITEMINDENT: the previous indent; -1.
MsgResult itemsOnSetIndent(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = itemStoreOfWindow(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  if (!item) return ItemError;
  int32_t previous = item->indent;
  item->indent = int32_t(lParam);
  itemStoreMeasure(store);
  controlUpdate(window, r);
  return previous;
}

// ODCM_SETSORTORDER: 0, 1 or -1 sets the order and sorts at once; other values are
// ignored. The combo box's current item stays on its item. 0; -1 for no list.
MsgResult itemsOnSetSortOrder(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = itemStoreOfWindow(window, &r);
  if (!store) return ItemError;
  int32_t order = int32_t(wParam);
  if (order != 0 && order != 1 && order != -1) return 0;
  ComboPart* combo = r->kind == KindCombo ? &r->part.combo : nullptr;
  ItemRecord* current = combo ? itemAt(store, uint32_t(combo->currentItem)) : nullptr;
  const char16_t* currentText = current ? current->text : nullptr;
  store->sortOrder = order;
  itemsSort(store);
  for (uint32_t i = 0; currentText && i < store->metrics.count; ++i)
    if (store->items[i].text == currentText) combo->currentItem = int32_t(i);
  controlUpdate(window, r);
  return 0;
}

// ODCM_SETITEMCOLORS: the text and background colours from the caller's pair; each is
// stored when it is -1 or a plain COLORREF. Not rendered. 0; -1.
MsgResult itemsOnSetColors(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ItemStore* store = itemStoreOfWindow(window, &r);
  ItemRecord* item = store ? itemAt(store, uint32_t(wParam)) : nullptr;
  uint32_t values[2];
  if (!item || !readPair(lParam, values)) return ItemError;
  storeItemColor(&item->textColor, values[0]);
  storeItemColor(&item->backColor, values[1]);
  return 0;
}
