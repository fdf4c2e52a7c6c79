// The display order of mixed left-to-right and right-to-left text against the Unicode
// bidirectional algorithm's own conformance data (BidiTest.txt and BidiCharacterTest.txt of
// the installed Unicode database), for a left-to-right paragraph: every case whose characters
// are of the classes L, R, AL, EN and WS only. Each case is laid out as a text of the layout
// fixtures' characters of those classes (which font takes which class is known), and the
// glyphs, taken in the layout's display order, are mapped back to the characters they show.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/text_layout.h"
#include "tests/graphics/layout_fixtures_win.h"
#include "tests/graphics/text_surface_win.h"

namespace {

const char* const FixtureFiles[] = {"layout_latin.ttf", "layout_hebrew.ttf", "layout_arabic.ttf"};
const char* const UnicodeDirectory = "Z:\\usr\\share\\unicode\\";

// Per fixture face: the code point of each glyph, and the advance of each code point.
struct FaceTables {
  std::map<uint16_t, uint32_t> codePointOfGlyph;
  std::map<uint32_t, int> advance;
};
std::map<std::string, FaceTables>& faces() {
  static std::map<std::string, FaceTables> table;
  return table;
}

const std::map<std::string, std::string> FaceOfFile = {
    {"layout_latin.ttf", "Velmora Layout Latin"},
    {"layout_hebrew.ttf", "Velmora Layout Hebrew"},
    {"layout_arabic.ttf", "Velmora Layout Arabic"},
};

class Fixtures : public testing::Environment {
 public:
  void SetUp() override {
    for (const char* file : FixtureFiles)
      ASSERT_GT(AddFontResourceExA(fixtureFontPath(file).c_str(), FR_PRIVATE, nullptr), 0) << file;
    std::ifstream in(sourcePath("tests/fixtures/fonts/layout_expected.tsv"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream row(line);
      std::string file, hex;
      unsigned glyph = 0, advance = 0, unitsPerEm = 0;
      row >> file >> hex >> glyph >> advance >> unitsPerEm;
      auto face = FaceOfFile.find(file);
      if (face == FaceOfFile.end()) continue;
      uint32_t codePoint = uint32_t(std::stoul(hex, nullptr, 16));
      faces()[face->second].codePointOfGlyph[uint16_t(glyph)] = codePoint;
      faces()[face->second].advance[codePoint] = int(advance * PixelsPerEm / unitsPerEm);
    }
    ASSERT_EQ(faces().size(), 3u);
  }
  void TearDown() override {
    for (const char* file : FixtureFiles)
      RemoveFontResourceExA(fixtureFontPath(file).c_str(), FR_PRIVATE, nullptr);
  }
};
testing::Environment* const fixtures = testing::AddGlobalTestEnvironment(new Fixtures);

// What a laid-out text shows, left to right: each glyph of each run in display order, as
// the character of its fixture; 0 for a glyph no fixture has.
std::u16string displayed(const TextLayout& l) {
  std::u16string shown;
  for (uint32_t k = 0; k < l.runCount; ++k) {
    const LayoutRun& run = l.runList[l.visualOrder[k]];
    const FaceTables& face = faces()[l.fontList[run.fontIndex].faceName];
    const uint16_t* glyphs = l.glyphList + run.glyphOffset / 2;
    for (uint32_t g = 0; g < run.glyphCount; ++g) {
      auto found = face.codePointOfGlyph.find(glyphs[g]);
      shown += char16_t(found == face.codePointOfGlyph.end() ? 0 : found->second);
    }
  }
  return shown;
}

// A character of the class for position i, one the fixtures map: neighbours of one class
// differ, so that a wrong order shows.
char16_t characterOfClass(const std::string& bidiClass, size_t i) {
  if (bidiClass == "L") return char16_t(u'a' + i % 26);
  if (bidiClass == "R") return char16_t(0x05D0 + i % 27);
  if (bidiClass == "AL") return char16_t(0x0628 + i % 18);
  if (bidiClass == "EN") return char16_t(u'0' + i % 10);
  return u' '; // WS
}

const std::set<std::string> Classes = {"L", "R", "AL", "EN", "WS"};

// A case: the classes of its characters and their display order (indices, left to right).
struct BidiCase {
  std::string source; // file and line
  std::vector<std::string> classes;
  std::vector<size_t> order;
};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<size_t> indices(const std::string& text) {
  std::vector<size_t> out;
  for (const std::string& w : words(text)) out.push_back(std::stoul(w));
  return out;
}

bool onlyTheClasses(const std::vector<std::string>& classes) {
  for (const std::string& c : classes)
    if (!Classes.count(c)) return false;
  return !classes.empty();
}

// BidiTest.txt: data lines "classes; paragraph bitset" under the latest @Reorder line; the
// bitset's 2 is a left-to-right paragraph.
void readBidiTest(std::vector<BidiCase>* cases) {
  std::ifstream in(std::string(UnicodeDirectory) + "BidiTest.txt");
  std::string line, reorder;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("@Reorder:", 0) == 0) reorder = line.substr(9);
    if (line[0] == '@') continue;
    size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) continue;
    std::vector<std::string> classes = words(line.substr(0, semicolon));
    if (!onlyTheClasses(classes) || !(std::stoul(line.substr(semicolon + 1)) & 2)) continue;
    cases->push_back({"BidiTest.txt:" + std::to_string(number), classes, indices(reorder)});
  }
}

