// Copying, measuring and raw comparison of narrow and wide text, natively.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lib/format/string_utils.h"

namespace {

// Gives an address that is not null yet lies in the lowest 64 KiB, which Windows never maps, so
// the cases built on it cover more than a null pointer.
template <typename T>
T* absent() {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0xFFFF));
}

TEST(CopyText, CursorMovesPastWhatWasWritten) {
  char out[8];
  // The fill makes a stray write visible: a terminator after the first copy would replace the '?'
  // at index 3.
  std::memset(out, '?', sizeof(out));
  char* cursor = out;
  EXPECT_EQ(copyNarrowText("abc", &cursor), StatusOk);
  EXPECT_EQ(cursor, out + 3);
  EXPECT_EQ(out[3], '?') << "no terminator";

  // The second copy starts where the first left the cursor. It writes 'd', 'e' and the zero at 3
  // to 5, and the cursor ends past the zero, at 6.
  EXPECT_EQ(copyNarrowZ("de", &cursor), StatusOk);
  EXPECT_EQ(cursor, out + 6);
  EXPECT_STREQ(out, "abcde");
  EXPECT_EQ(out[6], '?');

  cursor = out;
  EXPECT_EQ(copyNarrowZ("abc", &cursor), StatusOk);
  EXPECT_EQ(cursor, out + 4);

  // An empty text without a terminator writes nothing, so the cursor must stay.
  cursor = out;
  EXPECT_EQ(copyNarrowText("", &cursor), StatusOk);
  EXPECT_EQ(cursor, out);
}

TEST(CopyText, WideTwinsChainTheSameWay) {
  char16_t out[8];
  std::fill(out, out + 8, u'?');
  char16_t* cursor = out;
  EXPECT_EQ(copyWideText(u"\u00E9\u20AC", &cursor), StatusOk);
  EXPECT_EQ(cursor, out + 2);
  EXPECT_EQ(out[2], u'?');
  // U+1F600 is a surrogate pair, so this copy writes two units and a zero: the cursor goes from 2
  // to 5.
  EXPECT_EQ(copyWideZ(u"\U0001F600", &cursor), StatusOk);
  EXPECT_EQ(cursor, out + 5);
  EXPECT_EQ(std::u16string(out), u"\u00E9\u20AC\U0001F600");
  EXPECT_EQ(out[5], u'?');
}

TEST(CopyText, AbsentAddressesGive87AndLeaveTheCursor) {
  char narrow[4];
  char16_t wide[4];
  char* narrowCursor = narrow;
  char16_t* wideCursor = wide;
  char* absentNarrow = absent<char>();
  char16_t* absentWide = absent<char16_t>();
  EXPECT_EQ(copyNarrowText(absent<const char>(), &narrowCursor), StatusInvalidParameter);
  EXPECT_EQ(copyNarrowZ(absent<const char>(), &narrowCursor), StatusInvalidParameter);
  // The cursor can be absent in two ways: here its own address is bad, while in the next call it
  // exists but holds a bad address.
  EXPECT_EQ(copyNarrowText("a", absent<char*>()), StatusInvalidParameter);
  EXPECT_EQ(copyNarrowZ("a", &absentNarrow), StatusInvalidParameter);
  EXPECT_EQ(copyWideText(absent<const char16_t>(), &wideCursor), StatusInvalidParameter);
  EXPECT_EQ(copyWideZ(absent<const char16_t>(), &wideCursor), StatusInvalidParameter);
  EXPECT_EQ(copyWideText(u"a", absent<char16_t*>()), StatusInvalidParameter);
  EXPECT_EQ(copyWideZ(u"a", &absentWide), StatusInvalidParameter);
  EXPECT_EQ(narrowCursor, narrow);
  EXPECT_EQ(wideCursor, wide);
}

