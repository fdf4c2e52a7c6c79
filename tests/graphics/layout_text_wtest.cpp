// The text layout on the real platform, with the isolated font set and the layout fixture
// fonts loaded privately, so that which font wins is known: glyphs and advances are checked
// against the fixtures' cmap and hmtx as fontTools reads them (layout_expected.tsv).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/text_layout.h"
#include "tests/graphics/layout_fixtures_win.h"
#include "tests/graphics/text_surface_win.h"

namespace {

// Runs layout, release and drawing on the real platform and compares the outcome with what the
// fixture fonts are known to hold. A global environment loads the fonts and fills one shared table
// of glyphs and advances before the first test; the helpers cut a run's part out of the packed
// record and compare it with that table. The tests go from single-font texts through fallback,
// display order, long texts and refused input to the pixels a drawn layout leaves. They share the
// process's font set, so a test that changes it has to put it back.
const char* const FixtureFiles[] = {"layout_latin.ttf",  "layout_cjk.ttf",    "layout_cjk_bold.ttf",
                                    "layout_arabic.ttf", "layout_hebrew.ttf", "layout_supplement.ttf"};

// What fontTools says of a code point of a fixture.
struct Expected {
  uint16_t glyph;
  int advance; // pixels at PixelsPerEm
};

// Keyed by fixture file name and code point. Being local to the function, the table is built at
// its first use, whatever the order in which the globals are set up. Indexing with a key it lacks
// adds a zero entry, while `find` reports the gap.
std::map<std::pair<std::string, uint32_t>, Expected>& expectedTable() {
  static std::map<std::pair<std::string, uint32_t>, Expected> table;
  return table;
}

// Its `SetUp` runs once before all tests and its `TearDown` once after them, so the fonts stay
// loaded in between.
class Fixtures : public testing::Environment {
 public:
  void SetUp() override {
    for (const char* file : FixtureFiles) {
      std::string path = fixtureFontPath(file);
      // The call returns the number of fonts added, so 0 means the file was not loaded.
      // `FR_PRIVATE` keeps the fonts to this process.
      ASSERT_GT(AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), 0) << path;
    }
    std::ifstream in(sourcePath("tests/fixtures/fonts/layout_expected.tsv"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream row(line);
      std::string file, hex;
      unsigned glyph = 0, advance = 0, unitsPerEm = 0;
      // The columns are file, code point in hexadecimal, glyph, advance and units per em, parted
      // by white space; blank lines and those starting with # were skipped above.
      row >> file >> hex >> glyph >> advance >> unitsPerEm;
      // Scales font units to pixels, multiplying before the whole-number division so that the
      // advance is not lost: at 20 pixels per em, 500 of 1000 units become 10000 / 1000 = 10.
      expectedTable()[{file, uint32_t(std::stoul(hex, nullptr, 16))}] = {
          uint16_t(glyph), int(advance * PixelsPerEm / unitsPerEm)};
    }
    // A file that did not open yields no lines and no error above, so this is where its absence
    // shows.
    ASSERT_FALSE(expectedTable().empty());
  }
  void TearDown() override {
    for (const char* file : FixtureFiles) {
      std::string path = fixtureFontPath(file);
      // Removal needs the same path and flag as the loading.
      RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
    }
  }
};
// The variable is there for its initializer, which registers the environment before the tests
// start. The test framework takes ownership and deletes the object.
testing::Environment* const fixtures = testing::AddGlobalTestEnvironment(new Fixtures);

// The length is in UTF-16 units, so a supplementary character counts as two. A kind-0 record keeps
// the caller's text pointer; the string must then live as long as the record is drawn from.
Status layOut(uint32_t mode, HFONT font, const std::u16string& text, Layout* l) {
  return layoutText(mode, font, text.data(), uint32_t(text.size()), &l->record);
}

// Goes through the run's font index because runs share entries: the font list is shorter than the
// run list when a font comes back.
std::string faceOfRun(const TextLayout& l, uint32_t run) {
  return l.fontList[l.runList[run].fontIndex].faceName;
}

// The run's offset is in bytes and a glyph takes two, so it is halved before it is added to the
// typed pointer.
std::vector<uint16_t> glyphsOfRun(const TextLayout& l, uint32_t r) {
  const LayoutRun& run = l.runList[r];
  const uint16_t* g = l.glyphList + run.glyphOffset / 2;
  return std::vector<uint16_t>(g, g + run.glyphCount);
}

// As for the glyphs, but an advance takes four bytes: a byte offset of 8 is the third advance.
std::vector<int> advancesOfRun(const TextLayout& l, uint32_t r) {
  const LayoutRun& run = l.runList[r];
  const int32_t* a = l.advanceList + run.advanceOffset / 4;
  return std::vector<int>(a, a + run.glyphCount);
}

// The glyphs and advances that a left-to-right text in one fixture must get.
void expectRunFromFixture(const TextLayout& l, uint32_t r, const char* file,
                          const std::u16string& text) {
  // Each UTF-16 unit is looked up as a code point of its own, so the text must have no surrogate
  // pairs.
  std::vector<uint16_t> glyphs;
  std::vector<int> advances;
  int width = 0;
  for (char16_t unit : text) {
    auto found = expectedTable().find({file, uint32_t(unit)});
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_NE(found, expectedTable().end()) << file << " lacks " << std::hex << unsigned(unit);
    glyphs.push_back(found->second.glyph);
    advances.push_back(found->second.advance);
    width += found->second.advance;
  }
  EXPECT_EQ(glyphsOfRun(l, r), glyphs);
  EXPECT_EQ(advancesOfRun(l, r), advances);
  EXPECT_EQ(l.runList[r].width, width);
}

std::vector<int> visualOrder(const TextLayout& l) {
  return std::vector<int>(l.visualOrder, l.visualOrder + l.runCount);
}

// When the font alone can show the text, mode 0 makes no lists: the record refers to the caller's
// text and font, and its size must be what the platform itself measures for the string.
TEST(LayoutText, LatinInALatinFontModeZeroIsTheFontAlone) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"Hello, world";
  Layout l;
  ASSERT_EQ(layOut(0, font, text, &l), StatusOk);
  EXPECT_EQ(l.record.kind, LayoutKindSingle);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE extent = {};
  GetTextExtentPoint32W(dc, reinterpret_cast<const WCHAR*>(text.data()), int(text.size()), &extent);
  // The font is taken out of the context before either goes away, since `font` deletes it later
  // and a selected font cannot be deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  EXPECT_EQ(l.record.width, extent.cx);
  EXPECT_EQ(l.record.height, uint32_t(extent.cy));
  EXPECT_EQ(l.record.text, text.data());
  EXPECT_EQ(l.record.textLength, int32_t(text.size()));
  EXPECT_EQ(l.record.font, font);
  EXPECT_EQ(l.record.fontList, nullptr);
}

