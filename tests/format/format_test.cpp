// The `!` formatting engines, natively: one table of rows run through both engines (the wide
// engine gets the format widened into a counted string and must give the same text widened),
// rows for what only one engine does, the bounds, and the entry points' own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "lib/format/date_time.h"
#include "lib/format/format.h"
#include "lib/format/format_platform.h"
#include "lib/text/encodings.h"

namespace {

constexpr uint32_t Ok = 0;
constexpr uint32_t Bad = 87;
// Stands in the length before a call, so a changed value after a failure shows that the call wrote
// it.
constexpr uint32_t Untouched = 0xDEADBEEFu;
// Fills the narrow buffers before a call. It is not zero, so a missing terminator shows, and a
// changed byte past the capacity shows an overrun.
constexpr uint8_t Guard = 0xCC;

// A slot holds a value or an address, depending on the directive that takes it. This makes the
// address kind; what it points at must outlive the slot, so the rows point at objects with static
// lifetime.
template <typename T> FormatSlot P(const T* address) { return reinterpret_cast<FormatSlot>(address); }

// One call and its expected result. The same bytes serve both engines, as the wide run widens
// them. `text` is a std::string because it may hold zeros (see Nul3).
struct Row {
  const char* format;
  std::vector<FormatSlot> slots;
  std::string text;   // the text written (on failure: what stands in the destination)
  uint32_t status;
  int count = -1;     // the slot count given; -1: the number of slots
};

// --- arguments the rows point at ----------------------------------------------------------

const char Hello[] = "hello";
const char Colon[] = ":";
const char Latin[] = "\xE9\xFF";
const uint8_t CountedAbc[] = {4, 'a', 'b', 'c', 0};
const uint8_t CountedOne[] = {1, 0};
// A count of 0 must read as empty, just like a count of 1. Subtracting 1 from it without a check
// would wrap and run on into the `x`.
const uint8_t CountedZero[] = {0, 'x', 0};
// The length decides, not the terminator: 3 of "xyzzy" gives "xyz".
const FormatDescriptor DescriptorXyz = {3, "xyzzy"};
const FormatDescriptor DescriptorEmpty = {0, "abc"};
const FormatDescriptor DescriptorAbsent = {5, nullptr};
const char16_t WideWord[] = u"wide";
const char16_t WideLatin[] = u"\u00E9t\u00E9";
// Counts and lengths of wide strings are in units, not bytes: 5 stands for the four units of
// "wide", one more than the text has.
const char16_t CountedWide[] = {5, 'w', 'i', 'd', 'e', 0};
const char16_t CountedWideOne[] = {1, 0};
const FormatDescriptor DescriptorWide = {2, u"hi!"};
const int16_t MinusTwo = -2;
const uint8_t Byte200 = 200;
const uint32_t Long123456 = 123456;
const uint16_t Beef = 0xBEEF;
const uint32_t Five = 5;
const uint32_t Selector0 = 0;
const uint32_t Mask1 = 1;
const int64_t QuadMinus5 = -5;
const int64_t QuadMax18 = 999999999999999999LL;
const int64_t Quad123 = 123;
const uint64_t QuadHex = 0x0123456789ABCDEFull;
const double Half = 0.5, MinusQuarter = -0.25, Two = 2.0, Quarter = 0.25, MinusZero = -0.0;
// TwoThirds tells cutting from rounding: without a precision its 16 digits end in 6, while a
// precision of 3 gives 0.667. P96 at one digit carries into the whole part and gives 1.0.
const double Third = 1.0 / 3, TwoThirds = 2.0 / 3, P26 = 0.26, P96 = 0.96;
// Big18 is the largest double below 1e18, where neighbours lie 128 apart. The two values stand on
// either side of the limit: the first is written in full, E18 is refused.
const double Big18 = 999999999999999872.0, E18 = 1e18;
const double Infinite = std::numeric_limits<double>::infinity();
const double NotANumber = std::numeric_limits<double>::quiet_NaN();
// The two large floats are exact in 32 bits, so what is lost is lost to the digit budget:
// 1234567.5 keeps its seven whole digits but not its half, while 12345678 keeps all eight.
const float OneAndHalf = 1.5f, Tenth = 0.1f, F12345678 = 12345678.0f, F1234567h = 1234567.5f;
const Guid SampleGuid = {0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};

// The length must be given, as the constructor from a plain string would stop at the first zero
// and give an empty text.
const std::string Nul3("\0\0\0", 3);

// --- rows that both engines run alike -----------------------------------------------------

const std::vector<Row> CommonRows = {
    // Literal text and the end of the format.
    {"", {}, "", Ok},
    {"plain text", {}, "plain text", Ok},
    // Unsigned, signed and zero-filled decimal, with fields.
    {"!UL", {0}, "0", Ok},
    {"!UL", {4294967295u}, "4294967295", Ok},
    {"!5UL", {42}, "42   ", Ok},
    {"!-5UL", {42}, "   42", Ok},
    {"!2UL", {12345}, "12", Ok},
    {"!4294967301UL", {42}, "42   ", Ok}, // the width wraps at 32 bits: 5
    {"!UB", {0x1FF}, "255", Ok},
    {"!UW", {0x18000}, "32768", Ok},
    {"!SB", {255}, "-1", Ok},
    {"!SW", {0x18000}, "-32768", Ok},
    {"!SL", {0x80000000u}, "-2147483648", Ok},
    {"!SL", {0xFFFFFFFFu}, "-1", Ok},
    {"!4ZW", {7}, "0007", Ok},
    {"!-4ZW", {7}, "0007", Ok},
    {"!2ZB", {123}, "12", Ok},
    {"!ZL", {5}, "5", Ok},
    // By address: the suffix's size is read.
    {"!@SW", {P(&MinusTwo)}, "-2", Ok},
    {"!@UB", {P(&Byte200)}, "200", Ok},
    {"!@UL", {P(&Long123456)}, "123456", Ok},
    {"!@XW", {P(&Beef)}, "BEEF", Ok},
    {"!3@ZB", {P(&Byte200)}, "200", Ok},
    {"!@UL", {0x1234}, "", Bad}, // an absent address
    // 64-bit decimal forms, written with '@'.
    {"!@SQ", {P(&QuadMinus5)}, "-5", Ok},
    {"!@UQ", {P(&QuadMax18)}, "999999999999999999", Ok},
    {"!6@ZQ", {P(&Quad123)}, "000123", Ok},
    {"!-5@SQ", {P(&QuadMinus5)}, "   -5", Ok},
    {"!SQ", {5}, "", Bad},
    {"!UQ", {5}, "", Bad},
    {"!ZQ", {5}, "", Bad},
    // Hexadecimal: exact digit counts.
    {"!XL", {0x1F600}, "0001F600", Ok},
    {"!5XL", {0x1F600}, "0001F", Ok},
    {"!XB", {0x1234}, "34", Ok},
    {"!XW", {0xABCDEF}, "CDEF", Ok},
    {"!XQ", {P(&QuadHex)}, "0123456789ABCDEF", Ok},
    {"!@XQ", {P(&QuadHex)}, "0123456789ABCDEF", Ok},
    {"!XQ", {0x100}, "", Bad},
    {"ASSERT at PC=!XLH!\\", {42}, "ASSERT at PC=0000002AH\r\n", Ok},
    // Narrow strings.
    {"!AZ", {P(Hello)}, "hello", Ok},
    {"!3AZ", {P(Hello)}, "hel", Ok},
    {"!7AZ", {P(Hello)}, "hello  ", Ok},
    {"!-7AZ", {P(Hello)}, "  hello", Ok},
    {"!@AZ", {P(Hello)}, "hello", Ok},
    {"!AZ", {P(Latin)}, "\xE9\xFF", Ok},
    {"!AC", {P(CountedAbc)}, "abc", Ok},
    {"[!AC]", {P(CountedOne)}, "[]", Ok},
    {"[!AC]", {P(CountedZero)}, "[]", Ok},
    {"!AD", {P(&DescriptorXyz)}, "xyz", Ok},
    {"[!AD]", {P(&DescriptorEmpty)}, "[]", Ok},
    {"[!AD]", {P(&DescriptorAbsent)}, "[]", Ok},
    {"[!AZ]", {0}, "[]", Ok},
    {"[!5AZ]", {0x20}, "[     ]", Ok},
    // Wide strings of units below 256: the stand-in's code page keeps them as they are.
    {"!WZ", {P(WideWord)}, "wide", Ok},
    {"!3WZ", {P(WideWord)}, "wid", Ok},
    {"!-6WZ", {P(WideWord)}, "  wide", Ok},
    {"!WZ", {P(WideLatin)}, "\xE9t\xE9", Ok},
    {"!WC", {P(CountedWide)}, "wide", Ok},
    {"[!WC]", {P(CountedWideOne)}, "[]", Ok},
    {"!WD", {P(&DescriptorWide)}, "hi", Ok},
    {"[!WZ]", {0}, "[]", Ok},
    // Reals.
    {"!RD", {P(&Half)}, "0.5", Ok},
    {"!RD", {P(&MinusQuarter)}, "-0.25", Ok},
    {"!RD", {P(&Two)}, "2", Ok},
    {"!0.2RD", {P(&Two)}, "2.00", Ok},
    {"!RD", {P(&Quarter)}, "0.25", Ok},
    {"!RD", {P(&MinusZero)}, "0", Ok},
    {"!RD", {P(&Third)}, "0.3333333333333333", Ok},
    {"!RD", {P(&TwoThirds)}, "0.6666666666666666", Ok}, // cut, never raised
    {"!0.3RD", {P(&TwoThirds)}, "0.667", Ok},
    {"!0.1RD", {P(&P26)}, "0.3", Ok},
    {"!0.1RD", {P(&P96)}, "1.0", Ok},
    {"!RD", {P(&Big18)}, "999999999999999872", Ok},
    {"!RD", {P(&E18)}, "", Bad},
    {"!RD", {P(&Infinite)}, "", Bad},
    {"!RD", {P(&NotANumber)}, "", Bad},
    {"!RD", {0x10}, "", Bad},
    {"!6RD", {P(&Half)}, "0.5   ", Ok},
    {"!-6RD", {P(&Half)}, "   0.5", Ok},
    {"!2RD", {P(&MinusQuarter)}, "-0", Ok},
    {"!RS", {P(&OneAndHalf)}, "1.5", Ok},
    {"!RS", {P(&Tenth)}, "0.1000000", Ok},   // the digit budget of a 32-bit number
    {"!RS", {P(&F12345678)}, "12345678", Ok},
    {"!RS", {P(&F1234567h)}, "1234567", Ok}, // the budget is used up: no point
    {"!.2RD", {P(&Two)}, "", Bad},            // a '.' without a width is the letter
    // Dotted IPv4 addresses.
    {"!IB", {0x0201A8C0u}, "192.168.1.2", Ok},
    {"!IL", {0xC0A80102u}, "192.168.1.2", Ok},
    {"!-12IB", {0x0201A8C0u}, " 192.168.1.2", Ok},
    {"!8IL", {0x0A000001u}, "10.0.0.1", Ok},
    // GUIDs: no field.
    {"!G", {P(&SampleGuid)}, "{00112233-4455-6677-8899-AABBCCDDEEFF}", Ok},
    {"!5G", {P(&SampleGuid)}, "{00112233-4455-6677-8899-AABBCCDDEEFF}", Ok},
    {"a!G", {0}, "a", Bad},
    // Layout directives, which take no slot.
    {"!T", {}, "\t", Ok},
    {"!3T", {}, "\t\t\t", Ok},
    {"!\\", {}, "\r\n", Ok},
    {"!2\\", {}, "\r\n\r\n", Ok},
    {"!1.33F", {}, "!", Ok},
    {"!3.45F", {}, "---", Ok},
    {"[!F]", {}, "[]", Ok},
    {"!3F", {}, Nul3, Ok},
    {"!1.-33F", {}, "", Bad}, // a negative precision is refused
    {"!LD!UL", {1, 2}, "2", Ok},
    // Stepping back through the slots.
    {"HH!1AZmm!<!1AZss", {P(Colon)}, "HH:mm:ss", Ok},
    {"!UL!<!UL", {7}, "77", Ok},
    {"!UL!<!<!UL", {7}, "7", Bad},
    {"x!<", {}, "x", Bad},
    // Widths and precisions from slots.
    {"!#UL", {5, 42}, "42   ", Ok},
    {"!#UL", {0xFFFFFFFBu, 42}, "   42", Ok},
    {"!#&UL", {P(&Five), 42}, "42   ", Ok},
    {"!#&UL", {0x40, 42}, "", Bad},
    {"!#.#RD", {0, 2, P(&Two)}, "2.00", Ok},
    {"!#.#&RD", {0, P(&Five), P(&Two)}, "2.00000", Ok},
    {"!#UL", {5}, "", Bad},
    {"!#T", {}, "", Bad},
    // Argument accounting.
    {"!UL!UL", {5}, "5", Bad},
    {"!UL!UL", {5, 6}, "5", Bad, 1},
    {"!UL", {}, "", Bad},
    {"!LD", {}, "", Bad},
    // Letters and suffixes that are no directive.
    {"!Q", {}, "", Bad},
    {"ab!!", {}, "ab", Bad},
    {"!U", {1}, "", Bad},
    {"!UX", {1}, "", Bad},
    {"!ul", {1}, "", Bad},
    {"!", {}, "", Bad},
    {"!5", {}, "", Bad},
    {"!5.", {}, "", Bad},
    {"!@", {1}, "", Bad},
    {"!\x7f", {}, "", Bad},
    {"!\xC1", {}, "", Bad},
    {"!\x1f", {}, "", Bad},
    {"!D7", {0}, "", Bad},
    {"!IW", {0}, "", Bad},
    // Choice blocks.
    {"!0%Cnone%1Cone%Emany%F", {0}, "none", Ok},
    {"!0%Cnone%1Cone%Emany%F", {1}, "one", Ok},
    {"!0%Cnone%1Cone%Emany%F", {7}, "many", Ok},
    {"<!1%Ca%1Cb%F>", {1}, "<a>", Ok},
    {"<!0%Ca%F>", {5}, "<>", Ok},
    {"!0%Ca!%b%F", {0}, "a%b", Ok},
    {"!0%C!UL%F", {0}, "UL", Ok}, // no directive inside a block
    {"!0%Ca%Eb%Ec%F", {9}, "bc", Ok},
    {"!-3%Cm%F", {3}, "m", Ok},
    {"!0%Cx%-1Cy%F", {0xFFFFFFFFu}, "y", Ok},
    {"!0%Cx%Cy%F", {0}, "x", Ok},
    {"!5%Cx%Cy%F", {0}, "y", Ok},
    {"!0%Ca%9Qskipped%1Cb%F", {1}, "b", Ok},
    {"!0%Ca%1C!%F%F", {0}, "a%F", Ok}, // the closing skip does not honour '!'
    {"!0@%Cz%F", {P(&Selector0)}, "z", Ok},
    {"!@0%Cz%F", {P(&Selector0)}, "", Bad}, // '@' follows the width
    {"!0%Ca%F!UL", {0, 9}, "a9", Ok},
    {"!0%Ca%F", {}, "", Bad}, // the selector is a slot like any other
    {"!0%Cnone", {0}, "none", Bad},
    {"!0%Cnone", {1}, "", Bad},
    {"!0%Cnone%", {0}, "none", Bad},
    {"!0%Ca%1", {1}, "", Bad},
    {"!0%Ca!", {0}, "a", Bad},
    // Mask blocks.
    {"!%M%1Mr%2Mw%3N-%F", {3}, "rw", Ok},
    {"!%M%1Mr%2Mw%3N-%F", {1}, "r", Ok},
    {"!%M%1Mr%2Mw%3N-%F", {0}, "-", Ok},
    {"!%Mignored%1Xa%F", {1}, "a", Ok},
    {"!%M%3Xa%F", {2}, "a", Ok},
    {"!%M%3Ma%F", {2}, "", Ok},
    {"!%M%0FMz%F", {0xF}, "z", Ok},
    {"!%M%Ma%F", {0}, "a", Ok}, // no digits: mask 0
    {"!%M%1Ma!%b%F", {1}, "a%b", Ok},
    {"!%M%1Ma!%2Mb%F", {2}, "b", Ok}, // skipping does not honour '!'
    {"!%M%1Qrest", {1}, "rest", Ok}, // another letter ends the block
    {"!%M%1Mab", {1}, "ab", Ok},    // the end while writing ends the call
    {"!%M%1Ma!", {1}, "a", Ok},
    {"!@%M%1Mr%F", {P(&Mask1)}, "r", Ok},
    {"!%M%1Ma", {0}, "", Bad},
    {"!%Mabc", {1}, "", Bad},
    {"!%M%1", {1}, "", Bad},
    {"!%M%", {1}, "", Bad},
};

// Rows where the narrow engine's code-page conversion shows (the stand-in maps units below 256
// and fails for others; 260 bytes at most).
std::u16string repeatedUnits(size_t count) { return std::u16string(count, u'x'); }
// These strings must come before the tables that store their c_str(). Objects of one source file
// are built from top to bottom, and an earlier table would take the address of a string not yet
// built.
const std::u16string Units260 = repeatedUnits(260);
// One unit over the limit: the narrow engine writes nothing for it, while in WideRows, where the
// text needs no conversion, the same string comes out whole.
const std::u16string Units261 = repeatedUnits(261);
// The `a` alone would convert, but the unit before it does not, and the narrow rows expect nothing
// from the string: a conversion succeeds or fails as a whole.
const char16_t Cyrillic[] = u"\u0416a";
const FormatDescriptor DescriptorCyrillic = {1, u"\u0416"};

// A failed conversion is no failure of the call. The string counts as empty and its field is still
// filled, so `[!4WZ]` gives four blanks between the brackets and the status stays Ok.
const std::vector<Row> NarrowRows = {
    {"[!WZ]", {P(Cyrillic)}, "[]", Ok},
    {"[!4WZ]", {P(Cyrillic)}, "[    ]", Ok},
    {"[!-2WD]", {P(&DescriptorCyrillic)}, "[  ]", Ok},
    {"!WZ", {P(Units260.c_str())}, std::string(260, 'x'), Ok},
    {"[!WZ]", {P(Units261.c_str())}, "[]", Ok},
};

// --- running a row ------------------------------------------------------------------------

std::string describe(const Row& row) { return std::string("format \"") + row.format + "\""; }

// A count below the number of slots hides the rest from the engine: the row with slots 5 and 6 and
// a count of 1 writes "5" and fails at its second `!UL`.
uint32_t rowCount(const Row& row) {
  return row.count < 0 ? static_cast<uint32_t>(row.slots.size()) : static_cast<uint32_t>(row.count);
}

// Checks status, text, length and the byte after the text. A wrong status ends this function but
// not the loop that calls it, so the later rows still run.
void runNarrow(const Row& row) {
  SCOPED_TRACE(describe(row));
  std::vector<uint8_t> out(FormatDefaultCapacity + 16, Guard);
  uint32_t length = Untouched;
  FormatArguments arguments = {rowCount(row), row.format, row.slots.data()};
  uint32_t status = formatNarrowList(reinterpret_cast<char*>(out.data()), &length, &arguments);
  ASSERT_EQ(status, row.status);
  // Taken by the expected size and not up to a terminator, since a failed call writes none and a
  // text may hold zeros.
  std::string written(reinterpret_cast<const char*>(out.data()), row.text.size());
  EXPECT_EQ(written, row.text);
  if (status == Ok) {
    // The narrow length counts the terminator: "0" gives 2.
    EXPECT_EQ(length, row.text.size() + 1);
    EXPECT_EQ(out[row.text.size()], 0);
  } else {
    // A failed call leaves the text it wrote before the bad directive, such as "ab" for `ab!!`,
    // but must not report a length.
    EXPECT_EQ(length, Untouched);
    EXPECT_EQ(out[row.text.size()], Guard) << "a failed call writes no terminator";
  }
}

std::u16string widen(const std::string& text) {
  std::u16string wide;
  // Without the cast, 0xE9 in a signed char would widen to 0xFFE9 instead of 0x00E9.
  for (char c : text) wide.push_back(static_cast<uint8_t>(c));
  return wide;
}

std::u16string countedOf(const std::u16string& text) {
  // The count is one more than the units of the text: "ab" becomes 3, a, b, 0.
  std::u16string counted(1, static_cast<char16_t>(text.size() + 1));
  counted += text;
  counted.push_back(0);
  return counted;
}

// Checks one wide call. Unlike the narrow engine, the wide one gives its length in bytes and
// without a terminator, so the two units "5x" give 4. The unit after the text must be untouched
// whatever the status.
void runWideCounted(const std::u16string& counted, const std::vector<FormatSlot>& slots,
                    uint32_t count, const std::u16string& text, uint32_t expectedStatus) {
  std::vector<char16_t> out(FormatDefaultCapacity + 16, 0xCCCC);
  uint32_t length = Untouched;
  FormatArguments arguments = {count, counted.c_str(), slots.data()};
  uint32_t status = formatWideList(out.data(), &length, &arguments);
  ASSERT_EQ(status, expectedStatus);
  EXPECT_EQ(std::u16string(out.data(), text.size()), text);
  EXPECT_EQ(out[text.size()], 0xCCCC) << "the wide engine writes no terminator";
  EXPECT_EQ(length, status == Ok ? 2 * text.size() : Untouched);
}

void runWide(const Row& row) {
  SCOPED_TRACE(describe(row) + " (wide)");
  runWideCounted(countedOf(widen(row.format)), row.slots, rowCount(row), widen(row.text), row.status);
}

// One row traced: `!#UL` with slots 5 and 42 takes its width from the first slot and writes 42 and
// three blanks. With 0xFFFFFFFB the width reads as -5, and the blanks go in front.
TEST(FormatEngines, CommonRowsNarrow) {
  for (const Row& row : CommonRows) runNarrow(row);
}

TEST(FormatEngines, CommonRowsWide) {
  for (const Row& row : CommonRows) runWide(row);
}

TEST(FormatEngines, NarrowConvertsWideStringsToTheCodePage) {
  for (const Row& row : NarrowRows) runNarrow(row);
}

TEST(FormatEngines, NarrowConvertsToTheOverriddenCodePage) {
  // The stand-in knows code page 1252 only, so another code page fails every conversion.
  overrideFormatCodePage(1251);
  // Even plain ASCII comes out empty here, which shows that the engine uses the overridden page.
  runNarrow({"[!WZ]", {P(WideWord)}, "[]", Ok});
  // Zero takes the override away, as the next row confirms. This line is reached even if the row
  // above fails, because the assertion returns from runNarrow alone; the other tests need the
  // usual page.
  overrideFormatCodePage(0);
  runNarrow({"[!WZ]", {P(WideWord)}, "[wide]", Ok});
}

// --- wide-only rows ----------------------------------------------------------------------

struct WideRow {
  std::u16string format; // the units of the counted format
  std::vector<FormatSlot> slots;
  std::u16string text;
  uint32_t status;
};

// Several rows guard against looking at the low byte of a unit alone: 0x0155 ends in 0x55, the
// code of `U`, and must still not pass for that letter. The last row gives its length because its
// format holds a zero unit, which is ordinary text.
const std::vector<WideRow> WideRows = {
    {u"[!WZ]", {P(Cyrillic)}, u"[\u0416a]", Ok},
    {u"[!4WZ]", {P(Cyrillic)}, u"[\u0416a  ]", Ok},
    {u"!WD", {P(&DescriptorCyrillic)}, u"\u0416", Ok},
    {u"!WZ", {P(Units261.c_str())}, Units261, Ok},
    {u"\u4E2D!UL\u4E2D", {5}, u"\u4E2D5\u4E2D", Ok},
    {u"!\u0155L", {5}, u"", Bad},         // 'U' in its low byte
    {u"!U\u014C", {5}, u"", Bad},         // 'L' in its low byte
    {u"!1\u0130UL", {5}, u"", Bad},       // ends the width, then is no letter
    {u"!5\u0155L", {5}, u"", Bad},
    {u"!%M%1\u014Dx%F", {0}, u"x%F", Ok}, // no mask letter: ends the block
    {u"!0%Ca%1\u0143b%F", {1}, u"", Ok}, // no case letter: skipped like text
    {std::u16string(u"a\0b", 3), {}, std::u16string(u"a\0b", 3), Ok},
};

TEST(FormatEngines, WideOnlyRows) {
  for (const WideRow& row : WideRows) {
    SCOPED_TRACE(std::string(row.format.begin(), row.format.end()));
    runWideCounted(countedOf(row.format), row.slots, static_cast<uint32_t>(row.slots.size()),
                   row.text, row.status);
  }
}

TEST(FormatEngines, WideFormatReadsCountMinusOneUnits) {
  struct CountedCase {
    std::u16string counted;
    std::u16string text;
  };
  // With a count of 5 four units are read: `!ULx` gives "5x" and the `y` is ignored. Counts of 1
  // and 0 both mean no text; 0 must not wrap when 1 is taken off.
  const CountedCase cases[] = {
      {{5, '!', 'U', 'L', 'x', 'y'}, u"5x"},
      {{4, '!', 'U', 'L', 'x'}, u"5"},
      {{3, 'a', 'b', 'c'}, u"ab"}, // the unit in the terminator's place is not looked at
      {{1, 'a'}, u""},
      {{0, 'a'}, u""},
  };
  for (const CountedCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.counted[0]));
    runWideCounted(c.counted, {5}, 1, c.text, Ok);
  }
  // A count that stops inside a directive leaves it unfinished.
  runWideCounted({3, '!', 'U', 'L'}, {5}, 1, u"", Bad);
}

