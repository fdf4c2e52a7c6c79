// The text boxes' context menu without the platform: its rows copied from the template with
// their texts through the formats, pictures and mnemonics, and the item states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/window/context_menu.h"

namespace {

// The first unit holds the length plus one, so "Annuler" with 7 letters becomes 8, the letters and
// a zero. A pointer to the result therefore points at the count, not at the first letter.
std::u16string counted(const std::u16string& text) {
  std::u16string out(1, char16_t(text.size() + 1));
  out += text;
  out.push_back(0);
  return out;
}

TEST(ContextMenu, RowsTextsMnemonicsAndPictures) {
  PictureRecord pictures[MenuPictureCount] = {};
  // The handle is an invented number. The test compares only record addresses and draws nothing,
  // so no bitmap has to exist; it just must not be null.
  HBITMAP strip = reinterpret_cast<HBITMAP>(uintptr_t(0x12340000));
  // Records below 20 stay zeroed, so a row that took its picture from there would fail. The second
  // field steps by 16: record 23 holds 48.
  for (uint32_t i = 20; i < 40; ++i) pictures[i] = {strip, int32_t(i - 20) * 16, 0, 16, 16};
  ContextMenu menu;
  // Garbage goes in first, so a field that buildContextMenu leaves unset can't pass by happening
  // to be zero.
  memset(&menu, 0x55, sizeof(menu));
  buildContextMenu(&menu, pictures);
  std::u16string labels[] = {counted(u"Annuler"), counted(u"Couper"), counted(u"Copier"),
                             counted(u"Coller"), counted(u"Supprimer"),
                             counted(u"Tout sélectionner")};
  // The labels go in after the build, because a build sets the label slots to null. The menu keeps
  // bare pointers, so the strings must outlive it.
  for (uint32_t k = 0; k < ContextMenuLabels; ++k) menu.labels[k] = labels[k].c_str();

  struct Row {
    uint16_t command;
    char mnemonic;
    int32_t picture; // index in the array, -1 none
    const char16_t* text;
  } rows[] = {
      {1, 'Z', 23, u"Annuler(Z)\tCtl+Z"},
      {0xFFFF, 0, -1, u""},
      {2, 'X', 20, u"Couper(X)\tCtl+X"},
      {3, 'C', 21, u"Copier(C)\tCtl+C"},
      {4, 'V', 22, u"Coller(V)\tCtl+V"},
      {5, 'D', 39, u"Supprimer(D)\tDel"},
      {0xFFFF, 0, -1, u""},
      {6, 'A', -1, u"Tout sélectionner(A)\tCtl+A"},
  };
  for (uint32_t k = 0; k < ContextMenuRows; ++k) {
    SCOPED_TRACE(k);
    const MenuDescriptor& row = menu.rows[k];
    // A wrong item pointer ends the test here, since the checks below read through it.
    ASSERT_EQ(row.item, &menu.items[k]);
    EXPECT_EQ(row.item->command, rows[k].command);
    EXPECT_EQ(row.item->mnemonic, uint8_t(rows[k].mnemonic));
    EXPECT_EQ(row.item->options, 0);
    EXPECT_EQ(row.item->picture, rows[k].picture < 0 ? nullptr : &pictures[rows[k].picture]);
    EXPECT_EQ(row.item->labelLayout.size, 0u);
    // A separator has no label slot and its text is not filled, so the empty text in its table row
    // is never compared.
    if (rows[k].command == MenuSeparatorCommand) {
      EXPECT_EQ(row.label, nullptr);
      continue;
    }
    EXPECT_EQ(row.item->menuCharAction, 2); // execute
    fillMenuItemText(&row);
    EXPECT_EQ(std::u16string(row.item->text), rows[k].text);
  }
  EXPECT_EQ(menu.rows[ContextMenuRows].item, nullptr); // the end row
  for (uint32_t k = 0; k < ContextMenuRows; ++k) EXPECT_EQ(menu.states[k], 0u);
}

TEST(ContextMenu, LabelStringsInCommandOrder) {
  // Entry k belongs to command k + 1. The numbers don't run in sequence: command 5, the delete
  // row, has 20042.
  const uint32_t expected[] = {20054, 20049, 20050, 20051, 20042, 20053};
  for (uint32_t k = 0; k < ContextMenuLabels; ++k) EXPECT_EQ(contextMenuLabelStrings[k], expected[k]);
}

TEST(ContextMenu, NoPicturesWithoutAnArrayOrForRecordsWithoutBitmap) {
  ContextMenu menu;
  buildContextMenu(&menu, nullptr);
  for (const MenuItemRecord& item : menu.items) EXPECT_EQ(item.picture, nullptr);
  // An array is passed this time, but its zeroed records hold a null bitmap, and that alone must
  // keep the pictures off.
  PictureRecord empty[MenuPictureCount] = {};
  buildContextMenu(&menu, empty);
  for (const MenuItemRecord& item : menu.items) EXPECT_EQ(item.picture, nullptr);
}

TEST(ContextMenu, EveryShowingStartsFromTheTemplate) {
  ContextMenu first;
  buildContextMenu(&first, nullptr);
  std::u16string label = counted(u"Undo");
  // Label, text and layout size are all changed in the first menu; none of them may show up in the
  // second.
  first.labels[0] = label.c_str();
  fillMenuItemText(&first.rows[0]);
  first.items[0].labelLayout.size = TextLayoutSize;
  ContextMenu second;
  buildContextMenu(&second, nullptr);
  EXPECT_EQ(second.items[0].text[0], 0);
  EXPECT_EQ(second.items[0].labelLayout.size, 0u);
  EXPECT_EQ(second.labels[0], nullptr);
}

TEST(ContextMenuStates, GreyedItemsForWhatTheBoxCannotDo) {
  const uint32_t G = MenuItemGreyed;
  struct Case {
    const char* name;
    TextBoxAbilities abilities; // canUndo, hasSelection, canPaste, readOnly
    // Indexed by row, not by command: 0 undo, 2 cut, 3 copy, 4 paste, 5 delete, 7 select all. Rows
    // 1 and 6 are the separators and stay 0.
    uint32_t states[ContextMenuRows];
  } cases[] = {
      {"everything possible", {true, true, true, false}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"nothing to undo", {false, true, true, false}, {G, 0, 0, 0, 0, 0, 0, 0}},
      {"no selection: cut, copy, delete", {true, false, true, false}, {0, 0, G, G, 0, G, 0, 0}},
      {"empty clipboard: paste", {true, true, false, false}, {0, 0, 0, 0, G, 0, 0, 0}},
      {"read-only: cut and delete", {true, true, true, true}, {0, 0, G, 0, 0, G, 0, 0}},
      {"nothing at all: select all stays", {false, false, false, true}, {G, 0, G, G, G, G, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t states[ContextMenuRows];
    // With garbage in place, every row has to be written, the zero ones and the separators too.
    memset(states, 0x55, sizeof(states));
    contextMenuStates(&c.abilities, states);
    for (uint32_t k = 0; k < ContextMenuRows; ++k) EXPECT_EQ(states[k], c.states[k]) << k;
  }
}

} // namespace