// The bidirectional class of every code point UnicodeData.txt lists by itself.
std::map<uint32_t, std::string> readClasses() {
  std::map<uint32_t, std::string> classes;
  std::ifstream in(std::string(UnicodeDirectory) + "UnicodeData.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string f; std::getline(row, f, ';');) fields.push_back(f);
    if (fields.size() > 4) classes[uint32_t(std::stoul(fields[0], nullptr, 16))] = fields[4];
  }
  return classes;
}

// BidiCharacterTest.txt: "code points; direction; paragraph level; levels; order"; taken
// when the paragraph is left to right (direction 0, or 2 resolved to level 0).
void readBidiCharacterTest(std::vector<BidiCase>* cases) {
  std::map<uint32_t, std::string> classOf = readClasses();
  std::ifstream in(std::string(UnicodeDirectory) + "BidiCharacterTest.txt");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string f; std::getline(row, f, ';');) fields.push_back(f);
    if (fields.size() < 5) continue;
    bool leftToRight = fields[1] == "0" || (fields[1] == "2" && fields[2] == "0");
    std::vector<std::string> classes;
    for (const std::string& hex : words(fields[0])) {
      auto found = classOf.find(uint32_t(std::stoul(hex, nullptr, 16)));
      classes.push_back(found == classOf.end() ? "?" : found->second);
    }
    if (!leftToRight || !onlyTheClasses(classes)) continue;
    cases->push_back({"BidiCharacterTest.txt:" + std::to_string(number), classes, indices(fields[4])});
  }
}

TEST(BidiOrder, TheConformanceCasesOfStrongLettersDigitsAndSpaces) {
  std::vector<BidiCase> cases;
  readBidiTest(&cases);
  size_t fromBidiTest = cases.size();
  readBidiCharacterTest(&cases);
  ASSERT_GT(fromBidiTest, 0u) << "no BidiTest.txt under " << UnicodeDirectory;
  Font font("Velmora Layout Latin");
  size_t passed = 0, shownFailures = 0;
  for (const BidiCase& c : cases) {
    std::u16string text, expected;
    for (size_t i = 0; i < c.classes.size(); ++i) text += characterOfClass(c.classes[i], i);
    for (size_t i : c.order) expected += text[i];
    Layout l;
    Status status = layoutText(1, font, text.data(), uint32_t(text.size()), &l.record);
    bool ok = status == StatusOk && displayed(l.record) == expected;
    passed += ok;
    if (!ok && shownFailures++ < 10) {
      std::string classes;
      for (const std::string& k : c.classes) classes += k + " ";
      ADD_FAILURE() << c.source << ": " << classes << "status " << status;
    }
  }
  std::cout << "bidirectional cases checked: " << cases.size() << " (" << fromBidiTest
            << " from BidiTest.txt, " << cases.size() - fromBidiTest
            << " from BidiCharacterTest.txt), passed: " << passed << "\n";
  RecordProperty("cases", int(cases.size()));
  RecordProperty("passed", int(passed));
  EXPECT_EQ(passed, cases.size());
}