// --- dates -------------------------------------------------------------------------------

// 5 March 2009 (a Thursday), 15:29:30: the date 0x3A65 in the high half, the time 0x7BAF.
constexpr FormatSlot PackedSample = 0x3A657BAFu;
// The day of the week (4) stands before the day of the month (5). This is the same moment as
// PackedSample, whose low five bits hold the seconds halved (15 for 30), so an odd second could
// not match.
const DateRecord RecordSample = {2009, 3, 4, 5, 15, 29, 30, 0};
const char DatePictureSample[] = "dd.MM.yyyy";
const char TimePictureSample[] = "HH-mm";

// `!D1` to `!D4` take one slot. `!D5` and `!D6` take a second with the address of the picture, and
// the rows expect a failure when it is missing or zero. `@` makes the first slot the address of a
// record instead of a packed value.
const std::vector<Row> DateRows = {
    {"!D1", {PackedSample}, "3/5/2009", Ok},
    {"!D2", {PackedSample}, "Thursday, March 5, 2009", Ok},
    {"!D3", {PackedSample}, "3:29:30 PM", Ok},
    {"!D4", {PackedSample}, "15:29:30", Ok},
    {"!D5", {PackedSample, P(DatePictureSample)}, "05.03.2009", Ok},
    {"!D6", {PackedSample, P(TimePictureSample)}, "15-29", Ok},
    {"!@D4", {P(&RecordSample)}, "15:29:30", Ok},
    {"!@D5", {P(&RecordSample), P(DatePictureSample)}, "05.03.2009", Ok},
    {"!8D4|", {PackedSample}, "15:29:30|", Ok}, // no field
    // The nested engine call leaves this call's slots and output as they were.
    {"[!D4] !UL", {PackedSample, 7}, "[15:29:30] 7", Ok},
    {"!D5", {PackedSample}, "", Bad},
    {"!D6", {PackedSample, 0}, "", Bad},
    {"!@D1", {0x100}, "", Bad},
};

