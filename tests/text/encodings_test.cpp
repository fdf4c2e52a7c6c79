// String shapes, plain widening, UTF-8, the 16-bit varint and GUID text, natively.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "lib/runtime/memory.h"
#include "lib/text/encodings.h"

namespace {

// An address that counts as absent (it could be a resource identifier).
template <typename T>
T* absent() {
  // The value is not null, so a check against null alone would let it through and the first access
  // would fault. It lies below 0x10000, the range Windows keeps for resource identifiers passed as
  // pointers.
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0x100));
}

// The range is half open, so passing the end pointer that an encoder returned compares exactly the
// bytes it claims to have written. The cast to uint8_t keeps bytes from 0x80 up positive where
// char is signed.
std::vector<uint8_t> bytesOf(const char* begin, const char* end) {
  return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(begin),
                              reinterpret_cast<const uint8_t*>(end));
}

TEST(Utf8EncodeUnit, EachUnitByItself) {
  struct Case {
    char16_t unit;
    std::vector<uint8_t> bytes;
  };
  // The cases sit on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800. 0x20AC
  // splits into the bits 0010, 000010 and 101100, which give 0xE2, 0x82 and 0xAC.
  const Case cases[] = {
      {0x0000, {0x00}},
      {0x0041, {0x41}},
      {0x007F, {0x7F}},
      {0x0080, {0xC2, 0x80}},
      {0x00E9, {0xC3, 0xA9}},
      {0x07FF, {0xDF, 0xBF}},
      {0x0800, {0xE0, 0xA0, 0x80}},
      {0x20AC, {0xE2, 0x82, 0xAC}},
      {0xD83D, {0xED, 0xA0, 0xBD}}, // a lone high surrogate: three bytes of its own
      {0xDE00, {0xED, 0xB8, 0x80}},
      {0xFFFF, {0xEF, 0xBF, 0xBF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit 0x" << std::hex << static_cast<unsigned>(c.unit));
    // The longest sequence is three bytes, so the byte at end still lies inside the array and can
    // be read as a sentinel.
    char out[5];
    std::memset(out, 0x55, sizeof(out));
    char* end = utf8EncodeUnit(c.unit, out);
    EXPECT_EQ(bytesOf(out, end), c.bytes);
    EXPECT_EQ(static_cast<uint8_t>(*end), 0x55) << "no byte past the sequence";
  }
}

TEST(Utf8EncodeZ, EncodesUpToAndWithTheZeroAndSplitsSurrogatePairs) {
  // The literal holds five units and the zero, because U+1F600 becomes the pair 0xD83D 0xDE00.
  // Each half is encoded as three bytes of its own, where standard UTF-8 has four for the pair: 1
  // + 2 + 3 + 3 + 3 + 1 = 13 bytes.
  const char16_t text[] = u"A\u00E9\u20AC\U0001F600";
  char out[20];
  std::memset(out, 0x55, sizeof(out));
  char* end = utf8EncodeZ(text, out);
  const std::vector<uint8_t> expected = {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xED,
                                         0xA0, 0xBD, 0xED, 0xB8, 0x80, 0x00};
  EXPECT_EQ(bytesOf(out, end), expected);
  // The returned pointer is past the zero byte, so this is the first byte that must still hold the
  // fill.
  EXPECT_EQ(static_cast<uint8_t>(*end), 0x55);

  char empty[2] = {0x55, 0x55};
  EXPECT_EQ(utf8EncodeZ(u"", empty), empty + 1);
  EXPECT_EQ(empty[0], 0);
}

TEST(Utf8Encode, AbsentAddressesLeaveTheOutputAlone) {
  // The result is the output pointer, not advanced, which is also what a caller sees when the
  // source is absent.
  EXPECT_EQ(utf8EncodeUnit(0x41, absent<char>()), absent<char>());
  char out[4] = {0x55, 0x55, 0x55, 0x55};
  EXPECT_EQ(utf8EncodeZ(absent<const char16_t>(), out), out);
  EXPECT_EQ(out[0], 0x55);
  EXPECT_EQ(utf8EncodeZ(u"a", absent<char>()), absent<char>());
}

// One result carries two numbers: the low 16 bits are the value, the bits above them the count of
// bytes used. For 0x96 0x01 the value is 0x16 + (1 << 7) = 150 = 0x96 and two bytes were used, so
// the result is 0x20096.
TEST(DecodeVarint16, LowGroupFirstAndBytesUsedAbove) {
  struct Case {
    std::vector<uint8_t> bytes; // exactly the bytes that may be read
    uint32_t result;
  };
  // A set top bit asks for another byte, up to the third. A padded form such as 0x81 0x00 is
  // accepted as 1 with two bytes used. In the last case the 0x04 lies above the two bits that the
  // third byte gives, so the value is 0.
  const Case cases[] = {
      {{0x00}, 0x10000},
      {{0x7F}, 0x1007F},
      {{0x96, 0x01}, 0x20096},       // 150
      {{0x81, 0x00}, 0x20001},
      {{0xFF, 0x7F}, 0x23FFF},
      {{0x80, 0x80, 0x01}, 0x34000},
      {{0xFF, 0xFF, 0x03}, 0x3FFFF},
      {{0xFF, 0xFF, 0xFF}, 0x3FFFF}, // the third byte gives two bits only
      {{0x80, 0x80, 0x04}, 0x30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "result 0x" << std::hex << c.result);
    // A block of exactly the bytes of the number: reading one more is caught by the sanitizer.
    std::vector<uint8_t> exact(c.bytes);
    EXPECT_EQ(decodeVarint16(exact.data()), c.result);
  }
  // The 0 cannot be confused with a decoded number: even the value 0 uses one byte and gives
  // 0x10000.
  EXPECT_EQ(decodeVarint16(absent<const uint8_t>()), 0u);
}

TEST(Widening, BytesBecomeUnitsOfTheSameValue) {
  // The zero in the middle shows that the count, not a terminator, ends the copy. The bytes from
  // 0x80 up show that no sign is extended: 0xE9 must become 0x00E9, not 0xFFE9.
  const char bytes[] = {'A', '\xE9', '\xFF', '\0', '\x80'};
  char16_t out[6];
  std::fill(out, out + 6, u'?');
  EXPECT_EQ(widenBytes(bytes, out, 5), StatusOk);
  // The sixth unit keeps its fill, since no zero is appended after the five counted bytes.
  const char16_t expected[] = {0x41, 0xE9, 0xFF, 0x00, 0x80, u'?'};
  EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);

  std::fill(out, out + 6, u'?');
  EXPECT_EQ(widenBytes(bytes, out, 0), StatusOk);
  EXPECT_EQ(out[0], u'?') << "a count of 0 writes nothing";
}

TEST(Widening, WidenZStopsAfterTheZeroWhateverTheCodePage) {
  const char text[] = "a\xE9";
  char16_t out[5];
  std::fill(out, out + 5, u'?');
  EXPECT_EQ(widenZ(text, out), StatusOk);
  // The byte 0xE9 alone would be malformed as UTF-8, but here it is only widened. Three units are
  // written, the zero included, and the last two keep their fill.
  const char16_t expected[] = {0x61, 0x00E9, 0, u'?', u'?'};
  EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);
}