TEST(Lengths, CountUpToTheZero) {
  EXPECT_EQ(narrowLength("abc"), 3u);
  EXPECT_EQ(narrowLength(""), 0u);
  // Bytes from 0x80 up count one each; nothing is decoded, so a broken sequence is no special
  // case.
  EXPECT_EQ(narrowLength("\xE9\x80"), 2u);
  EXPECT_EQ(narrowLength(absent<const char>()), 0u);
  // Units are counted, not characters: two letters and a surrogate pair make 4.
  EXPECT_EQ(wideLength(u"ab\U0001F600"), 4u);
  EXPECT_EQ(wideLength(u""), 0u);
  EXPECT_EQ(wideLength(absent<const char16_t>()), 0u);
}

// The result holds the differing byte of text 1 in the low 8 bits and that of text 2 in the next
// 8. For "ab" and "ac" these are 0x62 and 0x63, giving 0x6362. Only zero or not zero is meaningful
// as an answer; the number is no order.
TEST(CompareNarrow, GivesTheFirstDifferingBytesPacked) {
  struct Case {
    const char* text1;
    const char* text2;
    uint32_t result;
  };
  const Case cases[] = {
      {"ab", "ab", 0},
      {"", "", 0},
      {"ab", "ac", 0x6362},
      {"ac", "ab", 0x6263},
      {"a", "", 0x61},      // text 2 ends first: its zero is the differing byte
      {"", "a", 0x6100},
      {"ab", "abc", 0x6300},
      {"\xFF", "\x01", 0x01FF}, // bytes are unsigned
      {"x\x80", "x\x7F", 0x7F80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text1 << "\" vs \"" << c.text2 << '"');
    EXPECT_EQ(compareNarrow(c.text1, c.text2), c.result);
  }
  // An absent text gives the same 0 as equal texts, so the result alone cannot tell them apart.
  EXPECT_EQ(compareNarrow(absent<const char>(), "a"), 0u);
  EXPECT_EQ(compareNarrow("a", absent<const char>()), 0u);
}

// Packs as the narrow comparison does, but with 16 bits a side: text 1 low, text 2 high. Units
// 0x20AC and 0x00E9 give 0x00E920AC.
TEST(CompareWide, GivesTheFirstDifferingUnitsPacked) {
  struct Case {
    const char16_t* text1;
    const char16_t* text2;
    uint32_t result;
  };
  const Case cases[] = {
      {u"ab", u"ab", 0},
      {u"a", u"", 0x61},
      {u"", u"a", 0x610000},
      {u"ab", u"ac", 0x00630062},
      {u"\uFFFF", u"\u0001", 0x0001FFFF},
      {u"x\u20AC", u"x\u00E9", 0x00E920AC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "result 0x" << std::hex << c.result);
    EXPECT_EQ(compareWide(c.text1, c.text2), c.result);
  }
  EXPECT_EQ(compareWide(absent<const char16_t>(), u"a"), 0u);
  EXPECT_EQ(compareWide(u"a", absent<const char16_t>()), 0u);
}

TEST(CompareBytes, UnsignedOrderOfTheFirstDifference) {
  struct Case {
    const char* block1;
    const char* block2;
    uint32_t count;
    int32_t result;
  };
  const Case cases[] = {
      {"abc", "abd", 0, 0},
      {"abc", "abc", 3, 0},
      {"abc", "abd", 2, 0}, // the difference lies past the count
      {"abc", "abd", 3, -1},
      {"abd", "abc", 3, 1},
      {"\x80", "\x7F", 1, 1}, // unsigned: 0x80 is above 0x7F
      {"\x7F", "\x80", 1, -1},
      {"a\0b", "a\0c", 3, -1}, // zeros are bytes like any other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " expecting " << c.result);
    EXPECT_EQ(compareBytes(c.block1, c.block2, c.count), c.result);
  }
  // The count of 1 would call for a read, yet an absent block gives 0, the same as equal blocks.
  EXPECT_EQ(compareBytes(absent<const void>(), "a", 1), 0);
  EXPECT_EQ(compareBytes("a", absent<const void>(), 1), 0);
}

} // namespace