TEST(FormatEngines, DateDirectivesNarrow) {
  for (const Row& row : DateRows) runNarrow(row);
}

TEST(FormatEngines, DateDirectivesWide) {
  for (const Row& row : DateRows) runWide(row);
}

// --- bounds ------------------------------------------------------------------------------

// Formats whose results take every writing path; each is run with every capacity up to one
// more than its result needs.
const std::vector<Row> BoundRows = {
    {"abc!ULdef", {12345}, "abc12345def", Ok},
    {"ab!-9UL", {42}, "ab       42", Ok},
    {"ab!9UL", {42}, "ab42       ", Ok},
    {"ab!-6ZL", {42}, "ab000042", Ok},
    {"!-8AZ", {P(Hello)}, "   hello", Ok},
    {"!-6WZ", {P(WideWord)}, "  wide", Ok},
    {"x!0.3RD", {P(&TwoThirds)}, "x0.667", Ok},
    {"!G", {P(&SampleGuid)}, "{00112233-4455-6677-8899-AABBCCDDEEFF}", Ok},
    {"!3\\!2T!4.65F", {}, "\r\n\r\n\r\n\t\tAAAA", Ok},
    {"!0%Cnone%1Cone%F", {0}, "none", Ok},
    {"!%M%1Mread%F", {1}, "read", Ok},
    {"!IL", {0xC0A80102u}, "192.168.1.2", Ok},
    {"!D4", {PackedSample}, "15:29:30", Ok},
};

