// The renderers' arithmetic: picture fitting, box and text rectangles of radio buttons and
// check boxes, group box captions, line placement and the lines a text block draws.
#include <gtest/gtest.h>

#include "lib/odc/render_geometry.h"

namespace {

// Used with EXPECT_TRUE, which would report no more than false; the tests therefore add show() to
// print the rectangle they got.
bool sameRect(const OdcRect& a, const OdcRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string show(const OdcRect& r) {
  return testing::PrintToString(std::vector<int32_t>{r.left, r.top, r.right, r.bottom});
}

// Both values list the destination rectangle first, then the source x and y, then the width and
// height.
struct FitCase {
  const char* name;
  PictureFit in;
  PictureFit out;
};

void expectFit(const PictureFit& got, const PictureFit& want) {
  EXPECT_TRUE(sameRect(got.destination, want.destination)) << show(got.destination);
  EXPECT_EQ(got.sourceX, want.sourceX);
  EXPECT_EQ(got.sourceY, want.sourceY);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
}

TEST(CentrePicture, LargerRectangleShrinksSmallerShowsTheMiddle) {
  // Each direction is handled on its own. In the odd case the picture is 50 wide on 47: 3 / 2 = 1
  // moves the source from 10 to 11 and the width drops to 47. It is 49 high on 52: the top moves
  // down by 1 and the bottom ends at 1 + 49 = 50.
  const FitCase cases[] = {
      {"96 on 48: middle 48 x 48 unscaled", {{0, 0, 48, 48}, 0, 0, 96, 96},
       {{0, 0, 48, 48}, 24, 24, 48, 48}},
      {"48 on 96: moved in by 24", {{0, 0, 96, 96}, 0, 0, 48, 48},
       {{24, 24, 72, 72}, 0, 0, 48, 48}},
      {"equal: unchanged", {{0, 0, 48, 48}, 3, 4, 48, 48}, {{0, 0, 48, 48}, 3, 4, 48, 48}},
      {"odd differences round down", {{0, 0, 47, 52}, 10, 0, 50, 49},
       {{0, 1, 47, 50}, 11, 0, 47, 49}},
      {"directions apart: wide and short", {{0, 0, 100, 20}, 0, 0, 40, 40},
       {{30, 0, 70, 20}, 0, 10, 40, 20}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The function changes its argument in place, so it works on a copy and the table stays as
    // written.
    PictureFit f = c.in;
    centrePicture(&f);
    expectFit(f, c.out);
  }
}

TEST(PlaceRealSize, LargerRectangleEndsAtThePictureSmallerCutsIt) {
  // Nothing is centred here: the source corner and the destination's top left stay put. In the
  // mixed case the width is cut from 48 to 30 while the bottom comes up from 80 to 40.
  const FitCase cases[] = {
      {"larger", {{0, 0, 96, 80}, 5, 6, 48, 40}, {{0, 0, 48, 40}, 5, 6, 48, 40}},
      {"smaller: top-left part", {{0, 0, 30, 20}, 5, 6, 48, 40}, {{0, 0, 30, 20}, 5, 6, 30, 20}},
      {"mixed", {{0, 0, 30, 80}, 0, 0, 48, 40}, {{0, 0, 30, 40}, 0, 0, 30, 40}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PictureFit f = c.in;
    placeRealSize(&f);
    expectFit(f, c.out);
  }
}

TEST(BoxButtonLayout, BoxAndTextRectangles) {
  struct Case {
    const char* name;
    int32_t width, height;
    uint32_t flags;
    bool hasText;
    int32_t layoutWidth, layoutHeight;
    OdcRect box, text;
  };
  // The box starts 2 from the edge and is 16 wide; the text starts at 22 and may run to 2 before
  // the far edge. At 20 high the box moves down (20 - 16) / 2 = 2 and a text 14 high moves down 3.
  // A control 60 wide leaves 58 - 22 = 36, so a text of 80 is cut. Right-aligned, the box starts
  // at 98 - 16 = 82 and the text ends at 80, starting at 80 - 30 = 50.
  const Case cases[] = {
      {"10 high: the box keeps the full height", 100, 10, 0, false, 0, 0, {2, 0, 18, 10},
       {22, 0, 98, 10}},
      {"exactly 16", 100, 16, 0, false, 0, 0, {2, 0, 18, 16}, {22, 0, 98, 16}},
      {"20 high: box narrowed to 16", 100, 20, 0, false, 0, 0, {2, 2, 18, 18}, {22, 0, 98, 20}},
      {"text centred and cut to its width", 100, 20, 0, true, 30, 14, {2, 2, 18, 18},
       {22, 3, 52, 17}},
      {"text taller than the control keeps the height", 100, 10, 0, true, 30, 14,
       {2, 0, 18, 10}, {22, 0, 52, 10}},
      {"text wider than the room keeps the room", 60, 20, 0, true, 80, 14, {2, 2, 18, 18},
       {22, 3, 58, 17}},
      {"right-aligned: box at the right edge, text just left of it", 100, 20, FlagRight, true,
       30, 14, {82, 2, 98, 18}, {50, 3, 80, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxButtonLayout l =
        boxButtonLayout(c.width, c.height, c.flags, c.hasText, c.layoutWidth, c.layoutHeight);
    EXPECT_TRUE(sameRect(l.box, c.box)) << show(l.box);
    EXPECT_TRUE(sameRect(l.text, c.text)) << show(l.text);
  }
}

TEST(BoxButtonLayout, FocusRectangleWithoutTextIsTheTextRectangleGrownByOne) {
  BoxButtonLayout l = boxButtonLayout(80, 24, 0, false, 0, 0);
  // The growth by one is done here, from the layout's text rectangle {22, 0, 78, 24}. On a control
  // 24 high the result runs from -1 to 25, outside it at the top and bottom.
  OdcRect focus = {l.text.left - 1, l.text.top - 1, l.text.right + 1, l.text.bottom + 1};
  EXPECT_TRUE(sameRect(focus, OdcRect{21, -1, 79, 25})) << show(focus);
}

TEST(GroupCaption, PlacedLeftCentredOrRight) {
  struct Case {
    const char* name;
    int32_t width, height;
    uint32_t flags;
    int32_t layoutWidth, layoutHeight;
    OdcRect caption;
  };
  // The room is what remains of the width after 4 at each side and the text: 100 - 8 - 20 = 72.
  // Centred adds half, 4 + 36 = 40; right adds all, 4 + 72 = 76. A width of 28 leaves 0, so the
  // right flag moves nothing.
  const Case cases[] = {
      {"left", 100, 50, 0, 20, 14, {4, 0, 24, 14}},
      {"centred by half the room", 100, 50, FlagCentre, 20, 14, {40, 0, 60, 14}},
      {"right by all of it", 100, 50, FlagRight, 20, 14, {76, 0, 96, 14}},
      {"too wide: cut at the width, not moved", 100, 50, FlagCentre, 200, 14, {4, 0, 100, 14}},
      {"taller than the box: cut at its height", 100, 10, 0, 20, 14, {4, 0, 24, 10}},
      {"no room left: nothing moves", 28, 50, FlagRight, 20, 14, {4, 0, 24, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdcRect r = groupCaption(c.width, c.height, c.flags, c.layoutWidth, c.layoutHeight);
    EXPECT_TRUE(sameRect(r, c.caption)) << show(r);
  }
}

TEST(TextLineOffset, CentredInThePitchAlignedByTheFlags) {
  struct Case {
    int32_t pitch, layoutHeight, available, layoutWidth;
    uint32_t flags;
    int32_t x, y;
  };
  // Halves round down: (20 - 15) / 2 gives 2 and (100 - 31) / 2 gives 34. Where the text exceeds
  // the pitch or the room, the offset is 0, never negative.
  const Case cases[] = {
      {20, 14, 100, 30, 0, 0, 3},          {20, 15, 100, 30, 0, 0, 2},
      {14, 20, 100, 30, 0, 0, 0},          // taller than the pitch: at the top
      {20, 14, 100, 30, FlagCentre, 35, 3}, {20, 14, 100, 31, FlagCentre, 34, 3},
      {20, 14, 100, 30, FlagRight, 70, 3},
      {20, 14, 20, 30, FlagRight, 0, 3},   // wider than the room: at the left
      {20, 14, 20, 30, FlagCentre, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitch << " " << c.layoutHeight << " " << c.available
                                    << " " << c.layoutWidth << " " << c.flags);
    LineOffset o = textLineOffset(c.pitch, c.layoutHeight, c.available, c.layoutWidth, c.flags);
    EXPECT_EQ(o.x, c.x);
    EXPECT_EQ(o.y, c.y);
  }
}

TEST(LineSelected, AllOrNothing) {
  TextBlock t = {};
  t.lineCount = 3;
  EXPECT_FALSE(lineSelected(&t, 0));
  // 1 to 4 stands for all three lines. Index 3 also answers true, so the function does not hold
  // the index to lineCount; whoever loops over the lines has to.
  t.selectionStart = 1;
  t.selectionEnd = 4; // line count + 1
  EXPECT_TRUE(lineSelected(&t, 0));
  EXPECT_TRUE(lineSelected(&t, 2));
  EXPECT_TRUE(lineSelected(&t, 3)); // as the rule reads: index < selectionEnd
  EXPECT_FALSE(lineSelected(&t, 4));
  t.selectionStart = 0; // start 0 selects nothing, whatever the end
  EXPECT_FALSE(lineSelected(&t, 1));
}

TEST(LinesToDraw, AtMostTheVisibleLinesFromTheFirstShown) {
  struct Case { uint32_t count, first; int32_t visible; uint32_t n; };
  // The answer is the smaller of the lines left and the visible ones: 5 lines from 3 leave 2. A
  // first line at or past the end gives 0; the counts are unsigned, so 5 - 7 must not be allowed
  // to wrap.
  const Case cases[] = {
      {2, 0, 1, 1}, // two lines in the height of one: only the first
      {2, 0, 5, 2}, {5, 3, 5, 2}, {5, 5, 5, 0}, {5, 7, 5, 0}, {0, 0, 1, 0}, {3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.first << " " << c.visible);
    TextBlock t = {};
    t.lineCount = c.count;
    t.firstLine = c.first;
    t.visibleLines = c.visible;
    EXPECT_EQ(linesToDraw(&t), c.n);
  }
}

} // namespace