// Mode 1 gives runs for the same text that mode 0 leaves to the font alone.
TEST(LayoutText, LatinInALatinFontModeOneIsOneRunInThatFont) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"Hello, world";
  Layout l;
  ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
  ASSERT_EQ(l.record.kind, LayoutKindRuns);
  ASSERT_EQ(l.record.runCount, 1u);
  EXPECT_EQ(faceOfRun(l.record, 0), "Velmora Layout Latin");
  EXPECT_EQ(visualOrder(l.record), std::vector<int>{0});
  expectRunFromFixture(l.record, 0, "layout_latin.ttf", text);
  EXPECT_EQ(l.record.width, l.record.runList[0].width);
  EXPECT_EQ(l.record.height, uint32_t(PixelsPerEm)); // ascent 800 + descent 200 units
  // The result block holds the lists in their order: fonts, runs, items, advances, visual
  // order, glyph offsets, glyphs.
  const uint8_t* block = reinterpret_cast<const uint8_t*>(l.record.fontList);
  // The sums below are for one font of 60 bytes and one run of 32, then 8 bytes an item, 4 an
  // advance, 4 for the single visual-order entry and 8 a glyph offset. For the 12 glyphs here the
  // glyph list starts at 96 + 8 x items + 144. A change in the size or order of a list moves all
  // that follow it.
  const uint32_t glyphs = l.record.runList[0].glyphCount, items = l.record.runList[0].itemCount;
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(l.record.runList), block + 60);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(l.record.itemList), block + 60 + 32);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(l.record.advanceList), block + 92 + 8 * items);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(l.record.visualOrder), block + 92 + 8 * items + 4 * glyphs);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(l.record.offsetList), block + 96 + 8 * items + 4 * glyphs);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(l.record.glyphList), block + 96 + 8 * items + 12 * glyphs);
}

