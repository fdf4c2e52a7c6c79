// The scroll arithmetic: one row per request and start state, with what a user of a
// scroll bar sees in the comment beside it.
#include <gtest/gtest.h>

#include "lib/odc/scroll_positions.h"

namespace {

// The start rows list the line count, the first shown line and the lines per page, in that order:
// {100, 5, 10} at ScrollEnd wants 90, which is 100 - 10.
struct VerticalCase {
  const char* name;
  VerticalScroll start;
  uint32_t code;
  // Counts only for ScrollThumbPosition and ScrollThumbTrack; rows with another code pass 0.
  int32_t thumb;
  int32_t want;
};

// A new position is kept between 0 and the line count less the page, or at 0 when that difference
// is negative: {5, 0, 10} gives -5 and so 0. The limit holds for unknown codes too, so a first of
// 500 comes back to 90. Only ScrollEndScroll gives ScrollNoChange; a request that ends where it
// began returns the position itself. In the long list 99990 + 20 passes the end and stops at
// 100000 - 20 = 99980.
const VerticalCase verticalCases[] = {
    {"end scroll changes nothing", {100, 5, 10}, ScrollEndScroll, 0, ScrollNoChange},
    {"top", {100, 50, 10}, ScrollStart, 0, 0},
    {"bottom shows the last page", {100, 5, 10}, ScrollEnd, 0, 90},
    {"bottom of content that fits stays at 0", {5, 0, 10}, ScrollEnd, 0, 0},
    {"page down of content that fits stays at 0", {5, 0, 10}, ScrollPageForward, 0, 0},
    {"page down", {100, 5, 10}, ScrollPageForward, 0, 15},
    {"page down stops at the last page", {100, 85, 10}, ScrollPageForward, 0, 90},
    {"page up", {100, 25, 10}, ScrollPageBack, 0, 15},
    {"page up stops at 0", {100, 5, 10}, ScrollPageBack, 0, 0},
    {"line down", {100, 5, 10}, ScrollLineForward, 0, 6},
    {"line down at the last page is unchanged, not no-change", {100, 90, 10}, ScrollLineForward, 0, 90},
    {"line up", {100, 5, 10}, ScrollLineBack, 0, 4},
    {"line up at 0 is unchanged", {100, 0, 10}, ScrollLineBack, 0, 0},
    {"thumb position", {100, 0, 10}, ScrollThumbPosition, 42, 42},
    {"thumb track", {100, 0, 10}, ScrollThumbTrack, 7, 7},
    {"thumb past the last page is kept at it", {100, 0, 10}, ScrollThumbPosition, 60000, 90},
    {"negative thumb is kept at 0", {100, 3, 10}, ScrollThumbTrack, -5, 0},
    {"unknown request keeps the position", {100, 5, 10}, 9, 0, 5},
    {"a first past the end comes back to the last page", {100, 500, 10}, 9, 0, 90},
    {"a page of 0 counts as 1", {10, 2, 0}, ScrollPageForward, 0, 3},
    {"no lines", {0, 0, 1}, ScrollEnd, 0, 0},
    {"a 100,000-item list pages", {100000, 99990, 20}, ScrollPageForward, 0, 99980},
    {"thumb beyond 16 bits", {100000, 0, 20}, ScrollThumbTrack, 70000, 70000},
};

TEST(ScrollPositions, VerticalRequests) {
  for (const VerticalCase& c : verticalCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newVerticalPosition(&c.start, c.code, c.thumb), c.want);
  }
}

// Here start lists the position first, then the content width and the area width, unlike
// VerticalCase, where the position is in the middle.
struct HorizontalCase {
  const char* name;
  HorizontalScroll start;
  uint32_t code;
  int32_t thumb;
  int32_t want;
};

