// The context menu's constant template and the states of its items.
#include "lib/window/context_menu.h"

#include <cstring>

// Turns a constant row table into a ContextMenu whose rows point at its own items and label slots,
// and separately works out which rows are greyed from what the box can do. Building leaves the
// labels null and the states 0, so the caller fills both afterwards. String numbers, formats and
// the template's label column share one index, while the states follow the template's row order,
// separators included.
const uint32_t contextMenuLabelStrings[ContextMenuLabels] = {20054, 20049, 20050,
                                                             20051, 20042, 20053};

namespace {

// Counted-string formats: the label, its mnemonic in parentheses, a TAB, the shortcut name.
constexpr char16_t formatUndo[] = u"\x0E!WC(Z)!TCtl+Z";
constexpr char16_t formatCut[] = u"\x0E!WC(X)!TCtl+X";
constexpr char16_t formatCopy[] = u"\x0E!WC(C)!TCtl+C";
constexpr char16_t formatPaste[] = u"\x0E!WC(V)!TCtl+V";
constexpr char16_t formatDelete[] = u"\x0C!WC(D)!TDel";
constexpr char16_t formatSelectAll[] = u"\x0E!WC(A)!TCtl+A";

// For formatUndo, N is 15: the count unit, 13 characters and the zero. The count must therefore be
// 14, written \x0E.
template <size_t N> constexpr bool countIsRight(const char16_t (&counted)[N]) {
  return counted[0] == N - 1; // the count unit includes the zero, not itself
}
static_assert(countIsRight(formatUndo) && countIsRight(formatCut) && countIsRight(formatCopy) &&
                  countIsRight(formatPaste) && countIsRight(formatDelete) &&
                  countIsRight(formatSelectAll),
              "each format's count unit matches its text");

// Menu rows keep the address of a slot here, not the format pointer itself, so the array must
// outlive every menu.
const char16_t* const formatSlots[ContextMenuLabels] = {formatUndo,  formatCut,
                                                        formatCopy,  formatPaste,
                                                        formatDelete, formatSelectAll};

constexpr uint8_t Execute = 2; // MNC_EXECUTE
constexpr int32_t NoLabel = -1;
constexpr int32_t NoPicture = -1;

// A template row: the item's head, its label (index into the labels and formats) and the
// index of its picture in the menu picture array.
struct TemplateRow {
  uint16_t command;
  uint8_t mnemonic;
  int32_t label;
  int32_t picture;
};

// contextMenuStates addresses these rows by position, so a row moved here must move there too.
const TemplateRow menuTemplate[ContextMenuRows] = {
    {ContextUndo, 'Z', 0, 23},
    {MenuSeparatorCommand, 0, NoLabel, NoPicture},
    {ContextCut, 'X', 1, 20},
    {ContextCopy, 'C', 2, 21},
    {ContextPaste, 'V', 3, 22},
    {ContextDelete, 'D', 4, 39},
    {MenuSeparatorCommand, 0, NoLabel, NoPicture},
    {ContextSelectAll, 'A', 5, NoPicture},
};

// The index is not checked against the array's length; the template reaches up to record 39.
const PictureRecord* pictureOf(const PictureRecord* pictures, int32_t index) {
  if (index == NoPicture || isAbsent(pictures)) return nullptr;
  const PictureRecord* picture = &pictures[index];
  return picture->bitmap != nullptr ? picture : nullptr;
}

} // namespace

void buildContextMenu(ContextMenu* menu, const PictureRecord* pictures) {
  if (isAbsent(menu)) return;
  // Also supplies the null item in the extra last row, which ends the list.
  memset(menu, 0, sizeof(*menu));
  for (uint32_t k = 0; k < ContextMenuRows; ++k) {
    const TemplateRow& row = menuTemplate[k];
    MenuItemRecord* item = &menu->items[k];
    item->command = row.command;
    item->mnemonic = row.mnemonic;
    item->picture = pictureOf(pictures, row.picture);
    menu->rows[k].item = item;
    if (row.label == NoLabel) continue;
    item->menuCharAction = Execute;
    menu->rows[k].format = &formatSlots[row.label];
    // Points into menu itself, so a built menu must not be copied or moved.
    menu->rows[k].label = &menu->labels[row.label];
  }
}

void contextMenuStates(const TextBoxAbilities* abilities, uint32_t* states) {
  if (isAbsent(abilities) || isAbsent(states)) return;
  uint32_t noSelection = abilities->hasSelection ? 0 : MenuItemGreyed;
  // Greyed when the box is read-only, 0 when its text can change.
  uint32_t writable = abilities->readOnly ? MenuItemGreyed : 0;
  states[0] = abilities->canUndo ? 0 : MenuItemGreyed;
  states[1] = 0;
  // A read-only box with a selection gives 0 | 3 = 3 here, while Copy below stays 0.
  states[2] = noSelection | writable;
  states[3] = noSelection;
  states[4] = abilities->canPaste ? 0 : MenuItemGreyed;
  states[5] = noSelection | writable;
  states[6] = 0;
  states[7] = 0;
}
