// The string tables on the real platform: the module's own tables in all languages, the
// fallback through the candidate languages, locale selection, narrow copies, message
// tables, raw data and dialog templates (the last three from string_tables_wtest.rc).
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/runtime/memory.h"
#include "lib/text/string_tables.h"

namespace {

HMODULE self() { return GetModuleHandleA(nullptr); }

const char* resourceNumber(uint32_t n) { return MAKEINTRESOURCEA(n); }

// Language identifiers in decimal: 1033 is 0x409, 2052 is 0x804 and 2070 is 0x816. The last two
// have sublanguage 2, so they are reached by their own number, not as another selector's default
// sublanguage.
const uint32_t moduleLanguages[] = {
    1025, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037,
    1038, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1048, 1049, 1050, 1051,
    1053, 1054, 1055, 1060, 1061, 1062, 1063, 1066, 1069, 2052, 2070,
};

// The 71 strings every language has.
std::vector<uint32_t> languageStrings() {
  // The ranges give 17 + 13 + 41 numbers, the last being 42 less the omitted 20039. A string added
  // to the languages has to be added here and to the total checked in the first test.
  std::vector<uint32_t> numbers;
  for (uint32_t n = 2; n <= 18; ++n) numbers.push_back(n);
  for (uint32_t n = 20001; n <= 20013; ++n) numbers.push_back(n);
  for (uint32_t n = 20033; n <= 20074; ++n) {
    if (n != 20039) numbers.push_back(n);
  }
  return numbers;
}

std::u16string countedText(const char16_t* counted) {
  // Null (no block) and count 0 (a missing string in a found block) both become an empty text.
  // Otherwise the count includes the zero, so count 3 takes units 1 and 2.
  if (counted == nullptr || counted[0] == 0) return u"";
  return std::u16string(counted + 1, counted + counted[0]); // without the zero
}

uint32_t units(const char16_t* text) {
  uint32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

uint32_t occurrences(const std::u16string& text, const std::u16string& part) {
  uint32_t n = 0;
  // The search resumes one unit after the last match, so overlapping matches would be counted too.
  for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// The entry of number in exactly the language's block, without any fallback.
const char16_t* entryInLanguage(uint32_t number, uint32_t language) {
  // Strings lie in blocks of 16, and block numbers start at 1: string 20001 is entry 1 of block
  // 1251, string 288 is entry 0 of block 19.
  HRSRC found = findResourceExactly(self(), resourceNumber(number / 16 + 1), language,
                                    resourceNumber(ResourceTypeString));
  uint32_t size;
  const void* block = loadFoundResource(self(), found, &size);
  // The size is used just when a block came back. A language without the block thus yields null.
  return block != nullptr ? stringBlockEntry(block, size, number % 16) : nullptr;
}

// What is wrong with the language's own entry of number; empty when nothing.
std::string entryProblem(uint32_t number, uint32_t language) {
  const char16_t* own = entryInLanguage(number, language);
  if (own == nullptr) return "no block";
  // Compares addresses, not texts: both point into the module's resources, so equal wording in
  // another language cannot hide that a fallback answered.
  if (findString(self(), number, language) != own) return "served from another table";
  if (own[0] < 2) return "missing or empty";
  // The count stands at unit 0, so unit own[0] is the last one counted: with count 3 the zero has
  // to be at unit 3.
  if (own[own[0]] != 0) return "last unit not zero";
  // A zero in the middle of the text would make units stop early, so this also rules out embedded
  // zeros.
  if (units(own + 1) + 1u != own[0]) return "count is not the length + 1";
  return "";
}

TEST(FindString, EveryLanguageHasItsOwnCompleteTable) {
  std::vector<uint32_t> numbers = languageStrings();
  ASSERT_EQ(numbers.size(), 71u);
  for (uint32_t language : moduleLanguages) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    // Collected into one string, so that a language with several bad entries gives one message
    // naming them all.
    std::string problems;
    for (uint32_t number : numbers) {
      std::string problem = entryProblem(number, language);
      if (!problem.empty()) problems += " " + std::to_string(number) + ": " + problem + ";";
    }
    EXPECT_EQ(problems, "");
    std::u16string status = countedText(findString(self(), 13, language));
    // The status line takes three numbers, so a translation that lost or doubled a directive is
    // noticed here.
    EXPECT_EQ(occurrences(status, u"!UL"), 3u);
  }
}

TEST(FindString, EnglishLibraryTexts) {
  struct Case {
    uint32_t number;
    const char16_t* text;
  } cases[] = {
      {20001, u"Ok"},     {20008, u"Error"},  {20013, u"Version"}, {20038, u"Help"},
      {20040, u"Find"},   {20053, u"Select All"}, {20074, u"Load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(countedText(findString(self(), c.number, 0x409)), c.text);
  }
}

TEST(FindString, NeutralStringsAnswerEverySelector) {
  // Covers the neutral selector, a language the module lacks, sublanguages without a table, a code
  // page in the high half and a number that is no real language. String 288 is neutral, and the
  // candidate chain ends with the neutral language, so all of them reach it.
  std::vector<uint32_t> selectors = {0, 0x436, 0xC04, 0x807, 0x809, 0x04E40409, 0xFFFF};
  for (uint32_t language : moduleLanguages) selectors.push_back(language);
  for (uint32_t selector : selectors) {
    SCOPED_TRACE(selector);
    EXPECT_EQ(countedText(findString(self(), 288, selector)), u"Other");
    EXPECT_EQ(findString(self(), 288, selector), entryInLanguage(288, 0));
  }
}

TEST(FindString, ANeutralSelectorFindsOnlyNeutralStrings) {
  // The chain of selector 0 is the neutral language alone, so there is no fallback to English for
  // strings that exist per language.
  EXPECT_EQ(findString(self(), 13, 0), nullptr);
  EXPECT_EQ(findString(self(), 20001, 0), nullptr);
  EXPECT_EQ(findString(self(), 13, 0x04E40000), nullptr); // the code page half plays no part
  EXPECT_NE(findString(self(), 100, 0), nullptr);
}

TEST(FindString, FallsBackThroughTheCandidateLanguages) {
  struct Case {
    uint32_t selector;
    // The language whose block must answer. 0xC04 has no table, its default sublanguage 0x404 =
    // 1028 does; 0x0436 has neither, so the chain goes on to 0x409 = 1033.
    uint32_t servedBy;
  } cases[] = {
      {0xC04, 1028},       // Chinese (Hong Kong): the default sublanguage's table
      {0x807, 1031},       // Swiss German: German
      {0x0436, 1033},      // a language the module lacks: English (United States)
      {0x809, 1033},       // British English
      {0x04E40C0C, 1036},  // Canadian French with a code page in the high half
      {0x0816, 2070},      // Portuguese (Portugal), its own table
      {2052, 2052},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // These numbers lie in blocks 1, 2, 1251 and 1255. The search is made block by block, so the
    // fallback has to hold for each of them.
    for (uint32_t number : {13u, 2u, 17u, 20001u, 20074u}) {
      SCOPED_TRACE(number);
      EXPECT_EQ(findString(self(), number, c.selector), entryInLanguage(number, c.servedBy));
    }
  }
}

TEST(FindString, AFoundBlockAnswersForItsMissingStringsWithCountZero) {
  // Strings 0 and 1 share block 1 with 2..15; 19 shares block 2 with 16 to 18.
  for (uint32_t number : {0u, 1u, 19u, 31u}) {
    SCOPED_TRACE(number);
    const char16_t* entry = findString(self(), number, 0x409);
    // Not null although the string is missing: the search stops at the first language that has the
    // block, even if the entry in it is empty. Callers have to test the count as well as the
    // pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry[0], 0u);
  }
  // No language has these blocks; the last has no resource number at all.
  for (uint32_t number : {5000u, 65535u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(number);
    // String 65535 would be in block 4096. For 0xFFFFFFFF the block would be 0x10000000, which
    // does not fit the 16 bits of a resource number, so it must not be cut down to some other
    // block.
    EXPECT_EQ(findString(self(), number, 0x409), nullptr);
  }
}

TEST(LoadStrings, FillsEverySlot) {
  const char16_t* status = nullptr;
  const char16_t* ok = nullptr;
  const char16_t* other = nullptr;
  // Starts as a valid pointer to show that a string not found overwrites its slot with null
  // instead of leaving the old text.
  const char16_t* missing = u"junk";
  const StringSlot table[] = {
      {13, &status}, {20001, &ok}, {288, &other}, {5000, &missing}, {0, nullptr},
  };
  // The slots receive addresses inside the module, as the comparisons with entryInLanguage show,
  // so there is nothing to free. 288 comes from the neutral table although the selector is German.
  loadStrings(self(), table, 0x407);
  EXPECT_EQ(status, entryInLanguage(13, 0x407));
  EXPECT_EQ(ok, entryInLanguage(20001, 0x407));
  EXPECT_EQ(other, entryInLanguage(288, 0));
  EXPECT_EQ(missing, nullptr);
}

// A string of the language with a unit in 0xA0..0xFF (where code page 1252 agrees with the
// unit's value); 0 when none.
uint32_t accentedString(uint32_t language) {
  for (uint32_t number : languageStrings()) {
    std::u16string text = countedText(findString(self(), number, language));
    for (char16_t unit : text) {
      if (unit >= 0xA0 && unit <= 0xFF) return number;
    }
  }
  // Zero can stand for none because the numbers searched start at 2.
  return 0;
}

TEST(LoadStringNarrow, ConvertsIntoTheSelectorsCodePageWithTwoZerosAfter) {
  uint32_t number = accentedString(1036);
  ASSERT_NE(number, 0u) << "no French string with an accent";
  // The selector carries both halves: language 0x40C below and code page 1252 above. The high half
  // decides the conversion.
  LocaleSelector french = selectLocale(0x40C);
  ASSERT_EQ(french >> 16, 1252u);
  const char16_t* counted = findString(self(), number, french);
  char buffer[NarrowStringBufferBytes];
  // The filler makes it visible which bytes the call wrote and where it stopped.
  memset(buffer, 'x', sizeof buffer);
  uint32_t written = loadStringNarrow(self(), number, buffer, french);
  // Code page 1252 uses one byte per character, so bytes and units agree here. In a double-byte
  // code page they would not.
  ASSERT_EQ(written, counted[0]); // the terminating zero is converted too
  for (uint32_t i = 0; i < written; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<uint8_t>(buffer[i]), counted[1 + i]);
  }
  EXPECT_EQ(buffer[written], 0);
  EXPECT_EQ(buffer[written + 1], 0);
  // For a text of two letters written is 3: zeros stand at bytes 2, 3 and 4, and byte 5 is
  // untouched. A caller's buffer needs room for two bytes beyond the converted text.
  EXPECT_EQ(buffer[written + 2], 'x');
}

TEST(LoadStringNarrow, NothingFoundGivesZeroAndAnEmptyBuffer) {
  char buffer[NarrowStringBufferBytes];
  // Refilled before each call, so the zero at the start must come from that call.
  memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(loadStringNarrow(self(), 5000, buffer, 0x04E40409), 0u);
  EXPECT_EQ(buffer[0], 0);
  memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(loadStringNarrow(self(), 13, buffer, 0x04E40000), 0u); // neutral: no string 13
  EXPECT_EQ(buffer[0], 0);
  memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(loadStringNarrow(self(), 1, buffer, 0x04E40409), 0u); // count 0 in a found block
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0);
}

TEST(LoadStringsNarrow, EverySlotGetsAHeapCopyUntilFreed) {
  char* ok = nullptr;
  char* other = nullptr;
  // A made-up address, which loadStringsNarrow has to replace with null; otherwise
  // freeStringsNarrow would be handed a pointer that no heap owns.
  char* missing = reinterpret_cast<char*>(0x1234);
  const NarrowStringSlot table[] = {
      {20001, &ok}, {288, &other}, {5000, &missing}, {0, nullptr},
  };
  loadStringsNarrow(self(), table, 0x409);
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(ok, "Ok");
  EXPECT_STREQ(other, "Other");
  EXPECT_EQ(missing, nullptr);
  // The copies come from the process heap. "Ok" needs at least 3 bytes with its zero.
  EXPECT_GE(HeapSize(GetProcessHeap(), 0, ok), 3u);
  // The slots are cleared as well as freed, so no dangling pointer stays in the variables. The
  // slot that is already null is accepted.
  freeStringsNarrow(table);
  EXPECT_EQ(ok, nullptr);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(missing, nullptr);
}

TEST(LoadStringsNarrow, ADoubleByteCodePageGetsRoomForTwoBytesAUnit) {
  // A Japanese text needs more bytes than units in code page 932; a copy sized by the
  // unit count would come out empty.
  const char16_t* counted = findString(self(), 20008, 1041);
  ASSERT_NE(counted, nullptr);
  std::u16string text = countedText(counted);
  char* copy = copyCountedNarrow(counted, 932);
  ASSERT_NE(copy, nullptr);
  // Makes sure that the chosen text really exercises the case: with ASCII alone, bytes and units
  // would be equal and the test would prove nothing.
  ASSERT_GT(strlen(copy), text.size()) << "the Japanese text has no double-byte character";
  wchar_t back[64] = {};
  // Length -1 converts the terminating zero too, so back is terminated. A text too long for 64
  // units would give 0 and stop at the next check.
  int n = MultiByteToWideChar(932, 0, copy, -1, back, 64);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(back)), text);
  // The allocator named here has to be the one that copyCountedNarrow took the copy from.
  memFree(AllocProcessHeap, copy);
}

