// The TrueType table reader on the real platform: the fixtures loaded privately, selected
// into a memory DC and read through the platform's font-data query.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/fontdata/font_reader_win.h"
#include "lib/runtime/memory.h"
#include "tests/support/fixture_font_win.h"

namespace {

// The checkSum of the cmap entry in the file's own table directory.
uint32_t cmapChecksumInFile(const std::string& path) {
  std::ifstream in(path.substr(2).c_str(), std::ios::binary); // Wine maps Z: to /
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves b empty, and one shorter than the 12-byte header has no
  // table count to read; both answer 0.
  if (b.size() < 12) return 0;
  uint32_t n = uint32_t(b[4] << 8 | b[5]);
  // Entries of 16 bytes follow the 12-byte header. Testing the end of entry i before reading it
  // stops at a truncated directory: one entry needs a file of at least 28 bytes, whatever count
  // the header gives.
  for (uint32_t i = 0; i < n && 12 + 16 * (i + 1) <= b.size(); ++i) {
    const uint8_t* e = b.data() + 12 + 16 * i;
    if (memcmp(e, "cmap", 4) == 0)
      return uint32_t(e[4]) << 24 | uint32_t(e[5]) << 16 | uint32_t(e[6]) << 8 | e[7];
  }
  return 0;
}

// One fixture and what the reader must answer for it. The fields after status are compared only
// when status is StatusOk, so the failing row leaves them 0.
struct FixtureCase {
  const char* file;
  const char* family;
  BYTE charset;
  Status status;
  uint32_t format;
  uint32_t charCount;
  uint32_t firstCharIndex;
  uint32_t range1; // ulUnicodeRange1, 0 when not read
};

const FixtureCase FixtureCases[] = {
    {"format0.ttf", "Velmora Fixture Format0", DEFAULT_CHARSET, 0, 0, 256, 0x20, 0x80000001},
    {"formats_4_12.ttf", "Velmora Fixture Formats", DEFAULT_CHARSET, 0, 12, 66, 0x41, 0x80000001},
    {"symbol.ttf", "Velmora Fixture Symbol", SYMBOL_CHARSET, 0, 4, 96, 0xF020, 0x80000001},
    {"os2_v0.ttf", "Velmora Fixture OS2v0", DEFAULT_CHARSET, 0, 4, 27, 0, 0},
    {"supplementary.ttf", "Velmora Fixture Supplementary", DEFAULT_CHARSET, 0, 12, 43, 0x41,
     0x80000001},
    {"zero_word.ttf", "Velmora Fixture ZeroWord", DEFAULT_CHARSET, 0, 4, 7, 0x41, 0x80000001},
    {"broken_only.ttf", "Velmora Fixture Broken", DEFAULT_CHARSET, 87, 0, 0, 0, 0},
};

TEST(FontReaderOnThePlatform, FixturesThroughTheFontDataQuery) {
  for (const FixtureCase& c : FixtureCases) {
    SCOPED_TRACE(c.file);
    LoadedFont f;
    // When the fixture does not load, the checks are skipped, but unloadFixture below runs after
    // either result.
    if (loadFixture(c.file, c.family, c.charset, &f)) {
      FontTables tables;
      ASSERT_EQ(openFontTables(f.dc, &tables), c.status);
      if (c.status == StatusOk) {
        EXPECT_EQ(tables.format, c.format);
        // The expected value is parsed from the file on disk, so the reader is not checked against
        // its own parsing.
        EXPECT_EQ(tables.cmapChecksum, cmapChecksumInFile(f.path));
        EXPECT_EQ(tables.firstCharIndex, c.firstCharIndex);
        EXPECT_EQ(tables.unicodeRanges[0], c.range1);
        uint32_t* counts = nullptr;
        uint32_t charCount = 0;
        EXPECT_EQ(countCharacters(&tables, &counts, &charCount), StatusOk);
        EXPECT_EQ(charCount, c.charCount);
        // countCharacters hands back an allocated array that the caller owns and must free from
        // the process heap.
        memFree(AllocProcessHeap, counts);
      } else {
        // A failed open must leave no subtable behind, since releaseFontTables is called on the
        // same structure either way.
        EXPECT_EQ(tables.subtable, nullptr);
      }
      releaseFontTables(&tables);
    }
    unloadFixture(&f);
  }
}

// A glyph of 0 with status 0 differs from StatusNotFound: in zero_word.ttf U+0042 is found and
// maps to glyph 0, while U+10041 is not found, although its low 16 bits are those of U+0041.
struct GlyphCase {
  const char* file;
  const char* family;
  uint32_t codePoint;
  Status status;
  uint16_t glyph;
};

// The glyph ids that make_fixtures.py assigns, as fontTools reads them back.
const GlyphCase GlyphCases[] = {
    {"formats_4_12.ttf", "Velmora Fixture Formats", 0x41, 0, 1},
    {"formats_4_12.ttf", "Velmora Fixture Formats", 0x61, StatusNotFound, 0},
    {"formats_4_12.ttf", "Velmora Fixture Formats", 0x10427, 0, 92},
    {"zero_word.ttf", "Velmora Fixture ZeroWord", 0x42, 0, 0},
    {"zero_word.ttf", "Velmora Fixture ZeroWord", 0x44, 0, 3},
    {"zero_word.ttf", "Velmora Fixture ZeroWord", 0x62, 0, 5},
    {"zero_word.ttf", "Velmora Fixture ZeroWord", 0x10041, StatusNotFound, 0},
    {"supplementary.ttf", "Velmora Fixture Supplementary", 0x1D419, 0, 29},
    {"supplementary.ttf", "Velmora Fixture Supplementary", 0x20000, 0, 30},
    {"format0.ttf", "Velmora Fixture Format0", 0x41, 0, 0x22},
};

TEST(FontReaderOnThePlatform, GlyphLookups) {
  for (const GlyphCase& c : GlyphCases) {
    char codePoint[16];
    snprintf(codePoint, sizeof codePoint, " U+%X", c.codePoint);
    SCOPED_TRACE(std::string(c.file) + codePoint);
    LoadedFont f;
    if (loadFixture(c.file, c.family, DEFAULT_CHARSET, &f)) {
      FontTables tables;
      ASSERT_EQ(openFontTables(f.dc, &tables), StatusOk);
      // The start value is not a glyph any row expects, so a lookup that reports success without
      // writing its result shows up.
      uint16_t glyph = 0xEEEE;
      EXPECT_EQ(glyphOfCodePoint(&tables, c.codePoint, &glyph), c.status);
      if (c.status == StatusOk) {
        EXPECT_EQ(glyph, c.glyph);
      }
      releaseFontTables(&tables);
    }
    unloadFixture(&f);
  }
}

TEST(FontReaderOnThePlatform, RasterFontGivesThePlatformsError) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "System");
  HGDIOBJ previous = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  // The font mapper may substitute another face for the one asked for, so the test first makes
  // sure that System was really selected.
  EXPECT_STREQ(face, "System");
  FontTables tables;
  SetLastError(12345); // a stale code must not come back as the result
  Status status = openFontTables(dc, &tables);
  // Read directly after the call, before another platform call can change the thread's error code.
  Status lastError = GetLastError();
  EXPECT_NE(status, StatusOk);
  EXPECT_NE(status, StatusInvalidParameter);
  EXPECT_NE(status, 12345u);
  // Wine's query sets no error code for a raster font; the reader then answers 13.
  EXPECT_EQ(status, lastError != 0 ? lastError : StatusInvalidData);
  EXPECT_EQ(tables.subtable, nullptr);
  // A font must not be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST(FontReaderOnThePlatform, NullArguments) {
  FontTables tables;
  // The fill makes the zero checks below meaningful: a null subtable and format 0 can only come
  // from the call itself.
  memset(&tables, 0xAB, sizeof tables);
  EXPECT_EQ(openFontTables(nullptr, &tables), StatusInvalidParameter);
  EXPECT_EQ(tables.subtable, nullptr);
  EXPECT_EQ(tables.format, 0u);
  EXPECT_EQ(openFontTables(GetDC(nullptr), nullptr), StatusInvalidParameter);
}

