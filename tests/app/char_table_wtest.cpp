// The character map's table of the current font on the real platform: every entry's glyph
// and advance against the platform's own answers, and the table's capacity.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "app/app_state.h"
#include "app/char_table_win.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/runtime/memory.h"
#include "tests/support/fixture_font_win.h"

namespace {

// Fills app's character table for the fixture and checks each entry's advance against the
// platform's widths of that character.
void checkCharTable(const char* file, const char* family, uint32_t expectedCount) {
  LoadedFont f;
  if (loadFixture(file, family, DEFAULT_CHARSET, &f)) {
    // Starts from a blank state, then lends the fixture's DC to app; the DC still belongs to f.
    app = AppState();
    app.memoryDc = f.dc;
    ASSERT_EQ(openFontTables(f.dc, &app.fontTables), StatusOk);
    ASSERT_EQ(countCharacters(&app.fontTables, &app.blockCounts, &app.charCount), StatusOk);
    ASSERT_EQ(app.charCount, expectedCount);
    // Sized by the count just taken, so fillCharTable has room for the whole font. The table and
    // the block counts are freed below, before app is reset.
    app.charTable = static_cast<CharEntry*>(
        memAlloc(AllocProcessHeap, HeapZeroMemory, app.charCount * sizeof(CharEntry)));
    fillCharTable(app.charCount);
    ASSERT_EQ(app.charTableCount, expectedCount);
    for (uint32_t i = 0; i < app.charTableCount; ++i) {
      const CharEntry& e = app.charTable[i];
      SCOPED_TRACE(e.codePoint);
      uint16_t glyph = 0;
      Status found = glyphOfCodePoint(&app.fontTables, e.codePoint, &glyph);
      // A code point without a glyph must carry glyph 0, whatever the lookup left in its output.
      EXPECT_EQ(e.glyph, found == StatusOk ? glyph : 0);
      ABC abc = {};
      // The advance is A + B + C, where A and C may be negative; B is unsigned and is cast so that
      // the sum stays signed. A failed call counts as width 0.
      int sum = GetCharABCWidthsW(f.dc, e.codePoint, e.codePoint, &abc)
                    ? abc.abcA + int(abc.abcB) + abc.abcC
                    : 0;
      EXPECT_EQ(e.advance, uint16_t(sum));
      // Above U+FFFF a width of 0 is accepted, as long as it matches the platform's answer.
      if (e.codePoint <= 0xFFFF) {
        EXPECT_GT(e.advance, 0u); // every fixture glyph has a width
      }
      // Format 0 maps the single-byte codes 0 to 255 in order, so an entry's index is its code
      // point.
      if (app.fontTables.format == 0) {
        EXPECT_EQ(e.codePoint, i);
      }
    }
    memFree(AllocProcessHeap, app.charTable);
    memFree(AllocProcessHeap, app.blockCounts);
    releaseFontTables(&app.fontTables);
    app = AppState();
  }
  unloadFixture(&f);
}

TEST(CharTableOnThePlatform, CharTableOfFormat0) {
  checkCharTable("format0.ttf", "Velmora Fixture Format0", 256);
}

TEST(CharTableOnThePlatform, CharTableOfFormat4) {
  checkCharTable("zero_word.ttf", "Velmora Fixture ZeroWord", 7);
}

TEST(CharTableOnThePlatform, CharTableOfFormat12) {
  checkCharTable("formats_4_12.ttf", "Velmora Fixture Formats", 66);
}

TEST(CharTableOnThePlatform, CharTableStopsAtItsCapacity) {
  LoadedFont f;
  if (loadFixture("format0.ttf", "Velmora Fixture Format0", DEFAULT_CHARSET, &f)) {
    app = AppState();
    app.memoryDc = f.dc;
    ASSERT_EQ(openFontTables(f.dc, &app.fontTables), StatusOk);
    app.charCount = 256;
    // One entry more than the capacity passed below. The 0xEE pattern in the eleventh shows
    // whether fillCharTable writes past its limit, although charCount promises 256 characters.
    CharEntry entries[11];
    memset(entries, 0xEE, sizeof entries);
    app.charTable = entries;
    fillCharTable(10);
    EXPECT_EQ(app.charTableCount, 10u);
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(entries[i].codePoint, i);
    EXPECT_EQ(entries[10].codePoint, 0xEEEEEEEEu);
    releaseFontTables(&app.fontTables);
    // Drops the pointer to the local array before it goes out of scope.
    app = AppState();
  }
  unloadFixture(&f);
}

} // namespace
