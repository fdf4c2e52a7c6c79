// The rows of the best-font scan over a layout record built by hand: runs in display order,
// glyphs and advances at each run's byte offsets, face names widened byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/scan_rows.h"

namespace {

void collect(void* context, const char16_t* const* columns, uint32_t count) {
  auto* rows = static_cast<std::vector<std::u16string>*>(context);
  std::u16string row;
  for (uint32_t i = 0; i < count; ++i) row += (i ? u"|" : u"") + std::u16string(columns[i]);
  rows->push_back(row);
}

struct Record {
  LogFontRecord fonts[2] = {};
  LayoutRun runs[3] = {};
  uint16_t glyphs[5] = {11, 12, 21, 22, 31};
  int32_t advances[5] = {5, 6, 7, -1, 9};
  int32_t visual[3] = {0, 2, 1};
  TextLayout layout = {};
  Record() {
    strcpy(fonts[0].faceName, "Latin Face");
    memcpy(fonts[1].faceName, "\xE9\xB4 Thirty-two bytes, no zero at all", 32);
    // Run 0: glyphs 0-1 in font 0; run 1: glyphs 2-3 in font 1; run 2: glyph 4 in font 0.
    runs[0] = {0, 0, 0, 0, 2, 0, 1, 11};
    runs[1] = {1, 4, 8, 16, 2, 8, 1, 6};
    runs[2] = {0, 8, 16, 32, 1, 16, 1, 9};
    layout.size = TextLayoutSize;
    layout.kind = LayoutKindRuns;
    layout.runCount = 3;
    layout.fontList = fonts;
    layout.runList = runs;
    layout.glyphList = glyphs;
    layout.advanceList = advances;
    layout.visualOrder = visual;
  }
};

TEST(ScanRows, GlyphRowsInDisplayOrder) {
  Record r;
  std::vector<std::u16string> rows;
  scanRows(&r.layout, collect, &rows);
  const std::u16string wide = u"\u00E9\u00B4 Thirty-two bytes, no zero at "; // 32 bytes
  std::vector<std::u16string> expected = {
      u"0|Latin Face|11|5", u"1|Latin Face|12|6", u"2|Latin Face|31|9",
      u"3|" + wide + u"|21|7", u"4|" + wide + u"|22|-1"};
  EXPECT_EQ(rows, expected);
}

TEST(ScanRows, NothingForRecordsThatAreNotRuns) {
  struct Case {
    const char* name;
    uint32_t size, kind;
  } cases[] = {{"kind 0", TextLayoutSize, LayoutKindSingle}, {"size 0", 0, LayoutKindRuns}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record r;
    r.layout.size = c.size;
    r.layout.kind = c.kind;
    std::vector<std::u16string> rows;
    scanRows(&r.layout, collect, &rows);
    EXPECT_TRUE(rows.empty());
  }
  Record empty;
  empty.layout.runCount = 0;
  std::vector<std::u16string> rows;
  scanRows(&empty.layout, collect, &rows);
  scanRows(nullptr, collect, &rows);
  EXPECT_TRUE(rows.empty());
}

} // namespace