TEST(FormatBounds, NarrowRefusesWhatDoesNotFit) {
  for (const Row& row : BoundRows) {
    // The text and its terminator: "15:29:30" needs 9, so a capacity of 8 is refused while 9 and
    // 10 succeed.
    uint32_t needed = static_cast<uint32_t>(row.text.size()) + 1;
    for (uint32_t capacity = 1; capacity <= needed + 1; capacity++) {
      SCOPED_TRACE(describe(row) + " capacity " + std::to_string(capacity));
      // The buffer is larger than each capacity tried, so a short overrun lands on guard bytes and
      // is seen instead of damaging other memory.
      std::vector<uint8_t> out(needed + 32, Guard);
      uint32_t length = Untouched;
      FormatArguments arguments = {rowCount(row), row.format, row.slots.data()};
      uint32_t status =
          formatNarrowBounded(reinterpret_cast<char*>(out.data()), capacity, &length, &arguments);
      EXPECT_EQ(status, capacity >= needed ? Ok : Bad);
      EXPECT_EQ(length, capacity >= needed ? needed : Untouched);
      // Checked after refusals too: a refused call may leave part of its text, but nothing at or
      // beyond the capacity.
      for (size_t i = capacity; i < out.size(); i++) ASSERT_EQ(out[i], Guard) << "byte " << i;
    }
  }
}