TEST(SelectLocale, TheLanguagesCodePageInTheHighHalf) {
  struct Case {
    uint32_t wanted;
    // The code page goes above bit 16: 1252 is 0x4E4, so German gives 0x04E40407. A language
    // without a code page keeps a zero high half.
    uint32_t selector;
  } cases[] = {
      {0x407, 1252u << 16 | 0x407},  {0x41E, 874u << 16 | 0x41E},
      {0x411, 932u << 16 | 0x411},   {0x804, 950u << 16 | 0x804},
      {0x41A, 1250u << 16 | 0x41A},  {0x419, 1251u << 16 | 0x419},
      {0x439, 0x439},                // Hindi: no row of the table
      {0xABCD0407, 1252u << 16 | 0x407}, // the high half of wanted plays no part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    // A locale that is not installed would make selectLocale answer with the user's default, and
    // the comparison below would fail for a reason outside the code.
    ASSERT_TRUE(IsValidLocale(c.wanted & 0xFFFF, LCID_INSTALLED));
    EXPECT_EQ(selectLocale(c.wanted), c.selector);
  }
}

TEST(SelectLocale, ZeroOrAnUninstalledLocaleGivesTheUsersDefault) {
  uint32_t user = GetUserDefaultLCID() & 0xFFFF;
  // The shift binds tighter than the |, so this is the code page in the high half and the language
  // in the low half.
  uint32_t expected = codePageOfLanguage(user) << 16 | user;
  // 0x12340000 has a low half of 0 and therefore counts as zero, although the whole value is not.
  for (uint32_t wanted : {0u, 0x0BADu, 0xFFFFu, 0x12340000u}) {
    SCOPED_TRACE(wanted);
    ASSERT_FALSE(wanted != 0 && IsValidLocale(wanted & 0xFFFF, LCID_INSTALLED));
    EXPECT_EQ(selectLocale(wanted), expected);
    // Just the language half is compared: the platform's code page may differ from the one
    // codePageOfLanguage gives, as for 0x804.
    EXPECT_EQ(selectLocaleBySystem(wanted) & 0xFFFF, user);
  }
}