// Named texts of the kind the window shows, with their display order spelt out.
TEST(BidiOrder, MixedTextsShowTheirWordsAndSpacesInDisplayOrder) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string shown;
  } cases[] = {
      {"Latin, Hebrew, Arabic: the Arabic word left of the Hebrew one, the space between them"
       " kept",
       u"Hi \u05E9\u05DC\u05D5 \u0645\u0631\u062D ok",
       u"Hi \u062D\u0631\u0645 \u05D5\u05DC\u05E9 ok"},
      {"a Hebrew caption ending in a Latin name keeps the space before the name",
       u"\u05D0\u05EA\u05E8 \u05E9\u05DC Quillfern",
       u"\u05DC\u05E9 \u05E8\u05EA\u05D0 Quillfern"},
      {"an Arabic caption with the name inside", u"\u0645\u0648\u0642\u0639 Quillfern \u0639\u0644\u0649",
       u"\u0639\u0642\u0648\u0645 Quillfern \u0649\u0644\u0639"},
      {"digits after Hebrew stay in their own order", u"\u05D0\u05D1 12 \u05D2 ab",
       u"\u05D2 12 \u05D1\u05D0 ab"},
  };
  Font font("Velmora Layout Latin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout l;
    ASSERT_EQ(layoutText(1, font, c.text.data(), uint32_t(c.text.size()), &l.record), StatusOk);
    EXPECT_EQ(displayed(l.record), c.shown);
  }
}

// The drawing follows the same order: each character's box (the fixtures draw every glyph,
// the space too, as a box), in display order, where the advances before it put it.
TEST(BidiOrder, DrawingPutsEachCharacterWhereTheDisplayOrderSays) {
  Font font("Velmora Layout Latin");
  const std::u16string text = u"ab\u05D0\u05D1\u05D2 \u0628\u062A c";
  const std::u16string shown = u"ab\u062A\u0628 \u05D2\u05D1\u05D0 c";
  Layout l;
  ASSERT_EQ(layoutText(1, font, text.data(), uint32_t(text.size()), &l.record), StatusOk);
  ASSERT_EQ(displayed(l.record), shown);
  // The face each shown character comes from: the space between the right-to-left words is
  // the requested font's, as are the Latin letters.
  auto faceOf = [](char16_t c) {
    if (c >= 0x05D0 && c <= 0x05EA) return "Velmora Layout Hebrew";
    if (c >= 0x0600 && c <= 0x06FF) return "Velmora Layout Arabic";
    return "Velmora Layout Latin";
  };
  Surface s(300, 40);
  const int x0 = 10, y0 = 5;
  ASSERT_EQ(drawLayout(s.dc, x0, y0, 0, nullptr, &l.record), StatusOk);
  std::vector<bool> expected(s.width, false);
  int pen = x0;
  for (char16_t c : shown) {
    int advance = faces()[faceOf(c)].advance[c];
    for (int x = pen + 1; x < pen + advance - 1; ++x) expected[x] = true; // spaces are boxes too
    pen += advance;
  }
  const int row = y0 + 10;
  for (int x = 0; x < s.width; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(s.inked(x, row), expected[x]);
  }
}

} // namespace