TEST(LayoutText, LatinThenIdeographsTakeTheBestCjkFace) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"ab\u4E00\u4E01\u4E0F";
  // Both modes must agree here: the Latin font lacks the ideographs, so mode 0 cannot leave the
  // text to it and makes runs too.
  for (uint32_t mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    Layout l;
    ASSERT_EQ(layOut(mode, font, text, &l), StatusOk);
    ASSERT_EQ(l.record.kind, LayoutKindRuns);
    ASSERT_EQ(l.record.runCount, 2u);
    EXPECT_EQ(faceOfRun(l.record, 0), "Velmora Layout Latin");
    // The heavy face maps them too, but weighs 700 against the request's 400.
    EXPECT_EQ(faceOfRun(l.record, 1), "Velmora Layout CJK");
    EXPECT_EQ(visualOrder(l.record), (std::vector<int>{0, 1}));
    expectRunFromFixture(l.record, 0, "layout_latin.ttf", u"ab");
    expectRunFromFixture(l.record, 1, "layout_cjk.ttf", u"\u4E00\u4E01\u4E0F");
    EXPECT_EQ(l.record.width, l.record.runList[0].width + l.record.runList[1].width);
    EXPECT_EQ(l.record.fontList[1].height, -PixelsPerEm); // the request's height
    EXPECT_EQ(l.record.fontList[1].outPrecision, OUT_TT_ONLY_PRECIS);
  }
}

// Mapping every character is not enough for kind 0: this text gets a run even in mode 0, where the
// Latin one does not.
TEST(LayoutText, ArabicInAFontThatMapsItIsStillLaidOutInRuns) {
  Font font("Velmora Layout Arabic");
  const std::u16string text = u"\u0628\u0644\u062F";
  Layout l;
  ASSERT_EQ(layOut(0, font, text, &l), StatusOk);
  EXPECT_EQ(l.record.kind, LayoutKindRuns);
  ASSERT_EQ(l.record.runCount, 1u);
  EXPECT_EQ(faceOfRun(l.record, 0), "Velmora Layout Arabic");
  EXPECT_EQ(l.record.runList[0].glyphCount, 3u);
}

