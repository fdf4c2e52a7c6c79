// Code-page conversions, absent addresses and guarded sections of the encodings, on the
// real platform.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/text/encodings.h"

namespace {

// The address is low enough to be refused before it is used. The tests expect
// StatusInvalidParameter for it, which tells this check apart from a fault caught in a guarded
// section, reported as StatusAccessViolation.
template <typename T>
T* absent() {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0x1234));
}

// An address that was mapped once and is not any more.
template <typename T>
T* unmapped() {
  // Reserving and then releasing a page yields an address that looks ordinary and passes the check
  // for absent ones, yet faults when touched. It has to be used at once, since a later allocation
  // may receive the same address.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  VirtualFree(page, 0, MEM_RELEASE);
  return static_cast<T*>(page);
}

// A length-prefixed string laid out in memory: the 32-bit byte length, units, zero.
struct LengthPrefixed {
  std::vector<char16_t> storage;
  // Two units make room for the 32-bit length, and the zero fill already supplies the terminator.
  // The length counts bytes without that zero: "ab" takes 5 units and stores 4.
  explicit LengthPrefixed(const std::u16string& text) : storage(2 + text.size() + 1, 0) {
    uint32_t bytes = text.size() * 2;
    std::memcpy(storage.data(), &bytes, 4);
    std::memcpy(storage.data() + 2, text.data(), bytes);
  }
  // The conversions expect the address of the units and look for the length just before it. The
  // pointer is valid only as long as this object lives.
  const char16_t* units() const { return storage.data() + 2; }
};

// The same text as bytes and as units. The table is used in both directions, so each entry must
// convert back to exactly the same bytes.
struct CodePageCase {
  uint32_t codePage;
  std::string bytes;
  std::u16string units;
};

const CodePageCase codePageCases[] = {
    {1252, "a\x80\xE9", u"a\u20AC\u00E9"},
    {1251, "\xC0\xFF", u"\u0410\u044F"},
    {932, "\x82\xA0\x83\x41", u"\u3042\u30A2"},
    {932, "\xB1", u"\uFF71"}, // a half-width katakana: one byte
};

TEST(AnsiToCounted, ConvertsWithTheZeroAndCountsTheUnits) {
  for (const CodePageCase& c : codePageCases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage);
    // No case yields more units than it has bytes, so this leaves room for the count, the zero and
    // one spare unit.
    std::vector<char16_t> counted(2 + c.bytes.size() + 1, u'?');
    EXPECT_EQ(ansiToCounted(c.bytes.c_str(), counted.data(), c.codePage), StatusOk);
    // The count includes the zero: three characters give 4.
    EXPECT_EQ(counted[0], c.units.size() + 1);
    EXPECT_EQ(std::u16string(counted.data() + 1), c.units);
  }
}

TEST(AnsiToCounted, AFailedConversionLeavesACountOf0) {
  char16_t counted[4] = {u'?', u'?', u'?', u'?'};
  // The status does not show the failure. Only the count does, as a converted text counts at least
  // its zero and so gives 1 or more.
  EXPECT_EQ(ansiToCounted("abc", counted, 12345), StatusOk); // no such code page
  EXPECT_EQ(counted[0], 0);
}

TEST(AnsiToLengthPrefixed, LengthIsTwiceTheUnitsAndAZeroFollows) {
  for (const CodePageCase& c : codePageCases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage);
    alignas(4) char16_t record[16];
    std::fill(record, record + 16, u'?');
    EXPECT_EQ(ansiToLengthPrefixed(c.bytes.c_str(), record, sizeof(record), c.codePage), StatusOk);
    uint32_t length;
    std::memcpy(&length, record, 4);
    // Unlike the count of the counted shape, this length leaves the zero out: three units give 6.
    EXPECT_EQ(length, c.units.size() * 2);
    EXPECT_EQ(std::u16string(record + 2, c.units.size()), c.units);
    EXPECT_EQ(record[2 + c.units.size()], 0);
  }
}

