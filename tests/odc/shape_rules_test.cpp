// The shape's portable rules: defaults, allowed values searched in their lists, and the
// call and rectangle of each figure.
#include <gtest/gtest.h>

#include <vector>

#include "lib/odc/odc_shape.h"

namespace {

TEST(ShapeRules, EveryListedValueIsTakenAndNothingElse) {
  // The row number is the property index. An empty row marks a property that has no list, a colour
  // or the pen width, and the loop skips it; these are checked one by one at the end.
  const std::vector<int32_t> allowed[9] = {
      {-1, 0, 1, 2, 3, 4, 5}, {1, 2}, {}, {0, 1, 2, 3, 4, 5, 6}, {}, {}, {0, 1, 2, 3, 4, 5}, {},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  for (uint32_t index = 0; index < 9; ++index) {
    SCOPED_TRACE(index);
    if (allowed[index].empty()) continue;
    for (int32_t value = -3; value <= 20; ++value) {
      // A fresh part for each value keeps an accepted value from affecting the next call.
      ShapePart s;
      shapeDefaults(&s);
      bool listed = false;
      for (int32_t v : allowed[index]) listed |= v == value;
      // 0 means the value was taken and 87 that it was refused.
      EXPECT_EQ(shapeSetProperty(&s, index, value), listed ? 0u : 87u) << value;
    }
  }
  ShapePart s;
  shapeDefaults(&s);
  EXPECT_EQ(shapeSetProperty(&s, ShapePenWidth, -7), 0u); // any width
  EXPECT_EQ(shapeSetProperty(&s, ShapePenColor, int32_t(0x80000012)), 0u);
  EXPECT_EQ(shapeSetProperty(&s, ShapeFillColor, int32_t(0x80000100)), 87u); // not a colour
  EXPECT_EQ(shapeSetProperty(&s, 9, 0), 87u);
}

// The square figures use the shorter side and centre it on the longer one: in 100 x 50 the side is
// 50 and the left edge (100 - 50) / 2 = 25. In 40 x 91 the top is 51 / 2 = 25 and the bottom 25 +
// 40 = 65. Corner sizes are half of the box, not of the control, so figure 5 has 25 x 25. A figure
// outside the list gives FigureNone with the full box.
TEST(ShapeRules, FigureGeometry) {
  struct Row {
    int32_t figure, width, height;
    FigureGeometry want;
  } rows[] = {
      {-1, 100, 50, {FigureLine, {0, 0, 100, 50}, 0, 0}},
      {0, 100, 50, {FigureRectangle, {0, 0, 100, 50}, 0, 0}},
      {1, 100, 50, {FigureRectangle, {25, 0, 75, 50}, 0, 0}},
      {2, 100, 50, {FigureEllipse, {0, 0, 100, 50}, 0, 0}},
      {3, 100, 50, {FigureEllipse, {25, 0, 75, 50}, 0, 0}},
      {3, 40, 91, {FigureEllipse, {0, 25, 40, 65}, 0, 0}}, // (91 - 40) / 2 rounds down
      {4, 100, 50, {FigureRoundRect, {0, 0, 100, 50}, 50, 25}},
      {5, 100, 50, {FigureRoundRect, {25, 0, 75, 50}, 25, 25}},
      {6, 100, 50, {FigureNone, {0, 0, 100, 50}, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.figure);
    FigureGeometry g = figureGeometry(r.figure, r.width, r.height);
    EXPECT_EQ(g.call, r.want.call);
    EXPECT_EQ(g.box.left, r.want.box.left);
    EXPECT_EQ(g.box.top, r.want.box.top);
    EXPECT_EQ(g.box.right, r.want.box.right);
    EXPECT_EQ(g.box.bottom, r.want.box.bottom);
    EXPECT_EQ(g.cornerWidth, r.want.cornerWidth);
    EXPECT_EQ(g.cornerHeight, r.want.cornerHeight);
  }
}

} // namespace