// The texts and faces are in logical order. A single right-to-left run between Latin ones keeps
// its place, but two neighbours change places, which makes 0, 1, 2, 3 into 0, 2, 1, 3.
TEST(LayoutText, RightToLeftRunsComeWhereTheyAreDisplayed) {
  Font font("Velmora Layout Latin");
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::string> faces; // logical order
    std::vector<int> visual;
  } cases[] = {
      {"Hebrew between Latin", u"ab\u05D0\u05D1cd",
       {"Velmora Layout Latin", "Velmora Layout Hebrew", "Velmora Layout Latin"}, {0, 1, 2}},
      {"Hebrew then Arabic between Latin", u"ab\u05D0\u05D1\u0628\u0644cd",
       {"Velmora Layout Latin", "Velmora Layout Hebrew", "Velmora Layout Arabic",
        "Velmora Layout Latin"},
       {0, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout l;
    ASSERT_EQ(layOut(1, font, c.text, &l), StatusOk);
    std::vector<std::string> faces;
    for (uint32_t r = 0; r < l.record.runCount; ++r) faces.push_back(faceOfRun(l.record, r));
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(visualOrder(l.record), c.visual);
    // The Latin font is listed once for both of its runs.
    EXPECT_EQ(l.record.runList[0].fontIndex, l.record.runList[c.faces.size() - 1].fontIndex);
  }
}

TEST(LayoutText, SupplementaryCharactersComeFromAFormat12Font) {
  Font font("Velmora Layout Latin");
  // Five UTF-16 units, since each of the two ideographs is a surrogate pair, yet the second run
  // must have two glyphs, not four.
  const std::u16string text = u"a\U00020001\U00020003";
  Layout l;
  ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
  ASSERT_EQ(l.record.runCount, 2u);
  EXPECT_EQ(faceOfRun(l.record, 1), "Velmora Layout Supplement");
  // Looked up by whole code point, as the unit-by-unit helper cannot do. Both rows must be in the
  // table, or indexing would supply glyph 0.
  std::vector<uint16_t> glyphs = {expectedTable()[{"layout_supplement.ttf", 0x20001}].glyph,
                                  expectedTable()[{"layout_supplement.ttf", 0x20003}].glyph};
  EXPECT_EQ(glyphsOfRun(l.record, 1), glyphs);
}

TEST(LayoutText, LongTextsAreLaidOutInFull) {
  Font font("Velmora Layout Latin");
  // 256 units fill the fixed tables exactly; longer texts get tables sized by their length.
  for (uint32_t units : {256u, 257u, 600u}) {
    SCOPED_TRACE(units);
    std::u16string text;
    // Goes through a to z again and again, so a run cut or shifted at a table's end would show
    // wrong glyphs: unit 255 is v, as 255 % 26 = 21, and unit 256 is w.
    for (uint32_t i = 0; i < units; ++i) text += char16_t(u'a' + i % 26);
    Layout l;
    ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
    ASSERT_EQ(l.record.runCount, 1u);
    EXPECT_EQ(l.record.runList[0].glyphCount, units);
    expectRunFromFixture(l.record, 0, "layout_latin.ttf", text);
  }
}

TEST(LayoutText, ManyRunsInTurnKeepEachFontsGlyphs) {
  Font font("Velmora Layout Latin");
  // 900 units in 600 runs that take turns between two fonts: each run's glyphs and advances
  // are its font's, whichever runs of that font came before.
  std::u16string text;
  // Each repeat adds one Latin run of two units and one CJK run of one, so even runs are Latin and
  // odd ones CJK.
  for (int i = 0; i < 300; ++i) text += u"ab\u4E00";
  Layout l;
  ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
  ASSERT_EQ(l.record.runCount, 600u);
  // A pair each from the start, the middle and the end; runs 298 and 299 come from repeat 149,
  // after 447 units.
  for (uint32_t r : {0u, 1u, 298u, 299u, 598u, 599u}) {
    SCOPED_TRACE(r);
    const bool latin = r % 2 == 0;
    EXPECT_EQ(faceOfRun(l.record, r), latin ? "Velmora Layout Latin" : "Velmora Layout CJK");
    expectRunFromFixture(l.record, r, latin ? "layout_latin.ttf" : "layout_cjk.ttf",
                         latin ? u"ab" : u"\u4E00");
  }
}

TEST(LayoutText, TheFallbackFollowsFontsRemovedAndAddedBetweenLayouts) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"a\u4E00";
  const std::string cjk = fixtureFontPath("layout_cjk.ttf");
  struct Step {
    const char* name;
    int change;       // -1 remove the CJK fixture before the layout, +1 add it back, 0 none
    const char* face; // the font the ideograph gets
  } steps[] = {
      {"the lighter CJK face wins", 0, "Velmora Layout CJK"},
      {"once it is removed, the next best", -1, "Velmora Layout Supplement"},
      {"and again the lighter one when it is back", +1, "Velmora Layout CJK"},
  };
  // The steps build on each other and must stay in this order. The layouts before a change must
  // not fix the fallback for those after it, and the last step leaves the CJK fixture loaded again
  // for the tests that follow.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.change < 0) {
      ASSERT_TRUE(RemoveFontResourceExA(cjk.c_str(), FR_PRIVATE, nullptr));
    } else if (step.change > 0) {
      ASSERT_GT(AddFontResourceExA(cjk.c_str(), FR_PRIVATE, nullptr), 0);
    }
    Layout l;
    ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
    ASSERT_EQ(l.record.runCount, 2u);
    EXPECT_EQ(faceOfRun(l.record, 1), step.face);
  }
}