TEST(SelectLocale, UnderTheTestEnvironmentTheUserIsAmerican) {
  // The Wine runner starts programs with LANG=C.UTF-8, whose user default is 0x409.
  if ((GetUserDefaultLCID() & 0xFFFF) != 0x409) GTEST_SKIP() << "user locale is not 0x409";
  // Fixed numbers can be checked here because the user's locale is known at this point; the test
  // before computes its expectation from whatever locale is set.
  EXPECT_EQ(selectLocale(0), 1252u << 16 | 0x409);
}

TEST(SelectLocaleBySystem, TheCodePageAskedFromThePlatform) {
  struct Case {
    uint32_t wanted;
    // For 0x804 the platform gives 936, while codePageOfLanguage ignores the sublanguage and gives
    // 950 for it. The two selectors are therefore not interchangeable for Simplified Chinese.
    uint32_t codePage;
  } cases[] = {
      {0x407, 1252}, {0x419, 1251}, {0x411, 932}, {0x804, 936}, {0x404, 950}, {0x41E, 874},
      {0x439, 0}, // Hindi: a Unicode-only locale has no ANSI code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(selectLocaleBySystem(c.wanted), c.codePage << 16 | c.wanted);
  }
}

TEST(CharsetOfLocale, TheCharacterSetOfTheSelectorsCodePage) {
  struct Case {
    uint32_t selector;
    // The high half alone decides: 1250 with language 0 still gives EASTEUROPE_CHARSET. A code
    // page with no character set gives 0xFFFFFFFF, so callers have to test for it before using the
    // value.
    uint32_t charset;
  } cases[] = {
      {1252u << 16 | 0x409, ANSI_CHARSET},   {1251u << 16 | 0x419, RUSSIAN_CHARSET},
      {932u << 16 | 0x411, SHIFTJIS_CHARSET}, {950u << 16 | 0x404, CHINESEBIG5_CHARSET},
      {874u << 16 | 0x41E, THAI_CHARSET},     {1250u << 16, EASTEUROPE_CHARSET},
      {12345u << 16 | 0x409, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    EXPECT_EQ(charsetOfLocale(c.selector), c.charset);
  }
}

std::u16string messageText(const std::vector<char16_t>& buffer) {
  // Valid just for a found message: its count is at least 1, and count 1 gives an empty text. With
  // count 0 the range would end before it begins.
  return std::u16string(buffer.data() + 1, buffer.data() + buffer[0]); // without the zero
}

TEST(FindMessageText, TextsOfTheModulesMessageTables) {
  // Under another system code page the accented ANSI message would convert to different
  // characters, so the test stops here instead of blaming the lookup.
  ASSERT_EQ(GetACP(), 1252u) << "the ANSI entries are written in code page 1252";
  struct Case {
    uint32_t identifier;
    std::u16string text;
  } cases[] = {
      {1, u"Disk full."},                      // ANSI, CR LF and padding dropped
      {2, u"Fichier d\u00e9j\u00e0 ouvert."},  // UTF-16
      {3, u"Caf\u00e9 ferm\u00e9."},           // ANSI in the system's code page
      {0x20000101, u"Later block"},            // second entry of a later block
      {61, u"Found in the second table"},      // table 1's walk meets a zero length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    // The capacity does not include the count in unit 0, hence one unit more than the 260 passed.
    std::vector<char16_t> buffer(1 + 260, u'#');
    uint32_t count = findMessageText(self(), c.identifier, buffer.data(), 260, 0x409);
    EXPECT_EQ(count, c.text.size() + 1);
    EXPECT_EQ(buffer[0], count);
    EXPECT_EQ(messageText(buffer), c.text);
    // The text starts at unit 1, so the last counted unit, the zero, is at index count.
    EXPECT_EQ(buffer[count], 0u);
  }
}

TEST(FindMessageText, LongTextsAreCutToTheCapacity) {
  struct Case {
    uint32_t identifier;
    uint32_t capacity;
    const char16_t* start;
  } cases[] = {
      {0xC0DE0000, 260, u"0123456789"}, // UTF-16: 300 units cut to 259
      {0xC0DE0000, 11, u"0123456789"},
      {0xC0DE0000, 1, u""},
      {0xC0DE0001, 1000, u"abcdefghij"}, // ANSI, fits: 300 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.identifier << " in " << c.capacity);
    // One unit for the count in front and one behind the capacity as a guard.
    std::vector<char16_t> buffer(1 + c.capacity + 1, u'#');
    uint32_t count = findMessageText(self(), c.identifier, buffer.data(), c.capacity, 0x409);
    // Both messages have 300 characters, 301 with the zero. A smaller capacity is filled
    // completely, the zero included: 260 leaves 259 characters, and 1 leaves the zero alone.
    uint32_t expected = c.capacity < 301 ? c.capacity : 301;
    EXPECT_EQ(count, expected);
    EXPECT_EQ(buffer[0], count);
    EXPECT_EQ(buffer[count], 0u);
    EXPECT_EQ(buffer[1 + c.capacity], u'#') << "written past the capacity";
    std::u16string text = messageText(buffer);
    // Compares as many units as the expected start has. For capacity 1 that is none, so the test
    // holds for the empty text too.
    EXPECT_EQ(text.compare(0, units(c.start), c.start), 0);
  }
}

TEST(FindMessageText, NotFoundGivesZeroAndLeavesTheBufferUnchanged) {
  struct Case {
    uint32_t identifier;
    uint32_t capacity;
    uint32_t selector;
  } cases[] = {
      {4, 260, 0x409},
      {0x20000102, 260, 0x409},
      {77, 260, 0x409},  // only in table 4, behind the missing table 3
      {60, 260, 0x409},  // the entry of a zero length
      {1, 0, 0x409},     // no room even for the zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    // Eight units are enough although the cases name a capacity of 260, because a call that finds
    // nothing must not touch the buffer.
    std::vector<char16_t> buffer(8, u'#');
    EXPECT_EQ(findMessageText(self(), c.identifier, buffer.data(), c.capacity, c.selector), 0u);
    EXPECT_EQ(buffer, std::vector<char16_t>(8, u'#'));
  }
  // Message 1 exists, so it is the buffer address that is refused here: 0x1234 lies in the lowest
  // 64 KB and must give 0 instead of a fault.
  EXPECT_EQ(findMessageText(self(), 1, reinterpret_cast<char16_t*>(0x1234), 260, 0x409), 0u);
}

TEST(FindMessageText, TheNeutralTablesAnswerEveryLanguage) {
  for (uint32_t selector : {0u, 0x407u, 0x807u, 0x411u}) {
    SCOPED_TRACE(selector);
    std::vector<char16_t> buffer(1 + 260);
    // "Disk full." has 10 characters, 11 with the zero. The table is neutral, so it stands at the
    // end of each selector's chain.
    EXPECT_EQ(findMessageText(self(), 1, buffer.data(), 260, selector), 11u);
  }
}

std::string dataText(const void* data, uint32_t size) {
  return std::string(static_cast<const char*>(data), size);
}

// An address that was mapped once and is not any more.
const DataSlot* unmappedTable() {
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  // The address looks like an ordinary pointer but faults when read. It has to be used at once,
  // since a later allocation may map it again.
  VirtualFree(page, 0, MEM_RELEASE);
  return static_cast<const DataSlot*>(page);
}

TEST(LoadDataTable, AbsentOrUnreadableTables) {
  EXPECT_EQ(loadDataTable(self(), 0, nullptr), 87u);
  // An address this low is judged by its value and gives 87, which is ERROR_INVALID_PARAMETER, the
  // same as null.
  EXPECT_EQ(loadDataTable(self(), 0, reinterpret_cast<const DataSlot*>(0x1234)), 87u);
  // This address passes the check by value, so the fault happens while the table is read, and its
  // exception code comes back as the result.
  EXPECT_EQ(loadDataTable(self(), 0, unmappedTable()), EXCEPTION_ACCESS_VIOLATION);
}

TEST(LoadDataTable, EverySlotGetsItsRawDataOrNull) {
  const void* numbered = nullptr;
  const void* named = nullptr;
  const void* german = nullptr;
  const void* missing = "junk";
  // The first field holds either a resource number or the address of a name, both as an integer. A
  // null destination alone does not end the table; the row whose first field is 0 does.
  const DataSlot table[] = {
      {30500, &numbered},
      {reinterpret_cast<uintptr_t>("VELMORA_TEST_DATA"), &named},
      {30502, &german},
      {30599, &missing},
      {30503, nullptr}, // passed over
      {0, nullptr},
  };
  EXPECT_EQ(loadDataTable(self(), 0x807, table), 0u);
  uint32_t size;
  // The same address as the neutral lookup, although the table was loaded for Swiss German: data
  // that exists just once is served to both.
  EXPECT_EQ(numbered, findData(self(), resourceNumber(30500), 0, &size));
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(dataText(numbered, size), std::string("\x01\x02\x03\x04xyz", 7));
  ASSERT_NE(named, nullptr);
  // The table reports no sizes, so the length to compare has to be known beforehand.
  EXPECT_EQ(dataText(named, 5), "named");
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(dataText(german, 7), "deutsch");
  EXPECT_EQ(missing, nullptr);
}

TEST(FindData, RawDataThroughTheCandidateLanguages) {
  struct Case {
    const char* name;
    uint32_t selector;
    const char* text; // null: not found
  } cases[] = {
      {resourceNumber(30502), 0x407, "deutsch"},
      {resourceNumber(30502), 0x807, "deutsch"},
      {resourceNumber(30502), 0x409, "neutral"},
      {resourceNumber(30502), 0, "neutral"},
      {"VELMORA_TEST_DATA", 0x411, "named"},
      {resourceNumber(30503), 0x409, "odd"},
      // Only in German: the platform's own search would answer the neutral language with
      // it, and Swiss German only through German.
      {resourceNumber(30504), 0x807, "nur deutsch"},
      {resourceNumber(30504), 0, nullptr},
      {resourceNumber(30504), 0x409, nullptr},
      {resourceNumber(30504), 0x007, "nur deutsch"}, // 0x007 goes on to 0x407
      {resourceNumber(30504), 0x009, nullptr},
      {resourceNumber(30599), 0x409, nullptr},
      {"NO_SUCH_DATA", 0x409, nullptr},
  };
  for (const Case& c : cases) {
    // The name is printed as a number because for most cases it is a resource number in a pointer,
    // and reading it as text would fault.
    SCOPED_TRACE(testing::Message() << reinterpret_cast<uintptr_t>(c.name) << " " << c.selector);
    // Starts at a value no resource here has, so the 0 expected after a failed search must have
    // been written.
    uint32_t size = 12345;
    const void* data = findData(self(), c.name, c.selector, &size);
    if (c.text == nullptr) {
      EXPECT_EQ(data, nullptr);
      EXPECT_EQ(size, 0u);
      continue;
    }
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(dataText(data, size), c.text);
    // The size is optional, and a second call gives the same address: the data stays in the module
    // and is not copied or freed.
    EXPECT_EQ(findData(self(), c.name, c.selector, nullptr), data);
  }
}

TEST(CopyData, AGlobalBlockWithTheDataAndA16BitZero) {
  for (uint32_t movable : {0u, 1u}) {
    SCOPED_TRACE(movable);
    void* block = reinterpret_cast<void*>(0x1);
    uint32_t size = 0;
    void* result = copyData(self(), resourceNumber(30503), &block, &size, movable, 0x409);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(block, result);
    EXPECT_EQ(size, 3u);
    // The three bytes of data plus the 16-bit zero. GlobalSize may report more than was asked for,
    // so this is a lower bound.
    EXPECT_GE(GlobalSize(result), 5u);
    // Works for both kinds: a movable block has to be locked to get its address, and for a fixed
    // block GlobalLock returns the address it was given.
    const char* bytes = static_cast<const char*>(GlobalLock(result));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 5), std::string("odd\0\0", 5));
    if (movable != 0) {
      EXPECT_NE(static_cast<const void*>(bytes), result) << "a movable block is a handle";
    } else {
      EXPECT_EQ(static_cast<const void*>(bytes), result);
    }
    GlobalUnlock(result);
    // The lock is released first, then the block is freed with the allocator it came from. The
    // result 0 means success.
    EXPECT_EQ(memFree(AllocGlobal, result), 0u);
  }
}

