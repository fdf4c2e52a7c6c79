// The item store of the list and the combo box: an array of item records in the controls'
// private heap, each item's text and layout record in blocks of their own, with the item
// operations (add, insert, delete, reset, re-initialise, find, select, sort) and the item
// metrics. Portable: the heap, the platform's layout release and the locale's comparison
// come in through narrow parameters, so the store is tested and fuzzed natively.
#pragma once
#include <cstdint>

#include "lib/format/string_utils.h"
#include "lib/graphics/bitmaps.h"
#include "lib/graphics/text_layout.h"
#include "lib/runtime/status.h"

// One item, nine 32-bit fields on the target.
struct ItemRecord {
  char16_t* text;                       // a unit count n, n units, a zero; own block
  uint32_t itemData;                    // the caller's value
  const PictureRecord* picture;         // shown before the text, or null; not owned
  const PictureRecord* selectedPicture; // shown instead while selected, or null; not owned
  uint32_t state;                       // ItemSelected
  int32_t indent;                       // pixels before the picture and the text
  uint32_t textColor;                   // COLORREF, or ItemColorControl
  uint32_t backColor;                   // COLORREF, or ItemColorControl
  TextLayout* layout;                   // own block of TextLayoutSize bytes
};

constexpr uint32_t ItemSelected = 1u;           // ItemRecord::state bit 0
constexpr uint32_t ItemColorControl = 0xFFFFFFFFu; // the control's own colour

// The scroll metrics of the items, the shape the scrolling controls share.
struct ListMetrics {
  uint32_t count;    // items
  uint32_t first;    // first item shown
  int32_t areaWidth; // width shown, in pixels
  int32_t scrollX;   // first pixel column shown
  int32_t visible;   // items that fit, at least 1
  int32_t widest;    // width of the widest item
  int32_t pitch;     // height of one item
  int32_t tallest;   // height of the tallest item's layout
};

// Thirteen 32-bit fields on the target, in the control record's kind part.
struct ItemStore {
  ItemRecord* items;    // the array; null while empty and never allocated
  uint32_t locale;      // LocaleSelector of the sorting: locale low, ANSI code page high
  int32_t sortOrder;    // 0 unsorted, 1 ascending, -1 descending
  uint32_t wideCompare; // 1: compare as UTF-16
  ListMetrics metrics;
  uint32_t capacity;    // item slots in the array
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ItemRecord) == 36, "an item record is nine 32-bit fields");
static_assert(sizeof(ItemStore) == 52, "the item store is thirteen 32-bit fields");
#endif

// What the store needs of its surroundings.
struct ItemHeap {
  void* (*allocate)(uint32_t size);          // a zero-filled block, or null
  void (*release)(void* block);              // frees a block of allocate; null does nothing
  void (*releaseLayout)(TextLayout* layout); // frees what a layout holds; may be null
};

// The order of two items (each an ItemRecord, read through its first field), as
// compareItems answers: -1, 0 or 1, the sort order applied.
typedef int32_t (*ItemCompare)(const void* item1, const void* item2,
                               const ItemCompareState* state);

// Units of an item's text: its count is 16 bits wide, so a longer text keeps its first
// ItemTextUnitLimit units.
constexpr uint32_t ItemTextUnitLimit = 0xFFFF;

// The most slots an array may have: its bytes fit in 31 bits.
constexpr uint32_t ItemSlotLimit = 0x7FFFFFFFu / sizeof(ItemRecord);

// A new counted text block holding length units (at most ItemTextUnitLimit) and a zero.
// Returns it, or null (no memory, or a null text with a nonzero length).
char16_t* itemTextCreate(const ItemHeap* heap, const char16_t* units, uint32_t length);

// Makes room for one more item: when the array is full, it grows by half its slots, at
// least 32. 0; 8 when the array cannot grow (the store is unchanged).
Status itemStoreReserve(ItemStore* store, const ItemHeap* heap);

