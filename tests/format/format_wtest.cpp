// The formatting engines on the target: guarded sections over unreadable arguments and
// formats, the narrow engine's code-page conversion through the platform, and the variadic
// entry points, whose slots are the call's own 32-bit arguments.
#include <windows.h>

#include <gtest/gtest.h>

#include <float.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/format/format.h"
#include "lib/format/format_platform.h"
#include "lib/text/string_tables.h"

namespace {

// Preset for the reported length. No length expected here is near this value, so finding it
// unchanged after a fault shows that the engine did not store one.
constexpr uint32_t Untouched = 0xDEADBEEFu;

// Puts an address into an argument slot as a plain integer. The slot keeps nothing alive, so the
// pointed-to text must outlast the call.
template <typename T> FormatSlot P(const T* address) { return reinterpret_cast<FormatSlot>(address); }

// A page that was reserved and released again: any read of it faults.
const void* unmappedPage() {
  // The address stays unmapped only until something in the process reserves it again, so callers
  // should use it soon after it is returned.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  EXPECT_NE(page, nullptr);
  // MEM_RELEASE requires a size of 0 and gives back the whole reservation, not just the committed
  // page.
  VirtualFree(page, 0, MEM_RELEASE);
  return page;
}

std::u16string countedOf(const std::u16string& text) {
  // The count includes the terminator: "ab!WZ" has 5 units, so the leading unit is 6.
  std::u16string counted(1, static_cast<char16_t>(text.size() + 1));
  counted += text;
  counted.push_back(0);
  return counted;
}

TEST(FormatGuarded, UnreadableStringGivesTheExceptionCode) {
  const void* page = unmappedPage();
  char out[64];
  // The fill gives the third character a known value, so the check below can tell an unwritten
  // byte from a terminator.
  memset(out, 'x', sizeof out);
  uint32_t length = Untouched;
  // The literal "ab" is copied before `!AZ` reads its slot, so the fault comes with two characters
  // already in the output. 0xC0000005 is the Windows access violation code.
  EXPECT_EQ(formatNarrow(out, &length, 1, "ab!AZ", P(page)), 0xC0000005u);
  EXPECT_EQ(length, Untouched);
  EXPECT_EQ(std::string(out, 3), "abx"); // what was written stays, unterminated

  char16_t wide[64];
  std::u16string format = countedOf(u"ab!WZ");
  length = Untouched;
  EXPECT_EQ(formatWide(wide, &length, 1, format.c_str(), P(page)), 0xC0000005u);
  EXPECT_EQ(length, Untouched);
  // Only two units are compared because `wide` was not filled beforehand and the rest is
  // indeterminate.
  EXPECT_EQ(std::u16string(wide, 2), u"ab");
}

TEST(FormatGuarded, UnreadableFormatAndSlotsGiveTheExceptionCode) {
  const void* page = unmappedPage();
  char out[64];
  uint32_t length = Untouched;
  // No slots are given, so the format is the only bad address. The same block serves the narrow
  // and the wide engine.
  FormatArguments unreadableFormat = {0, page, nullptr};
  EXPECT_EQ(formatNarrowList(out, &length, &unreadableFormat), 0xC0000005u);
  // Here the format is readable and the fault comes from fetching the slot that `!UL` asks for.
  FormatArguments unreadableSlots = {1, "!UL", static_cast<const FormatSlot*>(page)};
  EXPECT_EQ(formatNarrowList(out, &length, &unreadableSlots), 0xC0000005u);
  char16_t wide[64];
  EXPECT_EQ(formatWideList(wide, &length, &unreadableFormat), 0xC0000005u);
  // `length` is not reset between the three failing calls, so this one check covers them all.
  EXPECT_EQ(length, Untouched);
  // A fault leaves nothing behind: the next call runs normally.
  EXPECT_EQ(formatNarrow(out, &length, 1, "!UL", FormatSlot{42}), 0u);
  EXPECT_STREQ(out, "42");
  // Two digits plus the terminator: the narrow length counts the closing zero.
  EXPECT_EQ(length, 3u);
}

TEST(FormatGuarded, DateDirectiveKeepsTheOuterCall) {
  // 5 March 2009, 15:29:30; the date directive runs the narrow engine once more inside.
  char out[64];
  uint32_t length = Untouched;
  // The slot packs the date above the time. In 0x7BAF the top five bits are 15 hours, the next six
  // 29 minutes and the low five 15 two-second steps, giving 15:29:30.
  ASSERT_EQ(formatNarrow(out, &length, 3, "!UL [!D4] !UL", FormatSlot{1}, FormatSlot{0x3A657BAFu},
                         FormatSlot{2}),
            0u);
  // The closing bracket and the 2 show that the outer call's format position, output position and
  // next slot survive the inner run.
  EXPECT_STREQ(out, "1 [15:29:30] 2");
}

// --- the narrow `W` conversion -----------------------------------------------------------

std::string convertedByPlatform(uint32_t codePage, const char16_t* text) {
  char bytes[64];
  // With a length of -1 the platform converts the terminator too and counts it, hence `n - 1`
  // below. A return of 0 means failure and becomes an empty string.
  int n = WideCharToMultiByte(codePage, 0, reinterpret_cast<const wchar_t*>(text), -1, bytes,
                              sizeof bytes, nullptr, nullptr);
  return n > 0 ? std::string(bytes, n - 1) : std::string();
}

std::string narrowOf(const char* format, FormatSlot slot) {
  char out[512];
  uint32_t length = 0;
  if (formatNarrow(out, &length, 1, format, slot) != 0) return "(failed)";
  // The narrow length includes the terminator, which is dropped here.
  return std::string(out, length - 1);
}

TEST(FormatCodePage, UserCodePageIsTheLocaleSelection) {
  EXPECT_EQ(userCodePage(), selectLocale(0) >> 16);
  EXPECT_NE(userCodePage(), 0u);
}

TEST(FormatCodePage, ConvertsInCodePages1252And1251) {
  struct Case {
    uint32_t codePage;
    const char16_t* text;
    const char* bytes;
  };
  const Case cases[] = {
      {1252, u"\u20AC caf\u00E9", "\x80 caf\xE9"},
      {1251, u"\u0416\u0430\u0440", "\xC6\xE0\xF0"},
      {1251, u"\u0401!", "\xA8!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    overrideFormatCodePage(c.codePage);
    EXPECT_EQ(narrowOf("!WZ", P(c.text)), c.bytes);
    // The literal bytes fix the expected result, while this second comparison ties the engine to
    // the platform's own conversion.
    EXPECT_EQ(narrowOf("!WZ", P(c.text)), convertedByPlatform(c.codePage, c.text));
    // The width counts converted bytes: for the first row it keeps 0x80 and the space.
    EXPECT_EQ(narrowOf("[!2WZ]", P(c.text)), std::string("[") + std::string(c.bytes, 2) + "]");
  }
  // The override outlasts a single call, so it is set to 0 before the next test. The checks above
  // are EXPECTs, so a failure still reaches this line.
  overrideFormatCodePage(0);
}

TEST(FormatCodePage, ResultBeyond260BytesLeavesTheFieldEmpty) {
  overrideFormatCodePage(1252);
  // In code page 1252 each 'x' becomes one byte, so the two strings sit on either side of the
  // limit.
  std::u16string fits(260, u'x'), over(261, u'x');
  EXPECT_EQ(narrowOf("!WZ", P(fits.c_str())), std::string(260, 'x'));
  EXPECT_EQ(narrowOf("[!WZ]", P(over.c_str())), "[]");
  // The field is empty but its width still applies, giving three spaces.
  EXPECT_EQ(narrowOf("[!3WZ]", P(over.c_str())), "[   ]");
  overrideFormatCodePage(0);
}

// --- variadic entry points ---------------------------------------------------------------

TEST(FormatVariadic, StatusLineWithThreeNumbers) {
  std::u16string format = countedOf(u"Char count: !UL Glyph count: !UL cmap: !UL");
  char16_t out[128];
  uint32_t length = Untouched;
  ASSERT_EQ(formatWide(out, &length, 3, format.c_str(), 1234u, 5678u, 12u), 0u);
  // The wide length is in bytes and leaves the terminator out, unlike the narrow one: 43 units
  // give 86.
  EXPECT_EQ(std::u16string(out, length / 2), u"Char count: 1234 Glyph count: 5678 cmap: 12");
}

TEST(FormatVariadic, SlotsAreTheArgumentsInOrder) {
  char out[128];
  uint32_t length = Untouched;
  const char colon[] = ":";
  // `!<` steps back one slot, so both `!1AZ` directives print the same colon. Then 0x1234 gives
  // its low byte 34, 7 is padded to 0007, and 255 read as a signed byte is -1.
  ASSERT_EQ(formatNarrow(out, &length, 4, "HH!1AZmm!<!1AZss !XB !-4ZW !SB", colon, 0x1234u, 7u, 255u),
            0u);
  EXPECT_STREQ(out, "HH:mm:ss 34 0007 -1");
  EXPECT_EQ(length, strlen(out) + 1);
  // More slots than the native build's copy takes: the target reads them where they lie.
  std::string skipping;
  for (int i = 0; i < 64; i++) skipping += "!LD";
  skipping += "!UL-!UL";
  // Each `!LD` passes over one slot and prints nothing, so the 64 zeros vanish and the last two
  // slots supply the text.
  ASSERT_EQ(formatNarrow(out, &length, 66, skipping.c_str(),
                         0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
                         0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
                         0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
                         0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u,
                         65u, 66u),
            0u);
  EXPECT_STREQ(out, "65-66");
  ASSERT_EQ(formatNarrow(out, &length, 3, "!LD!LD!UL", 1u, 2u, 3u), 0u);
  EXPECT_STREQ(out, "3");
}

TEST(FormatVariadic, CountedBufferForAMenuItem) {
  // The leading 5 counts the four letters and the terminator, the form `!WC` reads.
  const char16_t label[] = {5, 'C', 'o', 'p', 'y', 0};
  std::u16string format = countedOf(u"!WC(C)!TCtl+C");
  char16_t out[64];
  ASSERT_EQ(formatCounted(out, 1, format.c_str(), label), 0u);
  std::u16string expected = u"Copy(C)\tCtl+C";
  // `!T` in the format becomes a tab. The text has 14 units, so the count in `out[0]` is 15.
  EXPECT_EQ(out[0], expected.size() + 1);
  EXPECT_EQ(std::u16string(out + 1, expected.size()), expected);
  EXPECT_EQ(out[expected.size() + 1], 0);
}

// The reals as the program's callers meet them: with the processor set to 53-bit or 24-bit
// precision through the run-time library, as some libraries and hosts leave it.
TEST(FormatReal, RealsKeepTheirDigitsAndTheCallersPrecisionSetting) {
  const double third = 1.0 / 3, twoThirds = 2.0 / 3;
  const float tenth = 0.1f;
  // A mask of 0 changes nothing and only reads the current control word.
  const unsigned original = _controlfp(0, 0);
  for (unsigned precision : {unsigned(_PC_24), unsigned(_PC_53), unsigned(_PC_64)}) {
    SCOPED_TRACE(precision);
    _controlfp(precision, _MCW_PC);
    char out[64];
    uint32_t length = 0;
    // A double does not fit a 32-bit slot, so the real directives take addresses.
    ASSERT_EQ(0u, formatNarrow(out, &length, 3, "!RD !0.3RD !RS", &third, &twoThirds, &tenth));
    // Read before the next line restores the original setting, or the check would see that one
    // instead of what the engine left.
    unsigned after = _controlfp(0, 0);
    _controlfp(original, _MCW_PC);
    // A 24-bit precision carries only about seven decimal digits, so the sixteen threes show that
    // the engine does not compute under the caller's setting.
    EXPECT_EQ("0.3333333333333333 0.667 0.1000000", std::string(out, length - 1));
    EXPECT_EQ(precision, after & _MCW_PC) << "the caller's precision is put back";
  }
}

} // namespace
