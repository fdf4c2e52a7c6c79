// Which end of the text box's selection the caret is at.
#include "app/text_caret.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(TextCaret, TheCaretFollowsTheMovingEnd) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> selections; // in the order the box reports them
    int32_t caret;                                       // within the last one
  };
  const Case cases[] = {
      {"left to right", {{2, 2}, {2, 3}, {2, 5}}, 5},
      {"right to left", {{5, 5}, {4, 5}, {2, 5}}, 2},
      {"right to left across the anchor", {{5, 5}, {5, 7}, {5, 6}, {4, 5}, {3, 5}}, 3},
      {"left to right across the anchor", {{5, 5}, {3, 5}, {4, 5}, {5, 6}}, 6},
      {"a word at once", {{9, 9}, {2, 6}}, 6},
      {"no selection", {{4, 4}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCaret caret = {0, 0};
    for (auto s : c.selections) followSelection(&caret, s.first, s.second);
    auto last = c.selections.back();
    EXPECT_EQ(c.caret, caretWithin(&caret, last.first, last.second));
  }
  TextCaret stale = {5, 2};
  EXPECT_EQ(8, caretWithin(&stale, 1, 8)) << "a selection the caret does not belong to";
}

} // namespace