TEST(AnsiToLengthPrefixed, NeverWritesPastTheCapacityInBytes) {
  struct Case {
    const char* text;
    uint32_t capacity;
    uint32_t length; // bytes of units in the record
  };
  // The length takes 4 bytes and the zero 2, so (capacity - 6) / 2 units fit. With 11 bytes that
  // is still 2 and "abc" fails as a whole instead of being cut; with 12 it is 3.
  const Case cases[] = {
      {"ab", 10, 4},  // room for exactly two units
      {"abc", 10, 0}, // three do not fit: a failed conversion
      {"abc", 11, 0},
      {"abc", 12, 6},
      {"a", 6, 0},    // room for the length and the zero only
      {"", 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.capacity << " bytes");
    alignas(4) uint8_t record[32];
    std::memset(record, 0xCC, sizeof(record));
    EXPECT_EQ(ansiToLengthPrefixed(c.text, record, c.capacity, 1252), StatusOk);
    uint32_t length;
    std::memcpy(&length, record, 4);
    EXPECT_EQ(length, c.length);
    // The zero unit is there after a failed conversion too, at bytes 4 and 5, so the record then
    // reads as an empty string.
    EXPECT_EQ(record[4 + c.length], 0);
    EXPECT_EQ(record[5 + c.length], 0);
    for (uint32_t i = c.capacity; i < sizeof(record); ++i) EXPECT_EQ(record[i], 0xCC) << "byte " << i;
  }
  // Five bytes cannot hold even the length and the zero, so this is refused with a status, while a
  // text that does not fit only gives the length 0.
  uint8_t small[8];
  EXPECT_EQ(ansiToLengthPrefixed("a", small, 5, 1252), StatusInvalidParameter);
}

TEST(LengthPrefixedToAnsi, ReturnsTheBytesAndEndsThemWithAZero) {
  for (const CodePageCase& c : codePageCases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage);
    LengthPrefixed text(c.units);
    char out[257];
    std::memset(out, '?', sizeof(out));
    EXPECT_EQ(lengthPrefixedToAnsi(text.units(), out, c.codePage), c.bytes.size());
    EXPECT_EQ(std::string(out), c.bytes);
  }
}

// The limit covers the converted bytes alone. The zero comes after them, at index 256 for a full
// result, so the output needs 257 bytes.
TEST(LengthPrefixedToAnsi, AtMost256Bytes) {
  char out[260];
  std::memset(out, '?', sizeof(out));
  LengthPrefixed fits(std::u16string(256, u'x'));
  EXPECT_EQ(lengthPrefixedToAnsi(fits.units(), out, 1252), 256u);
  EXPECT_EQ(out[256], 0);
  EXPECT_EQ(out[257], '?');

  std::memset(out, '?', sizeof(out));
  LengthPrefixed tooLong(std::u16string(300, u'x'));
  // A text over the limit is not cut to 256 bytes: the result is 0 and an empty string, the same
  // as for an empty source.
  EXPECT_EQ(lengthPrefixedToAnsi(tooLong.units(), out, 1252), 0u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[257], '?');

  LengthPrefixed empty(u"");
  // The call before left a zero here, which would hide a missing write.
  out[0] = '?';
  EXPECT_EQ(lengthPrefixedToAnsi(empty.units(), out, 1252), 0u);
  EXPECT_EQ(out[0], 0);
}

