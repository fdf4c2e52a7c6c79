// The remembered layout: the same text in the same fonts gets a copy of the last result;
// any difference in what shaping starts from gets none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/graphics/text_layout_reuse.h"

namespace {

// A small kind-1 result of two runs, packed as a layout makes it.
struct Made {
  // Fonts, checksums and the `faceName`s set in the constructor run parallel: entry 0 serves the
  // units a and b, entry 1 the ideograph, as `unitFonts` says.
  LogFontRecord fonts[2] = {};
  uint32_t checksums[2] = {0x1111, 0x2222};
  std::u16string text = u"ab\u4E00";
  uint16_t unitFonts[3] = {0, 0, 1};
  // The offsets count bytes. Run 1 starts after two glyphs and one item: 2 x 2 = 4 into the
  // glyphs, 2 x 4 = 8 into the advances, 2 x 8 = 16 into the glyph offsets and 8 into the items.
  // The widths are sums of the advances, 7 + 7 = 14 and 20.
  LayoutRun runs[2] = {{0, 0, 0, 0, 2, 0, 1, 14}, {1, 4, 8, 16, 1, 8, 1, 20}};
  int32_t visual[2] = {0, 1};
  LayoutItem items[2] = {{0, 7}, {0, 9}};
  uint16_t glyphs[3] = {5, 6, 7};
  int32_t advances[3] = {7, 7, 20};
  GlyphOffset offsets[3] = {{0, 0}, {1, 0}, {0, -2}};
  TextLayout layout = {};

  Made() {
    strcpy(fonts[0].faceName, "Latin");
    strcpy(fonts[1].faceName, "CJK");
    layout.size = TextLayoutSize;
    LayoutLists lists = {fonts, 2, runs, visual, 2, items, 2, glyphs, advances, offsets, 3};
    EXPECT_EQ(packLayout(&lists, &layout), StatusOk);
    // Kind and measures are filled in by hand after packing; the width is both runs together, 14 +
    // 20 = 34.
    layout.kind = LayoutKindRuns;
    layout.width = 34;
    layout.height = 23;
  }
  ~Made() { releaseLayout(&layout); }
  // The key only points into this object, so the object must outlive every use of the key.
  LayoutKey key() const {
    return {text.data(), uint32_t(text.size()), unitFonts, fonts, checksums, 2};
  }
};

// Reads the whole packed block, which begins at the font list. Two fonts, two items and three
// glyphs are fixed here, so it fits only layouts made from `Made`.
std::vector<uint8_t> blockOf(const TextLayout& l) {
  uint32_t size = layoutBlockSize(2, l.runCount, 2, 3);
  const auto* p = reinterpret_cast<const uint8_t*>(l.fontList);
  return std::vector<uint8_t>(p, p + size);
}

TEST(LayoutReuse, TheSameKeyGetsACopyOfTheResult) {
  Made made;
  LayoutKey key = made.key();
  rememberLayout(&key, &made.layout);
  TextLayout copy = {};
  copy.size = TextLayoutSize;
  // No expected result has this value, so a status left unwritten shows up.
  Status status = 77;
  ASSERT_TRUE(reuseLayout(&key, &copy, &status));
  EXPECT_EQ(status, StatusOk);
  EXPECT_EQ(copy.kind, LayoutKindRuns);
  EXPECT_EQ(copy.runCount, 2u);
  EXPECT_EQ(copy.width, 34);
  EXPECT_EQ(copy.height, 23u);
  EXPECT_NE(copy.fontList, made.layout.fontList); // a block of its own, released on its own
  EXPECT_EQ(blockOf(copy), blockOf(made.layout));
  EXPECT_EQ(copy.glyphList[2], 7);
  EXPECT_EQ(copy.offsetList[2].dv, -2);
  releaseLayout(&copy);
  // The remembered layout outlives the test, so it is dropped here for the next one.
  forgetLayout();
}

TEST(LayoutReuse, AnyDifferenceInWhatShapingStartsFromGetsNone) {
  Made made;
  LayoutKey key = made.key();
  const std::u16string otherText = u"ab\u4E01";
  const uint16_t otherUnits[3] = {0, 1, 1};
  // Only the height of the second font differs; both face names stay equal.
  LogFontRecord otherFonts[2];
  memcpy(otherFonts, made.fonts, sizeof otherFonts);
  otherFonts[1].height = -30;
  const uint32_t otherChecksums[2] = {0x1111, 0x2223};
  struct Case {
    const char* name;
    LayoutKey key;
  } cases[] = {
      {"another text", {otherText.data(), 3, key.unitFonts, key.fonts, key.checksums, 2}},
      {"a shorter text", {key.text, 2, key.unitFonts, key.fonts, key.checksums, 2}},
      {"another font for a unit", {key.text, 3, otherUnits, key.fonts, key.checksums, 2}},
      {"another template", {key.text, 3, key.unitFonts, otherFonts, key.checksums, 2}},
      {"another cmap under the same template", {key.text, 3, key.unitFonts, key.fonts, otherChecksums, 2}},
      {"fewer fonts", {key.text, 3, key.unitFonts, key.fonts, key.checksums, 1}},
  };
  rememberLayout(&key, &made.layout);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout copy = {};
    copy.size = TextLayoutSize;
    Status status = 77;
    // A miss must write nothing: the record keeps its null list and the status its 77.
    EXPECT_FALSE(reuseLayout(&c.key, &copy, &status));
    EXPECT_EQ(copy.fontList, nullptr);
    EXPECT_EQ(status, 77u);
  }
  forgetLayout();
  // The key that was remembered is itself a miss once the layout is forgotten.
  TextLayout copy = {};
  copy.size = TextLayoutSize;
  Status status = 77;
  EXPECT_FALSE(reuseLayout(&key, &copy, &status)) << "forgotten";
}

} // namespace
