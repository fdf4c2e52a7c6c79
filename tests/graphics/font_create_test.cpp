// The portable parts of font creation: the point-size conversion, the language's character
// set, open face names and the face-choice rule.
#include <gtest/gtest.h>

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
struct Face {
  uint32_t missing, characters;
};
int chooseAmong(const Face* faces, int count, int* counted) {
  FaceChoice choice;
  startFaceChoice(&choice);
  int chosen = -1;
  *counted = 0;
  for (int i = 0; i < count; ++i) {
    if (!faceMayWin(&choice, faces[i].missing)) continue;
    ++*counted;
    if (offerFace(&choice, faces[i].missing, faces[i].characters)) chosen = i;
  }
  return chosen;
}

TEST(FaceChoice, FewestMissingThenMostCharactersThenEarliest) {
  struct Case {
    const char* name;
    Face faces[4];
    int count;
    int chosen;
    int counted; // faces whose characters had to be counted
  } cases[] = {
      {"one face, even with no characters", {{3, 0}}, 1, 0, 1},
      {"fewer missing beats more characters", {{2, 5000}, {1, 10}}, 2, 1, 2},
      {"more missing is not even counted", {{1, 10}, {2, 5000}}, 2, 0, 1},
      {"as few missing, more characters", {{1, 10}, {1, 20}}, 2, 1, 2},
      {"a full tie keeps the earlier face", {{1, 20}, {1, 20}}, 2, 0, 2},
      {"strictly fewer wins with fewer characters", {{1, 900}, {0, 5}, {0, 4}}, 3, 1, 3},
      {"after a better face, its count is the one to beat",
       {{2, 900}, {1, 5}, {1, 6}, {1, 800}}, 4, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int counted = 0;
    EXPECT_EQ(chooseAmong(c.faces, c.count, &counted), c.chosen);
    EXPECT_EQ(counted, c.counted);
  }
}

} // namespace
