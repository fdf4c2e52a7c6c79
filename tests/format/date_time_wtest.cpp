// The date and time formatter with the platform's own locale data, for English (United States),
// German and Japanese. Expected texts come from the platform at run time: its pictures and
// names, and its own date and time formatting where its picture rules and ours agree.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lib/format/date_locale.h"
#include "lib/format/date_time.h"

namespace {

const uint32_t Locales[] = {0x409, 0x407, 0x411};

DateRecord sample(int hour, int minute, int second) {
  DateRecord r = {};
  r.year = 2026;
  r.month = 3;
  r.day = 5;
  r.dayOfWeek = 4; // a Thursday
  r.hour = static_cast<uint16_t>(hour);
  r.minute = static_cast<uint16_t>(minute);
  r.second = static_cast<uint16_t>(second);
  return r;
}

// A plain byte copy, which works as long as DateRecord has the sixteen bytes of SYSTEMTIME in the
// same order: year, month, day of week, day, hour, minute, second, milliseconds.
SYSTEMTIME asSystemTime(const DateRecord& r) {
  SYSTEMTIME st;
  std::memcpy(&st, &r, sizeof(st));
  return st;
}

// The platform returns 0 when it fails, and the marker then makes a comparison fail visibly where
// an empty string could match an empty result. Sizes of the text are in bytes, not characters.
std::string localeInfo(uint32_t locale, uint32_t type) {
  char text[128] = {};
  int n = GetLocaleInfoA(locale, type, text, sizeof(text));
  return n > 0 ? std::string(text) : std::string("<unreadable>");
}

// The platform gives the code page as decimal digits, such as "1252" or "932". If it cannot be
// read, std::stoul throws on the marker text and the test fails.
uint32_t codePageOf(uint32_t locale) {
  return static_cast<uint32_t>(std::stoul(localeInfo(locale, LOCALE_IDEFAULTANSICODEPAGE)));
}

// The code page goes into the high half and the locale into the low half: Japanese, with 932
// (0x3A4) and 0x411, gives 0x03A40411.
uint32_t selectorOf(uint32_t locale) { return codePageOf(locale) << 16 | locale; }

// Turns a returned 0 into a visible marker and checks on each success that the count includes the
// terminator. An empty text with a count of 1 is thus distinct from a failure.
std::string format(uint32_t mode, const DateRecord& r, const char* picture, uint32_t locale) {
  char out[DateTextRoom];
  uint32_t n = formatDateTime(mode, &r, out, picture, locale);
  if (n == 0) return "<failed>";
  EXPECT_EQ(std::strlen(out) + 1, n);
  return out;
}

// Works on single bytes even for Japanese, because an apostrophe (0x27) lies below the range of
// trail bytes in code page 932.
std::string withoutQuotes(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\'') out += c;
  return out;
}

bool isLead(uint32_t codePage, char c) {
  return IsDBCSLeadByteEx(codePage, static_cast<BYTE>(c)) != 0;
}

// Whether the platform reads the picture as we do, once quotation marks are set aside: every
// run of a pattern letter is one whose meaning both share, quoted text holds no pattern
// letter, and there is no era.
bool platformAgrees(const std::string& picture, bool isDate, uint32_t codePage) {
  const std::string letters = isDate ? "dMyg" : "Hhmsctg";
  bool quoted = false;
  for (size_t i = 0; i < picture.size();) {
    char c = picture[i];
    // A trail byte can have the value of a letter such as `d` or `M`, so a double-byte character
    // is stepped over whole before any letter is looked for.
    if (isLead(codePage, c)) {
      i += 2;
      continue;
    }
    if (c == '\'') quoted = !quoted;
    if (letters.find(c) == std::string::npos) {
      i++;
      continue;
    }
    if (quoted || c == 'g' || c == 'c') return false;
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) run++;
    // Three `d` are left out because ours gives the full day name there, as NamesComeFromTheLocale
    // checks. The runs of "dddd, MMMM d, yyyy" are 4, 4, 1 and 4, all shared.
    bool shared = (c == 'd' && run != 3) || (c == 'M' && run <= 4) ||
                  (c == 'y' && (run == 2 || run == 4)) ||
                  ((c == 'H' || c == 'h') && run <= 2) ||
                  ((c == 'm' || c == 's' || c == 't') && run == 2);
    if (!shared) return false;
    i += run;
  }
  return true;
}

