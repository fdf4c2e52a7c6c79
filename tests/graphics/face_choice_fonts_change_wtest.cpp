// The face chosen for a language follows the installed fonts: a choice made once answers
// again only while the same faces are installed, so loading or removing a font that changes
// the choice changes the face of the next font made.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/graphics/font_create.h"

namespace {

std::string fixturePath(const char* file) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::string path = std::string("Z:") + (root ? root : ".") + "/tests/fixtures/fonts/" + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// The face of a 12-point font for US English with an open face name.
std::string chosenFace() {
  LOGFONTA t = {};
  t.lfWeight = FW_NORMAL;
  t.lfFaceName[0] = ' ';
  HFONT font = createFont(nullptr, 12, 1252u << 16 | 0x0409, &t);
  EXPECT_NE(font, nullptr);
  LOGFONTA made = {};
  GetObjectA(font, sizeof(made), &made);
  DeleteObject(font);
  return made.lfFaceName;
}

TEST(FaceChoice, FollowsFontsLoadedAndRemovedBetweenCalls) {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = 340;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0));
  if ((metrics.lfMessageFont.lfOutPrecision & 7) != 0 && metrics.lfMessageFont.lfCharSet == 0)
    GTEST_SKIP() << "the message font answers for this platform's ANSI languages";
  const std::string plain = chosenFace();
  EXPECT_EQ(chosenFace(), plain); // asked again, the same answer

  const std::string cover = fixturePath("layout_cover.ttf");
  const std::string coverPlus = fixturePath("layout_cover_plus.ttf");
  ASSERT_GT(AddFontResourceExA(coverPlus.c_str(), FR_PRIVATE, nullptr), 0);
  EXPECT_EQ(chosenFace(), "Velmora Layout Cover Plus"); // lacks no subset bit: beats the rest
  // The other fixture claims Latin-1 without mapping any of it, so it lacks a bit as Tahoma
  // does, and has fewer characters: the choice stays.
  ASSERT_GT(AddFontResourceExA(cover.c_str(), FR_PRIVATE, nullptr), 0);
  EXPECT_EQ(chosenFace(), "Velmora Layout Cover Plus");
  RemoveFontResourceExA(coverPlus.c_str(), FR_PRIVATE, nullptr);
  EXPECT_EQ(chosenFace(), plain); // not the choice made while the removed face was there
  RemoveFontResourceExA(cover.c_str(), FR_PRIVATE, nullptr);
  EXPECT_EQ(chosenFace(), plain);
}

} // namespace
