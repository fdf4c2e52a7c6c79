// The item store of the list and the combo box bound to the platform: the private heap,
// the caller's texts read under a guard, the items laid out with the control's font,
// sorting in the control's locale, and the item messages that both kinds answer alike
// (pictures, indent, sort order, colours). Target only.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"
#include "lib/odc/item_store.h"
#include "lib/odc/odc.h"

typedef struct HWND__* HWND;

// The results of the item messages, as the platform's LB_ERR and LB_ERRSPACE.
constexpr int32_t ItemError = -1;
constexpr int32_t ItemErrorSpace = -2;

constexpr uint32_t KindMaskItems = kindBit(KindList) | kindBit(KindCombo);

// The store of a list or a combo box, or null for any other record.
ItemStore* itemStoreOf(ControlRecord* record);

// The store of the window when it is a list or a combo box, with its record in *record.
ItemStore* itemStoreOfWindow(HWND window, ControlRecord** record);

// The private heap and the layout release, as the store takes them.
const ItemHeap* odcItemHeap();

// The defaults of a new store: the user's locale, the wide comparison on the NT family,
// pitch = the font's height + 2 (tallest = its height). No result.
void itemsInitialise(HWND window, ControlRecord* record, ItemStore* store);

// A new item with the caller's zero-terminated text (read under a guard) at index, or, for
// index -1, at the end or, with a sort order, at its sorted place. Returns its index; -2
// (an absent text, one that cannot be read, no memory).
int32_t itemsAdd(ControlRecord* record, ItemStore* store, int32_t index, const char16_t* text);

// Replaces the item's text by a copy of the caller's and lays it out. 0; -1 for an absent
// or unreadable text; -2 for no memory (the old text stays).
int32_t itemsReplaceText(ControlRecord* record, ItemStore* store, uint32_t index,
                         const char16_t* text);

// Copies the item's text and its zero into the caller's buffer (under a guard). The unit
// count; -1 for a bad index, an absent or unwritable buffer.
int32_t itemsCopyText(const ItemStore* store, uint32_t index, char16_t* buffer);

// The caller's text measured and copied into a counted block of the heap (under a guard),
// or null. For the finds.
char16_t* itemsReadText(const char16_t* text);

// From start (-1 or past the end: 0), wrapping, the first item that begins with the
// caller's text (exact units, read under a guard). Its index; -1, also for an absent text.
int32_t itemsFindPrefix(const ItemStore* store, uint32_t start, const char16_t* text);

// Lays every item out again with the control's font and measures the store (a font
// change keeps the pitch). No result.
void itemsLayOutAll(ControlRecord* record, ItemStore* store);

// Sorts the items in the store's order and locale. No result.
void itemsSort(ItemStore* store);

// Sets the locale from the split form (primary language low, sublanguage high; 0 or a
// locale that is not installed: the user's default). Returns the previous one split.
uint32_t itemsSetLocale(ItemStore* store, uint32_t split);

// The store's locale in the split form.
uint32_t itemsLocaleSplit(const ItemStore* store);

// Copies bytes between the caller's memory and the control's under a guard. False on a
// fault or an absent address (below 0x10000).
bool itemsCopyGuarded(void* to, const void* from, uint32_t bytes);

// Releases every item and the array (destruction). No result.
void itemsFree(ItemStore* store);

// The item messages that the list and the combo box share, for their tables.
MsgResult itemsOnGetPicture(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult itemsOnSetPictures(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult itemsOnGetIndent(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult itemsOnSetIndent(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult itemsOnSetSortOrder(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult itemsOnSetColors(HWND window, MsgWParam wParam, MsgLParam lParam);

#define ODC_ITEM_ROWS                                                                       \
  {ODCM_GETITEMPICTURE, itemsOnGetPicture}, {ODCM_SETITEMPICTURES, itemsOnSetPictures},     \
      {ODCM_GETITEMINDENT, itemsOnGetIndent}, {ODCM_SETITEMINDENT, itemsOnSetIndent},       \
      {ODCM_SETSORTORDER, itemsOnSetSortOrder}, {ODCM_SETITEMCOLORS, itemsOnSetColors}