TEST(CopyData, NotFoundGivesNull) {
  void* block = reinterpret_cast<void*>(0x1);
  uint32_t size = 7;
  EXPECT_EQ(copyData(self(), resourceNumber(30599), &block, &size, 0, 0x409), nullptr);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(size, 0u);
  // The German data is found through the chain of a Swiss German selector only.
  void* german = copyData(self(), resourceNumber(30502), nullptr, nullptr, 0, 0x807);
  ASSERT_NE(german, nullptr);
  // The block is fixed, so the result can be read without locking. The 7 letters are followed by
  // the two zero bytes.
  EXPECT_EQ(std::string(static_cast<const char*>(german), 9), std::string("deutsch\0\0", 9));
  memFree(AllocGlobal, german);
}

// A push button item of a classic template: DLGITEMTEMPLATE, class 0x0080, title "Extra".
std::vector<uint8_t> classicButton(uint16_t id) {
  // The fixed part has 18 bytes: style at 0, extended style at 4, left 0 here, position and size
  // at 8, and the identifier at 16.
  std::vector<uint8_t> item(18);
  DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
  memcpy(&item[0], &style, 4);
  int16_t geometry[4] = {60, 5, 40, 14};
  memcpy(&item[8], geometry, 8);
  memcpy(&item[16], &id, 2);
  // 0xFFFF announces a class given by number, and 0x0080 is the button class. The title follows
  // with its zero, and the last 0 says that there is no creation data. The whole item takes 18 +
  // 18 = 36 bytes.
  const uint16_t tail[] = {0xFFFF, 0x0080, 'E', 'x', 't', 'r', 'a', 0, 0};
  item.insert(item.end(), reinterpret_cast<const uint8_t*>(tail),
              reinterpret_cast<const uint8_t*>(tail) + sizeof tail);
  return item;
}