TEST(LayoutText, ShapingThatMakesManyGlyphsAUnitGetsThemOrFailsWithinTheBudget) {
  // The platform's engine makes two glyphs of each Thai SARA AM and writes all it makes,
  // whatever room it was given, overrunning its own buffers when that room is short.
  Font font("Tahoma");
  // Both glyph counts are two a unit less two: 2 x 60 - 2 = 118 fits the budget, 2 x 150 - 2 = 298
  // does not.
  struct Case {
    uint32_t units;
    Status status;
    uint32_t glyphs;
  } cases[] = {
      {60, StatusOk, 118},           // more than one and a half glyphs a unit
      {150, Status(E_OUTOFMEMORY), 0}, // 298 glyphs: beyond the budget of 256
      {60, StatusOk, 118},           // and the process works on as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    std::u16string text(c.units, u'\u0E33');
    Layout l;
    ASSERT_EQ(layOut(1, font, text, &l), c.status);
    // Summed over all runs, so the test does not depend on how the text is split. After the
    // failure the record must have no runs, which makes the sum 0.
    uint32_t glyphs = 0;
    for (uint32_t r = 0; r < l.record.runCount; ++r) glyphs += l.record.runList[r].glyphCount;
    EXPECT_EQ(glyphs, c.glyphs);
  }
}

TEST(LayoutText, AFirstCodePointOfZeroIsAnEmptyText) {
  Font font("Velmora Layout Latin");
  // The length passed is 3 and an ideograph follows, so without the leading zero this text would
  // need runs in both modes.
  const char16_t text[] = {0, u'a', 0x4E00};
  for (uint32_t mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    Layout l;
    // A value to be overwritten: an empty text still succeeds and must clear the record.
    l.record.width = 77;
    ASSERT_EQ(layoutText(mode, font, text, 3, &l.record), StatusOk);
    EXPECT_EQ(l.record.kind, LayoutKindSingle);
    EXPECT_EQ(l.record.runCount, 0u);
    EXPECT_EQ(l.record.width, 0);
    EXPECT_EQ(l.record.text, nullptr);
    EXPECT_EQ(l.record.fontList, nullptr);
  }
}

