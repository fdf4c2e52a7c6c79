// The main dialog's run-time layout arithmetic.
#include "app/dialog_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DialogLayout, TheMapAndItsBarFitAndTheDialogGrowsOnlyWhereItMust) {
  struct Case {
    const char* name;
    // Boxes are left, top, right, bottom. For the small dialog the map ends at 6 + 516 = 522 and
    // the bar spans 528 to 542; with the margin 548 is needed, 62 more than 486. Downwards 30 +
    // 260 + 6 = 296 is needed, 46 below the text box's top at 250.
    LayoutBox list, textBox;
    int32_t clientWidth;
    int32_t growWidth, growHeight;
  };
  // The map is 516 x 260 outside, the bar 14 wide.
  const Case cases[] = {
      {"small dialog grows both ways", {6, 30, 480, 230}, {6, 250, 480, 270}, 486, 62, 46},
      {"large dialog stays", {10, 60, 750, 500}, {10, 520, 750, 545}, 760, 0, 0},
      {"exactly wide enough", {6, 30, 540, 330}, {6, 296, 540, 316}, 548, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapFit fit = fitCharacterMap(c.list, c.textBox, c.clientWidth, 516, 260, 14);
    EXPECT_EQ(c.list.left, fit.map.left);
    EXPECT_EQ(c.list.top, fit.map.top);
    EXPECT_EQ(fit.map.left + 516, fit.map.right);
    EXPECT_EQ(fit.map.top + 260, fit.map.bottom);
    EXPECT_EQ(fit.map.right + c.list.left, fit.bar.left) << "one margin between map and bar";
    EXPECT_EQ(14, fit.bar.right - fit.bar.left);
    EXPECT_EQ(fit.map.top, fit.bar.top);
    EXPECT_EQ(fit.map.bottom, fit.bar.bottom);
    EXPECT_EQ(c.growWidth, fit.growWidth);
    EXPECT_EQ(c.growHeight, fit.growHeight);
    // The list's left edge serves as the margin on all sides. These are upper bounds because a
    // large dialog has room to spare.
    EXPECT_LE(fit.bar.right + c.list.left, c.clientWidth + fit.growWidth);
    EXPECT_LE(fit.map.bottom + c.list.left, c.textBox.top + fit.growHeight);
  }
}

TEST(DialogLayout, ColumnWidthsScaleToTheAvailableWidth) {
  struct Case {
    const char* name;
    std::vector<int32_t> widths;
    int32_t available;
    std::vector<int32_t> expected;
  };
  // Each width becomes width * available / sum, rounded down, and the last column takes what is
  // left: 1 * 10 / 3 = 3 twice, then 10 - 6 = 4. With 1000 and 1 the first gets 10000 / 1001 = 9,
  // which leaves 1. An available width of 0 returns the widths unchanged.
  const Case cases[] = {
      {"shrink", {430, 70}, 250, {215, 35}},
      {"grow", {70, 310, 60, 60}, 1000, {140, 620, 120, 120}},
      {"remainder goes last", {1, 1, 1}, 10, {3, 3, 4}},
      {"no width to share", {430, 70}, 0, {430, 70}},
      {"never below one pixel", {1000, 1}, 10, {9, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> out(c.widths.size());
    fitColumnWidths(c.widths.data(), uint32_t(c.widths.size()), c.available, out.data());
    EXPECT_EQ(c.expected, out);
  }
}

} // namespace