std::string platformDate(uint32_t locale, const DateRecord& r, const std::string& picture) {
  SYSTEMTIME st = asSystemTime(r);
  char text[256] = {};
  return GetDateFormatA(locale, 0, &st, picture.c_str(), text, sizeof(text)) > 0 ? text
                                                                                  : "<none>";
}

std::string platformTime(uint32_t locale, const DateRecord& r, std::string picture) {
  // Our designator holds at most three characters; a longer one leaves its field empty.
  std::string designator = localeInfo(locale, r.hour < 12 ? LOCALE_S1159 : LOCALE_S2359);
  // The size is in bytes, so a designator of two double-byte characters has 4 and is too long.
  // Taking `tt` out makes the platform write nothing for it either.
  if (designator.size() > 3) {
    size_t at = picture.find("tt");
    if (at != std::string::npos) picture.erase(at, 2);
  }
  SYSTEMTIME st = asSystemTime(r);
  char text[256] = {};
  return GetTimeFormatA(locale, 0, &st, picture.c_str(), text, sizeof(text)) > 0 ? text
                                                                                  : "<none>";
}

TEST(DateTimeLocales, LocalePicturesMatchThePlatform) {
  struct Mode { uint32_t mode; LCTYPE picture; bool isDate; } modes[] = {
      {DateShort, LOCALE_SSHORTDATE, true},
      {DateLong, LOCALE_SLONGDATE, true},
      {TimeLocale, LOCALE_STIMEFORMAT, false},
  };
  for (uint32_t locale : Locales) {
    bool compared = false; // the platform read at least one of the locale's pictures as we do
    for (const Mode& m : modes) {
      for (int hour : {7, 19}) {
        DateRecord r = sample(hour, 5, 9);
        std::string picture = localeInfo(locale, m.picture);
        SCOPED_TRACE(testing::Message() << std::hex << locale << " mode " << m.mode << " '"
                                        << picture << "' hour " << std::dec << hour);
        std::string ours = format(m.mode, r, nullptr, locale);
        ASSERT_NE(ours, "<failed>");
        if (!platformAgrees(picture, m.isDate, codePageOf(locale))) continue;
        std::string expected = m.isDate ? platformDate(locale, r, picture)
                                        : platformTime(locale, r, picture);
        EXPECT_EQ(withoutQuotes(ours), expected);
        compared = true;
      }
    }
    // Without this check the test would pass with nothing compared if no picture were read alike.
    EXPECT_TRUE(compared) << std::hex << locale;
  }
}

TEST(DateTimeLocales, NamesComeFromTheLocale) {
  for (uint32_t locale : Locales) {
    SCOPED_TRACE(testing::Message() << std::hex << locale);
    DateRecord r = sample(7, 5, 9);
    // The platform numbers its day names from Monday as 1 to Sunday as 7, while dayOfWeek counts
    // from Sunday as 0. Thursday is 4 in both.
    EXPECT_EQ(format(DatePicture, r, "dddd", locale), localeInfo(locale, LOCALE_SDAYNAME4));
    EXPECT_EQ(format(DatePicture, r, "ddd", locale), localeInfo(locale, LOCALE_SDAYNAME4));
    EXPECT_EQ(format(DatePicture, r, "MMMM", locale), localeInfo(locale, LOCALE_SMONTHNAME3));
    EXPECT_EQ(format(DatePicture, r, "MMM", locale),
              localeInfo(locale, LOCALE_SABBREVMONTHNAME3));
    // The date stays 5 March, so getting Sunday shows that the name follows dayOfWeek and is not
    // worked out from the date.
    r.dayOfWeek = 0;
    EXPECT_EQ(format(DatePicture, r, "dddd", locale), localeInfo(locale, LOCALE_SDAYNAME7));
    for (int hour : {0, 11, 12, 23}) {
      SCOPED_TRACE(hour);
      std::string designator = localeInfo(locale, hour < 12 ? LOCALE_S1159 : LOCALE_S2359);
      // A designator that is too long must give an empty text that still counts as a success,
      // since format returns its marker for 0.
      if (designator.size() > 3) designator.clear();
      EXPECT_EQ(format(TimePicture, sample(hour, 0, 0), "tt", locale), designator);
    }
  }
}