TEST(LayoutText, BadArgumentsAreRefusedAndLeaveTheRecord) {
  Font font("Velmora Layout Latin");
  const char16_t text[] = u"ab";
  // Each case spoils one argument and keeps the others valid. The record's size must match
  // exactly, so 64 is refused just as 0 is.
  struct Case {
    const char* name;
    uint32_t size;
    HFONT font;
    const char16_t* text;
    uint32_t length;
  } cases[] = {
      {"size 0", 0, font, text, 2},
      {"size 64", 64, font, text, 2},
      {"no font", TextLayoutSize, nullptr, text, 2},
      {"no text", TextLayoutSize, font, nullptr, 2},
      {"zero length", TextLayoutSize, font, text, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout record = {};
    record.size = c.size;
    // This mark must survive, which shows that a refused call writes nothing to the record.
    record.width = 123;
    EXPECT_EQ(layoutText(1, c.font, c.text, c.length, &record), StatusInvalidParameter);
    EXPECT_EQ(record.width, 123);
    EXPECT_EQ(record.size, c.size);
  }
  EXPECT_EQ(layoutText(1, font, text, 2, nullptr), StatusInvalidParameter);
}

TEST(LayoutText, AnUnreadableTextGivesTheExceptionCodeAndAnEmptyRecord) {
  Font font("Velmora Layout Latin");
  // The pointer is not null and so passes the argument check; the fault comes only when the text
  // is read.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(page, nullptr);
  for (uint32_t mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    Layout l;
    // Unlike a refused argument, a failure during the layout resets the record: the width goes to
    // 0 while the size stays valid.
    l.record.width = 5;
    EXPECT_EQ(layoutText(mode, font, static_cast<const char16_t*>(page), 8, &l.record),
              StatusAccessViolation);
    EXPECT_EQ(l.record.size, TextLayoutSize);
    EXPECT_EQ(l.record.width, 0);
    EXPECT_EQ(l.record.fontList, nullptr);
  }
  VirtualFree(page, 0, MEM_RELEASE);
  // Nothing of the failed layouts is left selected or allocated in the way of the next one.
  Layout after;
  EXPECT_EQ(layOut(1, font, u"ab", &after), StatusOk);
  EXPECT_EQ(after.record.runCount, 1u);
}

TEST(ReleaseLayout, FreesOnlyAKindOneRecordOfSize60) {
  Font font("Velmora Layout Latin");
  // A plain record, released by hand, so that each call's effect on it can be seen.
  TextLayout record = {};
  record.size = TextLayoutSize;
  ASSERT_EQ(layoutText(1, font, u"ab", 2, &record), StatusOk);
  ASSERT_NE(record.fontList, nullptr);
  record.size = 0;
  EXPECT_EQ(releaseLayout(&record), StatusOk);
  EXPECT_NE(record.fontList, nullptr); // not a valid record: left alone
  // With the size put back the record counts as valid again and the block, still held by
  // `fontList`, can be freed. The release sets the pointer to null, which is why repeating it does
  // no harm.
  record.size = TextLayoutSize;
  EXPECT_EQ(releaseLayout(&record), StatusOk);
  EXPECT_EQ(record.fontList, nullptr);
  EXPECT_EQ(releaseLayout(&record), StatusOk); // again: nothing to free
  EXPECT_EQ(releaseLayout(nullptr), StatusOk);
}

TEST(DrawLayout, EachRunMovesOnByItsWidth) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"ab\u4E00\u4E01c";
  Layout l;
  ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
  ASSERT_EQ(l.record.runCount, 3u);
  Surface s(400, 40);
  const int x0 = 10, y0 = 5;
  ASSERT_EQ(drawLayout(s.dc, x0, y0, 0, nullptr, &l.record), StatusOk);
  // Each box glyph inks the columns from one pixel after its pen position to one pixel
  // before the next (the box spans 50 units inside each side of its advance); its rows lie
  // above the baseline, 16 pixels below the top.
  const char* files[] = {"layout_latin.ttf", "layout_cjk.ttf", "layout_latin.ttf"};
  const std::u16string runs[] = {u"ab", u"\u4E00\u4E01", u"c"};
  // One flag a column, built from the table alone and not from the layout's own widths, so a wrong
  // pen move between runs shifts the drawn boxes against it.
  std::vector<bool> expected(s.width, false);
  int pen = x0;
  for (int r = 0; r < 3; ++r) {
    for (char16_t unit : runs[r]) {
      int advance = expectedTable()[{files[r], uint32_t(unit)}].advance;
      // With the pen at 10 and an advance of 10, columns 11 to 18 are inked and 10 and 19 stay
      // blank.
      for (int x = pen + 1; x < pen + advance - 1; ++x) expected[x] = true;
      pen += advance;
    }
  }
  // Ten pixels below the top, well above the baseline at 16, so this row crosses every box.
  const int row = y0 + 10;
  for (int x = 0; x < s.width; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(s.inked(x, row), expected[x]);
  }
}

