// The portable parts of font creation: the point-size conversion, the language's character
// set, open face names and the face-choice rule.
#include <gtest/gtest.h>

#include "lib/fontdata/block_table.h"
#include "lib/graphics/font_create.h"

namespace {

TEST(HeightOfPoints, RoundsToTheNearestPixel) {
  struct Case {
    uint32_t points, dpi;
    int32_t height;
  } cases[] = {
      {9, 96, -12},  {10, 96, -13}, {12, 96, -16}, {8, 96, -11},   {11, 96, -15},
      {1, 96, -1},   {72, 96, -96}, {12, 120, -20}, {9, 120, -15}, {10, 144, -20},
      {7, 96, -9},   // 672 + 36 = 708, / 72 = 9.83: down to 9
      {3, 12, -1},   // 36 + 36 = 72: exactly one pixel, the half rounds up
      {1, 35, 0},    // 35 + 36 = 71: under one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points at " << c.dpi);
    EXPECT_EQ(heightOfPoints(c.points, c.dpi), c.height);
  }
}

TEST(CharsetOfAnswer, LowByteWithUnknownAs255) {
  EXPECT_EQ(charsetOfAnswer(0), 0);
  EXPECT_EQ(charsetOfAnswer(128), 128);
  EXPECT_EQ(charsetOfAnswer(0xFFFFFFFFu), 255);
}

TEST(FaceNameIsOpen, EmptyOrLeadingBlank) {
  EXPECT_TRUE(faceNameIsOpen(""));
  EXPECT_TRUE(faceNameIsOpen(" "));
  EXPECT_TRUE(faceNameIsOpen(" Arial"));
  EXPECT_FALSE(faceNameIsOpen("Arial"));
  EXPECT_FALSE(faceNameIsOpen("A "));
}

TEST(MissingRangeBits, CountsOnlyWantedBitsTheFontLacks) {
  const uint32_t wanted[4] = {0x80000003u, 0x1u, 0, 0xF0000000u};
  const uint32_t none[4] = {0, 0, 0, 0};
  const uint32_t all[4] = {~0u, ~0u, ~0u, ~0u};
  const uint32_t some[4] = {0x00000001u, 0, 0xFFFFFFFFu, 0x30000000u};
  EXPECT_EQ(missingRangeBits(wanted, none), 8u);
  EXPECT_EQ(missingRangeBits(wanted, all), 0u);
  EXPECT_EQ(missingRangeBits(wanted, some), 5u); // bits 1, 31, 32, 124, 125
  EXPECT_EQ(missingRangeBits(none, none), 0u);
}

// Offers faces in enumeration order as the enumeration does; returns the chosen index or -1.
int chooseAmong(const FaceStanding* faces, int count) {
  FaceChoice choice;
  startFaceChoice(&choice);
  int chosen = -1;
  for (int i = 0; i < count; ++i)
    if (offerFace(&choice, &faces[i])) chosen = i;
  return chosen;
}

TEST(FaceChoice, MostTextsThenFewestMissingThenMostCharactersThenEarliest) {
  struct Case {
    const char* name;
    FaceStanding faces[4]; // texts mapped, missing bits, characters
    int count;
    int chosen;
  } cases[] = {
      {"one face, even with nothing", {{0, 3, 0}}, 1, 0},
      {"fewer missing beats more characters", {{9, 2, 5000}, {9, 1, 10}}, 2, 1},
      {"more missing loses to fewer", {{9, 1, 10}, {9, 2, 5000}}, 2, 0},
      {"as few missing, more characters", {{9, 1, 10}, {9, 1, 20}}, 2, 1},
      {"a full tie keeps the earlier face", {{9, 1, 20}, {9, 1, 20}}, 2, 0},
      {"strictly fewer wins with fewer characters", {{9, 1, 900}, {9, 0, 5}, {9, 0, 4}}, 3, 1},
      {"after a better face, its count is the one to beat",
       {{9, 2, 900}, {9, 1, 5}, {9, 1, 6}, {9, 1, 800}}, 4, 3},
      // A face that lacks every range and maps a fraction of the characters still wins when
      // it maps more of the texts: the window must show its texts first.
      {"more texts beat fewer missing and more characters", {{5, 0, 30000}, {6, 3, 100}}, 2, 1},
      {"fewer texts lose whatever else", {{6, 3, 100}, {5, 0, 30000}, {6, 3, 99}}, 3, 0},
      {"among faces that map no text, the old order", {{0, 2, 50}, {0, 1, 10}, {0, 1, 11}}, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseAmong(c.faces, c.count), c.chosen);
  }
}

// Bit 0 (Basic Latin and the C0 controls, 128 code points), bit 11 (Hebrew: rows 14, 15 and
// 16, 112 code points, bucket 14 split over two rows), bit 59 (the ideographs, far more than
// the cap), bit 123 (carried by no block).
TEST(CoveredRanges, AClaimStandsOnlyForAQuarterOfTheBlocksOrTheCap) {
  const uint32_t claimed[4] = {1u << 0 | 1u << 11, 1u << (59 - 32), 0, 1u << (123 - 96)};
  struct Case {
    const char* name;
    uint32_t latin, basicHebrew, hebrewLetters, ideographs; // counts of buckets 1, 14, 15, 115
    uint32_t covered[4];
  } cases[] = {
      {"nothing mapped: only the unchecked bit stays", 0, 0, 0, 0, {0, 0, 0, 1u << 27}},
      {"a space and a few signs do not cover Latin", 3, 0, 0, 0, {0, 0, 0, 1u << 27}},
      {"a quarter of Latin covers it", 32, 0, 0, 0, {1u << 0, 0, 0, 1u << 27}},
      {"one short of a quarter does not", 31, 0, 0, 0, {0, 0, 0, 1u << 27}},
      {"Hebrew counts both of its buckets", 0, 1, 27, 0, {1u << 11, 0, 0, 1u << 27}},
      {"Hebrew one short", 0, 0, 27, 0, {0, 0, 0, 1u << 27}},
      {"a bucket split over two rows counts once", 0, 14, 0, 0, {0, 0, 0, 1u << 27}},
      {"the ideographs need the cap", 0, 0, 0, 256, {0, 1u << 27, 0, 1u << 27}},
      {"the ideographs one under the cap", 0, 0, 0, 255, {0, 0, 0, 1u << 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t counts[BucketCount] = {};
    counts[1] = c.latin;
    counts[14] = c.basicHebrew;
    counts[15] = c.hebrewLetters;
    counts[115] = c.ideographs;
    uint32_t covered[4] = {~0u, ~0u, ~0u, ~0u};
    coveredRanges(claimed, counts, covered);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(covered[w], c.covered[w]) << "word " << w;
  }
}

TEST(CoveredRanges, UnclaimedBitsNeverAppear) {
  const uint32_t claimed[4] = {0, 0, 0, 0};
  uint32_t counts[BucketCount];
  for (uint32_t& c : counts) c = 0xFFFFFFFFu; // saturated counts do not overflow the sums
  uint32_t covered[4] = {~0u, ~0u, ~0u, ~0u};
  coveredRanges(claimed, counts, covered);
  for (uint32_t w : covered) EXPECT_EQ(w, 0u);
}

TEST(SortDistinct, AscendingWithoutRepeatsOrZeros) {
  uint32_t points[] = {0x5D0, 0x41, 0, 0x41, 0x1F600, 0x20, 0x5D0, 0x42, 0};
  uint32_t count = sortDistinct(points, 9);
  ASSERT_EQ(count, 5u);
  const uint32_t expected[] = {0x20, 0x41, 0x42, 0x5D0, 0x1F600};
  for (uint32_t i = 0; i < count; ++i) EXPECT_EQ(points[i], expected[i]);
  EXPECT_EQ(sortDistinct(points, 0), 0u);
  EXPECT_EQ(codePointsFingerprint(points, count), codePointsFingerprint(expected, 5));
  EXPECT_NE(codePointsFingerprint(points, count), codePointsFingerprint(expected, 4));
}

} // namespace
