// Number writers and parsers, narrow and wide, natively. Every table row runs through both
// widths; the wide form must give the same text and value, except where its units differ.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "lib/format/numbers.h"

namespace {

// The two ends are not symmetric: the magnitude of the minimum, 9223372036854775808, does not fit
// in an int64_t, so code that negates first and writes digits afterwards fails on it.
constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();

// The address 0xFFFF is not null, so it tests more than a plain null check. It may be passed and
// compared but must not be dereferenced.
template <typename T> T* absent() { return reinterpret_cast<T*>(static_cast<uintptr_t>(0xFFFF)); }

template <typename C> std::basic_string<C> widen(const std::string& s) {
  std::basic_string<C> out;
  // The cast through unsigned char stops a byte above 0x7F from being sign-extended where char is
  // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (char c : s) out.push_back(C(static_cast<unsigned char>(c)));
  return out;
}

// The argument's value is unused; its type picks the overload, so templates call this with `C()`.
const char* widthName(char) { return "narrow"; }
const char* widthName(char16_t) { return "wide"; }

// An output area filled with '?' so that a write past the end shows.
template <typename C> struct Output {
  // Expected texts must stay shorter than this, so that some filler remains behind them to reveal
  // an overrun.
  C units[64];
  Output() {
    for (C& u : units) u = C('?');
  }
  // The text up to `end`, after checking that nothing past it was touched.
  std::basic_string<C> upTo(const C* end) const {
    EXPECT_GE(end, units);
    EXPECT_LE(end, units + 64);
    size_t n = static_cast<size_t>(end - units);
    // A terminating zero would fail here as well, so the functions checked this way must leave
    // their text unterminated.
    for (size_t i = n; i < 64; i++) EXPECT_EQ(units[i], C('?')) << "unit " << i << " written";
    return std::basic_string<C>(units, n);
  }
};

// A 32-bit writer's result, checked for one width.
template <typename C, typename Write>
void checkWriter(Write write, uint32_t value, const std::string& expected) {
  SCOPED_TRACE(widthName(C()));
  Output<C> out;
  // The returned end pointer is the only sign of where the text stops, so both it and the
  // untouched remainder are checked.
  C* end = write(value, out.units);
  EXPECT_EQ(out.upTo(end), widen<C>(expected));
}

struct WriterCase {
  uint32_t value;
  const char* text;
};

TEST(WriteUnsigned, DropsLeadingZerosOnly) {
  // Zero must still give one digit, and 1000000009 shows that inner zeros survive. The values from
  // 2147483648 up have the top bit set and must not be taken as negative.
  const WriterCase cases[] = {
      {0, "0"},
      {7, "7"},
      {10, "10"},
      {100, "100"},
      {1000000000u, "1000000000"},
      {1000000009u, "1000000009"},
      {123456789u, "123456789"},
      {4294967295u, "4294967295"},
      {2147483648u, "2147483648"},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The writers are overloaded by character type, so a bare function name could not be deduced
    // as `Write`. The lambda's parameter types select the overload.
    checkWriter<char>([](uint32_t v, char* o) { return writeUnsigned(v, o); }, c.value, c.text);
    checkWriter<char16_t>([](uint32_t v, char16_t* o) { return writeUnsigned(v, o); }, c.value,
                          c.text);
  }
}

TEST(WriteSigned, MinusThenMagnitude) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {
      {-1, "-1"},
      {0, "0"},
      {-100, "-100"},
      {2147483647, "2147483647"},
      {std::numeric_limits<int32_t>::min(), "-2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The value passes through the checker's unsigned parameter as a bit pattern and is cast back
    // in the lambda: -1 travels as 0xFFFFFFFF. The minimum matters because its magnitude exceeds
    // the largest int32_t.
    uint32_t bits = static_cast<uint32_t>(c.value);
    checkWriter<char>(
        [](uint32_t v, char* o) { return writeSigned(static_cast<int32_t>(v), o); }, bits,
        c.text);
    checkWriter<char16_t>(
        [](uint32_t v, char16_t* o) { return writeSigned(static_cast<int32_t>(v), o); }, bits,
        c.text);
  }
}

TEST(WriteHex, FixedDigitCountsOfTheLowBits) {
  const struct {
    int digits;
    uint32_t value;
    const char* text;
  } cases[] = {
      {2, 0x0, "00"},
      {2, 0xA, "0A"},
      {2, 0x1234ABCDu, "CD"},
      {4, 0x1F, "001F"},
      {4, 0x12345678u, "5678"},
      {8, 0, "00000000"},
      {8, 0xDEADBEEFu, "DEADBEEF"},
      {8, 0x0123ABCDu, "0123ABCD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The digit count chooses the writer. Higher bits are dropped rather than widening the text:
    // 0x1234ABCD through `writeHex8` gives CD.
    if (c.digits == 2) {
      checkWriter<char>([](uint32_t v, char* o) { return writeHex8(v, o); }, c.value, c.text);
      checkWriter<char16_t>([](uint32_t v, char16_t* o) { return writeHex8(v, o); }, c.value,
                            c.text);
    } else if (c.digits == 4) {
      checkWriter<char>([](uint32_t v, char* o) { return writeHex16(v, o); }, c.value, c.text);
      checkWriter<char16_t>([](uint32_t v, char16_t* o) { return writeHex16(v, o); }, c.value,
                            c.text);
    } else {
      checkWriter<char>([](uint32_t v, char* o) { return writeHex32(v, o); }, c.value, c.text);
      checkWriter<char16_t>([](uint32_t v, char16_t* o) { return writeHex32(v, o); }, c.value,
                            c.text);
    }
  }
}

template <typename C> void checkHex64(uint32_t high, uint32_t low, const std::string& expected) {
  SCOPED_TRACE(widthName(C()));
  Output<C> out;
  EXPECT_EQ(out.upTo(writeHex64(high, low, out.units)), widen<C>(expected));
}

TEST(WriteHex64, HighHalfFirst) {
  // Unequal halves expose a swap: 1 and 2 in the wrong order would print as 0000000200000001.
  const struct {
    uint32_t high, low;
    const char* text;
  } cases[] = {
      {0x1, 0x2, "0000000100000002"},
      {0xFEDCBA98u, 0x76543210u, "FEDCBA9876543210"},
      {0, 0, "0000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    checkHex64<char>(c.high, c.low, c.text);
    checkHex64<char16_t>(c.high, c.low, c.text);
  }
}

template <typename C> void checkBytesToHex() {
  SCOPED_TRACE(widthName(C()));
  // 0x0F and 0xF0 would trade places if the halves of a byte were written in the wrong order, and
  // 0x00 must still give two digits.
  const uint8_t bytes[] = {0x00, 0x0F, 0xF0, 0xAB, 0x5C};
  Output<C> out;
  bytesToHex(bytes, sizeof(bytes), out.units);
  // `bytesToHex` reports no end, so the test works it out: 5 bytes at two digits each make 10
  // units.
  EXPECT_EQ(out.upTo(out.units + 10), widen<C>("000FF0AB5C"));

  Output<C> none;
  bytesToHex(bytes, 0, none.units);
  // With a count of 0 the end equals the start, so the check inside `upTo` covers the whole area;
  // its empty return value is not needed.
  none.upTo(none.units);
}

TEST(BytesToHex, TwoDigitsPerByteHighHalfFirst) {
  checkBytesToHex<char>();
  checkBytesToHex<char16_t>();
}

template <typename C> void checkInt64(int64_t value, const std::string& expected) {
  SCOPED_TRACE(widthName(C()));
  Output<C> out;
  // The value goes in by address, and a length comes back instead of an end pointer. For -5 that
  // is 2 in the narrow form and 4 in the wide one.
  uint32_t length = writeInt64(&value, out.units);
  EXPECT_EQ(length, expected.size() * sizeof(C)) << "narrow: characters, wide: bytes";
  EXPECT_EQ(out.upTo(out.units + expected.size()), widen<C>(expected));
}

TEST(WriteInt64, WholeRangeWithLengthInCharactersOrBytes) {
  // 4294967296 has a low half of zero and -2147483649 lies just below the 32-bit range, so a
  // writer that used only 32 bits would fail on both.
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {-5, "-5"},
      {0, "0"},
      {100, "100"},
      {4294967296LL, "4294967296"},
      {-2147483649LL, "-2147483649"},
      {999999999999999999LL, "999999999999999999"},
      {-999999999999999999LL, "-999999999999999999"},
      // Past the 18 digits of the packed form: the full value, still exact.
      {1000000000000000000LL, "1000000000000000000"},
      {Int64Max, "9223372036854775807"},
      {Int64Min, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    checkInt64<char>(c.value, c.text);
    checkInt64<char16_t>(c.value, c.text);
  }
}

template <typename C>
void checkField(int64_t value, uint32_t width, const std::string& expected) {
  SCOPED_TRACE(widthName(C()));
  Output<C> out;
  // The wide width counts bytes.
  writeInt64Field(&value, out.units, width * sizeof(C));
  // In each row the expected text is exactly as long as the width, so this catches both missing
  // padding and a write beyond the field.
  EXPECT_EQ(out.upTo(out.units + expected.size()), widen<C>(expected));
}

TEST(WriteInt64Field, RightAlignedInExactlyTheWidth) {
  // A field that is too narrow keeps the leading characters: 123 in 2 gives "12", not "23". The
  // sign takes a place like a digit, so -5 in 1 leaves just "-".
  const struct {
    int64_t value;
    uint32_t width;
    const char* text;
  } cases[] = {
      {123, 6, "   123"},
      {123, 3, "123"},
      {123, 2, "12"},
      {123, 0, ""},
      {-5, 1, "-"},
      {-5, 4, "  -5"},
      {0, 3, "  0"},
      {Int64Min, 20, "-9223372036854775808"},
      {Int64Min, 22, "  -9223372036854775808"},
      {Int64Max, 5, "92233"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.width));
    checkField<char>(c.value, c.width, c.text);
    checkField<char16_t>(c.value, c.width, c.text);
  }
}

TEST(WriteInt64Field, OddWideWidthLeavesTheLastUnitAlone) {
  int64_t value = 42;
  Output<char16_t> out;
  // Seven bytes hold three whole units. The spare byte must not cause half a unit to be written,
  // so the fourth unit keeps its filler.
  writeInt64Field(&value, out.units, 7);
  EXPECT_EQ(out.upTo(out.units + 3), u" 42");
}

TEST(WriteDottedQuad, LowestByteFirst) {
  // 0x0100000A read from the low end is 0A, 00, 00, 01, hence 10.0.0.1. The mixed row 0x00FF6400
  // has four bytes that are not in rising order, so a swapped pair of the middle ones shows.
  const WriterCase cases[] = {
      {0x0100000Au, "10.0.0.1"},
      {0, "0.0.0.0"},
      {0xFFFFFFFFu, "255.255.255.255"},
      {0x04030201u, "1.2.3.4"},
      {0x00FF6400u, "0.100.255.0"},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.text);
    checkWriter<char>([](uint32_t v, char* o) { return writeDottedQuad(v, o); }, c.value,
                      c.text);
    checkWriter<char16_t>([](uint32_t v, char16_t* o) { return writeDottedQuad(v, o); },
                          c.value, c.text);
  }
}

// `value` is 64 bits wide so that one table type can hold negative decimals as well as hex values
// up to 0xFFFFFFFF; each checker casts it to its parser's result type. `used` is the number of
// units consumed.
struct ParseCase {
  const char* text;
  uint32_t maximum;
  int64_t value;
  uint32_t used;
};

template <typename C> void checkParseDecimal(const std::basic_string<C>& text, const ParseCase& c) {
  SCOPED_TRACE(widthName(C()));
  const C* after = nullptr;
  EXPECT_EQ(parseDecimal(text.c_str(), c.maximum, &after), static_cast<int32_t>(c.value));
  EXPECT_EQ(after - text.c_str(), c.used);
  // The end position is optional: passing null must give the same value.
  EXPECT_EQ(parseDecimal(text.c_str(), c.maximum, nullptr), static_cast<int32_t>(c.value));
}

TEST(ParseDecimal, SignDigitsAndMaximum) {
  // A lone "-" is consumed although it gives 0, so a moved position does not prove that a number
  // was read. A plus is not accepted as a sign and consumes nothing. On overflow the digits are
  // still consumed: 4294967297 wraps to 1 after all ten.
  const ParseCase cases[] = {
      {"-42x", 100, -42, 3},
      {"12345", 3, 123, 3},
      {"12345", 100, 12345, 5},
      {"", 10, 0, 0},
      {"abc", 10, 0, 0},
      {"12 3", 10, 12, 2},
      {"007", 10, 7, 3},
      // A maximum of 0 reads nothing, not even the sign.
      {"7", 0, 0, 0},
      {"-7", 0, 0, 0},
      // The sign counts against the maximum.
      {"-7", 1, 0, 1},
      {"-78", 2, -7, 2},
      {"-", 10, 0, 1},
      {"--1", 10, 0, 1},
      {"+1", 10, 0, 0},
      // 32-bit wrapping.
      {"2147483647", 20, 2147483647, 10},
      {"2147483648", 20, std::numeric_limits<int32_t>::min(), 10},
      {"-2147483648", 20, std::numeric_limits<int32_t>::min(), 11},
      {"4294967296", 20, 0, 10},
      {"4294967297", 20, 1, 10},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' max " + std::to_string(c.maximum));
    checkParseDecimal<char>(c.text, c);
    checkParseDecimal<char16_t>(widen<char16_t>(c.text), c);
  }
}

template <typename C> void checkParseHex(const std::basic_string<C>& text, const ParseCase& c) {
  SCOPED_TRACE(widthName(C()));
  const C* after = nullptr;
  EXPECT_EQ(parseHex(text.c_str(), c.maximum, &after), static_cast<uint32_t>(c.value));
  EXPECT_EQ(after - text.c_str(), c.used);
  EXPECT_EQ(parseHex(text.c_str(), c.maximum, nullptr), static_cast<uint32_t>(c.value));
}

TEST(ParseHex, UpperCaseDigitsWhileTheMaximumLasts) {
  // 'G' and '@' are the neighbours of 'F' and 'A' in ASCII, so they test the edges of the letter
  // range. Lower case ends the number: "1f" gives 1. In "0123456789" all ten digits are consumed,
  // but only the last eight remain in 32 bits.
  const ParseCase cases[] = {
      {"1F:", 100, 0x1F, 2},
      {"1f", 100, 1, 1},
      {"abc", 100, 0, 0},
      {"ABCDEF", 4, 0xABCD, 4},
      {"FFFFFFFF", 100, 0xFFFFFFFFu, 8},
      {"0123456789", 100, 0x23456789u, 10},
      {"1F", 0, 0, 0},
      {"", 10, 0, 0},
      {"G1", 10, 0, 0},
      {"9@A", 10, 9, 1},
      {"-1", 10, 0, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' max " + std::to_string(c.maximum));
    checkParseHex<char>(c.text, c);
    checkParseHex<char16_t>(widen<char16_t>(c.text), c);
  }
}

// Units whose low byte is a digit or letter must still stop the wide parsers.
TEST(WideParsers, StopAtUnitsOf256AndAbove) {
  const struct {
    std::u16string text;
    int32_t decimal;
    uint32_t decimalUsed;
    uint32_t hex;
    uint32_t hexUsed;
  } cases[] = {
      {u"1\u01322", 1, 1, 1, 1},
      {u"\u0131", 0, 0, 0, 0},
      {u"\uFF11", 0, 0, 0, 0},
      {u"A\u0141", 0, 0, 0xA, 1},
      {u"-\u0135", 0, 1, 0, 0},
      {u"3\u3000", 3, 1, 3, 1},
  };
  for (const auto& c : cases) {
    // The row is named by its index, since its text is UTF-16 and is not a narrow message.
    SCOPED_TRACE(static_cast<int>(&c - cases));
    const char16_t* after = nullptr;
    EXPECT_EQ(parseDecimal(c.text.c_str(), 100, &after), c.decimal);
    EXPECT_EQ(after - c.text.c_str(), c.decimalUsed);
    EXPECT_EQ(parseHex(c.text.c_str(), 100, &after), c.hex);
    EXPECT_EQ(after - c.text.c_str(), c.hexUsed);
  }
}

// A counted string: the count of what follows, terminator included, then the text and zero.
template <typename C> std::basic_string<C> counted(const std::string& text, uint32_t count) {
  // The count is passed apart from the text so that tests can make it disagree with the real
  // length. It is cut to the unit's size, so a narrow count must fit in a byte.
  std::basic_string<C> s(1, C(count));
  s += widen<C>(text);
  s.push_back(C(0));
  return s;
}

template <typename C> void checkCounted(const std::string& text, uint32_t count, int64_t value) {
  SCOPED_TRACE(widthName(C()));
  std::basic_string<C> s = counted<C>(text, count);
  // A nonzero preset, so a parser that stores nothing fails the rows that expect 0.
  int64_t result = 12345;
  parseInt64Counted(s.c_str(), &result);
  EXPECT_EQ(result, value);
}

TEST(ParseInt64Counted, SignedDecimalWithinTheCount) {
  const uint32_t Full = 0xFFFFFFFFu; // the text's own length and terminator
  // The count limits the units read and the sign uses one of them: "-12345" with 3 gives -12,
  // while "12345" with 3 gives 123. A count of 0 reads nothing, and a text without digits stores
  // 0.
  const struct {
    const char* text;
    uint32_t count;
    int64_t value;
  } cases[] = {
      {"-17", Full, -17},
      {"0", Full, 0},
      {"", Full, 0},
      {"-", Full, 0},
      {"12x3", Full, 12},
      {"12345", 3, 123},
      {"-12345", 3, -12},
      {"-5", 0, 0},
      {"4294967296", Full, 4294967296LL},
      {"999999999999999999", Full, 999999999999999999LL},
      {"9223372036854775807", Full, Int64Max},
      {"-9223372036854775807", Full, -Int64Max},
      {"-9223372036854775808", Full, Int64Min},
      // Out of the signed 64-bit range: INT64_MIN, as the processor's integer store gives.
      {"9223372036854775808", Full, Int64Min},
      {"-9223372036854775809", Full, Int64Min},
      {"123456789012345678901234567890", Full, Int64Min},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' count " + std::to_string(c.count));
    // Replaces the marker with the true count: "-17" has three characters, so it gets 4.
    uint32_t count = c.count == Full ? static_cast<uint32_t>(std::strlen(c.text)) + 1 : c.count;
    checkCounted<char>(c.text, count, c.value);
    checkCounted<char16_t>(c.text, count, c.value);
  }
}

TEST(ParseInt64Counted, CountsAreUnsignedAndWideCountsUseTheWholeUnit) {
  // A narrow count of 200 is a byte above 127; the terminator ends the number.
  checkCounted<char>("4567", 200, 4567);
  // Low byte 2, but the wide count is 258: all five digits are inside it.
  checkCounted<char16_t>("12345", 0x0102, 12345);
}

template <typename C>
void checkReal(const std::basic_string<C>& text, C separator, double value) {
  SCOPED_TRACE(widthName(C()));
  // No row expects this value, so a result left unwritten shows.
  double result = -999;
  parseReal(text.c_str(), &result, separator);
  // Compares within a few units in the last place, because a decimal such as 3.14159 has no exact
  // binary form and the order of scaling steps may change the last bit.
  EXPECT_DOUBLE_EQ(result, value);
}

TEST(ParseReal, SignDigitsAndOneSeparator) {
  // Digits may be missing on either side of the separator: ",5" is 0.5 and "5," is 5. In the last
  // row the first 7 acts as the separator and the second ends the number, so "1727" reads as 1,
  // then 2 tenths.
  const struct {
    const char* text;
    char separator;
    double value;
  } cases[] = {
      {"-3,25", ',', -3.25},
      {"2.5", ',', 2},
      {"2.5", '.', 2.5},
      {"0,125", ',', 0.125},
      {",5", ',', 0.5},
      {"5,", ',', 5},
      {"12", ',', 12},
      {"", ',', 0},
      {"-", ',', 0},
      {"x1", ',', 0},
      {"1,5x9", ',', 1.5},
      // A second separator ends the number.
      {"1,5,7", ',', 1.5},
      {"1,,5", ',', 1},
      {"3.14159", '.', 3.14159},
      {"-0.000001", '.', -0.000001},
      {"123456789012", '.', 123456789012.0},
      // The separator is compared before the digit test.
      {"1727", '7', 1.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' separator " + c.separator);
    checkReal<char>(c.text, c.separator, c.value);
    checkReal<char16_t>(widen<char16_t>(c.text), char16_t(c.separator), c.value);
  }
}

TEST(ParseReal, WideUnitsAndSeparators) {
  checkReal<char16_t>(u"2\u01335", u'.', 2);           // low byte '3' is no digit
  checkReal<char16_t>(u"1\u066B5", u'\u066B', 1.5);     // a separator above 255 still works
  checkReal<char16_t>(u"1\u022C5", u',', 1);            // low byte ',' is no separator
}

TEST(ParseReal, LongFractionsStayFinite) {
  // The value is 10 to the power -5001, far below the smallest double, so the nearest result is 0.
  std::string tiny = "0," + std::string(5000, '0') + "1";
  checkReal<char>(tiny, ',', 0);
  // More digits than the widest floating-point type can hold as a whole number.
  std::string thirds = "0," + std::string(6000, '3');
  // Collecting the digits as one whole number and dividing by a power of ten would overflow both,
  // and infinity divided by infinity is not a number. The expected third rules that out.
  checkReal<char>(thirds, ',', 1.0 / 3.0);
  // These digits stay within a double's range as a whole number but far exceed its precision, so
  // the surplus must round away without disturbing the leading ones.
  std::string many = "1," + std::string(200, '5');
  checkReal<char>(many, ',', 1.5555555555555556);
  std::string sixes = "-0." + std::string(60, '6');
  checkReal<char16_t>(widen<char16_t>(sixes), u'.', -2.0 / 3.0);
}

TEST(AbsentAddresses, NothingIsReadOrWritten) {
  // An absent output comes back unchanged, so the returned end equals the start, as if an empty
  // text had been written.
  EXPECT_EQ(writeUnsigned(5, absent<char>()), absent<char>());
  EXPECT_EQ(writeSigned(-5, absent<char16_t>()), absent<char16_t>());
  EXPECT_EQ(writeHex32(5, absent<char>()), absent<char>());
  EXPECT_EQ(writeHex64(1, 2, absent<char16_t>()), absent<char16_t>());
  EXPECT_EQ(writeDottedQuad(5, absent<char>()), absent<char>());
  // There is no result to compare. The call passes by returning without touching either address.
  bytesToHex(absent<const uint8_t>(), 4, absent<char>());

  int64_t value = 7;
  EXPECT_EQ(writeInt64(absent<const int64_t>(), absent<char>()), 0u);
  EXPECT_EQ(writeInt64(&value, absent<char16_t>()), 0u);
  Output<char> out;
  // Here only the value is absent. The length is 0, and the real output area is checked after the
  // field call below.
  EXPECT_EQ(writeInt64(absent<const int64_t>(), out.units), 0u);
  writeInt64Field(absent<const int64_t>(), out.units, 6);
  // Not even the padding of the six-character field may appear when there is no value.
  out.upTo(out.units);

  const char* after = nullptr;
  EXPECT_EQ(parseDecimal(absent<const char>(), 10, &after), 0);
  // The end position is still stored for an absent text and equals the address passed in, so a
  // caller's subtraction gives 0 units used.
  EXPECT_EQ(after, absent<const char>());
  const char16_t* wideAfter = nullptr;
  EXPECT_EQ(parseHex(absent<const char16_t>(), 10, &wideAfter), 0u);
  EXPECT_EQ(wideAfter, absent<const char16_t>());

  int64_t result = 99;
  parseInt64Counted(absent<const char>(), &result);
  // Absent text counts as no digits: the 99 is replaced by 0 rather than left in place.
  EXPECT_EQ(result, 0);
  // The literal is in two parts because a hex escape takes as many hex digits as follow; joined,
  // the 5 would become part of the count. The count 2 covers the digit and the terminator.
  parseInt64Counted(u"\x0002" u"5", absent<int64_t>());
  double real = 99;
  parseReal(absent<const char16_t>(), &real, u',');
  EXPECT_EQ(real, 0);
  // The text is valid and only the destination is absent, so the parsed value must be dropped
  // without a store.
  parseReal("1,5", absent<double>(), ',');
}

} // namespace