TEST(DrawLayout, AnOpaqueDrawFillsOnceAndKeepsEveryRun) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"ab\u4E00\u4E01c";
  Layout l;
  ASSERT_EQ(layOut(1, font, text, &l), StatusOk);
  ASSERT_EQ(l.record.runCount, 3u);
  Surface s(200, 40);
  const int x0 = 10, y0 = 5;
  // Four pixels wider than the text on both sides, so the fill can be told from the glyphs' own
  // cells.
  const RECT clip = {x0 - 4, y0, x0 + l.record.width + 4, y0 + 20};
  SetBkColor(s.dc, RGB(0, 0, 255));
  SetBkMode(s.dc, OPAQUE);
  // The rectangle may be filled only once, before the glyphs: filling it again with a later run
  // would wipe out the runs already drawn.
  ASSERT_EQ(drawLayout(s.dc, x0, y0, ETO_OPAQUE | ETO_CLIPPED, &clip, &l.record), StatusOk);
  EXPECT_EQ(GetBkMode(s.dc), OPAQUE); // the caller's mode is back
  // Every run's boxes are black on the blue rectangle, the rest of the surface stays white.
  const char* files[] = {"layout_latin.ttf", "layout_cjk.ttf", "layout_latin.ttf"};
  const std::u16string runs[] = {u"ab", u"\u4E00\u4E01", u"c"};
  // Layered as the drawing should be: white surface, then the blue rectangle, then the black
  // boxes.
  std::vector<uint32_t> expected(s.width, 0xFFFFFF);
  for (int x = clip.left; x < clip.right; ++x) expected[x] = 0x0000FF;
  int pen = x0;
  for (int r = 0; r < 3; ++r) {
    for (char16_t unit : runs[r]) {
      int advance = expectedTable()[{files[r], uint32_t(unit)}].advance;
      for (int x = pen + 1; x < pen + advance - 1; ++x) expected[x] = 0x000000;
      pen += advance;
    }
  }
  const int row = y0 + 10;
  for (int x = 0; x < s.width; ++x) {
    SCOPED_TRACE(x);
    // The surface's rows are stored bottom up, so row 15 of 40 lies at 40 - 1 - 15 = 24. The mask
    // drops the top byte, which is no part of the colour.
    EXPECT_EQ(s.pixels[(s.height - 1 - row) * s.width + x] & 0xFFFFFF, expected[x]);
  }
}

TEST(DrawLayout, KindZeroDrawsTheTextInItsFont) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"ab";
  Layout l;
  ASSERT_EQ(layOut(0, font, text, &l), StatusOk);
  ASSERT_EQ(l.record.kind, LayoutKindSingle);
  Surface s(100, 40);
  ASSERT_EQ(drawLayout(s.dc, 3, 5, 0, nullptr, &l.record), StatusOk);
  int a = expectedTable()[{"layout_latin.ttf", 'a'}].advance;
  // The pen starts at 3, so the box of a inks 4 to 3 + a - 2. The next pixel is its blank right
  // edge, and 3 + a + 1 is the first inked column of b.
  EXPECT_FALSE(s.inked(3, 15));
  EXPECT_TRUE(s.inked(4, 15));
  EXPECT_TRUE(s.inked(3 + a - 2, 15));
  EXPECT_FALSE(s.inked(3 + a - 1, 15));
  EXPECT_TRUE(s.inked(3 + a + 1, 15));
}

TEST(DrawLayout, RefusesWhatItCannotDraw) {
  Surface s(10, 10);
  // The record is made valid step by step: first even its size is 0, then size and kind are right
  // but there are no runs to draw.
  TextLayout record = {};
  EXPECT_EQ(drawLayout(s.dc, 0, 0, 0, nullptr, &record), StatusInvalidParameter); // size 0
  record.size = TextLayoutSize;
  record.kind = LayoutKindRuns;
  EXPECT_EQ(drawLayout(s.dc, 0, 0, 0, nullptr, &record), StatusInvalidParameter); // no runs
  EXPECT_EQ(drawLayout(nullptr, 0, 0, 0, nullptr, &record), StatusInvalidParameter);
  EXPECT_EQ(drawLayout(s.dc, 0, 0, 0, nullptr, nullptr), StatusInvalidParameter);
}

} // namespace
