// The combo box's item messages numbered like the extended combo box's: insert, get and
// set an item through the caller's item record (read and written under a guard), and the
// face options.
#include <windows.h>

#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"

namespace {

// The caller's item record: nine 32-bit fields.
struct ComboItemRecord {
  uint32_t mask;
  int32_t index;
  char16_t* text;
  int32_t textSize; // units, the terminator included
  uint32_t picture;
  uint32_t selectedPicture;
  uint32_t unused;
  int32_t indent;
  uint32_t itemData;
};
static_assert(sizeof(ComboItemRecord) == 36, "the item record is nine 32-bit fields");

enum : uint32_t {
  MaskText = 0x1,
  MaskPicture = 0x2,
  MaskSelectedPicture = 0x4,
  MaskIndent = 0x10,
  MaskItemData = 0x20,
};

const PictureRecord* pictureOf(uint32_t value) {
  return value >= 0x10000 ? reinterpret_cast<const PictureRecord*>(uintptr_t(value)) : nullptr;
}

void storeFields(ItemRecord* item, const ComboItemRecord& record, bool clearPictures) {
  if (record.mask & MaskPicture) item->picture = pictureOf(record.picture);
  else if (clearPictures) item->picture = nullptr;
  if (record.mask & MaskSelectedPicture) item->selectedPicture = pictureOf(record.selectedPicture);
  else if (clearPictures) item->selectedPicture = nullptr;
  if (record.mask & MaskIndent) item->indent = record.indent;
  if (record.mask & MaskItemData) item->itemData = record.itemData;
}

// Copies at most size - 1 units of the item's text and a terminator into the caller's
// buffer (nothing for a size below 2). False on a fault.
bool copyTextOut(const ItemRecord* item, char16_t* buffer, int32_t size) {
  if (size < 2) return true;
  uint32_t units = item->text[0] < uint32_t(size - 1) ? item->text[0] : uint32_t(size - 1);
  char16_t zero = 0;
  return itemsCopyGuarded(buffer, item->text + 1, units * sizeof(char16_t)) &&
         itemsCopyGuarded(buffer + units, &zero, sizeof(zero));
}

} // namespace

// WM_USER+1: inserts the record's text at its index (-1 appends), then its pictures (set
// when their bits are, cleared otherwise), indent and item data. The index; -1 for a
// record without a text; -2 as CB_INSERTSTRING.
MsgResult comboOnInsertItem(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  ComboItemRecord record;
  if (!c || !itemsCopyGuarded(&record, reinterpret_cast<const void*>(lParam), sizeof(record)))
    return ItemError;
  if (!(record.mask & MaskText) || isAbsent(record.text)) return ItemError;
  MsgResult at = SendMessageA(window, CB_INSERTSTRING, WPARAM(record.index),
                              reinterpret_cast<LPARAM>(record.text));
  ItemRecord* item = itemAt(&c->store, uint32_t(at));
  if (at < 0 || !item) return ItemErrorSpace;
  storeFields(item, record, true);
  itemStoreMeasure(&c->store);
  return at;
}

// WM_USER+4: fills the caller's record from the item at its index (-1: the current item)
// as its mask asks. 1; 0 for a bad index, no current item or a record that cannot be read
// or written.
MsgResult comboOnGetItem(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  ComboItemRecord* out = reinterpret_cast<ComboItemRecord*>(lParam);
  ComboItemRecord record;
  if (!c || !itemsCopyGuarded(&record, out, sizeof(record))) return 0;
  int32_t index = record.index == -1 ? c->currentItem : record.index;
  const ItemRecord* item = index >= 0 ? itemAt(&c->store, uint32_t(index)) : nullptr;
  if (!item) return 0;
  if (record.mask & MaskPicture) record.picture = uint32_t(uintptr_t(item->picture));
  if (record.mask & MaskSelectedPicture)
    record.selectedPicture = uint32_t(uintptr_t(item->selectedPicture));
  if (record.mask & MaskIndent) record.indent = item->indent;
  if (record.mask & MaskItemData) record.itemData = item->itemData;
  if ((record.mask & MaskText) && !copyTextOut(item, record.text, record.textSize)) return 0;
  return itemsCopyGuarded(out, &record, sizeof(record)) ? 1 : 0;
}

// WM_USER+5: stores the fields the record's mask names into the item at its index; the
// text bit replaces the text (laid out again). Not rendered. 0; -1; -2 for no memory.
MsgResult comboOnSetItem(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  ComboItemRecord record;
  if (!c || !itemsCopyGuarded(&record, reinterpret_cast<const void*>(lParam), sizeof(record)))
    return ItemError;
  ItemRecord* item = record.index >= 0 ? itemAt(&c->store, uint32_t(record.index)) : nullptr;
  if (!item) return ItemError;
  if (record.mask & MaskText) {
    int32_t s = itemsReplaceText(r, &c->store, uint32_t(record.index), record.text);
    if (s != 0) return s;
  }
  storeFields(item, record, false);
  itemStoreMeasure(&c->store);
  return 0;
}

// WM_USER+9: the face options.
MsgResult comboOnGetFaceOptions(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  return c ? MsgResult(c->faceOptions) : 0;
}

// WM_USER+14: the options under the mask wParam become those of lParam; re-rendered. The
// previous options.
MsgResult comboOnSetFaceOptions(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = nullptr;
  ComboPart* c = comboPart(window, &r);
  if (!c) return 0;
  uint32_t previous = c->faceOptions;
  c->faceOptions = (previous & ~uint32_t(wParam)) | (uint32_t(lParam) & uint32_t(wParam));
  controlUpdate(window, r);
  return MsgResult(previous);
}