// The same as an item of an extended template: DLGITEMTEMPLATEEX.
std::vector<uint8_t> extendedButton(uint16_t id) {
  // The extended item orders its fields differently: help identifier at 0, extended style at 4,
  // style at 8, position and size at 12, and a 32-bit identifier at 20. The bytes not set stay 0.
  std::vector<uint8_t> item(24);
  DWORD style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
  int16_t geometry[4] = {60, 5, 40, 14};
  DWORD id32 = id;
  memcpy(&item[8], &style, 4);
  memcpy(&item[12], geometry, 8);
  memcpy(&item[20], &id32, 4);
  const uint16_t tail[] = {0xFFFF, 0x0080, 'E', 'x', 't', 'r', 'a', 0, 0};
  item.insert(item.end(), reinterpret_cast<const uint8_t*>(tail),
              reinterpret_cast<const uint8_t*>(tail) + sizeof tail);
  return item;
}

// FALSE leaves each message to the system's own dialog handling.
INT_PTR CALLBACK quietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Controls of a dialog created from the template: their identifiers in order.
std::vector<int> dialogControls(const void* dialogTemplate) {
  HWND dialog = CreateDialogIndirectParamA(
      GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATEA>(dialogTemplate), nullptr,
      quietDialog, 0);
  std::vector<int> ids;
  // An empty list tells the caller that the system refused the template, so a malformed one fails
  // the comparison of identifiers.
  if (dialog == nullptr) return ids;
  // Dialog controls are created in template order and are linked in that order, so the extra items
  // come last.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    ids.push_back(GetDlgCtrlID(child));
  }
  DestroyWindow(dialog);
  return ids;
}