TEST(Narrowing, EachUnitKeepsItsLowByte) {
  // The unit 0x0100 narrows to a zero byte, yet the copy goes on to the next unit: the end is
  // found by testing the whole 16-bit unit. A reader of the narrow text would therefore stop early
  // at that byte.
  const char16_t text[] = {0x41, 0x00E9, 0x20AC, 0x0100, 0};
  char out[7];
  std::memset(out, '?', sizeof(out));
  EXPECT_EQ(narrowUnits(text, out), StatusOk);
  const char expected[] = {'\x41', '\xE9', '\xAC', '\x00', '\x00', '?', '?'};
  EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);
}

// Each call has one absent address and a usable one beside it, so the checks on source and output
// are seen separately. The functions that return a pointer report the refusal with null instead of
// a status.
TEST(PlainConversions, AbsentAddressesGive87) {
  char narrow[4] = {};
  char16_t wide[4] = {};
  EXPECT_EQ(widenBytes(absent<const char>(), wide, 1), StatusInvalidParameter);
  EXPECT_EQ(widenBytes("a", absent<char16_t>(), 1), StatusInvalidParameter);
  EXPECT_EQ(widenZ(absent<const char>(), wide), StatusInvalidParameter);
  EXPECT_EQ(widenZ("a", absent<char16_t>()), StatusInvalidParameter);
  EXPECT_EQ(narrowUnits(absent<const char16_t>(), narrow), StatusInvalidParameter);
  EXPECT_EQ(narrowUnits(u"a", absent<char>()), StatusInvalidParameter);
  EXPECT_EQ(copyLengthPrefixed(absent<const char16_t>(), wide), StatusInvalidParameter);
  EXPECT_EQ(copyCountedUnits(absent<const char16_t>(), wide), nullptr);
  EXPECT_EQ(zToCounted(u"a", absent<char16_t>()), nullptr);
  EXPECT_EQ(newCounted(absent<const char16_t>(), 2), nullptr);
  EXPECT_EQ(completeCounted(absent<char16_t>(), 2), StatusInvalidParameter);
}

