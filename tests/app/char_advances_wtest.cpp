// The character table's widths asked range by range give exactly what one query a character
// gives: over fixtures of formats 0, 4 and 12, supplementary characters, and two large
// installed fonts, at two sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/app_state.h"
#include "app/char_table_win.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/runtime/memory.h"

namespace {

// Builds the character table of each font twice, once by ranges and once character by character,
// and compares code point, glyph and advance entry by entry. Files are looked up by their Unix
// path and then loaded through the same path on drive Z:, which must map to the Unix root. The
// global app carries the context, font, tables and counts into fillCharTable, so each size sets
// them up in order and resets them at the end.
std::string windowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// With VELMORA_SOURCE_DIR unset the path starts at /tests, and the test reports the file as
// missing unless it exists there.
std::string fixture(const char* file) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  return std::string(root ? root : "") + "/tests/fixtures/fonts/" + file;
}

// Needs app.charCount from countCharacters and the font selected in app.memoryDc.
std::vector<CharEntry> table(bool byRanges) {
  setRangeAdvances(byRanges);
  std::vector<CharEntry> entries(app.charCount);
  app.charTable = entries.data();
  fillCharTable(app.charCount);
  // Cut to the number really filled, so that a short table shows up in the size checks of the
  // test.
  entries.resize(app.charTableCount);
  // The entries belong to the returned vector; app must not keep pointing at them.
  app.charTable = nullptr;
  // Range queries are put back on, whichever way this table was made.
  setRangeAdvances(true);
  return entries;
}

struct Case {
  std::string file;
  const char* family;
  // 0 leaves the count unchecked.
  uint32_t characters;
};

TEST(CharAdvances, RangesGiveTheSameWidthsAsSingleCharacters) {
  const Case cases[] = {
      {fixture("char_map_grid.ttf"), "Velmora Map Grid", 200},
      {fixture("format0.ttf"), "Velmora Fixture Format0", 256},
      {fixture("formats_4_12.ttf"), "Velmora Fixture Formats", 0},
      {fixture("supplementary.ttf"), "Velmora Fixture Supplementary", 0},
      {"/usr/share/fonts/truetype/freefont/FreeSerif.ttf", "FreeSerif", 8087},
      {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", "Droid Sans Fallback", 0},
  };
  for (const Case& c : cases) {
    struct stat st;
    if (stat(c.file.c_str(), &st) != 0) {
      ADD_FAILURE() << c.file << " is missing (the set-up script installs it)";
      // Goes on to the next font, so one missing file does not hide the results of the others.
      continue;
    }
    std::string path = windowsPath(c.file);
    ASSERT_GT(AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), 0) << path;
    for (int pixels : {16, 37}) {
      SCOPED_TRACE(testing::Message() << c.family << " at " << pixels << " pixels");
      app.memoryDc = CreateCompatibleDC(nullptr);
      app.currentFont = CreateFontA(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                                    OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH, c.family);
      HGDIOBJ previous = SelectObject(app.memoryDc, app.currentFont);
      ASSERT_EQ(openFontTables(app.memoryDc, &app.fontTables), 0u);
      ASSERT_EQ(countCharacters(&app.fontTables, &app.blockCounts, &app.charCount), 0u);
      if (c.characters) {
        EXPECT_EQ(app.charCount, c.characters);
      }
      std::vector<CharEntry> single = table(false), ranges = table(true);
      // Equal sizes are required first, because the loop indexes both tables with the same i.
      ASSERT_EQ(single.size(), app.charCount);
      ASSERT_EQ(ranges.size(), single.size());
      uint32_t differ = 0, nonZero = 0;
      for (size_t i = 0; i < single.size(); ++i) {
        nonZero += single[i].advance != 0;
        if (single[i].advance == ranges[i].advance && single[i].glyph == ranges[i].glyph &&
            single[i].codePoint == ranges[i].codePoint)
          continue;
        // Every difference is counted but only the first five are printed, so a large font cannot
        // flood the log.
        if (++differ <= 5)
          ADD_FAILURE() << std::hex << "U+" << single[i].codePoint << ": " << std::dec
                        << single[i].advance << " one by one, " << ranges[i].advance
                        << " by ranges";
      }
      EXPECT_EQ(differ, 0u);
      // Two queries that both fail would agree on 0 everywhere; for 200 characters at least 101
      // must have a width.
      EXPECT_GT(nonZero, single.size() / 2); // the widths were measured, not all failed
      // The font is taken out of the context before either is deleted.
      SelectObject(app.memoryDc, previous);
      DeleteDC(app.memoryDc);
      DeleteObject(app.currentFont);
      releaseFontTables(&app.fontTables);
      memFree(AllocProcessHeap, app.blockCounts);
      // The handles and blocks were freed above; a fresh state keeps the next size from seeing
      // them.
      app = AppState();
    }
    RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
  }
}

} // namespace
