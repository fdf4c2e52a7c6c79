// The analyses behind buttons 14, 15, 16 and 18 through the real main dialog under Wine:
// the status line of each fixture font, and the rows, columns and sample label that the
// buttons leave in the controls.
#include "tests/app/main_dialog_driver.h"
#include "tests/app/window_png.h"

using namespace dialogdriver;

namespace {

// Drives the real dialog with pasted or typed text and button presses, then reads the status bar,
// list and sample label back and compares them with literal expected values. The tables hold the
// font and text cases that two of the tests loop over, while the other tests spell out their own
// rows. The dialog and the chooser's answer are shared state of the driver, so a test opens the
// dialog before it sets or presses anything, and reads the list before it presses the next button.
class Analyses : public ::testing::Test {
protected:
  // Runs after a failed ASSERT too, so no open dialog carries over into the next test. closeDialog
  // looks for a live window first, so a test may already have closed it.
  void TearDown() override { closeDialog(); }
};

struct FontCase {
  const char* face;
  const char16_t* status;
  // Block name, then character count. Where rows are given they add up to the status line's char
  // count, as 26 + 40 = 66; the format 0 font reports 256 characters yet lists no rows.
  std::vector<Row> rangeRows; // button 14
};

const FontCase fontCases[] = {
    {"Velmora Fixture Formats", u"Char count: 66 Glyph count: 93 cmap: 12",
     {{u"Basic Latin", u"26"}, {u"Deseret", u"40"}}},
    {"Velmora Fixture Format0", u"Char count: 256 Glyph count: 96 cmap: 0", {}},
    {"Velmora Fixture OS2v0", u"Char count: 27 Glyph count: 27 cmap: 4",
     {{u"Basic Latin", u"26"}, {u"Specials", u"1"}}},
    {"Velmora Fixture Symbol", u"Char count: 96 Glyph count: 96 cmap: 4",
     {{u"Private Use Area", u"95"}, {u"Specials", u"1"}}},
};

TEST_F(Analyses, StatusLineAndRangeCountOfEachFont) {
  for (const FontCase& c : fontCases) {
    SCOPED_TRACE(c.face);
    // Once as the first font of the dialog, once through the chooser from another font.
    ASSERT_NE(nullptr, openDialog(c.face));
    EXPECT_EQ(std::u16string(c.status), statusText());
    press(IdRangeCount);
    EXPECT_EQ(c.rangeRows, listRows());
    closeDialog();
    // Starts from a face that is not in the table, so the expected status can only appear if the
    // chooser really changes the font.
    ASSERT_NE(nullptr, openDialog("Velmora Fixture Supplementary"));
    // Has to follow openDialog, which resets the chooser log to a null face, and that means
    // cancel.
    chooserLog().face = c.face;
    doubleClickFontName();
    EXPECT_EQ(std::u16string(c.status), statusText());
    EXPECT_EQ(std::string(c.face), fontNameText());
    press(IdRangeCount);
    EXPECT_EQ(c.rangeRows, listRows());
    closeDialog();
  }
}

struct TextCase {
  const char* name;
  std::u16string text;
  // Count first, then block name: the reverse of button 14's rows.
  std::vector<Row> rangeRows;  // button 15
  // Index, code point in six hex digits, name. A surrogate pair takes one row: D834 DD00 gives
  // 0x10000 + (0x34 << 10) + 0x100 = U+01D100. Lone surrogates take neither a row nor an index.
  std::vector<Row> lookupRows; // button 18
};

const TextCase textCases[] = {
    {"letter", u"A", {{u"1", u"Basic Latin"}}, {{u"0", u"U+000041", u"LATIN CAPITAL LETTER A"}}},
    {"gap between rows goes to Other, listed last",
     u"\u0800A",
     {{u"1", u"Basic Latin"}, {u"1", u"Other"}},
     {{u"0", u"U+000800", u"SAMARITAN LETTER ALAF"},
      {u"1", u"U+000041", u"LATIN CAPITAL LETTER A"}}},
    {"Hebrew letters and points",
     u"\u05D0\u05EA\u0591\u05F0",
     {{u"2", u"Basic Hebrew"}, {u"2", u"Hebrew Extended"}},
     {{u"0", u"U+0005D0", u"HEBREW LETTER ALEF"},
      {u"1", u"U+0005EA", u"HEBREW LETTER TAV"},
      {u"2", u"U+000591", u"HEBREW ACCENT ETNAHTA"},
      {u"3", u"U+0005F0", u"HEBREW LIGATURE YIDDISH DOUBLE VAV"}}},
    {"surrogate pair", u"\xD834\xDD00", {{u"1", u"Musical Symbols"}},
     {{u"0", u"U+01D100", u"MUSICAL SYMBOL SINGLE BARLINE"}}},
    {"first supplementary code point", u"\xD800\xDC00", {{u"1", u"Linear B Syllabary"}},
     {{u"0", u"U+010000", u"LINEAR B SYLLABLE B008 A"}}},
    {"plane 16", u"\xDBC0\xDC00\xDBFF\xDFFD",
     {{u"2", u"Private Use (plane 16)"}},
     {{u"0", u"U+100000", u"<private use>"}, {u"1", u"U+10FFFD", u"<private use>"}}},
    {"lone low surrogate is not counted", u"\xDC00" u"B",
     {{u"1", u"Basic Latin"}}, {{u"0", u"U+000042", u"LATIN CAPITAL LETTER B"}}},
    {"high surrogate before a letter", u"\xD800" u"A",
     {{u"1", u"Basic Latin"}}, {{u"0", u"U+000041", u"LATIN CAPITAL LETTER A"}}},
    {"lone surrogates only", u"\xDC00\xD800", {}, {}},
};

TEST_F(Analyses, RangesAndCodePointsOfTheText) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  // One dialog serves all cases, so rows left from the case before would show up, above all in the
  // last case, which expects none.
  for (const TextCase& c : textCases) {
    SCOPED_TRACE(c.name);
    pasteText(c.text);
    // The length is in UTF-16 units, so a pair counts as 2 and lone surrogates count too. A
    // mismatch means the paste altered the text, and the rows would then prove nothing.
    ASSERT_EQ(c.text.size(), app.textLength);
    press(IdTextRanges);
    std::vector<Column> rangeColumns = {{u"Char", 70}, {u"Block", 430}};
    expectColumns(rangeColumns);
    EXPECT_EQ(c.rangeRows, listRows());
    press(IdLookup);
    std::vector<Column> lookupColumns = {{u"Char", 70}, {u"#", 90}, {u"Name", 340}};
    expectColumns(lookupColumns);
    EXPECT_EQ(c.lookupRows, listRows());
  }
}

