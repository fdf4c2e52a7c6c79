// The shape under Wine: its defaults, ODCM_SETSHAPE's allowed values and refusals, each of
// the seven figures on exact surface pixels, pens, solid and hatched brushes, background
// mode, raster operation and transparency, and no pen, brush or heap left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/object_counts.h"
#include "tests/odc/odc_wtest_support.h"

namespace {

using odc_test::parentWindow;
using odc_test::pixelAt;
using odc_test::recordOf;

// A COLORREF keeps red in its lowest byte, while a surface pixel keeps blue there, so the two
// change places and the alpha is set to full: RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000.
uint32_t pixelOf(COLORREF c) {
  return 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

const COLORREF Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Red = RGB(255, 0, 0),
               Blue = RGB(0, 0, 255), Green = RGB(0, 255, 0);

// A real child window that lives as long as the object. SendMessageA returns only after the
// control has handled the message, so a test can read the surface right after a set.
struct Shape {
  HWND window;
  explicit Shape(int width = 100, int height = 50, DWORD exStyle = 0) {
    window = CreateWindowExA(exStyle, OdcShapeClass, "", WS_CHILD | WS_VISIBLE, 10, 10, width,
                             height, parentWindow(), reinterpret_cast<HMENU>(intptr_t(400)),
                             GetModuleHandleA(nullptr), nullptr);
  }
  // The last test relies on this: its counts are compared after every window has been destroyed.
  ~Shape() { DestroyWindow(window); }
  LRESULT set(WPARAM index, LPARAM value) const {
    return SendMessageA(window, ODCM_SETSHAPE, index, value);
  }
  // Black one-pixel pen, white solid fill, red around the figure, copy pen.
  void plain(int figure) const {
    // This red is the control's background, seen wherever the figure does not draw. Properties 1
    // and 2, the background mode and its colour, are left as they were, so a new shape still has
    // the defaults there.
    SendMessageA(window, ODCM_SETCOLORS, WPARAM(-1), LPARAM(Red));
    set(3, 0);
    set(4, LPARAM(Black));
    set(5, 1);
    set(6, 0);
    set(7, LPARAM(White));
    set(8, R2_COPYPEN);
    set(0, figure);
  }
  uint32_t at(int x, int y) const { return pixelAt(recordOf(window), x, y); }
};

TEST(Shape, Defaults) {
  Shape s;
  ControlRecord* r = recordOf(s.window);
  // Values with the high bit set name a system colour by its index: 0x80000008 is COLOR_WINDOWTEXT
  // and 0x8000000F is COLOR_BTNFACE, which the two pixel checks below confirm. The 1 at index 1 is
  // TRANSPARENT and the 13 at index 8 is R2_COPYPEN.
  const int32_t want[9] = {0, 1, int32_t(0x80000005), 0, int32_t(0x80000008), 1, 0,
                           int32_t(0x8000000F), 13};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(r->part.shape.properties[k], want[k]) << k;
  EXPECT_EQ(r->backColor, 0u);
  EXPECT_EQ(r->textColor, 0u);
  EXPECT_EQ(r->font, nullptr);
  EXPECT_EQ(SendMessageA(s.window, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // The default rectangle: window-text outline on the button face, black around nothing.
  EXPECT_EQ(s.at(0, 0), pixelOf(GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(s.at(50, 25), pixelOf(GetSysColor(COLOR_BTNFACE)));
}

// All rows run on one shape, so accepted values stay in place for the rows after them.
TEST(Shape, SetShapeTakesOnlyAllowedValues) {
  Shape s;
  ControlRecord* r = recordOf(s.window);
  struct Row {
    const char* name;
    WPARAM index;
    LPARAM value;
    LRESULT result;
  } rows[] = {
      {"figure line", 0, -1, 0},       {"figure rounded square", 0, 5, 0},
      {"figure 6", 0, 6, 87},          {"figure -2", 0, -2, 87},
      {"opaque", 1, 2, 0},             {"mode 0", 1, 0, 87},
      {"mode 3", 1, 3, 87},            {"background colour", 2, 0x00123456, 0},
      {"system colour", 2, LPARAM(0x80000001), 0},
      {"invalid colour", 2, 0x01000000, 87},
      {"inside frame pen", 3, 6, 0},   {"pen style 7", 3, 7, 87},
      {"pen colour", 4, 0x00FF00FF, 0}, {"pen width 0", 5, 0, 0},
      {"pen width 40", 5, 40, 0},      {"diagonal cross", 6, 5, 0},
      {"no hatch 6", 6, 6, 87},        {"fill colour", 7, 0x00000080, 0},
      {"rop 1", 8, 1, 0},              {"rop 16", 8, 16, 0},
      {"rop 0", 8, 0, 87},             {"rop 17", 8, 17, 87},
      {"index 9", 9, 0, 87},           {"index -1", WPARAM(-1), 0, 87},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A copy of the whole part, because a refused call must leave all nine properties alone, not
    // only the one it named.
    ShapePart before = r->part.shape;
    EXPECT_EQ(s.set(row.index, row.value), row.result);
    if (row.result == 0) {
      // The index is used here only for accepted rows, so 9 and -1 never reach the array. The cast
      // matters for system colours: 0x80000001 is positive in a 64-bit LPARAM but is stored as a
      // negative int32_t.
      EXPECT_EQ(r->part.shape.properties[row.index], int32_t(row.value));
    } else {
      for (int k = 0; k < 9; ++k) EXPECT_EQ(r->part.shape.properties[k], before.properties[k]);
    }
  }
  // Only a shape answers.
  HWND label = odc_test::createControl(OdcLabelClass, 0);
  EXPECT_EQ(SendMessageA(label, ODCM_SETSHAPE, 0, 1), 0); // the label's table has no row
  DestroyWindow(label);
}

struct FigurePixel {
  int x, y;
  COLORREF color;
};

struct FigureCase {
  const char* name;
  int figure;
  std::vector<FigurePixel> pixels;
};

TEST(Shape, TheSevenFiguresIn100By50) {
  // The right and bottom edges are exclusive, so the last column is 99 and the last row 49. Red
  // points near a corner tell the curved figures from the straight ones. For the circle, (27, 2)
  // lies about 22.5 from the centre (50, 25) on each axis, some 32 in all, beyond the radius of
  // 25. For the rounded rectangle, (3, 3) lies outside the corner ellipse of 50 x 25.
  const FigureCase cases[] = {
      {"line from the top-left corner to (100, 50)", -1,
       {{0, 0, Black}, {2, 1, Black}, {50, 25, Black}, {98, 49, Black}, {99, 0, Red},
        {0, 49, Red}, {50, 10, Red}}},
      {"rectangle filling the control", 0,
       {{0, 0, Black}, {99, 0, Black}, {0, 49, Black}, {99, 49, Black}, {50, 25, White},
        {1, 1, White}}},
      {"square of side 50 at x 25", 1,
       {{25, 0, Black}, {74, 0, Black}, {25, 49, Black}, {74, 49, Black}, {24, 25, Red},
        {75, 25, Red}, {50, 25, White}}},
      {"ellipse filling the control", 2,
       {{0, 0, Red}, {99, 49, Red}, {0, 25, Black}, {50, 0, Black}, {50, 49, Black},
        {50, 25, White}}},
      {"circle of diameter 50 at x 25", 3,
       {{25, 25, Black}, {74, 25, Black}, {50, 0, Black}, {50, 49, Black}, {24, 25, Red},
        {75, 25, Red}, {27, 2, Red}, {50, 25, White}}},
      {"rounded rectangle, corners a half of each side", 4,
       {{0, 0, Red}, {3, 3, Red}, {50, 0, Black}, {0, 25, Black}, {99, 25, Black},
        {50, 49, Black}, {50, 25, White}}},
      {"rounded square, corners a half of its side", 5,
       {{25, 0, Red}, {74, 49, Red}, {50, 0, Black}, {25, 25, Black}, {74, 25, Black},
        {50, 25, White}, {24, 25, Red}}},
  };
  Shape s;
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the colours, pen, fill and raster operation again, so no case depends on the one before
    // it.
    s.plain(c.figure);
    for (const FigurePixel& p : c.pixels)
      EXPECT_EQ(s.at(p.x, p.y), pixelOf(p.color)) << p.x << "," << p.y;
    char name[40];
    // Adding 1 keeps the file numbers from 0 to 6, with the line, figure -1, as 0.
    wsprintfA(name, "shape_figure_%d.png", c.figure + 1);
    odc_test::saveSurfacePng(name, recordOf(s.window)->surface);
  }
}

TEST(Shape, NoPenFillsWithoutOutline) {
  Shape s;
  s.plain(0);
  EXPECT_EQ(s.set(3, PS_NULL), 0);
  EXPECT_EQ(s.at(0, 0), pixelOf(White)); // the fill reaches the edge
  EXPECT_EQ(s.at(50, 25), pixelOf(White));
}

TEST(Shape, WidePenAndPenColour) {
  Shape s;
  s.plain(0);
  s.set(4, LPARAM(Blue));
  s.set(3, PS_INSIDEFRAME);
  s.set(5, 6);
  // An inside-frame pen keeps its full width within the box, so 6 pixels cover columns 0 to 5 and
  // the fill begins at 6. A pen centred on the edge would put only about half its width inside.
  EXPECT_EQ(s.at(5, 25), pixelOf(Blue));
  EXPECT_EQ(s.at(6, 25), pixelOf(White));
}

TEST(Shape, HatchedBrushWithBackgroundMode) {
  Shape s;
  s.plain(0);
  // Without an outline the hatch lines and their gaps are the only colours to count.
  s.set(3, PS_NULL);
  s.set(7, LPARAM(Blue));
  // Has no visible effect yet: the background mode is still the default, TRANSPARENT.
  s.set(2, LPARAM(Green));
  s.set(6, HS_CROSS);
  // Transparent: the gaps of the hatch show the control's background.
  std::vector<uint32_t> seen;
  // Collects each different pixel value once from columns 10 to 89 and rows 10 to 39, well inside
  // the control. The list is cleared first, so each call describes the current drawing only.
  auto colours = [&]() {
    seen.clear();
    for (int y = 10; y < 40; ++y)
      for (int x = 10; x < 90; ++x) {
        uint32_t p = s.at(x, y);
        bool known = false;
        for (uint32_t q : seen) known |= q == p;
        if (!known) seen.push_back(p);
      }
  };
  colours();
  // Exactly two colours means that both the lines and the gaps were found; the loop after it then
  // checks which two they are.
  EXPECT_EQ(seen.size(), 2u);
  for (uint32_t p : seen) EXPECT_TRUE(p == pixelOf(Blue) || p == pixelOf(Red)) << std::hex << p;
  // Opaque: the gaps take the background colour property.
  s.set(1, OPAQUE);
  colours();
  EXPECT_EQ(seen.size(), 2u);
  for (uint32_t p : seen) EXPECT_TRUE(p == pixelOf(Blue) || p == pixelOf(Green)) << std::hex << p;
}

TEST(Shape, RasterOperationCombinesWithTheBackground) {
  Shape s;
  s.plain(0);
  s.set(8, R2_NOT); // every drawn pixel becomes the inverse of what was there
  // Red (255, 0, 0) inverts to (0, 255, 255). The white fill and black pen have no influence, as
  // R2_NOT uses only what is already there.
  EXPECT_EQ(s.at(50, 25), pixelOf(RGB(0, 255, 255)));
  EXPECT_EQ(s.at(0, 0), pixelOf(RGB(0, 255, 255)));
  s.set(8, R2_NOP);
  // R2_NOP draws nothing, so red here also shows that the background is painted anew for each
  // drawing; otherwise the inverted pixels would remain.
  EXPECT_EQ(s.at(50, 25), pixelOf(Red));
}

// Outside the circle the whole pixel is 0, alpha included, although plain asked for a red
// background. The outline and fill have full alpha, which pixelOf includes in the value it
// compares.
TEST(Shape, TransparentLeavesOnlyTheFigureOpaque) {
  Shape s(100, 50, WS_EX_TRANSPARENT);
  s.plain(3);
  EXPECT_EQ(s.at(0, 0), 0u);
  EXPECT_EQ(s.at(99, 49), 0u);
  EXPECT_EQ(s.at(50, 25), pixelOf(White));
  EXPECT_EQ(s.at(25, 25), pixelOf(Black));
}

// Repeating the work 100 times makes even one object lost per window or per redraw show up as a
// clear difference in the counts.
TEST(Shape, NoPensBrushesOrHeapLeft) {
  int32_t before[ObjectKindCount];
  for (uint32_t k = 0; k < ObjectKindCount; ++k) before[k] = liveObjectCount(k);
  OdcHeapUse heap = odcHeapUse();
  for (int n = 0; n < 100; ++n) {
    // Destroyed at the end of each round, so its own surface and record are gone before the counts
    // are read.
    Shape s(40, 30);
    for (int figure = -1; figure <= 5; ++figure) {
      // Odd figures get the hatch and even ones the solid fill; -1 & 1 is 1, so the line counts as
      // odd. The brush kind therefore changes at every step, and each change must release the
      // brush before it.
      s.set(6, figure & 1 ? HS_DIAGCROSS : 0);
      s.set(0, figure);
    }
  }
  for (uint32_t k = 0; k < ObjectKindCount; ++k) EXPECT_EQ(liveObjectCount(k), before[k]) << k;
  EXPECT_EQ(odcHeapUse().blocks, heap.blocks);
}

} // namespace
