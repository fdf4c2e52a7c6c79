// The character map's arithmetic: scroll codes and their clamping, hit testing, cell
// layout, the status texts and what a double click inserts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/char_map.h"

namespace {

std::u16string text(const char16_t* units) { return std::u16string(units); }

// A table whose code points are 0x100 + 2 * index, so that an index shows in its code point.
std::vector<CharEntry> table(uint32_t count) {
  std::vector<CharEntry> t(count);
  for (uint32_t i = 0; i < count; ++i) t[i] = {0x100 + 2 * i, uint16_t(i), 10};
  return t;
}

uint32_t position(uint32_t x, uint32_t y) { return y << 16 | x; }

TEST(CharMapScroll, RowsMaximumAndReachablePositions) {
  struct Case {
    uint32_t count;
    uint32_t rows;
    int32_t maximum;
    int32_t maxPosition;
  } cases[] = {
      {0, 0, -1, 0},        {1, 1, 0, 0},       {16, 1, 0, 0},
      {17, 2, 1, 0},        {120, 8, 7, 0},     {128, 8, 7, 0},
      {129, 9, 8, 1},       {8087, 506, 505, 498},
      {0xFFFFFFFFu, 0x10000000u, 0x0FFFFFFF, 0x0FFFFFF8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(mapRowCount(c.count), c.rows);
    EXPECT_EQ(mapScrollMaximum(c.count), c.maximum);
    EXPECT_EQ(mapMaxPosition(mapScrollMaximum(c.count), int32_t(MapRows)), c.maxPosition);
  }
}

TEST(CharMapScroll, CodesMoveAndClamp) {
  // 8087 characters: 506 rows, maximum 505, the last 8 rows start at 498.
  const int32_t max = 505, page = 8;
  struct Case {
    uint32_t code;
    int32_t from;
    uint32_t thumb;
    bool moves;
    int32_t to;
  } cases[] = {
      {6, 300, 0, true, 0},        // top
      {0, 5, 0, true, 4},          // line up
      {0, 0, 0, true, 0},          // line up stops at 0
      {1, 5, 0, true, 6},          // line down
      {1, 498, 0, true, 498},      // line down stops at rows - 8
      {1, 497, 0, true, 498},
      {2, 20, 0, true, 12},        // page up
      {2, 3, 0, true, 0},          // page up stops at 0
      {3, 20, 0, true, 28},        // page down
      {3, 495, 0, true, 498},      // page down stops at rows - 8
      {4, 0, 100, true, 100},      // thumb position
      {5, 0, 497, true, 497},      // thumb track
      {5, 0, 505, true, 498},      // a thumb beyond the last page is clamped
      {4, 0, 0xFFFFFFFFu, true, 498},
      {7, 100, 0, false, -1},      // bottom: no change
      {8, 100, 0, false, -1},      // end scroll: no change
      {0xFFFF, 100, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.from);
    int32_t to = -1;
    EXPECT_EQ(mapScrollPosition(c.code, c.from, c.thumb, max, page, &to), c.moves);
    EXPECT_EQ(to, c.to);
  }
}

TEST(CharMapScroll, ATableOfEightRowsOrFewerNeverMoves) {
  // 120 characters are 8 rows: every code that moves lands on 0, so the grid shows all.
  for (uint32_t count : {0u, 1u, 120u, 128u}) {
    for (uint32_t code : {0u, 1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(testing::Message() << count << " characters, code " << code);
      int32_t to = -1;
      EXPECT_TRUE(mapScrollPosition(code, 0, 3, mapScrollMaximum(count), 8, &to));
      EXPECT_EQ(to, 0);
    }
  }
  EXPECT_EQ(mapVisibleCount(120, 0), 120u);
}

TEST(CharMapLayout, VisibleCellsAndOrigins) {
  EXPECT_EQ(mapVisibleCount(0, 0), 0u);
  EXPECT_EQ(mapVisibleCount(8087, 0), 128u);
  EXPECT_EQ(mapVisibleCount(8087, 16 * 498), 8087u - 16 * 498);
  EXPECT_EQ(mapVisibleCount(100, 112), 0u); // past the end: nothing, no wrap-around
  struct Case {
    uint32_t k;
    int32_t x, y;
  } cases[] = {{0, 0, 0}, {15, 480, 0}, {16, 0, 32}, {17, 32, 32}, {127, 480, 224}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    int32_t x = -1, y = -1;
    mapCellOrigin(c.k, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(CharMapLayout, GlyphsAreCentredAndMayOverflowTheirCell) {
  EXPECT_EQ(mapGlyphLeft(64, 0), 80);
  EXPECT_EQ(mapGlyphLeft(64, 20), 70);
  EXPECT_EQ(mapGlyphLeft(64, 32), 64);
  EXPECT_EQ(mapGlyphLeft(64, 40), 60);       // wider than the cell: starts left of it
  EXPECT_EQ(mapGlyphLeft(0, 65534), -32751); // signed, not wrapped to a huge x
  EXPECT_EQ(mapGlyphLeft(64, AdvanceUnmeasured), 64); // no width: drawn from the cell's edge
  EXPECT_EQ(mapGlyphTop(16), 8);
  EXPECT_EQ(mapGlyphTop(33), 0);
  EXPECT_EQ(mapGlyphTop(40), -4); // taller than the cell: starts above it
}

TEST(CharMapHitTest, PositionsToCodePoints) {
  std::vector<CharEntry> t = table(200);
  struct Case {
    uint32_t firstVisible;
    uint32_t x, y;
    uint32_t codePoint;
  } cases[] = {
      {0, 0, 0, 0x100},              // cell 0
      {0, 31, 31, 0x100},
      {0, 32, 0, 0x102},             // cell 1
      {0, 511, 0, 0x100 + 2 * 15},   // last column
      {0, 0, 32, 0x100 + 2 * 16},    // next row
      {0, 511, 255, 0x100 + 2 * 127},
      {16, 0, 0, 0x100 + 2 * 16},    // scrolled by a row
      {192, 224, 0, 0x100 + 2 * 199}, // the last character
      {192, 256, 0, 0},              // beyond the last character: none
      {192, 0, 32, 0},
      {0, 512, 0, 0},                // right of the grid: not the next row's first cell
      {0, 0xFFFF, 0, 0},
      {0, 0, 256, 0},                // below the grid
      {0, 0, 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << c.firstVisible << " at " << c.x << "," << c.y);
    EXPECT_EQ(mapCodePointAt(t.data(), 200, c.firstVisible, position(c.x, c.y)), c.codePoint);
  }
  EXPECT_EQ(mapCodePointAt(nullptr, 0, 0, 0), 0u);
  EXPECT_EQ(mapIndexAt(position(33, 70), 32), 32u + 2 * 16 + 1);
}

TEST(CharMapStatus, RangeOfTheShownEntries) {
  std::vector<CharEntry> t = table(200);
  char16_t out[MapRangeTextUnits + 4];
  struct Case {
    uint32_t count, firstVisible;
    const char16_t* expected;
  } cases[] = {
      {200, 0, u"U+000100-U+0001FE"},   // 128 shown: entries 0..127
      {200, 16, u"U+000120-U+00021E"},  // entries 16..143
      {200, 192, u"U+000280-U+00028E"}, // the last 8: entries 192..199
      {1, 0, u"U+000100-U+000100"},
      {0, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " from " << c.firstVisible);
    std::fill(out, out + MapRangeTextUnits + 4, u'#');
    writeMapRange(t.data(), c.count, c.firstVisible, out);
    EXPECT_EQ(text(out), c.expected);
    EXPECT_EQ(out[MapRangeTextUnits], u'#'); // nothing written past the room
  }
  CharEntry high[] = {{0x10FFFD, 1, 1}};
  writeMapRange(high, 1, 0, out);
  EXPECT_EQ(text(out), u"U+10FFFD-U+10FFFD");
}

TEST(CharMapStatus, Selection) {
  char16_t out[MapSelectionTextUnits] = {u'#'};
  writeMapSelection(0, nullptr, out);
  EXPECT_EQ(text(out), u"");
  writeMapSelection(0x1F600, nullptr, out);
  EXPECT_EQ(text(out), u"U+01F600");
  NameTable names;
  ASSERT_EQ(loadCharacterNames(&names), StatusOk);
  writeMapSelection(0x1F600, &names, out);
  EXPECT_EQ(text(out), u"U+01F600 GRINNING FACE");
  writeMapSelection(0xE000, &names, out);
  EXPECT_EQ(text(out), u"U+00E000 <private use>");
  writeMapSelection(0, &names, out);
  EXPECT_EQ(text(out), u"");
  // The longest name of the database fits (U+1FBA8, 88 characters).
  writeMapSelection(0x1FBA8, &names, out);
  EXPECT_EQ(text(out).size(), 9u + 88u);
}

TEST(CharMapInsertion, SupplementaryCharactersBecomeSurrogatePairs) {
  struct Case {
    uint32_t codePoint;
    uint32_t units;
    std::u16string expected;
  } cases[] = {
      {0x41, 1, u"A"},
      {0xFFFD, 1, u"\uFFFD"},
      {0x10000, 2, std::u16string({0xD800, 0xDC00})},
      {0x1F600, 2, std::u16string({0xD83D, 0xDE00})},
      {0x10FFFF, 2, std::u16string({0xDBFF, 0xDFFF})},
      {0, 0, u""}, // nothing selected: nothing to insert
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.codePoint);
    char16_t out[3] = {u'#', u'#', u'#'};
    EXPECT_EQ(mapInsertionText(c.codePoint, out), c.units);
    EXPECT_EQ(std::u16string(out, c.units), c.expected);
    EXPECT_EQ(out[c.units], 0);
  }
}

TEST(CharMapTable, SizeDoesNotWrap) {
  EXPECT_EQ(mapTableBytes(0), 0u);
  EXPECT_EQ(mapTableBytes(8087), 8087u * 8);
  EXPECT_EQ(mapTableBytes(0x1FFFFFFF), 0xFFFFFFF8u);
  EXPECT_EQ(mapTableBytes(0x20000000), 0u); // 8 x count would wrap to 0
  EXPECT_EQ(mapTableBytes(0xFFFFFFFF), 0u);
}

} // namespace