// None of these pictures asks for a name, so each locale gives the same text. Hour 19 tells `HH`
// from `hh` (07) and `h` (7).
TEST(DateTimeLocales, FixedPictures) {
  struct Case { uint32_t mode; const char* picture; const char* text; } cases[] = {
      {DatePicture, "dd.MM.yyyy", "05.03.2026"},
      {DatePicture, "d/M/yy", "5/3/26"},
      {DatePicture, "yyyyMMdd", "20260305"},
      {TimePicture, "HH:mm:ss", "19:05:09"},
      {TimePicture, "hh.mm", "07.05"},
      {TimePicture, "h", "7"},
  };
  for (uint32_t locale : Locales) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << locale << " " << c.picture);
      EXPECT_EQ(format(c.mode, sample(19, 5, 9), c.picture, locale), c.text);
    }
  }
}

// The units composed again where the platform has a precomposed character.
std::u16string precomposed(const std::u16string& text) {
  // A length of -1 makes the platform fold the terminator as well, so the result can be read as a
  // terminated string. The casts rely on wchar_t having 16 bits on Windows.
  wchar_t out[256] = {};
  int n = FoldStringW(MAP_PRECOMPOSED, reinterpret_cast<const wchar_t*>(text.c_str()), -1, out,
                      256);
  return n > 0 ? std::u16string(reinterpret_cast<const char16_t*>(out)) : u"<unfolded>";
}

// The wide text is the platform's own wide formatting of the locale's wide picture, in the
// composite form (a letter with an accent becomes the letter and a combining mark).
TEST(DateTimeLocales, WideTextsInTheLocalesCodePage) {
  for (uint32_t locale : Locales) {
    SCOPED_TRACE(testing::Message() << std::hex << locale);
    DateRecord r = sample(7, 5, 9);
    SYSTEMTIME st = asSystemTime(r);
    wchar_t picture[64] = {};
    ASSERT_GT(GetLocaleInfoW(locale, LOCALE_SLONGDATE, picture, 64), 0);
    std::string narrowPicture = localeInfo(locale, LOCALE_SLONGDATE);
    if (!platformAgrees(narrowPicture, true, codePageOf(locale))) continue;
    wchar_t expected[128] = {};
    ASSERT_GT(GetDateFormatW(locale, 0, &st, picture, expected, 128), 0);

    char16_t ours[DateTextRoom * 2];
    uint32_t units = formatDateTimeWide(DateLong, &r, ours, nullptr, selectorOf(locale));
    ASSERT_GT(units, 0u);
    std::u16string text(ours);
    EXPECT_EQ(units, text.size() + 1);
    std::u16string unquoted;
    for (char16_t u : text)
      if (u != u'\'') unquoted += u;
    // Ours has a letter and its mark as two units where the platform has one, so ours is composed
    // before the comparison.
    EXPECT_EQ(precomposed(unquoted),
              std::u16string(reinterpret_cast<const char16_t*>(expected)));
  }
  DateRecord march = sample(7, 5, 9);
  char16_t german[DateTextRoom * 2];
  // Byte 0xE4 is an a with diaeresis in code page 1252 and becomes two units; the blank, the digit
  // and the terminator bring the count to 5.
  EXPECT_EQ(formatDateTimeWide(DatePicture, &march, german, "\xE4 d", selectorOf(0x407)), 5u);
  EXPECT_EQ(std::u16string(german), u"a\u0308 5");
  // Japanese names really are converted from code page 932.
  DateRecord r = sample(7, 5, 9);
  char16_t ours[DateTextRoom * 2];
  ASSERT_GT(formatDateTimeWide(DatePicture, &r, ours, "MMMM", selectorOf(0x411)), 0u);
  wchar_t month[32] = {};
  ASSERT_GT(GetLocaleInfoW(0x411, LOCALE_SMONTHNAME3, month, 32), 0);
  EXPECT_EQ(std::u16string(ours), std::u16string(reinterpret_cast<const char16_t*>(month)));
}

