// Font creation on the real platform: point sizes for the device, the language's character
// set, and the face chosen for a language over the isolated font set and two fixtures that
// cover the English locale's Unicode-subset bits.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/graphics/font_create.h"

namespace {

const char* const CoverFiles[] = {"layout_cover.ttf", "layout_cover_plus.ttf", "layout_claims.ttf"};

std::string fixturePath(const char* file) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::string path = std::string("Z:") + (root ? root : ".") + "/tests/fixtures/fonts/" + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

LOGFONTA templateFont(const char* face, LONG height = -20, BYTE charSet = ANSI_CHARSET) {
  LOGFONTA f = {};
  f.lfHeight = height;
  f.lfWeight = FW_NORMAL;
  f.lfCharSet = charSet;
  f.lfQuality = NONANTIALIASED_QUALITY;
  strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// The template the font was made from, as the platform keeps it.
LOGFONTA made(HFONT font) {
  LOGFONTA f = {};
  EXPECT_EQ(GetObjectA(font, sizeof(f), &f), int(sizeof(f)));
  return f;
}

uint32_t selector(uint32_t codePage, uint32_t locale) { return codePage << 16 | locale; }

TEST(FontCreation, PointsBecomeTheRoundedCharacterHeight) {
  HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96) << "the cases are for 96 dots per inch";
  ReleaseDC(nullptr, screen);
  HDC memory = CreateCompatibleDC(nullptr);
  struct Case {
    uint32_t points;
    LONG height;
  } cases[] = {{9, -12}, {10, -13}, {12, -16}, {8, -11}, {72, -96}};
  for (HDC dc : {HDC(nullptr), memory}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.points << " points, " << (dc ? "memory" : "screen"));
      LOGFONTA t = templateFont("Tahoma", 99);
      HFONT font = createFont(dc, c.points, 0, &t);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(made(font).lfHeight, c.height);
      DeleteObject(font);
      EXPECT_EQ(t.lfHeight, 99); // the caller's template is not changed
    }
  }
  DeleteDC(memory);
}

TEST(FontCreation, AFaceWithSizeAndLanguageZeroIsExactlyTheTemplate) {
  LOGFONTA t = templateFont("Tahoma", -27, GREEK_CHARSET);
  t.lfItalic = 1;
  t.lfEscapement = 900;
  t.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  HFONT font = createFont(nullptr, 0, 0, &t);
  ASSERT_NE(font, nullptr);
  LOGFONTA f = made(font);
  EXPECT_EQ(memcmp(&f, &t, sizeof(f)), 0);
  DeleteObject(font);
}

TEST(FontCreation, TheLanguageGivesTheCharacterSet) {
  struct Case {
    const char* name;
    uint32_t language;
    BYTE charSet;
  } cases[] = {
      {"Greek code page", selector(1253, 0x0408), GREEK_CHARSET},
      {"Cyrillic code page", selector(1251, 0x0419), RUSSIAN_CHARSET},
      {"a code page the platform cannot map", selector(12345, 0x0409), 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LOGFONTA t = templateFont("Tahoma");
    HFONT font = createFont(nullptr, 0, c.language, &t);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(made(font).lfCharSet, c.charSet);
    EXPECT_STREQ(made(font).lfFaceName, "Tahoma");
    DeleteObject(font);
  }
}

class LanguageFace : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* file : CoverFiles)
      ASSERT_GT(AddFontResourceExA(fixturePath(file).c_str(), FR_PRIVATE, nullptr), 0) << file;
  }
  static void TearDownTestSuite() {
    for (const char* file : CoverFiles)
      RemoveFontResourceExA(fixturePath(file).c_str(), FR_PRIVATE, nullptr);
  }
};

TEST_F(LanguageFace, FewestMissingRangesThenMostCharacters) {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = 340;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0));
  if ((metrics.lfMessageFont.lfOutPrecision & 7) != 0 && metrics.lfMessageFont.lfCharSet == 0)
    GTEST_SKIP() << "the message font answers for this platform's ANSI languages";
  // Cover Plus lacks none of the English locale's subset bits; Tahoma, with many more
  // characters, lacks one (127), and so does Cover, which claims Latin-1 without mapping any
  // of it. The claims fixture says it covers the same bits as Cover Plus and maps more
  // characters, but of Latin only the space: it neither covers the bits nor maps the English
  // texts. All open names.
  for (const char* face : {"", " ", " Ignored"}) {
    SCOPED_TRACE(testing::Message() << "face \"" << face << "\"");
    LOGFONTA t = templateFont(face);
    HFONT font = createFont(nullptr, 12, selector(1252, 0x0409), &t);
    ASSERT_NE(font, nullptr);
    LOGFONTA f = made(font);
    EXPECT_STREQ(f.lfFaceName, "Velmora Layout Cover Plus");
    EXPECT_EQ(f.lfHeight, -16);
    EXPECT_EQ(f.lfCharSet, ANSI_CHARSET);
    DeleteObject(font);
  }
}

// Wine's own fonts have one TrueType text face, Tahoma, in the ANSI, Central European,
// Cyrillic, Turkish and Arabic sets; its Symbol face maps Greek letters but is a symbol font.
TEST(LanguageFaceOfWine, WithoutAFaceOfTheCharacterSetAnotherSetsFaceShowsTheTexts) {
  struct Case {
    const char* name;
    uint32_t language;
    BYTE charSet; // the font's: the language's own, or the chosen face's
  } cases[] = {
      {"Thai: Wine has it as raster faces only", selector(874, 0x041E), ANSI_CHARSET},
      {"Japanese", selector(932, 0x0411), ANSI_CHARSET},
      {"Chinese: not the symbol face the platform would pick", selector(936, 0x0804), ANSI_CHARSET},
      {"Hebrew", selector(1255, 0x040D), ANSI_CHARSET},
      {"Greek: not the Symbol face, which maps one more of its code points", selector(1253, 0x0408),
       ANSI_CHARSET},
      {"Russian: Tahoma of its own set", selector(1251, 0x0419), RUSSIAN_CHARSET},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LOGFONTA t = templateFont(" ");
    t.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT font = createFont(nullptr, 12, c.language, &t);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(made(font).lfFaceName, "Tahoma");
    EXPECT_EQ(made(font).lfCharSet, c.charSet);
    // The platform draws that face: the name is not merely asked for.
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, "Tahoma");
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

TEST_F(LanguageFace, NoFontSignatureMakesNoFont) {
  LOGFONTA t = templateFont(" ");
  EXPECT_EQ(createFont(nullptr, 12, selector(1252, 0x7FFF), &t), nullptr);
  // A named face needs no signature.
  LOGFONTA named = templateFont("Tahoma");
  HFONT font = createFont(nullptr, 12, selector(1252, 0x7FFF), &named);
  EXPECT_NE(font, nullptr);
  DeleteObject(font);
}

TEST(FontCreation, NoTemplateMakesNoFont) {
  EXPECT_EQ(createFont(nullptr, 12, 0, nullptr), nullptr);
}

} // namespace