TEST(FormatBounds, WideRefusesWhatDoesNotFit) {
  for (const Row& row : BoundRows) {
    // The wide engine writes no terminator, so the text alone decides: "15:29:30" fits in 8 units,
    // where the narrow engine needs 9 bytes.
    uint32_t needed = static_cast<uint32_t>(row.text.size());
    std::u16string counted = countedOf(widen(row.format));
    for (uint32_t capacity = 1; capacity <= needed + 1; capacity++) {
      SCOPED_TRACE(describe(row) + " capacity " + std::to_string(capacity));
      std::vector<char16_t> out(needed + 32, 0xCCCC);
      uint32_t length = Untouched;
      FormatArguments arguments = {rowCount(row), counted.c_str(), row.slots.data()};
      uint32_t status = formatWideBounded(out.data(), capacity, &length, &arguments);
      EXPECT_EQ(status, capacity >= needed ? Ok : Bad);
      EXPECT_EQ(length, capacity >= needed ? 2 * needed : Untouched);
      for (size_t i = capacity; i < out.size(); i++) ASSERT_EQ(out[i], 0xCCCC) << "unit " << i;
    }
  }
}

TEST(FormatBounds, UnboundedFormsStopAtTheDefaultCapacity) {
  std::vector<uint8_t> out(FormatDefaultCapacity + 64, Guard);
  char* text = reinterpret_cast<char*>(out.data());
  uint32_t length = Untouched;
  // 1023 letters (code 65 is `A`) and the terminator fill the default capacity exactly; one letter
  // more is refused below.
  EXPECT_EQ(formatNarrow(text, &length, 0, "!1023.65F"), Ok);
  EXPECT_EQ(length, FormatDefaultCapacity);
  EXPECT_EQ(out[1022], 'A');
  EXPECT_EQ(out[1023], 0);
  std::fill(out.begin(), out.end(), Guard);
  length = Untouched;
  EXPECT_EQ(formatNarrow(text, &length, 0, "!1024.65F"), Bad);
  EXPECT_EQ(length, Untouched);
  for (size_t i = FormatDefaultCapacity; i < out.size(); i++) ASSERT_EQ(out[i], Guard) << i;
  // A width far beyond any buffer is refused, not written.
  EXPECT_EQ(formatNarrow(text, &length, 1, "!-100000UL", FormatSlot{1}), Bad);
  // The minus asks for 99999 blanks before the digit, so the padding itself has to be held against
  // the capacity, not just the number that follows it.
  for (size_t i = FormatDefaultCapacity; i < out.size(); i++) ASSERT_EQ(out[i], Guard) << i;

  std::vector<char16_t> wide(FormatDefaultCapacity + 64, 0xCCCC);
  // 1024 units fit and 1025 do not, one more than in the narrow form, as no terminator needs room.
  std::u16string fits = countedOf(u"!1024.65F"), over = countedOf(u"!1025.65F");
  EXPECT_EQ(formatWide(wide.data(), &length, 0, fits.c_str()), Ok);
  EXPECT_EQ(length, 2 * FormatDefaultCapacity);
  EXPECT_EQ(formatWide(wide.data(), &length, 0, over.c_str()), Bad);
  for (size_t i = FormatDefaultCapacity; i < wide.size(); i++) ASSERT_EQ(wide[i], 0xCCCC) << i;
}