// Unit 0 holds the count, which includes the closing zero, so it is byteLength / 2 + 1 and also
// the index of the zero. A length of 7 bytes gives 3 whole units and a count of 4.
TEST(CompleteCounted, CountAndZeroFollowTheByteLength) {
  struct Case {
    uint32_t byteLength;
    char16_t count;
    uint32_t zeroUnit; // index of the zero unit in the buffer
  };
  const Case cases[] = {
      {0, 1, 1},
      {6, 4, 4}, // the zero at byte 8
      {7, 4, 4}, // an odd byte length rounds down
      {8, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte length " << c.byteLength);
    char16_t buffer[8];
    std::fill(buffer, buffer + 8, u'x');
    EXPECT_EQ(completeCounted(buffer, c.byteLength), StatusOk);
    EXPECT_EQ(buffer[0], c.count);
    EXPECT_EQ(buffer[c.zeroUnit], 0);
    // The units between the count and the zero belong to the caller, who may have filled them
    // before the call, so they must survive it.
    for (uint32_t i = 1; i < 8; ++i) {
      if (i != c.zeroUnit) EXPECT_EQ(buffer[i], u'x') << "unit " << i;
    }
  }
}

TEST(CompleteCounted, RefusesACountThatDoesNotFitSixteenBits) {
  // The buffer reaches index 0x10000 so that a wrong write there would be seen. A length of
  // 0x1FFFE needs the count 0x10000, which would be cut to 0 in sixteen bits, and its zero would
  // land on that last unit.
  std::vector<char16_t> buffer(0x10001, u'x');
  // 0x1FFFC bytes: count 0xFFFF, the largest there is.
  EXPECT_EQ(completeCounted(buffer.data(), 0x1FFFC), StatusOk);
  EXPECT_EQ(buffer[0], 0xFFFF);
  EXPECT_EQ(buffer[0xFFFF], 0);
  std::fill(buffer.begin(), buffer.end(), u'x');
  EXPECT_EQ(completeCounted(buffer.data(), 0x1FFFE), StatusInvalidParameter);
  EXPECT_EQ(buffer[0], u'x');
  EXPECT_EQ(buffer[0x10000], u'x');
}

TEST(ShapeChanges, ZeroTerminatedToCounted) {
  char16_t counted[6];
  std::fill(counted, counted + 6, u'?');
  // The result points one past the closing zero: the count unit and the zero make 2 even for an
  // empty text, and three characters more make 5.
  EXPECT_EQ(zToCounted(u"", counted), counted + 2);
  EXPECT_EQ(counted[0], 1);
  EXPECT_EQ(counted[1], 0);
  EXPECT_EQ(counted[2], u'?');

  std::fill(counted, counted + 6, u'?');
  EXPECT_EQ(zToCounted(u"abc", counted), counted + 5);
  const char16_t expected[] = {4, 'a', 'b', 'c', 0, u'?'};
  EXPECT_EQ(std::memcmp(counted, expected, sizeof(counted)), 0);
}

TEST(ShapeChanges, ZeroTerminatedTooLongForACountIsRefused) {
  // 0xFFFE characters and the zero give the largest count, 0xFFFF. With the count unit in front,
  // 0x10000 units are written, which is how far the returned pointer has moved.
  std::u16string longest(0xFFFE, u'x');
  std::vector<char16_t> counted(0x10001, u'?');
  EXPECT_EQ(zToCounted(longest.c_str(), counted.data()), counted.data() + 0x10000);
  EXPECT_EQ(counted[0], 0xFFFF);
  EXPECT_EQ(counted[0xFFFF], 0);

  std::u16string tooLong(0xFFFF, u'x');
  // The first call filled the buffer, so it is reset here. Otherwise the checks that nothing was
  // written would look at old results.
  std::fill(counted.begin(), counted.end(), u'?');
  EXPECT_EQ(zToCounted(tooLong.c_str(), counted.data()), nullptr);
  EXPECT_EQ(counted[0], u'?') << "nothing written";
  EXPECT_EQ(counted[1], u'?');
}

TEST(ShapeChanges, CountedUnitsAreCopiedWithTheirZero) {
  // The count of 4 covers the three characters and the zero, so exactly four units are copied,
  // without the count itself, and the 'z' behind them is not reached.
  const char16_t counted[] = {4, 'a', 'b', 'c', 0, 'z'};
  char16_t out[5];
  std::fill(out, out + 5, u'?');
  EXPECT_EQ(copyCountedUnits(counted, out), out + 4);
  const char16_t expected[] = {'a', 'b', 'c', 0, u'?'};
  EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);

  // A count of 0 is not the empty text, which has a count of 1 for its zero. Here no terminator is
  // written either, and the output pointer comes back as it was.
  const char16_t none[] = {0};
  EXPECT_EQ(copyCountedUnits(none, out), out) << "a count of 0 copies nothing";
}