TEST_F(Analyses, RangeCountReplacesTheRowsOfAnEarlierAnalysis) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"ABC");
  press(IdLookup);
  // Three rows in three columns are there first, so the two-row, two-column result below shows
  // that nothing of them remains.
  ASSERT_EQ(3u, listRows().size());
  press(IdRangeCount);
  std::vector<Column> blockColumns = {{u"Block", 430}, {u"#", 70}};
  expectColumns(blockColumns);
  std::vector<Row> rows = {{u"Basic Latin", u"26"}, {u"Deseret", u"40"}};
  EXPECT_EQ(rows, listRows());
}

TEST_F(Analyses, ScanListsEveryGlyphAndOnlyThenChangesTheSample) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  EXPECT_EQ(u"", sampleText());
  typeText(u"ABZ");
  press(IdScan);
  std::vector<Column> scanColumns = {{u"Char", 70}, {u"Font", 310}, {u"Glyph", 60}, {u"Width", 60}};
  expectColumns(scanColumns);
  std::vector<Row> rows = listRows();
  ASSERT_EQ(3u, rows.size());
  // Z is the 26th letter, hence glyph 26.
  const char16_t* glyphs[] = {u"1", u"2", u"26"}; // format 12 maps A..Z to glyphs 1..26
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // Builds a one-digit index, which is enough for the three rows asserted above.
    EXPECT_EQ(std::u16string(1, char16_t(u'0' + i)), rows[i][0]);
    EXPECT_EQ(u"Velmora Fixture Formats", rows[i][1]);
    EXPECT_EQ(glyphs[i], rows[i][2]);
    EXPECT_LT(0, std::stoi(narrow(rows[i][3])));
  }
  EXPECT_EQ(u"ABZ", sampleText());
  windowpng::saveWindow(app.dialog, "screenshots/main_dialog_scan.png");

  // An empty text box: four empty columns, and the sample keeps the last scanned text.
  typeText(u"");
  typeText(u"Q");
  typeText(u"");
  // Pressed between the two scans so that the second must restore its four columns if the lookup
  // has set its own three.
  press(IdLookup);
  press(IdScan);
  expectColumns(scanColumns);
  EXPECT_TRUE(listRows().empty());
  // Not "Q", which was typed but never scanned.
  EXPECT_EQ(u"ABZ", sampleText());
}

TEST_F(Analyses, ScanOfHebrewTextFallsBackToAFontThatHasIt) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  pasteText(u"A\u05D0");
  press(IdScan);
  std::vector<Row> rows = listRows();
  // Only a minimum, and no fallback face is named below, so the test does not depend on which font
  // supplies the letter.
  ASSERT_LE(2u, rows.size());
  bool other = false;
  for (const Row& row : rows) other = other || row[1] != u"Velmora Fixture Formats";
  EXPECT_TRUE(other) << "the Hebrew letter comes from a fallback font";
  EXPECT_EQ(u"A\u05D0", sampleText());
}

} // namespace

namespace {

// Characters outside the ANSI code page that reach the box as wide messages (typing, and
// the character map's insertion) must arrive unchanged: the subclassing of dialog controls
// keeps the rich-edit box a Unicode window, so no wide text message passes the code page.
TEST_F(Analyses, TypedCharactersOutsideTheCodePageReachTheAnalyses) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"\u05D0\u0800");
  // The lookup shows the code points that arrived, so a character replaced on the way would appear
  // as a different U+ value.
  press(IdLookup);
  std::vector<Row> rows = {{u"0", u"U+0005D0", u"HEBREW LETTER ALEF"},
                           {u"1", u"U+000800", u"SAMARITAN LETTER ALAF"}};
  EXPECT_EQ(rows, listRows());
}

} // namespace
