// The view's selection and copy text over line stores built in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/odc/view_selection.h"

namespace {

// A text block over a line store of the given lines (no layouts: the rules read none).
struct Block {
  // Each line is its length followed by its characters, and a 0 closes the store: "a", "bc" is 1 a
  // 2 b c 0. An empty line is a 0 too, so lineCount and not the first 0 tells where the lines end.
  std::vector<char16_t> store;
  TextBlock text = {};
  explicit Block(const std::vector<std::u16string>& lines) {
    for (const auto& l : lines) {
      store.push_back(char16_t(l.size()));
      store.insert(store.end(), l.begin(), l.end());
    }
    store.push_back(0);
    // Taken after the last push_back, since growing the vector could move the data.
    text.lineStore = store.data();
    text.lineCount = uint32_t(lines.size());
    text.linePitch = 10;
    text.visibleLines = 3;
  }
  std::u16string copy() const {
    // One unit more than announced, so that there is room for the closing zero when nothing is
    // selected.
    std::vector<char16_t> out(copyTextBytes(&text) / 2 + 1, 0x7777);
    uint32_t n = writeCopyText(&text, out.data());
    // With no selection the announced size is 0 bytes, yet the writer still puts down one zero
    // unit, hence the 2.
    EXPECT_EQ(n * 2, copyTextBytes(&text) ? copyTextBytes(&text) : 2u);
    return std::u16string(out.data(), n);
  }
};

TEST(ViewSelection, SelectAllCopiesEveryLineWithCrLf) {
  Block b({u"a", u"bc"});
  EXPECT_EQ(copyTextBytes(&b.text), 0u); // nothing selected
  selectAllLines(&b.text);
  EXPECT_EQ(b.text.selectionStart, 1u);
  EXPECT_EQ(b.text.selectionEnd, 3u);
  // 3 units for the first line, 4 for the second and the closing zero make 8 units, 16 bytes.
  EXPECT_EQ(copyTextBytes(&b.text), 16u);
  EXPECT_EQ(b.copy(), std::u16string(u"a\r\nbc\r\n\0", 8));
}

TEST(ViewSelection, RunsOfLines) {
  Block b({u"zero", u"", u"two", u"three"});
  struct Row {
    const char* name;
    uint32_t a, b;
    std::u16string copied;
    std::vector<bool> selected;
  } rows[] = {
      {"one line", 2, 2, std::u16string(u"two\r\n\0", 6), {false, false, true, false}},
      {"backwards, an empty line inside", 2, 0, std::u16string(u"zero\r\n\r\ntwo\r\n\0", 14),
       {true, true, true, false}},
      {"past the end is cut", 3, 99, std::u16string(u"three\r\n\0", 8), {false, false, false, true}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Replaces the run of the row before, so no clearing is needed in between.
    selectLineRun(&b.text, r.a, r.b);
    EXPECT_EQ(b.copy(), r.copied);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(viewLineSelected(&b.text, i), r.selected[i]) << i;
    EXPECT_FALSE(viewLineSelected(&b.text, 4));
  }
  clearSelection(&b.text);
  EXPECT_EQ(copyTextBytes(&b.text), 0u);
}

TEST(ViewSelection, NoLinesNoSelection) {
  Block b({});
  selectAllLines(&b.text);
  EXPECT_EQ(b.text.selectionStart, 0u);
  selectLineRun(&b.text, 0, 3);
  EXPECT_EQ(b.text.selectionStart, 0u);
  EXPECT_EQ(copyTextBytes(&b.text), 0u);
  EXPECT_EQ(lineAtPoint(&b.text, 50), 0u);
}

TEST(ViewSelection, LineAtPointStaysAmongTheShownLines) {
  Block b({u"0", u"1", u"2", u"3", u"4", u"5"});
  b.text.firstLine = 2; // lines 2, 3, 4 shown
  EXPECT_EQ(lineAtPoint(&b.text, 0), 2u);
  EXPECT_EQ(lineAtPoint(&b.text, 19), 3u);
  EXPECT_EQ(lineAtPoint(&b.text, -30), 2u);
  EXPECT_EQ(lineAtPoint(&b.text, 500), 4u);
  b.text.firstLine = 5;
  EXPECT_EQ(lineAtPoint(&b.text, 25), 5u); // below the last line: the last line
}

} // namespace
