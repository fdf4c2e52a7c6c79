// UTF-16 decoding and encoding, and the code point notation.
#include "lib/fontdata/code_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The units are held in a std::u16string so that a case can contain a zero unit, and the length is
// passed on explicitly.
struct DecodeCase {
  const char* name;
  std::u16string units;
  std::vector<uint32_t> codePoints;
};

// In "two highs then low" the first high surrogate is dropped and 0xD801 0xDC00 gives 0x10000 + (1
// << 10) = 0x10400.
const DecodeCase DecodeCases[] = {
    {"letter", u"A", {0x41}},
    {"pair", {char16_t(0xD800), char16_t(0xDC00)}, {0x10000}},
    {"highest pair", {char16_t(0xDBFF), char16_t(0xDFFF)}, {0x10FFFF}},
    {"lone low skipped", {char16_t(0xDC00), u'B'}, {0x42}},
    {"high before a letter", {char16_t(0xD800), u'A'}, {0x41}},
    {"high at the end", {u'A', char16_t(0xD83D)}, {0x41}},
    {"two highs then low", {char16_t(0xD800), char16_t(0xD801), char16_t(0xDC00)}, {0x10400}},
    {"zero unit", {u'a', char16_t(0), u'b'}, {0x61, 0, 0x62}},
    {"edges of the range", {char16_t(0xD7FF), char16_t(0xE000), char16_t(0xFFFF)},
     {0xD7FF, 0xE000, 0xFFFF}},
    {"empty", {}, {}},
};

TEST(CodePoints, TextToCodePoints) {
  for (const DecodeCase& c : DecodeCases) {
    SCOPED_TRACE(c.name);
    // One code point per unit is the most the converter can produce. The extra slot keeps the
    // buffer non-empty for the empty case.
    std::vector<uint32_t> out(c.units.size() + 1, 0xEEEEEEEE);
    uint32_t n = textToCodePoints(c.units.data(), out.data(), uint32_t(c.units.size()));
    ASSERT_EQ(n, c.codePoints.size());
    out.resize(n);
    EXPECT_EQ(out, c.codePoints);
  }
}

// A return of 0 means either the end of the text or a zero unit, so the loop cannot tell them
// apart and expects only what precedes the first zero.
TEST(CodePoints, NextCodePointWalksLikeTheConverterAndStopsAtZero) {
  for (const DecodeCase& c : DecodeCases) {
    SCOPED_TRACE(c.name);
    const char16_t* cursor = c.units.data();
    uint32_t remaining = uint32_t(c.units.size());
    std::vector<uint32_t> got;
    while (uint32_t cp = nextCodePoint(&cursor, &remaining)) got.push_back(cp);
    std::vector<uint32_t> expected;
    for (uint32_t cp : c.codePoints) {
      if (cp == 0) break; // a zero unit ends the scan
      expected.push_back(cp);
    }
    EXPECT_EQ(got, expected);
    // Only a text without a zero unit is walked to its end, so only there must the cursor and the
    // remaining count show everything consumed.
    if (std::find(c.codePoints.begin(), c.codePoints.end(), 0u) == c.codePoints.end()) {
      EXPECT_EQ(remaining, 0u);
      EXPECT_EQ(cursor, c.units.data() + c.units.size());
    }
  }
}

// The first call uses up both units, the dropped surrogate and the letter. The second finds none
// left and gives 0.
TEST(CodePoints, NextCodePointLeavesTheUnitAfterALoneHighSurrogate) {
  const char16_t text[] = {0xD800, u'A'};
  const char16_t* cursor = text;
  uint32_t remaining = 2;
  EXPECT_EQ(nextCodePoint(&cursor, &remaining), 0x41u);
  EXPECT_EQ(remaining, 0u);
  EXPECT_EQ(nextCodePoint(&cursor, &remaining), 0u);
}

// 0x21F600 has bit 21 set; without it 0x1F600 is left, which becomes the same surrogate pair.
TEST(CodePoints, CodePointsToText) {
  struct Case {
    std::vector<uint32_t> codePoints;
    std::u16string units;
  } cases[] = {
      {{0x10000}, {char16_t(0xD800), char16_t(0xDC00)}},
      {{0x41}, u"A"},
      {{0x10FFFF, 0xFFFF}, {char16_t(0xDBFF), char16_t(0xDFFF), char16_t(0xFFFF)}},
      {{0x1F600}, u"\U0001F600"},
      {{0x21F600}, u"\U0001F600"}, // masked to 21 bits
      {{}, u""},
  };
  for (const Case& c : cases) {
    char16_t out[8] = {};
    uint32_t n = codePointsToText(c.codePoints.data(), out, uint32_t(c.codePoints.size()));
    EXPECT_EQ(std::u16string(out, n), c.units);
  }
}

// The counts are not zero, so it is the null pointer that yields 0.
TEST(CodePoints, NullPointersGiveZero) {
  uint32_t cps[2];
  char16_t units[2] = {u'a', u'b'};
  EXPECT_EQ(textToCodePoints(nullptr, cps, 2), 0u);
  EXPECT_EQ(textToCodePoints(units, nullptr, 2), 0u);
  EXPECT_EQ(codePointsToText(nullptr, units, 1), 0u);
  EXPECT_EQ(codePointsToText(cps, nullptr, 1), 0u);
}

// The output is "U+" and six digits, eight units in all. The '#' filling reveals a write into the
// ninth.
TEST(CodePoints, Notation) {
  struct Case {
    uint32_t codePoint;
    const char16_t* text;
  } cases[] = {
      {0x41, u"U+000041"}, {0x10000, u"U+010000"}, {0x10FFFF, u"U+10FFFF"},
      {0, u"U+000000"},    {0xABCDEF, u"U+ABCDEF"}, {0x12345678, u"U+345678"}, // bits 23..0
  };
  for (const Case& c : cases) {
    char16_t buffer[10];
    for (char16_t& u : buffer) u = u'#';
    char16_t* cursor = buffer;
    formatCodePoint(c.codePoint, &cursor);
    EXPECT_EQ(cursor - buffer, 8);
    EXPECT_EQ(std::u16string(buffer, 8), c.text);
    EXPECT_EQ(buffer[8], u'#'); // no terminator
  }
}

} // namespace
