// The main dialog's modes and column layouts: which of the nine mode-dependent controls each
// mode shows, in the order they are switched, and the columns of each layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_modes.h"

namespace {

// The ids of the controls a mask shows, in switching order.
std::vector<uint16_t> shownBy(uint32_t mask) {
  std::vector<uint16_t> ids;
  for (const VisibilityRow& row : visibilityRows)
    if (mask & row.bit) ids.push_back(row.controlId);
  return ids;
}

struct ModeCase {
  uint32_t mode;
  uint32_t textLength;
  std::vector<uint16_t> shown;
};

TEST(DialogModes, EachModeShowsItsControls) {
  const ModeCase cases[] = {
      {0, 0, {}},
      {0, 5, {}}, // text alone never brings analyses without a font
      {1, 0, {IdRangeCount, IdCharMap, IdSample, IdList}},
      {1, 1, {IdRangeCount, IdTextRanges, IdScan, IdLookup, IdCharMap, IdSample, IdList}},
      {1, 0xFFFFFFFFu, {IdRangeCount, IdTextRanges, IdScan, IdLookup, IdCharMap, IdSample, IdList}},
      {2, 0, {IdMapScrollBar, IdMapWindow}},
      {2, 7, {IdMapScrollBar, IdMapWindow}},
      {3, 7, {}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", text " + std::to_string(c.textLength));
    EXPECT_EQ(c.shown, shownBy(visibilityMask(c.mode, c.textLength)));
  }
}

TEST(DialogModes, TheNineControlsAreSwitchedInTheirOrderWithDistinctBits) {
  const uint16_t order[] = {IdRangeCount, IdTextRanges, IdScan, IdLookup, IdCharMap,
                            IdSample,     IdList,       IdMapScrollBar, IdMapWindow};
  uint32_t all = 0;
  for (uint32_t i = 0; i < VisibilityRowCount; ++i) {
    EXPECT_EQ(order[i], visibilityRows[i].controlId) << i;
    EXPECT_EQ(0u, all & visibilityRows[i].bit) << i;
    all |= visibilityRows[i].bit;
  }
  EXPECT_EQ(0u, all & 0x40u) << "bit 0x40 belongs to no control";
}

TEST(DialogModes, ColumnLayouts) {
  // Slots hold counted strings: a count unit, then the text.
  const char16_t block[] = u"\x06" u"Block", number[] = u"\x02#", font[] = u"\x05" u"Font",
                 glyph[] = u"\x06" u"Glyph", width[] = u"\x06" u"Width", character[] = u"\x05" u"Char",
                 name[] = u"\x05" u"Name";
  appTexts.block = block;
  appTexts.number = number;
  appTexts.font = font;
  appTexts.glyph = glyph;
  appTexts.width = width;
  appTexts.character = character;
  appTexts.name = name;
  struct Column {
    std::u16string title;
    int32_t width;
    bool operator==(const Column& o) const { return title == o.title && width == o.width; }
  };
  const std::vector<Column> expected[ColumnLayoutCount] = {
      {{u"Block", 430}, {u"#", 70}},
      {{u"Char", 70}, {u"Block", 430}},
      {{u"Char", 70}, {u"Font", 310}, {u"Glyph", 60}, {u"Width", 60}},
      {{u"Char", 70}, {u"#", 90}, {u"Name", 340}},
  };
  for (uint32_t layout = 0; layout < ColumnLayoutCount; ++layout) {
    SCOPED_TRACE(layout + 1);
    std::vector<Column> columns;
    for (const LayoutColumn* c = columnLayouts[layout]; c->title; ++c)
      columns.push_back({countedText(*c->title), c->width});
    EXPECT_TRUE(expected[layout] == columns);
  }
  appTexts = AppTexts();
}

} // namespace