// The last position is the content width less the area, 500 - 200 = 300, and never below 0. A line
// is the area divided by 8 with the rest dropped, so 200 and 203 both move 25. Unlike the vertical
// rows, moving back at 0 and unknown codes give ScrollNoChange. The widened view goes from 100 to
// 50 by one line of 400 / 8, then down to 0 because its content of 300 fits in 400.
const HorizontalCase horizontalCases[] = {
    {"end scroll changes nothing", {40, 500, 200}, ScrollEndScroll, 0, ScrollNoChange},
    {"left", {40, 500, 200}, ScrollStart, 0, 0},
    {"right shows the last area", {0, 500, 200}, ScrollEnd, 0, 300},
    {"page right", {0, 500, 200}, ScrollPageForward, 0, 200},
    {"page right stops at the last area", {200, 500, 200}, ScrollPageForward, 0, 300},
    {"page left", {250, 500, 200}, ScrollPageBack, 0, 50},
    {"page left stops at 0", {50, 500, 200}, ScrollPageBack, 0, 0},
    {"page left at 0 does nothing at all", {0, 500, 200}, ScrollPageBack, 0, ScrollNoChange},
    {"line right moves an eighth of the area", {0, 500, 200}, ScrollLineForward, 0, 25},
    {"line right of an area of 203 moves 25", {0, 500, 203}, ScrollLineForward, 0, 25},
    {"line right stops at the last area", {290, 500, 200}, ScrollLineForward, 0, 300},
    {"line left", {60, 500, 200}, ScrollLineBack, 0, 35},
    {"line left at 0 does nothing at all", {0, 500, 200}, ScrollLineBack, 0, ScrollNoChange},
    {"thumb", {0, 500, 200}, ScrollThumbTrack, 123, 123},
    {"thumb past the last area is kept at it", {0, 500, 200}, ScrollThumbPosition, 65535, 300},
    {"unknown request changes nothing", {10, 500, 200}, 9, 0, ScrollNoChange},
    // Content narrower than the area does not scroll away from column 0.
    {"content that fits: right", {0, 50, 200}, ScrollEnd, 0, 0},
    {"content that fits: page right", {0, 50, 200}, ScrollPageForward, 0, 0},
    {"content that fits: line right", {0, 50, 200}, ScrollLineForward, 0, 0},
    {"a view widened after scrolling comes back", {100, 300, 400}, ScrollLineBack, 0, 0},
};

TEST(ScrollPositions, HorizontalRequests) {
  for (const HorizontalCase& c : horizontalCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newHorizontalPosition(&c.start, c.code, c.thumb), c.want);
  }
}

// Left and right move by a page, not by a line, while Home and End act on the vertical bar. The
// notify value follows the bar: 0x602 for vertical, 0x601 for horizontal.
TEST(ScrollPositions, KeysMapToRequests) {
  struct Row {
    uint32_t key;
    bool scrolls;
    uint32_t bar, code, notify;
  };
  const Row rows[] = {
      {KeyDown, true, ScrollBarVertical, ScrollLineForward, 0x602},
      {KeyUp, true, ScrollBarVertical, ScrollLineBack, 0x602},
      {KeyPageDown, true, ScrollBarVertical, ScrollPageForward, 0x602},
      {KeyPageUp, true, ScrollBarVertical, ScrollPageBack, 0x602},
      {KeyHome, true, ScrollBarVertical, ScrollStart, 0x602},
      {KeyEnd, true, ScrollBarVertical, ScrollEnd, 0x602},
      {KeyLeft, true, ScrollBarHorizontal, ScrollPageBack, 0x601},
      {KeyRight, true, ScrollBarHorizontal, ScrollPageForward, 0x601},
      {0x41, false, 0, 0, 0}, // 'A'
      {0x09, false, 0, 0, 0}, // tab
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    KeyScroll k = scrollOfKey(r.key);
    EXPECT_EQ(k.scrolls, r.scrolls);
    // For a key that does not scroll only the flag is checked; its bar, code and notify carry no
    // promise.
    if (!r.scrolls) continue;
    EXPECT_EQ(k.bar, r.bar);
    EXPECT_EQ(k.code, r.code);
    EXPECT_EQ(k.notify, r.notify);
  }
}

// The sign of the turn picks the direction, negative being down, and WheelMiddleButton among the
// button flags turns a line into a page. The result is a key code, the same kind of value that
// scrollOfKey takes.
TEST(ScrollPositions, WheelTurnsAreOneLineOrOnePage) {
  EXPECT_EQ(keyOfWheel(0, -120), uint32_t(KeyDown));
  EXPECT_EQ(keyOfWheel(0, -360), uint32_t(KeyDown)); // one line, whatever the size
  EXPECT_EQ(keyOfWheel(0, 120), uint32_t(KeyUp));
  EXPECT_EQ(keyOfWheel(WheelMiddleButton, -120), uint32_t(KeyPageDown));
  // The extra 0x8 shows that the middle button is looked for as one bit, not by comparing the
  // whole flag word.
  EXPECT_EQ(keyOfWheel(WheelMiddleButton | 0x8, 240), uint32_t(KeyPageUp));
  EXPECT_EQ(keyOfWheel(0, 0), 0u); // no turn, no scroll
}

} // namespace
