// The caption text rectangle, the owner-drawn menu item height and the caption text copy.
#include <gtest/gtest.h>

#include <string>

#include "lib/window/frame_metrics.h"
#include "lib/window/window_record.h"

namespace {

// Metrics of a common desktop: frame 3, caption 19, small buttons 18, small icon 16.
CaptionGeometry dialogOf(int32_t width, int32_t fontHeight) {
  // Zeroing first leaves all the flags false, so a case starts without buttons or an icon and sets
  // just what it needs.
  CaptionGeometry g = {};
  g.windowWidth = width;
  g.dlgFrameX = 3;
  g.dlgFrameY = 3;
  g.captionHeight = 19;
  g.smallButtonWidth = 18;
  g.smallIconWidth = 16;
  g.captionFontHeight = fontHeight;
  return g;
}

TEST(CaptionTextRect, ButtonsAndIconTable) {
  // The right edge gives up one small-button width for each button counted: 0, 1, 2 or 3, so three
  // buttons give 300 - 3 - 54 = 243. The left edge moves by the icon width, from 7 to 23, for a
  // system menu or for a small icon.
  struct Case {
    const char* name;
    bool minMax, help, sysMenu, icon;
    int32_t left, right;
  } cases[] = {
      // Width 300: right = 300 - 3 - n x 18.
      {"no buttons, no icon", false, false, false, false, 7, 297},
      {"close box only: one small-button width", false, false, true, false, 7 + 16, 279},
      {"help button: two", false, true, true, false, 7 + 16, 261},
      {"help without a system menu still two", false, true, false, false, 7, 261},
      {"minimise or maximise box: three", true, false, true, false, 7 + 16, 243},
      {"minimise box wins over help", true, true, true, false, 7 + 16, 243},
      {"small icon without system menu moves the left", false, false, false, true, 7 + 16, 297},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptionGeometry g = dialogOf(300, 13);
    g.minMaxBox = c.minMax;
    g.contextHelp = c.help;
    g.systemMenu = c.sysMenu;
    g.smallIcon = c.icon;
    CaptionRect r = captionTextRect(&g);
    EXPECT_EQ(c.left, r.left);
    EXPECT_EQ(c.right, r.right);
    // The bottom is the shifted top plus the full caption height: a 13-unit font in a 19-unit
    // caption gives top 6 and bottom 25, not the caption's own end at 22.
    EXPECT_EQ(3 + (19 - 13) / 2, r.top);
    EXPECT_EQ(r.top + 19, r.bottom);
  }
}

TEST(CaptionTextRect, TextCentredOnTheCaptionHeight) {
  // A font taller than the caption separates the two ways of rounding: (19 - 24) / 2 is -2, so the
  // top is 3 - 2 = 1, where rounding down would give 0.
  struct Case {
    int32_t fontHeight;
    int32_t top;
  } cases[] = {{13, 6}, {16, 4}, {19, 3}, {24, 1}}; // (19 - h) / 2 rounds towards zero
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontHeight);
    CaptionGeometry g = dialogOf(200, c.fontHeight);
    EXPECT_EQ(c.top, captionTextRect(&g).top);
  }
}

TEST(MenuItemHeight, AtLeastEighteen) {
  // The height is the font height plus 2, but not below 18: 16 is the last font height that still
  // gives 18, and 17 gives 19. A negative height falls to the minimum too.
  struct Case {
    int32_t fontHeight;
    int32_t itemHeight;
  } cases[] = {{0, 18}, {12, 18}, {15, 18}, {16, 18}, {17, 19}, {20, 22}, {-5, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontHeight);
    EXPECT_EQ(c.itemHeight, menuItemHeightOf(c.fontHeight));
  }
}

// A counted string of the text: the count includes the terminating zero.
std::u16string counted(const std::u16string& text) {
  std::u16string s;
  // "Velmora" has 7 units, so its first unit holds 8.
  s.push_back(char16_t(text.size() + 1));
  s += text;
  s.push_back(0);
  return s;
}

TEST(CopyCaptionText, CountsAndTheSeventyEightUnitLimit) {
  std::u16string hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(char16_t('A' + i % 26));
  // The two hand-made sources pass their length to the constructor, because a zero unit would
  // otherwise end the literal early.
  struct Case {
    const char* name;
    std::u16string source;
    std::u16string expect;
  } cases[] = {
      {"short", counted(u"Velmora"), u"Velmora"},
      {"100 characters show their first 78", counted(hundred), hundred.substr(0, 78)},
      {"exactly 78", counted(hundred.substr(0, 78)), hundred.substr(0, 78)},
      {"count 1: empty", std::u16string(u"\x0001\0", 2), u""},
      {"count 0: empty, the following units are not this string's",
       std::u16string(u"\x0000XYZ", 4), u""},
      {"a surrogate pair stays", counted(u"a\xD83D\xDE00"), u"a\xD83D\xDE00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One unit more than the copy may use: 78 text units and the zero fill indexes 0 to 77 and 78,
    // and index 79 is the guard.
    char16_t caption[CaptionTextUnits + 1];
    // A nonzero fill makes both a missing terminator and a write into the guard visible.
    for (char16_t& u : caption) u = 0xEEEE;
    uint32_t units = copyCaptionText(c.source.data(), caption);
    EXPECT_EQ(c.expect.size(), units);
    EXPECT_EQ(c.expect, std::u16string(caption, units));
    EXPECT_EQ(0, caption[units]);
    EXPECT_EQ(0xEEEE, caption[CaptionTextUnits]); // never past the 79 units
  }
}

TEST(CopyCaptionText, AbsentStringGivesEmptyCaption) {
  char16_t caption[CaptionTextUnits] = {u'x', u'y'};
  EXPECT_EQ(0u, copyCaptionText(nullptr, caption));
  EXPECT_EQ(0, caption[0]);
  // The first call zeroed this unit, so it is set again to show that the second call writes its
  // own zero.
  caption[0] = u'x';
  // Reading through an address this low would fault, so the pointer's value has to be tested
  // before the count is read.
  EXPECT_EQ(0u, copyCaptionText(reinterpret_cast<const char16_t*>(0x20), caption));
  EXPECT_EQ(0, caption[0]);
}

}  // namespace