// --- entry points ------------------------------------------------------------------------

TEST(FormatEntryPoints, StatusLineThroughTheVariadicWideForm) {
  std::u16string format = countedOf(u"Char count: !UL Glyph count: !UL cmap: !UL");
  char16_t out[128];
  uint32_t length = Untouched;
  // Variable arguments are not converted to a parameter type, so each value is passed as a whole
  // FormatSlot. The count of 3 must match them, as a variadic function cannot count its arguments
  // itself.
  ASSERT_EQ(formatWide(out, &length, 3, format.c_str(), FormatSlot{1234}, FormatSlot{5678},
                       FormatSlot{12}),
            Ok);
  std::u16string expected = u"Char count: 1234 Glyph count: 5678 cmap: 12";
  EXPECT_EQ(std::u16string(out, length / 2), expected);
}

// The buffer starts with a count unit, then come the text and a terminator. "Undo(Z)", the tab and
// "Ctl+Z" make 13 units, so the count is 14, the terminator stands at index 14 and index 15 must
// be untouched.
TEST(FormatEntryPoints, MenuItemTextsIntoCountedBuffers) {
  const char16_t label[] = {5, 'U', 'n', 'd', 'o', 0};
  std::u16string format = countedOf(u"!WC(Z)!TCtl+Z");
  std::vector<char16_t> out(64, 0xCCCC);
  ASSERT_EQ(formatCounted(out.data(), 1, format.c_str(), P(label)), Ok);
  std::u16string expected = u"Undo(Z)\tCtl+Z";
  EXPECT_EQ(out[0], expected.size() + 1);
  EXPECT_EQ(std::u16string(out.data() + 1, expected.size()), expected);
  EXPECT_EQ(out[1 + expected.size()], 0);
  EXPECT_EQ(out[2 + expected.size()], 0xCCCC);
}

