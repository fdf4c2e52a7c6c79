// The character map's keyboard and wheel arithmetic.
#include "app/char_map_keys.h"

#include <gtest/gtest.h>

namespace {

// Checks the map's key, scroll and wheel functions with plain numbers and no window. The expected
// values rest on a grid of 16 columns and 8 visible rows. None stands both for no selection on the
// way in and for no target on the way out.
constexpr uint32_t None = 0xFFFFFFFFu;

TEST(CharMapKeys, KeysMoveTheSelectionWithinTheTable) {
  struct Case {
    const char* name;
    uint32_t key, index, firstVisible, count, expected;
  };
  // Down adds 16 (5 to 21) and a page adds 128 (5 to 133). Targets outside the table are clamped
  // to its ends instead of being refused: 290 + 16 = 306 becomes 299, and up from 5 becomes 0.
  const Case cases[] = {
      {"right", MapKeyRight, 5, 0, 300, 6},
      {"left", MapKeyLeft, 5, 0, 300, 4},
      {"left stops at the first", MapKeyLeft, 0, 0, 300, 0},
      {"right stops at the last", MapKeyRight, 299, 288, 300, 299},
      {"down a row", MapKeyDown, 5, 0, 300, 21},
      {"up a row", MapKeyUp, 21, 0, 300, 5},
      {"up from the first row", MapKeyUp, 5, 0, 300, 0},
      {"down into a short last row", MapKeyDown, 290, 176, 300, 299},
      {"page down", MapKeyPageDown, 5, 0, 300, 133},
      {"page up", MapKeyPageUp, 133, 16, 300, 5},
      {"page down past the end", MapKeyPageDown, 250, 160, 300, 299},
      {"home", MapKeyHome, 250, 160, 300, 0},
      {"end", MapKeyEnd, 5, 0, 300, 299},
      {"nothing selected: the first shown", MapKeyDown, None, 32, 300, 32},
      {"nothing selected: home", MapKeyHome, None, 32, 300, 0},
      {"empty table", MapKeyRight, None, 0, 0, None},
      {"not a navigation key", 'A', 5, 0, 300, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, mapKeyTarget(c.key, c.index, c.firstVisible, c.count));
  }
}

TEST(CharMapKeys, TheMapScrollsAsLittleAsKeepsTheSelectionShown) {
  struct Case {
    const char* name;
    uint32_t index;
    int32_t position, maxPosition, expected;
  };
  // Index 195 is in row 12, and with 8 rows shown the top row becomes 12 - 7 = 5. Index 480 is in
  // row 30 and would need 23, so the limit of 10 applies.
  const Case cases[] = {
      {"shown: no move", 40, 1, 10, 1},
      {"above: its row on top", 5, 3, 10, 0},
      {"below: its row at the bottom", 16 * 12 + 3, 0, 10, 5},
      {"never beyond the last page", 16 * 30, 0, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, mapPositionShowing(c.index, c.position, c.maxPosition));
  }
}

TEST(CharMapKeys, TheWheelScrollsByRows) {
  EXPECT_EQ(2, mapWheelPosition(5, 120, 3, 10));   // a notch up: three rows up
  EXPECT_EQ(8, mapWheelPosition(5, -120, 3, 10));  // down
  // Four notches of three rows would reach 17.
  EXPECT_EQ(10, mapWheelPosition(5, -480, 3, 10)); // clamped at the last page
  EXPECT_EQ(0, mapWheelPosition(1, 240, 3, 10));
  EXPECT_EQ(0, mapWheelPosition(8, 120, 0xFFFFFFFFu, 10)); // a page a notch
  EXPECT_EQ(5, mapWheelPosition(5, 119, 1, 10));           // less than a notch
}

} // namespace
