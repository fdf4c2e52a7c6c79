// Popup menu items without the platform: texts through the bounded wide engine, their split
// into label and shortcut, the width and the placement arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/window/popup_menu.h"

namespace {

// A counted string: the count unit (terminating zero included), the units, the zero.
std::u16string counted(const std::u16string& text) {
  // The count includes the zero, so "Undo" starts with 5 and an empty string with 1, which keeps
  // it apart from a count of 0.
  std::u16string out(1, char16_t(text.size() + 1));
  out += text;
  out.push_back(0);
  return out;
}

std::u16string itemText(const MenuItemRecord& item) {
  // Reads up to the first zero, so the text must be terminated before this is called.
  return std::u16string(item.text);
}

// The record and the two slots that a menu row points to. A row holds the address of a slot and
// the slot holds the string pointer, so a text can be absent in two ways: no slot, or a slot that
// holds null.
struct Filled {
  MenuItemRecord item;
  const char16_t* formatSlot;
  const char16_t* labelSlot;
};

// Fills an item whose text holds garbage first, so that a missing terminator shows.
std::u16string fill(const char16_t* format, const char16_t* label, bool withFormatSlot = true,
                    bool withLabelSlot = true) {
  Filled f;
  memset(&f.item, 0x55, sizeof(f.item));
  f.formatSlot = format;
  f.labelSlot = label;
  // The row points into f, so f has to live until the text has been read. With the flag off the
  // row gets a null slot address, and the string passed for that slot is ignored.
  MenuDescriptor row = {&f.item, withFormatSlot ? &f.formatSlot : nullptr,
                        withLabelSlot ? &f.labelSlot : nullptr};
  fillMenuItemText(&row);
  return itemText(f.item);
}

TEST(MenuItemText, FormatGivesLabelMnemonicTabAndShortcut) {
  std::u16string format = counted(u"!WC(X)!TCtl+X");
  // The label replaces !WC and !T becomes the TAB; everything else in the format is copied as it
  // stands.
  std::u16string label = counted(u"Couper");
  EXPECT_EQ(fill(format.c_str(), label.c_str()), u"Couper(X)\tCtl+X");
}

TEST(MenuItemText, CasesOfSlotsAndLengths) {
  std::u16string format = counted(u"!WC(Z)!TCtl+Z");
  std::u16string shortLabel = counted(u"Undo");
  // 63 units are the most a text can hold beside its terminating zero. This label fits exactly,
  // while the one of 70 loses its last 7 units.
  std::u16string label63 = counted(std::u16string(63, u'a'));
  std::u16string label70 = counted(std::u16string(70, u'b'));
  std::u16string label58 = counted(std::u16string(58, u'c'));
  std::u16string empty = counted(u"");
  // Unlike the empty label, whose count is 1 and which still gives "(Z)" and the shortcut, a count
  // of 0 suppresses the whole text, format included.
  const char16_t missing[] = {0}; // a string its table lacks: count 0
  struct Case {
    const char* name;
    const char16_t* format;
    const char16_t* label;
    bool formatSlot;
    bool labelSlot;
    std::u16string expected;
  } cases[] = {
      {"no format slot: the label itself", nullptr, shortLabel.c_str(), false, true, u"Undo"},
      {"empty format slot: the label itself", nullptr, shortLabel.c_str(), true, true, u"Undo"},
      {"no label slot: no text", format.c_str(), nullptr, true, false, u""},
      {"empty label slot: no text", format.c_str(), nullptr, true, true, u""},
      {"label missing from its table: no text", format.c_str(), missing, true, true, u""},
      {"empty label through the format", format.c_str(), empty.c_str(), true, true,
       u"(Z)\tCtl+Z"},
      {"a plain label of 63 units fits", nullptr, label63.c_str(), false, true,
       std::u16string(63, u'a')},
      {"a plain label of 70 units keeps 63", nullptr, label70.c_str(), false, true,
       std::u16string(70, u'b').substr(0, 63)},
      // 58 + "(Z)" + TAB + "Ctl+Z" = 67 units: the engine stops at 63.
      {"a formatted text of 67 units keeps its first 63", format.c_str(), label58.c_str(),
       true, true, (std::u16string(58, u'c') + u"(Z)\tCtl+Z").substr(0, 63)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fill(c.format, c.label, c.formatSlot, c.labelSlot), c.expected);
  }
}

TEST(MenuItemText, LongLabelThroughTheFormatNeverWritesPastTheText) {
  std::u16string format = counted(u"!WC(Z)!TCtl+Z");
  std::u16string label = counted(std::u16string(200, u'x'));
  // The guard units lie right behind the record, so a write that runs off its end changes them
  // instead of unrelated stack memory.
  struct Guarded {
    MenuItemRecord item;
    char16_t after[8];
  } g;
  memset(&g, 0x55, sizeof(g));
  const char16_t* formatSlot = format.c_str();
  const char16_t* labelSlot = label.c_str();
  MenuDescriptor row = {&g.item, &formatSlot, &labelSlot};
  fillMenuItemText(&row);
  // The label alone uses up all 63 units, so neither the mnemonic nor the shortcut appears.
  EXPECT_EQ(itemText(g.item), std::u16string(63, u'x'));
  for (char16_t unit : g.after) EXPECT_EQ(unit, 0x5555);
}

TEST(MenuText, SplitsAtTheFirstAndTheLastTab) {
  // The label length is the index of the first TAB, and the shortcut starts one past the last. In
  // "a\tb\tc" the TABs are at 1 and 3, giving 1 and 4, and the "b" between them belongs to neither
  // part. Without a TAB the shortcut start equals the text length.
  struct Case {
    const char16_t* text;
    uint32_t labelLength;
    uint32_t shortcutStart;
    uint32_t shortcutLength;
  } cases[] = {
      {u"Cut(X)\tCtl+X", 6, 7, 5},
      {u"Select All", 10, 10, 0}, // no TAB: no shortcut
      {u"a\tb\tc", 1, 4, 1},      // label before the first, shortcut after the last
      {u"\tDel", 0, 1, 3},        // empty label
      {u"Undo\t", 4, 5, 0},       // empty shortcut
      {u"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The trace message narrows each unit to a char, which is enough because the texts in the
    // table are plain ASCII.
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    MenuTextParts parts = splitMenuText(c.text);
    EXPECT_EQ(parts.labelLength, c.labelLength);
    EXPECT_EQ(parts.shortcutStart, c.shortcutStart);
    EXPECT_EQ(parts.shortcutLength, c.shortcutLength);
  }
}

TEST(MenuText, AnUnterminatedTextStopsAtItsRoom) {
  MenuItemRecord item;
  // No zero and no TAB anywhere in the array, so only its size can end the scan.
  for (char16_t& unit : item.text) unit = u'q';
  MenuTextParts parts = splitMenuText(item.text);
  EXPECT_EQ(parts.labelLength, MenuTextUnits);
  EXPECT_EQ(parts.shortcutLength, 0u);
}

// An item whose layouts are valid (size 60) with the given widths and label height, or
// invalid for a negative width.
MenuItemRecord itemWith(int32_t labelWidth, int32_t shortcutWidth, uint32_t labelHeight,
                        uint16_t options) {
  MenuItemRecord item;
  // Zeroing leaves both layout sizes at 0, which is what makes a layout invalid when its width is
  // negative and the branch below is skipped.
  memset(&item, 0, sizeof(item));
  item.options = options;
  // A width of 0 still gives a valid layout. The label height is stored only together with a valid
  // label.
  if (labelWidth >= 0) {
    item.labelLayout.size = TextLayoutSize;
    item.labelLayout.width = labelWidth;
    item.labelLayout.height = labelHeight;
  }
  if (shortcutWidth >= 0) {
    item.shortcutLayout.size = TextLayoutSize;
    item.shortcutLayout.width = shortcutWidth;
  }
  return item;
}

TEST(MenuItemWidth, LabelBlankExtraAndShortcut) {
  struct Case {
    const char* name;
    int32_t label;
    int32_t shortcut;
    uint16_t options;
    int32_t expected;
  } cases[] = {
      {"label and shortcut", 40, 30, 0, 40 + 4 + 36 + 30},
      {"no shortcut layout", 40, -1, 0, 40 + 4 + 36},
      {"no layouts at all", -1, -1, 0, 4 + 36},
      {"title item: the label alone", 40, 30, MenuItemTitle, 40},
      {"title item without a label", -1, -1, MenuItemTitle, 0},
      {"no-picture option changes nothing", 40, 30, MenuItemNoPicture, 40 + 4 + 36 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuItemRecord item = itemWith(c.label, c.shortcut, 12, c.options);
    // The 4 passed here is the blank added after the label. An ordinary item adds a fixed 36 and
    // the shortcut width, so 40 + 4 + 36 + 30 = 110; a title item adds none of these.
    EXPECT_EQ(menuItemWidth(&item, 4), c.expected);
  }
}

TEST(MenuItemWidth, ALayoutWhoseSizeIsNotSixtyCountsNothing) {
  MenuItemRecord item = itemWith(40, 30, 12, 0);
  // The widths 40 and 30 remain in the record, so the size field alone rules them out. The 40
  // expected below is 4 + 36, not the label width.
  item.labelLayout.size = 59;
  item.shortcutLayout.size = 0;
  EXPECT_EQ(menuItemWidth(&item, 4), 40);
}

TEST(MenuItemPlacement, OrdinaryAndTitleItems) {
  struct Case {
    const char* name;
    uint16_t options;
    bool selected;
    uint32_t labelHeight;
    // An ordinary label starts 20 right of the left edge, and its shortcut ends 16 before the
    // right edge. The label is centred vertically by half the spare height: 14 in 20 gives 103, 15
    // gives 102, and 25 stays at 100 instead of going above the item. A title is centred across as
    // well: (200 - 50) / 2 = 75, so x is 85, or 86 when pressed.
    MenuItemPlacement expected;
  } cases[] = {
      // Rectangle (10, 100)-(210, 120): 20 high, 200 wide; label 50, shortcut 30.
      {"ordinary", 0, false, 14, {30, 103, 210 - 16 - 30, false}},
      {"ordinary selected: not moved", 0, true, 14, {30, 103, 164, false}},
      {"label as tall as the item", 0, false, 20, {30, 100, 164, false}},
      {"label taller than the item: at the top", 0, false, 25, {30, 100, 164, false}},
      {"odd difference rounds down", 0, false, 15, {30, 102, 164, false}},
      {"title centred", MenuItemTitle, false, 14, {10 + 75, 103, 210, false}},
      {"title selected: pressed, one pixel down and right", MenuItemTitle, true, 14,
       {86, 104, 210, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case has the same widths, 50 and 30, so differences in the expected places come only
    // from the options, the height and the selection.
    MenuItemRecord item = itemWith(50, 30, c.labelHeight, c.options);
    MenuItemPlacement place = placeMenuItem(&item, 10, 100, 210, 120, c.selected);
    EXPECT_EQ(place.labelX, c.expected.labelX);
    EXPECT_EQ(place.labelY, c.expected.labelY);
    // The shortcut position is compared for ordinary items only, so the 210 in the title rows is
    // never looked at.
    if (!(c.options & MenuItemTitle)) EXPECT_EQ(place.shortcutX, c.expected.shortcutX);
    EXPECT_EQ(place.pressed, c.expected.pressed);
  }
}

} // namespace