TEST(FormatEntryPoints, CountedFailureLeavesTheCountAlone) {
  std::u16string format = countedOf(u"ab!UL");
  std::vector<char16_t> out(16, 0xCCCC);
  // `!UL` finds no slot once "ab" is written. The text stays behind, but the count in front is not
  // filled in, so the status has to be looked at before the buffer is used.
  EXPECT_EQ(formatCounted(out.data(), 0, format.c_str()), Bad);
  EXPECT_EQ(out[0], 0xCCCC);
  EXPECT_EQ(std::u16string(out.data() + 1, 2), u"ab");
}

TEST(FormatEntryPoints, NarrowVariadicForm) {
  char out[64];
  uint32_t length = Untouched;
  // Zero fill ignores the minus: `!-4ZW` with 7 gives 0007. Ten characters and the terminator make
  // the length 11.
  ASSERT_EQ(formatNarrow(out, &length, 2, "!AZ=!-4ZW", P(Hello), FormatSlot{7}), Ok);
  EXPECT_STREQ(out, "hello=0007");
  EXPECT_EQ(length, 11u);
}

TEST(FormatEntryPoints, NativeVariadicFormsTakeAtMostTheirCopy) {
  // Natively the variable arguments are copied into FormatVariadicSlots slots; the target
  // reads them where they lie and has no such limit.
  char out[16];
  uint32_t length = Untouched;
  // No variable arguments are passed although the count claims some, so the count has to be
  // refused before any of them is read.
  EXPECT_EQ(formatNarrow(out, &length, FormatVariadicSlots + 1, "x"), Bad);
  EXPECT_EQ(length, Untouched);
}

