// Splitting a caption into its line store: line breaks (CR, LF, CR LF), the unfinished last
// line, zero units that end the copy, and lines longer than a 16-bit count can hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/graphics/text_layout.h"
#include "lib/odc/text_block.h"

namespace {

// The lines of a store, read back through the store's own walk.
std::vector<std::u16string> readLines(const std::vector<char16_t>& store, uint32_t lines) {
  std::vector<std::u16string> out;
  if (lines == 0) return out;
  StoredLine line = firstStoredLine(store.data());
  for (uint32_t i = 0; i < lines; ++i) {
    if (i > 0) line = nextStoredLine(line);
    // Every line must lie inside the store that the counts sized.
    EXPECT_LE(line.units + line.length, store.data() + store.size());
    if (line.units + line.length > store.data() + store.size()) break;
    out.emplace_back(line.units, line.length);
  }
  return out;
}

struct SplitCase {
  const char* name;
  std::u16string text;
  uint32_t lines;
  uint32_t characters;
  std::vector<std::u16string> expected;
};

TEST(ControlText, LinesAreCountedAndCopiedAsTheBreaksSay) {
  const std::u16string zeroInMiddle(u"one\0two\r\nthree", 14);
  const std::u16string zeroFirst(u"\0ab\ncd", 6);
  const SplitCase cases[] = {
      {"one line", u"abc", 1, 3, {u"abc"}},
      {"CR LF ends one line", u"abc\r\n", 1, 3, {u"abc"}},
      {"CR LF between", u"one\r\ntwo", 2, 6, {u"one", u"two"}},
      {"CR between", u"one\rtwo", 2, 6, {u"one", u"two"}},
      {"LF between", u"a\nb", 2, 2, {u"a", u"b"}},
      {"LF CR is two breaks", u"one\n\rtwo", 3, 6, {u"one", u"", u"two"}},
      {"last unit LF: no empty line after", u"one\n", 1, 3, {u"one"}},
      {"single LF", u"\n", 1, 0, {u""}},
      {"single CR", u"\r", 1, 0, {u""}},
      {"CR CR", u"\r\r", 2, 0, {u"", u""}},
      {"LF LF then text", u"\n\nx", 3, 1, {u"", u"", u"x"}},
      {"CR LF LF", u"a\r\n\nb", 3, 2, {u"a", u"", u"b"}},
      {"trailing CR after CR LF", u"a\r\n\r", 2, 1, {u"a", u""}},
      {"zero unit ends the copy", zeroInMiddle, 2, 12, {u"one", u""}},
      {"zero unit first", zeroFirst, 2, 5, {u"", u""}},
      {"multi-script", u"Gr\u00FC\u00DFe\r\n\u0645\u0631\u062D\u0628\u0627 \U0001F600", 2, 13,
       {u"Gr\u00FC\u00DFe", u"\u0645\u0631\u062D\u0628\u0627 \U0001F600"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextLineCount count = countTextLines(c.text.data(), uint32_t(c.text.size()));
    EXPECT_EQ(count.lines, c.lines);
    EXPECT_EQ(count.characters, c.characters);
    std::vector<char16_t> store(count.lines + count.characters, 0);
    uint32_t written = copyTextLines(c.text.data(), uint32_t(c.text.size()), count, store.data());
    EXPECT_LE(written, store.size());
    EXPECT_EQ(readLines(store, count.lines), c.expected);
  }
}

TEST(ControlText, OnlyTheGivenLengthIsRead) {
  // "ab" CR followed by an LF that lies outside the length: the CR ends the line alone.
  const char16_t text[] = u"ab\r\ncd";
  TextLineCount count = countTextLines(text, 3);
  EXPECT_EQ(count.lines, 1u);
  EXPECT_EQ(count.characters, 2u);
  std::vector<char16_t> store(count.lines + count.characters, 0);
  copyTextLines(text, 3, count, store.data());
  EXPECT_EQ(readLines(store, 1), std::vector<std::u16string>{u"ab"});
}

TEST(ControlText, NoTextGivesNoLines) {
  TextLineCount count = countTextLines(nullptr, 5);
  EXPECT_EQ(count.lines, 0u);
  count = countTextLines(u"abc", 0);
  EXPECT_EQ(count.lines, 0u);
  EXPECT_EQ(count.characters, 0u);
}

TEST(ControlText, ALineLongerThanItsCountCanHoldIsCut) {
  // 70000 units, a break, then "z": the first line keeps 65535 units, the next line stays
  // where the store's walk finds it.
  std::u16string text(70000, u'a');
  text += u"\nz";
  TextLineCount count = countTextLines(text.data(), uint32_t(text.size()));
  EXPECT_EQ(count.lines, 2u);
  EXPECT_EQ(count.characters, TextLineUnitLimit + 1);
  std::vector<char16_t> store(count.lines + count.characters, 0);
  copyTextLines(text.data(), uint32_t(text.size()), count, store.data());
  std::vector<std::u16string> lines = readLines(store, count.lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), TextLineUnitLimit);
  EXPECT_EQ(lines[1], u"z");
}

TEST(ControlText, TheAllocationHoldsLayoutsThenTheStore) {
  struct Row {
    TextLineCount count;
    size_t bytes; // the layout record is 60 bytes on the target, wider natively
  } rows[] = {
      {{1, 3}, 1 * sizeof(TextLayout) + (3 + 1) * 2},
      {{3, 6}, 3 * sizeof(TextLayout) + (6 + 3) * 2},
      {{1, 0}, sizeof(TextLayout) + 2},
      {{0x7FFFFFFFu, 0x7FFFFFFFu}, 0}, // too large: no allocation at all
      {{40000000u, 0}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count.lines);
    EXPECT_EQ(size_t(textBlockBytes(row.count)), row.bytes);
  }
}

} // namespace