// Puts a new item with the text block (the store takes it in every case) before index
// (count appends), shifting the rest up: item data 0, no pictures, not selected, indent 0,
// both colours the control's, a zeroed layout record. 0; 87 for an index above count or no
// text; 8 when the array cannot grow or the layout block cannot be had (items unchanged).
Status itemStoreInsert(ItemStore* store, const ItemHeap* heap, uint32_t index, char16_t* text);

// Where a new item with this text goes in a sorted store: after every item that does not
// compare greater, found by halving. Returns the index (0..count).
uint32_t itemStoreSortedIndex(const ItemStore* store, const char16_t* text, ItemCompare compare);

// Releases the item (text, layout, block) and closes the gap; first stays within the
// items. 0; 87 for a bad index.
Status itemStoreRemove(ItemStore* store, const ItemHeap* heap, uint32_t index);

// Releases every item; count, first and the metrics of the items 0; the array stays.
void itemStoreReset(ItemStore* store, const ItemHeap* heap);

// Replaces the array by a zero-filled one of slots slots (none for 0) after releasing all
// items; count and first 0. 0; 8 when that many slots cannot be had (the store unchanged).
Status itemStoreInitStorage(ItemStore* store, const ItemHeap* heap, uint32_t slots);

// The item at index, or null for a bad index.
ItemRecord* itemAt(const ItemStore* store, uint32_t index);

// The walk of the finds: from start (0 for -1 or a start past the end), wrapping, each
// item once. The first item whose text begins with the length units of prefix (exact
// units), or -1.
int32_t itemStoreFindPrefix(const ItemStore* store, uint32_t start, const char16_t* prefix,
                            uint32_t length);

// The same walk: the first item whose item data equals value, or -1.
int32_t itemStoreFindData(const ItemStore* store, uint32_t start, uint32_t value);

// Selects the item at index alone. 0; 87 for a bad index (nothing changed).
Status itemStoreSelectOnly(ItemStore* store, uint32_t index);

// Sets (on nonzero) or clears the item's selected bit. 0; 87 for a bad index.
Status itemStoreSetSelected(ItemStore* store, uint32_t index, uint32_t on);

// The first selected item, or -1.
int32_t itemStoreFirstSelected(const ItemStore* store);

// The number of selected items.
uint32_t itemStoreSelectedCount(const ItemStore* store);

// Writes the indexes of the selected items in order, at most size. Returns how many.
uint32_t itemStoreSelectedItems(const ItemStore* store, int32_t* out, uint32_t size);

// last >= first selects first..last, else clears last..first, both limited to the items.
// 0; 87 when the range misses every item.
Status itemStoreSelectRange(ItemStore* store, int32_t first, int32_t last);

// A click in a multiple-selection list: toggles the item, and with the run flag the items
// directly above it for as long as their bit equals the clicked item's old one. 0; 87.
Status itemStoreToggle(ItemStore* store, uint32_t index, bool run);

// Sorts the items in the store's sort order (nothing for fewer than 2 items or order 0)
// and shows from the first. No result.
void itemStoreSort(ItemStore* store, ItemCompare compare);

// The compare state of the store's order and locale.
ItemCompareState itemCompareState(const ItemStore* store);

// The width an item takes: indent + 4 + (the wider picture + 4, when it has one) + the
// width of its layout.
int32_t itemWidth(const ItemRecord* item);

// widest and tallest from every item. No result.
void itemStoreMeasure(ItemStore* store);

// widest and tallest widened by one item (after an add or an insert). No result.
void itemStoreMeasureItem(ItemStore* store, const ItemRecord* item);

// The area of a control of width x height: area width, and visible = height / pitch, at
// least 1. No result.
void itemStoreArea(ItemStore* store, int32_t width, int32_t height);

// first = min(index, count - visible) when count > visible, else 0. No result.
void itemStoreSetTop(ItemStore* store, uint32_t index);