TEST(CountedToAnsi, ConvertsTheCountedUnitsWithTheirZero) {
  struct Case {
    uint32_t codePage;
    std::u16string units;
    std::string bytes;
  };
  // WC_COMPOSITECHECK is refused for multi-byte code pages, so only single-byte ones here.
  const Case cases[] = {
      {1252, u"a\u20AC\u00E9", "a\x80\xE9"},
      {1251, u"\u0410\u044F", "\xC0\xFF"},
      {1252, u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code page " << c.codePage);
    // Builds the counted shape by hand: the count with the zero included, the units, then the
    // zero. For three characters the count is 4, so the output may use at most 8 bytes and the one
    // at index 8 must keep its fill.
    std::vector<char16_t> counted(1, static_cast<char16_t>(c.units.size() + 1));
    counted.insert(counted.end(), c.units.begin(), c.units.end());
    counted.push_back(0);
    char out[16];
    std::memset(out, '?', sizeof(out));
    EXPECT_EQ(countedToAnsi(counted.data(), out, c.codePage), StatusOk);
    EXPECT_EQ(std::string(out), c.bytes);
    EXPECT_EQ(out[2 * counted[0]], '?') << "at most count x 2 bytes";
  }
}

TEST(CodePageConversions, AbsentAddresses) {
  char narrow[8];
  char16_t wide[8];
  EXPECT_EQ(ansiToCounted(absent<const char>(), wide, 1252), StatusInvalidParameter);
  EXPECT_EQ(ansiToCounted("a", absent<char16_t>(), 1252), StatusInvalidParameter);
  EXPECT_EQ(ansiToLengthPrefixed(absent<const char>(), wide, 16, 1252), StatusInvalidParameter);
  EXPECT_EQ(ansiToLengthPrefixed("a", absent<void>(), 16, 1252), StatusInvalidParameter);
  // This function returns a number of bytes, so an absent address gives 0 instead of a status.
  EXPECT_EQ(lengthPrefixedToAnsi(absent<const char16_t>(), narrow, 1252), 0u);
  LengthPrefixed text(u"a");
  EXPECT_EQ(lengthPrefixedToAnsi(text.units(), absent<char>(), 1252), 0u);
  EXPECT_EQ(countedToAnsi(absent<const char16_t>(), narrow, 1252), StatusInvalidParameter);
  // The literal is in two parts because a hex escape takes every hex digit that follows: "\x02a"
  // would be the single unit 0x2A. The count 2 stands for the 'a' and its zero.
  EXPECT_EQ(countedToAnsi(u"\x02" u"a", absent<char>(), 1252), StatusInvalidParameter);
}

// Each call gets one unmapped address with usable arguments beside it, so the fault comes from
// that address alone. Faults on reading and on writing are both covered.
TEST(GuardedSections, AnUnmappedPageGivesTheAccessViolation) {
  char narrow[64];
  char16_t wide[64];
  Guid guid = {};
  EXPECT_EQ(widenBytes(unmapped<const char>(), wide, 4), StatusAccessViolation);
  EXPECT_EQ(widenZ(unmapped<const char>(), wide), StatusAccessViolation);
  EXPECT_EQ(widenZ("abc", unmapped<char16_t>()), StatusAccessViolation);
  EXPECT_EQ(narrowUnits(unmapped<const char16_t>(), narrow), StatusAccessViolation);
  EXPECT_EQ(copyLengthPrefixed(unmapped<const char16_t>(), wide), StatusAccessViolation);
  EXPECT_EQ(completeCounted(unmapped<char16_t>(), 4), StatusAccessViolation);
  EXPECT_EQ(guidToText(unmapped<const Guid>(), narrow, 1), StatusAccessViolation);
  EXPECT_EQ(textToGuid(unmapped<const char>(), &guid), StatusAccessViolation);
  EXPECT_EQ(ansiToLengthPrefixed(unmapped<const char>(), wide, 32, 1252), StatusAccessViolation);
  EXPECT_EQ(countedToAnsi(unmapped<const char16_t>(), narrow, 1252), StatusAccessViolation);
  // The status comes back through the result that otherwise holds a byte count, so a caller must
  // test for it before using the number as a length.
  EXPECT_EQ(lengthPrefixedToAnsi(unmapped<const char16_t>(), narrow, 1252), StatusAccessViolation);
}

TEST(GuardedSections, PointerResultsOfAFaultAreNullOrTheOutputUnchanged) {
  char narrow[8];
  char16_t wide[8];
  EXPECT_EQ(copyCountedUnits(unmapped<const char16_t>(), wide), nullptr);
  EXPECT_EQ(zToCounted(unmapped<const char16_t>(), wide), nullptr);
  EXPECT_EQ(newCounted(unmapped<const char16_t>(), 8), nullptr);
  EXPECT_EQ(utf8EncodeZ(unmapped<const char16_t>(), narrow), narrow);
  // Kept in a variable because the result is compared with the same address, and a second call of
  // unmapped may return another one.
  char* nowhere = unmapped<char>();
  EXPECT_EQ(utf8EncodeUnit(0x41, nowhere), nowhere);
}

TEST(GuardedSections, NewCountedOnTheProcessHeap) {
  char16_t* block = newCounted(u"abc", 6);
  ASSERT_NE(block, nullptr);
  // Two bytes of count, six of text and two for the zero make 10, with nothing spare.
  EXPECT_EQ(HeapSize(GetProcessHeap(), 0, block), 10u);
  EXPECT_EQ(std::u16string(block + 1), u"abc");
  // HeapFree accepts only the start of a block, so the returned pointer must be the allocation
  // itself, with the count as its first unit.
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, block));
}

} // namespace