TEST(FormatEntryPoints, AbsentAddressesAreRefused) {
  char out[16];
  uint32_t length = Untouched;
  // A null slot array is accepted while the count is 0, as the successful call at the end shows.
  // With a count of 1, as in noSlots, it is refused.
  FormatArguments good = {0, "x", nullptr};
  FormatArguments noFormat = {0, nullptr, nullptr};
  FormatArguments noSlots = {1, "!UL", nullptr};
  EXPECT_EQ(formatNarrowList(nullptr, &length, &good), Bad);
  EXPECT_EQ(formatNarrowList(out, &length, nullptr), Bad);
  EXPECT_EQ(formatNarrowList(out, &length, &noFormat), Bad);
  EXPECT_EQ(formatNarrowList(out, &length, &noSlots), Bad);
  EXPECT_EQ(formatNarrowBounded(out, 0, &length, &good), Bad);
  EXPECT_EQ(length, Untouched);
  // The length out may be left out.
  EXPECT_EQ(formatNarrowList(out, nullptr, &good), Ok);
  EXPECT_STREQ(out, "x");
}

#if defined(__i386__) || defined(__x86_64__)
uint16_t controlWord() {
  uint16_t word = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

// Takes effect at once for the x87 arithmetic of this thread, so each change has to be undone.
void setControlWord(uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory"); }

// Whatever precision and rounding the caller's processor setting has, the reals come out as
// extended arithmetic gives them, and the caller's setting is back afterwards.
TEST(FormatReal, DigitsDoNotDependOnTheCallersPrecisionAndRounding) {
  const uint16_t original = controlWord();
  struct Setting {
    const char* name;
    // 0x0E00 splits into precision 2 (53 bits) and rounding 3 (towards zero), 0x0B00 into
    // precision 3 (64 bits) and rounding 2 (up).
    uint16_t bits; // precision (8-9) and rounding (10-11)
  };
  const Setting settings[] = {
      {"24-bit precision", 0x0000}, {"53-bit precision", 0x0200},
      {"64-bit precision", 0x0300}, {"53-bit, rounding towards zero", 0x0E00},
      {"64-bit, rounding up", 0x0B00},
  };
  const Row rows[] = {
      {"!RD", {P(&Third)}, "0.3333333333333333", Ok},
      {"!RD", {P(&TwoThirds)}, "0.6666666666666666", Ok},
      {"!0.3RD", {P(&TwoThirds)}, "0.667", Ok},
      {"!RD", {P(&Big18)}, "999999999999999872", Ok},
      {"!RS", {P(&Tenth)}, "0.1000000", Ok},
  };
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    // Bits 8 to 11 are replaced; the exception masks and the other bits stay as the program had
    // them.
    const uint16_t set = uint16_t((original & ~0x0F00) | setting.bits);
    for (const Row& row : rows) {
      setControlWord(set);
      char out[64];
      uint32_t length = 0;
      FormatArguments arguments = {1, row.format, row.slots.data()};
      uint32_t status = formatNarrowList(out, &length, &arguments);
      // Read before the original is put back, since after that it can no longer be seen what the
      // call left behind.
      uint16_t after = controlWord();
      // The original returns before the checks, so the test library's own code does not run under
      // a changed setting. That is why the setting is loaded anew for each row.
      setControlWord(original);
      EXPECT_EQ(Ok, status) << row.format;
      // A length of 0 would wrap in the subtraction, so it gives an empty text instead.
      EXPECT_EQ(row.text, std::string(out, length ? length - 1 : 0)) << row.format;
      EXPECT_EQ(set, after) << "the caller's setting is put back";
    }
  }
}
#endif

} // namespace