// An address that was mapped once and is not any more.
void* unmappedPage() {
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  // MEM_RELEASE requires size 0 and gives back the whole reservation, so a later read of the
  // address faults.
  VirtualFree(page, 0, MEM_RELEASE);
  return page;
}

// Stands in for the font-data query and faults on its context. The volatile access keeps the read
// from being optimized away.
uint32_t faultingRead(void* context, uint32_t, uint32_t, void*, uint32_t) {
  return *static_cast<volatile uint32_t*>(context);
}

// Reports no platform error, so the exception code expected below cannot have come from this
// callback.
Status noError(void*) { return 0; }

// A processor exception inside the reader becomes its result, and the process goes on.
TEST(FontReaderOnThePlatform, GuardedSectionsAnswerTheException) {
  // The tables are filled in by hand instead of by openFontTables, so the first access to the
  // subtable is what faults.
  FontTables tables = FontTables();
  tables.format = 4;
  tables.subtable = unmappedPage();
  uint16_t glyph = 0;
  EXPECT_EQ(glyphOfCodePoint(&tables, 0x41, &glyph), EXCEPTION_ACCESS_VIOLATION);
  uint32_t* counts = nullptr;
  uint32_t charCount = 0;
  EXPECT_EQ(countCharacters(&tables, &counts, &charCount), EXCEPTION_ACCESS_VIOLATION);
  memFree(AllocProcessHeap, counts);

  FontSource source = {faultingRead, noError, unmappedPage()};
  FontTables read;
  EXPECT_EQ(readFontTables(&source, &read), EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(read.subtable, nullptr);
}

} // namespace