const void* dialogResource(uint32_t name, uint32_t* size) {
  // Asks for 0x409 itself and gives the template inside the module, as the untouched original to
  // compare copies with.
  HRSRC found = FindResourceExA(self(), resourceNumber(ResourceTypeDialog),
                                resourceNumber(name), 0x409);
  return loadFoundResource(self(), found, size);
}

TEST(LoadDialogTemplate, WithoutExtraItemsACopyInExactlyTheLanguage) {
  for (uint32_t name : {30600u, 30601u}) {
    SCOPED_TRACE(name);
    uint32_t size;
    const void* original = dialogResource(name, &size);
    ASSERT_NE(original, nullptr);
    void* block = loadDialogTemplate(self(), resourceNumber(name), 0x409, 0, nullptr, 0,
                                     nullptr, 0);
    ASSERT_NE(block, nullptr);
    // A lower bound, since a global block may be larger than the size asked for.
    EXPECT_GE(GlobalSize(block), size);
    EXPECT_EQ(memcmp(block, original, size), 0);
    memFree(AllocGlobal, block);
    // No candidate chain: the templates exist in 0x409 only.
    for (uint32_t language : {0u, 0x809u, 0x407u}) {
      SCOPED_TRACE(language);
      EXPECT_EQ(loadDialogTemplate(self(), resourceNumber(name), language, 0, nullptr, 0,
                                   nullptr, 0),
                nullptr);
    }
  }
}