TEST(ShapeChanges, LengthPrefixedCopiesLengthOverTwoUnitsAndTheZero) {
  // Length 6 bytes (three units) before the units, as the record lies in memory.
  alignas(4) const char16_t record[] = {6, 0, 'a', 'b', 'c', 0, 'z'};
  char16_t out[5];
  std::fill(out, out + 5, u'?');
  // The function takes the address of the units, not of the record, and finds the 32-bit length in
  // the four bytes before it. Read as little-endian, the units 6 and 0 are the length 6.
  EXPECT_EQ(copyLengthPrefixed(record + 2, out), StatusOk);
  const char16_t expected[] = {'a', 'b', 'c', 0, u'?'};
  EXPECT_EQ(std::memcmp(out, expected, sizeof(out)), 0);
}

TEST(NewCounted, HoldsHalfTheBytesAsUnitsAndAZero) {
  struct Case {
    uint32_t byteLength;
    std::vector<char16_t> expected;
  };
  const Case cases[] = {
      {0, {1, 0}},
      {6, {4, 'a', 'b', 'c', 0}},
      {7, {4, 'a', 'b', 'c', 0}},
      {8, {5, 'a', 'b', 'c', 'd', 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte length " << c.byteLength);
    // The source is longer than the cases need, so a unit copied past the given length would show
    // up where the zero is expected.
    char16_t* block = newCounted(u"abcdef", c.byteLength);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::vector<char16_t>(block, block + c.expected.size()), c.expected);
    // The caller owns the block and must release it through memFree with the same kind of
    // allocation.
    EXPECT_EQ(memFree(AllocProcessHeap, block), StatusOk);
  }
}

TEST(NewCounted, RefusesALengthWhoseCountDoesNotFit) {
  // The size n + 4 would also wrap for the largest lengths.
  const char16_t units[] = u"ab";
  // 0xFFFFFFFF + 4 wraps to 3 and 0xFFFFFFFD + 4 to 1, sizes that an allocation would grant.
  // 0x1FFFE does not wrap, but its count would be 0x10000. The refusal must come before any
  // copying, as the source has only three units.
  EXPECT_EQ(newCounted(units, 0xFFFFFFFFu), nullptr);
  EXPECT_EQ(newCounted(units, 0xFFFFFFFDu), nullptr);
  EXPECT_EQ(newCounted(units, 0x1FFFE), nullptr);
}

// All sixteen bytes differ, so a swapped field or byte order changes the text.
const Guid sampleGuid = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

TEST(GuidText, WritesUpperCaseGroupsWithOrWithoutBraces) {
  // The text with braces takes 32 digits, 4 dashes and 2 braces, 38 characters. Two zero bytes
  // follow at 38 and 39, and the byte at 40 must keep its fill.
  char out[42];
  std::memset(out, '?', sizeof(out));
  EXPECT_EQ(guidToText(&sampleGuid, out, 1), StatusOk);
  EXPECT_STREQ(out, "{12345678-9ABC-DEF0-0123-456789ABCDEF}");
  EXPECT_EQ(std::strlen(out), GuidTextLength);
  EXPECT_EQ(out[GuidTextLength + 1], 0) << "two zero bytes";
  EXPECT_EQ(out[GuidTextLength + 2], '?');

  std::memset(out, '?', sizeof(out));
  EXPECT_EQ(guidToText(&sampleGuid, out, 0), StatusOk);
  EXPECT_STREQ(out, "12345678-9ABC-DEF0-0123-456789ABCDEF");

  EXPECT_EQ(guidToText(absent<const Guid>(), out, 1), StatusInvalidParameter);
  EXPECT_EQ(guidToText(&sampleGuid, absent<char>(), 1), StatusInvalidParameter);
}

TEST(GuidText, WideWriterMatchesTheNarrowOne) {
  // Small field values show that each group is padded with zeros to its full width: 0xA becomes
  // 0000000A.
  const Guid guid = {0xA, 0xB, 0xC, {0, 0xFF, 1, 2, 3, 4, 5, 0x60}};
  char narrow[40];
  char16_t wide[40];
  char* narrowEnd = writeGuidText(&guid, narrow, true);
  char16_t* wideEnd = writeGuidText(&guid, wide, true);
  ASSERT_EQ(narrowEnd - narrow, static_cast<long>(GuidTextLength));
  ASSERT_EQ(wideEnd - wide, static_cast<long>(GuidTextLength));
  // The text is taken up to the returned end, so the test does not depend on a terminator being
  // written.
  EXPECT_EQ(std::string(narrow, narrowEnd), "{0000000A-000B-000C-00FF-010203040560}");
  for (uint32_t i = 0; i < GuidTextLength; ++i) EXPECT_EQ(wide[i], static_cast<char16_t>(narrow[i]));
}

// A heap copy of exactly the text's bytes, so that the sanitizer sees any read past its zero.
std::vector<char> exactCopy(const char* text) {
  return std::vector<char>(text, text + std::strlen(text) + 1);
}

TEST(TextToGuid, ReadsTheSameRecordWithOrWithoutBraces) {
  const char* texts[] = {
      "{12345678-9ABC-DEF0-0123-456789ABCDEF}",
      "12345678-9ABC-DEF0-0123-456789ABCDEF",
      "12345678-9ABC-DEF0-0123-456789ABCDEFtrailing text is not looked at",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::vector<char> copy = exactCopy(text);
    Guid guid;
    // The fill makes a field that the parser left unset differ from the expected record.
    std::memset(&guid, 0x55, sizeof(guid));
    EXPECT_EQ(textToGuid(copy.data(), &guid), StatusOk);
    EXPECT_EQ(std::memcmp(&guid, &sampleGuid, sizeof(Guid)), 0);
  }
}

// Groups may be shorter than usual, or empty, and then read as 0. In "-0-0-0-A1B2" the first group
// is empty, and the last one fills its bytes from the left: 0xA1, 0xB2, then zeros for the digits
// that are not there.
TEST(TextToGuid, ShortGroupsAndAShortText) {
  struct Case {
    const char* text;
    Guid guid;
  };
  const Case cases[] = {
      // The fourth group's last two digits are byte 1, the ones before them byte 0.
      {"1-2-3-45-", {1, 2, 3, {0x00, 0x45, 0, 0, 0, 0, 0, 0}}},
      {"1-2-3-456-", {1, 2, 3, {0x04, 0x56, 0, 0, 0, 0, 0, 0}}},
      {"-0-0-0-A1B2", {0, 0, 0, {0, 0, 0xA1, 0xB2, 0, 0, 0, 0}}},
      // At most 8 digits: a ninth makes the '-' missing (tested below); 8 are read whole.
      {"FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<char> copy = exactCopy(c.text);
    Guid guid;
    std::memset(&guid, 0x55, sizeof(guid));
    EXPECT_EQ(textToGuid(copy.data(), &guid), StatusOk);
    EXPECT_EQ(std::memcmp(&guid, &c.guid, sizeof(Guid)), 0);
  }
}

// After at most 8 digits the first group must be followed by a dash, so a ninth digit, a
// lower-case letter or the end of the text in that place fails. One opening brace is skipped; a
// second one is neither digit nor dash.
TEST(TextToGuid, AMissingDashGives11) {
  const char* texts[] = {
      "12345678+9ABC-DEF0-0123-456789ABCDEF",
      "123456789-9ABC-DEF0-0123-456789ABCDEF", // nine digits in the first group
      "12345678-9ABC+DEF0-0123-456789ABCDEF",
      "12345678-9ABC-DEF0+0123-456789ABCDEF",
      "12345678-9ABC-DEF0-0123+456789ABCDEF",
      "abcdef01-9ABC-DEF0-0123-456789ABCDEF", // lower case is not a digit
      "{{12345678-9ABC-DEF0-0123-456789ABCDEF}",
      "",
      "12345678",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::vector<char> copy = exactCopy(text);
    Guid guid;
    EXPECT_EQ(textToGuid(copy.data(), &guid), 11u);
  }
  Guid guid;
  EXPECT_EQ(textToGuid(absent<const char>(), &guid), StatusInvalidParameter);
  EXPECT_EQ(textToGuid("1-2-3-4-5", absent<Guid>()), StatusInvalidParameter);
}

TEST(GuidText, RoundTripsThroughText) {
  const Guid guids[] = {
      sampleGuid,
      {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0xFEDCBA98, 0x7654, 0x3210, {0xF0, 0x0F, 0xA5, 0x5A, 0x00, 0xFF, 0x10, 0x01}},
  };
  for (const Guid& original : guids) {
    // The 38 characters and their two zero bytes fill these 40 bytes exactly.
    char text[40];
    ASSERT_EQ(guidToText(&original, text, 1), StatusOk);
    SCOPED_TRACE(text);
    Guid back;
    EXPECT_EQ(textToGuid(text, &back), StatusOk);
    EXPECT_EQ(std::memcmp(&back, &original, sizeof(Guid)), 0);
  }
}

} // namespace