TEST(DateTimeLocales, DefaultTimePictureUsesTheUsersSeparator) {
  std::string separator = localeInfo(LOCALE_USER_DEFAULT, LOCALE_STIME);
  ASSERT_FALSE(separator.empty());
  // Three pairs and two separators are 8 characters, or 9 with the terminator, which is the count
  // each call below returns.
  std::string expected = "HH" + separator.substr(0, 1) + "mm" + separator.substr(0, 1) + "ss";
  char out[TimePictureRoom];
  EXPECT_EQ(defaultTimePicture(out, LocaleUserDefault), 9u);
  EXPECT_EQ(std::string(out), expected);

  DateRecord fixed = sample(13, 14, 15);
  std::string time = "13" + separator.substr(0, 1) + "14" + separator.substr(0, 1) + "15";
  char text[DateTextRoom];
  // The German selector does not bring in a German separator: the expected text still has the
  // user's.
  EXPECT_EQ(formatTimeIn(&fixed, text, selectorOf(0x407)), 9u);
  EXPECT_EQ(std::string(text), time);
  // From here to the reset at the end, the formatters of the current time see 13:14:15. The reset
  // matters because another test compares the packed time with the real clock.
  overrideLocalTime(&fixed);
  char16_t wide[16];
  EXPECT_EQ(formatNowWide(wide, selectorOf(0x411)), 9u);
  EXPECT_EQ(std::u16string(wide), std::u16string(time.begin(), time.end()));
  EXPECT_EQ(formatNowUser(text), 9u);
  EXPECT_EQ(std::string(text), time);
  overrideLocalTime(nullptr);
}

TEST(DateTimeLocales, CurrentTimeIsTheLocalTime) {
  for (int attempt = 0; attempt < 3; attempt++) {
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    // The packed value is taken between two readings of the clock. Equal seconds on both sides let
    // the first reading stand for the moment in between.
    uint32_t packed = nowPacked();
    GetLocalTime(&after);
    if (before.wSecond != after.wSecond) continue; // a second passed in between: again
    DateRecord r;
    std::memcpy(&r, &before, sizeof(r));
    EXPECT_EQ(packed, packDosDate(&r) << 16 | packDosTime(&r));
    EXPECT_EQ(todayDosDate(), packDosDate(&r));
    return;
  }
  ADD_FAILURE() << "the clock never stood still for a moment";
}

TEST(DateTimeLocales, UnreadableArgumentsGiveNoText) {
  // Reserving a page and releasing it gives an address that is not null but has no memory behind
  // it. Reading through it faults, and the formatter has to turn that into a return of 0.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  VirtualFree(page, 0, MEM_RELEASE);
  const DateRecord* lostRecord = static_cast<const DateRecord*>(page);
  const char* lostPicture = static_cast<const char*>(page);
  DateRecord r = sample(7, 5, 9);
  char out[DateTextRoom];
  EXPECT_EQ(formatDateTime(DatePicture, lostRecord, out, "d", 0x409), 0u);
  EXPECT_EQ(formatDateTime(DatePicture, &r, out, lostPicture, 0x409), 0u);
  // "3/5/2026" has 8 characters and a terminator, hence 9.
  EXPECT_EQ(formatDateTime(DateShort, &r, out, nullptr, 0x409), 9u) << "still usable after";
}

} // namespace