TEST(LoadDialogTemplate, ExtraItemsOfTheTemplatesShapeBecomeControls) {
  std::vector<uint8_t> classic = classicButton(201);
  std::vector<uint8_t> classic2 = classicButton(202);
  // Items in a template have to start at a multiple of 4, so the first is padded before the second
  // is added. Its 36 bytes already fit, and the line matters if the title changes length.
  classic.resize((classic.size() + 3) & ~size_t(3));
  classic.insert(classic.end(), classic2.begin(), classic2.end());
  std::vector<uint8_t> extended = extendedButton(301);
  struct Case {
    uint32_t name;
    uint32_t extraCount;
    uint32_t countAt;
    std::vector<int> controls;
  } cases[] = {
      {30600, 2, 8, {101, 102, 201, 202}}, // classic: the classic items
      {30601, 1, 16, {101, 301}},          // extended: the extended items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t size;
    const uint8_t* original = static_cast<const uint8_t*>(dialogResource(c.name, &size));
    ASSERT_NE(original, nullptr);
    // Both shapes of items are passed in both cases. The extended case asks for one item, matching
    // the single button in extended.
    uint8_t* block = static_cast<uint8_t*>(loadDialogTemplate(
        self(), resourceNumber(c.name), 0x409, c.extraCount, classic.data(),
        static_cast<uint32_t>(classic.size()), extended.data(),
        static_cast<uint32_t>(extended.size())));
    ASSERT_NE(block, nullptr);
    const std::vector<uint8_t>& items = c.name == 30600 ? classic : extended;
    // The items start at the template's size rounded up to a multiple of 4: a size of 61 would
    // give 64.
    uint32_t itemsAt = (size + 3) & ~3u;
    EXPECT_GE(GlobalSize(block), size + 4 + items.size());
    EXPECT_EQ(block[c.countAt], original[c.countAt] + c.extraCount);
    EXPECT_EQ(memcmp(block + itemsAt, items.data(), items.size()), 0);
    // The strongest check: the system itself reads the composed template, so a wrong count, offset
    // or alignment would show as missing or different controls.
    EXPECT_EQ(dialogControls(block), c.controls);
    memFree(AllocGlobal, block);
  }
}

} // namespace
