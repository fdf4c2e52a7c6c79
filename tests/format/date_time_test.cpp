// Calendar services, packed dates and times, file times and the date and time formatter with
// the native English (United States) locale data, natively.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/format/date_locale.h"
#include "lib/format/date_time.h"
#include "lib/runtime/status.h"

namespace {

// Gives a non-null address at the top of the first 64 KB. The functions under test must refuse it
// as they refuse null, so a plain comparison with null would not pass these tests. The tests only
// pass it on and never read through it.
template <typename T>
T* absent() {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0xFFFF));
}

// Fields not named here stay 0. The casts cut to 16 bits, so 65535 is the largest year a record
// can hold.
DateRecord dateOf(int year, int month, int day, int dow = 0) {
  DateRecord r = {};
  r.year = static_cast<uint16_t>(year);
  r.month = static_cast<uint16_t>(month);
  r.day = static_cast<uint16_t>(day);
  r.dayOfWeek = static_cast<uint16_t>(dow);
  return r;
}

// The date part is fixed at Thursday, 2009-03-05, so the same record also serves the tests that
// format or pack a date.
DateRecord timeOf(int hour, int minute, int second, int ms = 0) {
  DateRecord r = dateOf(2009, 3, 5, 4);
  r.hour = static_cast<uint16_t>(hour);
  r.minute = static_cast<uint16_t>(minute);
  r.second = static_cast<uint16_t>(second);
  r.milliseconds = static_cast<uint16_t>(ms);
  return r;
}

// Oracle: days since 1970-01-01 of a proleptic Gregorian date, and back (era arithmetic,
// unrelated to the century and month tables under test).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day at the end of the year; January and
  // February belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 first to get the floor.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // The day within the March-based year: March 1 gives 0 and January 1 gives (153 * 10 + 2) / 5 =
  // 306. For 1970-01-01, y is 1969, era 4 and yoe 369, so doe is 135080, and 4 * 146097 + 135080 -
  // 719468 = 0.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t* y, int64_t* m, int64_t* d) {
  // Moves day 0 from 1970-01-01 to 0000-03-01, the start of a 400-year era of 146097 days.
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // The leap days are taken out before dividing by 365; without that the last days of an era would
  // slip into the next year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March, so 0 to 9 become March to December, and 10 and 11 become January
  // and February of the following calendar year.
  int64_t mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = yoe + era * 400 + (*m <= 2);
}

int oracleWeekday(int64_t y, int64_t m, int64_t d) {
  int64_t days = daysFromCivil(y, m, d);
  // The remainder of a negative day count is negative, hence the added 7: day -1 gives (-1 + 7 +
  // 4) % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
}

// The month must be 1 to 12, as it indexes the table without a check.
int daysInMonth(int year, int month) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : lengths[month - 1];
}

// ---------------------------------------------------------------- leap years, weekdays

TEST(Calendar, LeapYears) {
  // Year 0 counts as leap because it divides by 400. The answer is compared with exactly 0 or 1,
  // not just for being nonzero.
  struct Case { uint32_t year; uint32_t leap; } cases[] = {
      {1900, 0}, {2000, 1}, {2004, 1}, {2024, 1}, {2100, 0}, {2023, 0},
      {1600, 1}, {1700, 0}, {2400, 1}, {0, 1},    {1, 0},    {65535, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(isLeapYear(c.year), c.leap);
  }
}

TEST(Calendar, DayOfWeekOfKnownDates) {
  struct Case { int y, m, d, dow; } cases[] = {
      {2000, 1, 1, 6},  {2009, 3, 5, 4},  {1776, 7, 4, 4},   {1700, 1, 1, 5},
      {2026, 3, 5, 4},  {1900, 3, 1, 4},  {2000, 2, 29, 2},  {2699, 12, 31, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    // 9 is no weekday, so a call that leaves the field alone cannot pass by accident.
    DateRecord r = dateOf(c.y, c.m, c.d, 9);
    EXPECT_EQ(dayOfWeek(&r), StatusOk);
    EXPECT_EQ(r.dayOfWeek, c.dow);
  }
}

// Every month's first and last day, and the leap days, over the whole century table.
TEST(Calendar, DayOfWeekAgreesWithDayCountOver1700To2699) {
  for (int y = 1700; y <= 2699; y++) {
    for (int m = 1; m <= 12; m++) {
      for (int d : {1, daysInMonth(y, m)}) {
        DateRecord r = dateOf(y, m, d, 9);
        // ASSERT stops at the first wrong date; a fault in a table could otherwise report
        // thousands of the 24000 dates.
        ASSERT_EQ(dayOfWeek(&r), StatusOk);
        ASSERT_EQ(r.dayOfWeek, oracleWeekday(y, m, d)) << y << "-" << m << "-" << d;
      }
    }
  }
}

// Outside the table the weekdays repeat every 400 years.
TEST(Calendar, DayOfWeekBeyondTheCenturyTable) {
  // 1699-12-31 and 2700-01-01 lie directly outside the table, and 65535 is the last year of the
  // 16-bit field. Dates before 1582-10-15 also follow the Gregorian rules, as they do in the
  // oracle.
  struct Case { int y, m, d; } cases[] = {
      {1, 1, 1},     {1582, 10, 15}, {1600, 1, 1},   {1699, 12, 31},
      {2700, 1, 1},  {3000, 2, 28},  {9999, 12, 31}, {65535, 12, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    DateRecord r = dateOf(c.y, c.m, c.d, 9);
    EXPECT_EQ(dayOfWeek(&r), StatusOk);
    EXPECT_EQ(r.dayOfWeek, oracleWeekday(c.y, c.m, c.d));
  }
}

TEST(Calendar, DayOfWeekRefusesWhatItCannotIndex) {
  EXPECT_EQ(dayOfWeek(nullptr), StatusInvalidParameter);
  EXPECT_EQ(dayOfWeek(absent<DateRecord>()), StatusInvalidParameter);
  for (int month : {0, 13, 65535}) {
    SCOPED_TRACE(month);
    DateRecord r = dateOf(2000, month, 1, 9);
    EXPECT_EQ(dayOfWeek(&r), StatusInvalidParameter);
    // A refused call must leave the old weekday in place.
    EXPECT_EQ(r.dayOfWeek, 9);
  }
}

// ---------------------------------------------------------------- adding days

TEST(Calendar, AddDaysAcrossMonthsYearsAndLeapDays) {
  // Start date, number of days, expected date. 2024-01-01 minus 366 passes the 365 days of 2023
  // and one more, giving 2022-12-31; 146097 days are exactly 400 years, so the month and day come
  // back unchanged.
  struct Case { int y, m, d, n, ey, em, ed; } cases[] = {
      {2009, 12, 30, 1, 2009, 12, 31},  {2009, 12, 30, 2, 2010, 1, 1},
      {2010, 1, 1, -1, 2009, 12, 31},   {2000, 2, 28, 1, 2000, 2, 29},
      {2000, 2, 28, 2, 2000, 3, 1},     {1900, 2, 28, 1, 1900, 3, 1},
      {2024, 2, 29, 365, 2025, 2, 28},  {2024, 3, 1, -1, 2024, 2, 29},
      {2023, 1, 31, 29, 2023, 3, 1},    {2024, 1, 31, 29, 2024, 2, 29},
      {2024, 12, 31, 1, 2025, 1, 1},    {2024, 1, 1, -366, 2022, 12, 31},
      {2000, 1, 1, 146097, 2400, 1, 1}, {2000, 1, 1, -146097, 1600, 1, 1},
      {2009, 3, 5, -3000, 2000, 12, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " + " << c.n);
    DateRecord r = dateOf(c.y, c.m, c.d, 3);
    EXPECT_EQ(addDays(&r, c.n), StatusOk);
    EXPECT_EQ(r.year, c.ey);
    EXPECT_EQ(r.month, c.em);
    EXPECT_EQ(r.day, c.ed);
    EXPECT_EQ(r.dayOfWeek, 3) << "the day of week is left as it was";
  }
}

// Large and small counts, forwards and backwards, against the day-count oracle.
TEST(Calendar, AddDaysAgreesWithDayCount) {
  // A plain first of January, a leap day, a year's end, and the day after the February of a
  // century year that is not leap.
  const int bases[][3] = {{1980, 1, 1}, {2000, 2, 29}, {2009, 12, 31}, {2100, 3, 1}};
  // The counts include four years (1461 days) and a century without its 400-year leap day (36524).
  // The extremes stay inside the year field: 1980 minus 700000 days is year 63, and 2100 plus
  // 2000000 days is still below 7600.
  const int32_t counts[] = {1, -1, 59, -59, 365, -366, 1461, -1461, 36524, -36525,
                            500000, -500000, 2000000, -700000};
  for (const auto& b : bases) {
    for (int32_t n : counts) {
      SCOPED_TRACE(testing::Message() << b[0] << "-" << b[1] << "-" << b[2] << " + " << n);
      int64_t y, m, d;
      civilFromDays(daysFromCivil(b[0], b[1], b[2]) + n, &y, &m, &d);
      DateRecord r = dateOf(b[0], b[1], b[2]);
      ASSERT_EQ(addDays(&r, n), StatusOk);
      EXPECT_EQ(r.year, y);
      EXPECT_EQ(r.month, m);
      EXPECT_EQ(r.day, d);
    }
  }
}

TEST(Calendar, AddDaysRefusesAndLeavesTheRecord) {
  EXPECT_EQ(addDays(absent<DateRecord>(), 1), StatusInvalidParameter);
  // Two rows have a month outside 1 to 12; the others would leave the range of the year field.
  // 0001-01-01 minus 400 days falls before year 0, and 65535-12-31 plus 1 would need year 65536.
  // INT32_MIN is there because it cannot be negated in 32 bits.
  struct Case { int y, m, d, n; } cases[] = {
      {2000, 0, 1, 1}, {2000, 13, 1, 1}, {0, 1, 1, -1}, {65535, 12, 31, 1}, {1, 1, 1, -400},
      {2000, 12, 31, INT32_MAX}, {2000, 1, 1, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " + " << c.n);
    DateRecord r = dateOf(c.y, c.m, c.d);
    EXPECT_EQ(addDays(&r, c.n), StatusInvalidParameter);
    // The date must be checked before anything is stored, so that a refusal leaves no half-moved
    // record.
    EXPECT_EQ(r.year, c.y);
    EXPECT_EQ(r.month, c.m);
    EXPECT_EQ(r.day, c.d);
  }
}

TEST(Calendar, AddingNoDaysChangesNothing) {
  DateRecord r = dateOf(2009, 2, 40); // not a date, and left alone
  // A count of 0 succeeds even for February 40, so StatusOk from addDays does not prove that the
  // record holds a real date.
  EXPECT_EQ(addDays(&r, 0), StatusOk);
  EXPECT_EQ(r.month, 2);
  EXPECT_EQ(r.day, 40);
}

// ---------------------------------------------------------------- packing

TEST(Packing, TimeExamples) {
  DateRecord r = {};
  // 0x7BAF splits into 5 bits of hour (15), 6 bits of minute (29) and 5 bits of half seconds (15),
  // which come back as 30 seconds.
  EXPECT_EQ(unpackDosTime(0x7BAF, &r), StatusOk);
  EXPECT_EQ(r.hour, 15);
  EXPECT_EQ(r.minute, 29);
  EXPECT_EQ(r.second, 30);

  // Seconds are stored halved, so an odd second is lost: 15:29:31 packs like 15:29:30, and 0:00:01
  // packs to 0. For 23:59:59 the parts are 0xB800, 0x760 and 29, together 0xBF7D.
  struct Case { int h, m, s; uint32_t packed; } cases[] = {
      {15, 29, 31, 0x7BAF}, {15, 29, 30, 0x7BAF}, {0, 0, 0, 0}, {0, 0, 1, 0},
      {23, 59, 59, 0xBF7D}, {12, 0, 2, 0x6001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
    DateRecord t = timeOf(c.h, c.m, c.s);
    EXPECT_EQ(packDosTime(&t), c.packed);
  }
}

TEST(Packing, DateExamples) {
  // The year is stored from 1980 in the top 7 bits, then 4 bits of month and 5 of day. 2009-03-05
  // is 29 << 9 | 3 << 5 | 5 = 0x3A65, and 2107 is the last year that fits.
  struct Case { int y, m, d; uint32_t packed; } cases[] = {
      {1980, 1, 1, 0x0021}, {2009, 3, 5, 0x3A65}, {2107, 12, 31, 0xFF9F}, {2026, 3, 5, 0x5C65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    DateRecord r = dateOf(c.y, c.m, c.d);
    EXPECT_EQ(packDosDate(&r), c.packed);
    DateRecord back = {};
    EXPECT_EQ(unpackDosDate(c.packed, &back), StatusOk);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
  }
}

// A field too large for its bits never spills into its neighbour.
TEST(Packing, FieldsAreCutToTheirBits) {
  // 32 needs a sixth bit, so the day becomes 0; without the cut it would add 1 to the month.
  DateRecord r = dateOf(2009, 3, 32);
  EXPECT_EQ(packDosDate(&r), 0x3A60u);
  r = dateOf(2009, 16, 5);
  EXPECT_EQ(packDosDate(&r), 0x3A05u);
  r = dateOf(2108, 1, 1); // one past the last packed year
  EXPECT_EQ(packDosDate(&r), 0x0021u);
  // Each value is one past its field: hour 32 and minute 64 lose their top bit, and 64 seconds
  // halve to 32, which is also cut to 0.
  DateRecord t = timeOf(32, 64, 64);
  EXPECT_EQ(packDosTime(&t), 0u);
}

TEST(Packing, UnpackDateTimeFillsTheWholeRecord) {
  DateRecord r;
  // The fill shows which fields the call sets, in particular the milliseconds, which neither
  // packed value carries.
  std::memset(&r, 0xAB, sizeof(r));
  EXPECT_EQ(unpackDateTime(0x3A65, 0x7BAF, &r), StatusOk);
  EXPECT_EQ(r.year, 2009);
  EXPECT_EQ(r.month, 3);
  EXPECT_EQ(r.day, 5);
  // The weekday is not part of the packed date, so it has to be worked out from the unpacked one.
  EXPECT_EQ(r.dayOfWeek, 4);
  EXPECT_EQ(r.hour, 15);
  EXPECT_EQ(r.minute, 29);
  EXPECT_EQ(r.second, 30);
  EXPECT_EQ(r.milliseconds, 0);

  // Month 0 has no weekday: the record still comes out whole.
  std::memset(&r, 0xAB, sizeof(r));
  EXPECT_EQ(unpackDateTime(0x3A05, 0, &r), StatusOk);
  EXPECT_EQ(r.month, 0);
  EXPECT_EQ(r.dayOfWeek, 0);
}

TEST(Packing, AbsentRecords) {
  EXPECT_EQ(unpackDosDate(0x3A65, absent<DateRecord>()), StatusInvalidParameter);
  EXPECT_EQ(unpackDosTime(0x7BAF, absent<DateRecord>()), StatusInvalidParameter);
  EXPECT_EQ(unpackDateTime(0x3A65, 0x7BAF, nullptr), StatusInvalidParameter);
  // All bits set is no possible 16-bit packed value, whereas 0 would be, since it is the packed
  // form of midnight.
  EXPECT_EQ(packDosDate(absent<DateRecord>()), 0xFFFFFFFFu);
  EXPECT_EQ(packDosTime(nullptr), 0xFFFFFFFFu);
}

TEST(Packing, CurrentTimeComesFromTheClock) {
  // With the clock fixed, the expected values are constants and the test cannot fail by running
  // across midnight.
  DateRecord fixed = timeOf(13, 14, 15);
  overrideLocalTime(&fixed);
  EXPECT_EQ(todayDosDate(), 0x3A65u);
  EXPECT_EQ(nowDosTime(), (13u << 11) | (14u << 5) | 7u);
  // The date sits in the high word and the time in the low one, so later moments compare as larger
  // numbers.
  EXPECT_EQ(nowPacked(), 0x3A65u << 16 | ((13u << 11) | (14u << 5) | 7u));
  // Null puts the real clock back; the override is shared, so leaving it set would affect tests
  // that run later.
  overrideLocalTime(nullptr);
  uint32_t year = (todayDosDate() >> 9) + 1980;
  EXPECT_GE(year, 2024u);
}

// ---------------------------------------------------------------- date stamps

TEST(DateStamps, SixDigitsWithoutTerminator) {
  // Only the last two digits of the year are written, so 1899 and 1999 both give 99, and 2107
  // gives 07.
  struct Case { int y, m, d; const char* digits; } cases[] = {
      {2009, 3, 5, "090305"}, {1999, 12, 31, "991231"}, {2000, 1, 1, "000101"},
      {1899, 7, 4, "990704"}, {2107, 10, 20, "071020"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    DateRecord r = dateOf(c.y, c.m, c.d);
    char out[8];
    std::memset(out, '?', sizeof(out));
    EXPECT_EQ(dateDigits(&r, out), StatusOk);
    // Seven characters are compared for six digits: the surviving question mark shows that no
    // terminator was written.
    EXPECT_EQ(std::string(out, 7), std::string(c.digits) + "?");
    char16_t wide[8];
    std::fill(wide, wide + 8, u'?');
    EXPECT_EQ(dateDigitsWide(&r, wide), StatusOk);
    EXPECT_EQ(std::u16string(wide, 7),
              std::u16string(c.digits, c.digits + 6) + u"?");
  }
}

TEST(DateStamps, AbsentAddresses) {
  DateRecord r = dateOf(2009, 3, 5);
  char out[6];
  char16_t wide[6];
  EXPECT_EQ(dateDigits(absent<DateRecord>(), out), StatusInvalidParameter);
  EXPECT_EQ(dateDigits(&r, absent<char>()), StatusInvalidParameter);
  EXPECT_EQ(dateDigitsWide(&r, nullptr), StatusInvalidParameter);
  EXPECT_EQ(dateDigitsWide(nullptr, wide), StatusInvalidParameter);
  EXPECT_EQ(dosDatePlusDays(0x3A65, 1, absent<char>()), StatusInvalidParameter);
  EXPECT_EQ(dosDatePlusDaysWide(0x3A65, 1, nullptr), StatusInvalidParameter);
}

TEST(DateStamps, PackedDatePlusDays) {
  // The sum may leave the range a packed date can hold: 0x0021 is 1980-01-01, and one day less
  // gives 1979-12-31. 0xFF9F is 2107-12-31, and one day more gives 2108-01-01. The result
  // therefore must not be packed again on the way.
  struct Case { uint32_t packed; int32_t n; const char* digits; } cases[] = {
      {0x3A65, 0, "090305"},   {0x3A65, 365, "100305"}, {0x3A65, -5, "090228"},
      {0x0021, -1, "791231"},  {0xFF9F, 1, "080101"},   {0x3A65, 10000, "360721"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.packed << " + " << c.n);
    // Room for exactly six characters, as there is no terminator; the length has to be given when
    // the string is built.
    char out[6];
    EXPECT_EQ(dosDatePlusDays(c.packed, c.n, out), StatusOk);
    EXPECT_EQ(std::string(out, 6), c.digits);
    char16_t wide[6];
    EXPECT_EQ(dosDatePlusDaysWide(c.packed, c.n, wide), StatusOk);
    EXPECT_EQ(std::u16string(wide, 6), std::u16string(c.digits, c.digits + 6));
  }
  char out[6] = {'?', '?', '?', '?', '?', '?'};
  EXPECT_EQ(dosDatePlusDays(0x3A05, 1, out), StatusInvalidParameter) << "month 0";
  // The date is refused before a single digit is stored.
  EXPECT_EQ(out[0], '?');
}

// ---------------------------------------------------------------- file times

TEST(FileTimes, ToSecondsRoundsToTheNearest) {
  // 1970-01-01 as a file time, in units of 100 nanoseconds since 1601-01-01.
  const uint64_t epoch = 116444736000000000ull;
  // Exact halves round to the later second: epoch + 5000000 gives 1, but epoch - 5000000 gives 0.
  // One unit earlier rounds to -1, which reads as 0xFFFFFFFF in 32 unsigned bits. The last row
  // works out its value from the quotient, adding 1 when the remainder is at least half a second.
  struct Case { uint64_t ft; uint32_t seconds; } cases[] = {
      {epoch, 0},
      {epoch + 10000000, 1},
      {epoch + 4999999, 0},
      {epoch + 5000000, 1},
      {epoch + 15000000, 2},
      {epoch - 4999999, 0},
      {epoch - 5000000, 0},
      {epoch - 5000001, 0xFFFFFFFFu},
      {epoch + 1234567890ull * 10000000, 1234567890},
      {epoch + 0xFFFFFFFFull * 10000000, 0xFFFFFFFFu},
      {epoch + 0x100000000ull * 10000000, 0}, // cut to 32 bits
      {0, static_cast<uint32_t>(-11644473600ll)},
      {0xFFFFFFFFFFFFFFFFull, static_cast<uint32_t>((0xFFFFFFFFFFFFFFFFull - epoch) / 10000000 +
                                                    ((0xFFFFFFFFFFFFFFFFull - epoch) % 10000000 >=
                                                     5000000))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ft);
    EXPECT_EQ(fileTimeToSeconds(&c.ft), c.seconds);
  }
  // An absent address gives 0, the same answer as the epoch itself, so callers cannot tell the two
  // apart.
  EXPECT_EQ(fileTimeToSeconds(absent<uint64_t>()), 0u);
}

TEST(FileTimes, FromSeconds) {
  uint64_t ft = 0;
  EXPECT_EQ(secondsToFileTime(0, &ft), StatusOk);
  EXPECT_EQ(ft, 116444736000000000ull);
  // The seconds are unsigned here: 0xFFFFFFFF is the far end of the range, not the second before
  // the epoch.
  EXPECT_EQ(secondsToFileTime(0xFFFFFFFFu, &ft), StatusOk);
  EXPECT_EQ(ft, 116444736000000000ull + 0xFFFFFFFFull * 10000000);
  for (uint32_t s : {1u, 86400u, 1234567890u, 0x80000000u}) {
    SCOPED_TRACE(s);
    ASSERT_EQ(secondsToFileTime(s, &ft), StatusOk);
    // Whole seconds survive the round trip, including 0x80000000, which signed 32-bit arithmetic
    // would turn negative.
    EXPECT_EQ(fileTimeToSeconds(&ft), s);
  }
  EXPECT_EQ(secondsToFileTime(1, absent<uint64_t>()), StatusInvalidParameter);
}

// ---------------------------------------------------------------- the formatter

std::string format(uint32_t mode, const DateRecord& r, const char* picture,
                   uint32_t* result = nullptr, uint32_t locale = 0x409) {
  // The extra 16 bytes are filled like the rest, so that a missing terminator shows in the length
  // check.
  char out[DateTextRoom + 16];
  std::memset(out, '?', sizeof(out));
  uint32_t written = formatDateTime(mode, &r, out, picture, locale);
  if (result != nullptr) *result = written;
  // 0 means failure, while an empty text returns 1 for its terminator. The marker keeps the two
  // apart for tests that look only at the text.
  if (written == 0) return "<failed>";
  EXPECT_EQ(std::strlen(out) + 1, written);
  return out;
}

TEST(FormatDateTime, DatePictures) {
  DateRecord march5 = dateOf(2009, 3, 5, 4);
  // Three or more d give the full weekday name, and MMM gives the short month name. Runs of y
  // other than two or four, and five M, write nothing, without making the call fail.
  struct Case { const char* picture; const char* text; } cases[] = {
      {"dd.MM.yyyy", "05.03.2009"},
      {"d/M/yy", "5/3/09"},
      {"dddd, MMMM d", "Thursday, March 5"},
      {"ddd", "Thursday"},
      {"dddddd", "Thursday"},
      {"MMM", "Mar"},
      {"MMMM", "March"},
      {"y", ""},
      {"yyy", ""},
      {"yyyyy", ""},
      {"MMMMM", ""},
      {"'d' of MMMM", "'5' of March"}, // quotes are copied, the letters inside expanded
      {"d HH:mm tt", "5 HH:mm tt"},     // time letters are literal in a date picture
      {"d!", "5!"},                      // a literal '!' starts no directive
      {"!!yy!", "!!09!"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    uint32_t result = 0;
    EXPECT_EQ(format(DatePicture, march5, c.picture, &result), c.text);
    EXPECT_EQ(result, std::strlen(c.text) + 1);
  }
}

TEST(FormatDateTime, TimePictures) {
  // Hour 0 shows as 12 on the 12-hour clock. A single H is accepted, but a single m or s writes
  // nothing, hence "7::". Hundredths are cut, not rounded, so 987 milliseconds give 98, and only
  // exactly two t give the designator.
  struct Case { DateRecord r; const char* picture; const char* text; } cases[] = {
      {timeOf(0, 30, 0), "h:mm tt", "12:30 AM"},
      {timeOf(12, 0, 0), "h:mm tt", "12:00 PM"},
      {timeOf(23, 59, 0), "hh:mm tt", "11:59 PM"},
      {timeOf(7, 5, 9), "HH:mm:ss", "07:05:09"},
      {timeOf(7, 5, 9), "H:m:s", "7::"},
      {timeOf(13, 0, 0), "hh", "01"},
      {timeOf(13, 0, 0), "HHH", ""},
      {timeOf(1, 2, 3, 987), "ss.cc", "03.98"},
      {timeOf(1, 2, 3, 987), "c ccc", " "},
      {timeOf(11, 0, 0), "t|ttt|tt", "||AM"},
      {timeOf(7, 5, 9), "dd.MM.yyyy HH", "dd.MM.yyyy 07"}, // date letters are literal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(format(TimePicture, c.r, c.picture), c.text);
  }
}

TEST(FormatDateTime, LocalePicturesByMode) {
  DateRecord r = timeOf(7, 5, 9);
  // Modes 5 and 0xFFFFFFFF show that an unknown mode falls back to the locale's time instead of
  // being refused.
  struct Case { uint32_t mode; const char* text; } cases[] = {
      {DateShort, "3/5/2009"},
      {DateLong, "Thursday, March 5, 2009"},
      {TimeLocale, "7:05:09 AM"},
      {5, "7:05:09 AM"},
      {0xFFFFFFFFu, "7:05:09 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // In these modes the caller's picture is not used, so arbitrary text here and null below must
    // give the same result.
    EXPECT_EQ(format(c.mode, r, "ignored", nullptr, 0x409), c.text);
    EXPECT_EQ(format(c.mode, r, nullptr, nullptr, LocaleUserDefault), c.text);
  }
}

TEST(FormatDateTime, OutOfRangeFieldsGiveEmptyNames) {
  // Month 13 and weekday 7 are one past the last name. Names come out empty, while the numeric
  // fields print the value as it is.
  DateRecord r = dateOf(2009, 13, 5, 7);
  EXPECT_EQ(format(DatePicture, r, "[dddd][MMM][MMMM][MM][M]"), "[][][][13][13]");
  r = dateOf(2009, 0, 5, 9);
  EXPECT_EQ(format(DatePicture, r, "[dddd][MMMM]"), "[][]");
}

TEST(FormatDateTime, RefusedCalls) {
  DateRecord r = dateOf(2009, 3, 5, 4);
  char out[DateTextRoom];
  // The two picture modes need a picture from the caller, unlike the locale modes, which take
  // null.
  EXPECT_EQ(formatDateTime(DatePicture, &r, out, nullptr, 0x409), 0u);
  EXPECT_EQ(formatDateTime(TimePicture, &r, out, nullptr, 0x409), 0u);
  EXPECT_EQ(formatDateTime(DatePicture, absent<DateRecord>(), out, "d", 0x409), 0u);
  EXPECT_EQ(formatDateTime(DatePicture, &r, absent<char>(), "d", 0x409), 0u);
  EXPECT_EQ(formatDateTime(DatePicture, &r, out, absent<char>(), 0x409), 0u);
  // A locale whose pictures cannot be read gives no text rather than an empty one.
  EXPECT_EQ(formatDateTime(DateShort, &r, out, nullptr, 0x407), 0u);
  // With the caller's picture the unreadable names are just empty.
  EXPECT_EQ(format(DatePicture, r, "dddd d", nullptr, 0x407), " 5");
}

TEST(FormatDateTime, FieldLimit) {
  // A picture may hold eight fields that write something; the ninth makes the whole call fail
  // instead of being dropped.
  DateRecord r = dateOf(2009, 3, 5, 4);
  EXPECT_EQ(format(DatePicture, r, "d d d d d d d d"), "5 5 5 5 5 5 5 5");
  EXPECT_EQ(format(DatePicture, r, "d d d d d d d d d"), "<failed>");
  // Runs that write nothing take no field.
  EXPECT_EQ(format(DatePicture, r, "dydydydydydydydyMMMMM"), "55555555");
  DateRecord t = timeOf(1, 2, 3);
  // Three groups of two digits twice make six fields, and HHmm brings them to eight; the next
  // line's extra ss is the ninth.
  EXPECT_EQ(format(TimePicture, t, "HHmmssHHmmssHHmm"), "0102030102030102");
  EXPECT_EQ(format(TimePicture, t, "HHmmssHHmmssHHmmss"), "<failed>");
}

TEST(FormatDateTime, FormatLengthLimit) {
  DateRecord r = dateOf(2009, 3, 5, 4);
  // The limit applies to the format built from the picture, not to the picture itself: 99
  // characters fit and 100 do not. With "dd" taking four, 95 + 4 fits and 96 + 4 does not; sixteen
  // '!' take 96 and leave room for three more.
  struct Case { std::string picture; bool fits; } cases[] = {
      {std::string(99, 'x'), true},
      {std::string(100, 'x'), false},
      {std::string(95, 'x') + "dd", true},   // "!2ZB" makes 99
      {std::string(96, 'x') + "dd", false},
      {std::string(16, '!') + "xxx", true},  // each '!' takes six characters
      {std::string(16, '!') + "xxxx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    uint32_t result = 0;
    std::string text = format(DatePicture, r, c.picture.c_str(), &result);
    EXPECT_EQ(result != 0, c.fits);
  }
}

// Eight names and literals can need more than the room of a date text: refused, not overrun.
TEST(FormatDateTime, TextLongerThanItsRoomIsRefused) {
  // Wednesday is the longest English weekday name; with the full stop each of the eight fields
  // takes 10 characters.
  DateRecord wednesday = dateOf(2009, 3, 4, 3);
  std::string eight;
  for (int i = 0; i < 8; i++) eight += "dddd.";
  std::string fits = std::string(63, 'x') + eight;  // 63 + 8 x 10 = 143 characters
  std::string over = std::string(64, 'x') + eight;
  uint32_t result = 0;
  format(DatePicture, wednesday, fits.c_str(), &result);
  // The result includes the terminator, so the longest text that fits fills the room exactly. One
  // more literal character in the next call must be refused.
  EXPECT_EQ(result, DateTextRoom);
  // The buffer is larger than the room, so a write beyond it lands in known bytes and can be
  // checked.
  std::vector<char> out(DateTextRoom + 64, '?');
  EXPECT_EQ(formatDateTime(DatePicture, &wednesday, out.data(), over.c_str(), 0x409), 0u);
  EXPECT_EQ(out[DateTextRoom], '?') << "nothing written past the room";
}

// A lead byte takes the next byte along in a date picture; a lead byte just before the
// terminator must not carry the walk past it.
TEST(FormatDateTime, DoubleByteCharactersInDatePictures) {
  DateRecord r = dateOf(2009, 3, 5, 4);
  // The first d is the trail byte of a double-byte character and is copied; the second is a
  // directive. The literal is split because \x93d would be read as one longer hex escape.
  EXPECT_EQ(format(DatePicture, r, "\x93" "d" "d"), "\x93" "d" "5");
  EXPECT_EQ(format(DatePicture, r, "\x93!0103F d"), "\x93!0103F 5") << "a '!' trail byte";
  const char tail[] = {'d', '\x93', 0};
  std::vector<char> exact(tail, tail + sizeof(tail)); // exact size, so ASan sees an overrun
  EXPECT_EQ(format(DatePicture, r, exact.data()), "5\x93");
}

// The override is a plain function and can carry no state, so the tests pass their choices through
// these two variables.
const char* testSeparator = ":";
const char* testMorning = "AM";

// The English data, with the separator and morning designator a test chooses.
uint32_t chosenTexts(uint32_t locale, uint32_t type, char* out, uint32_t room) {
  const char* text = type == LocaleTimeSeparator ? testSeparator
                     : type == LocaleMorning     ? testMorning
                                                 : nullptr;
  // Other text types come from the normal locale data, so only the separator and the morning
  // designator differ.
  if (text == nullptr) return localeText(locale, type, out, room);
  uint32_t count = static_cast<uint32_t>(std::strlen(text)) + 1;
  // Refuses a text that does not fit together with its terminator, and writes nothing in that
  // case.
  if (count > room) return 0;
  std::memcpy(out, text, count);
  return count;
}

// Both the override and the chosen texts are global, so each test ends by restoring them; a loop
// leaves its last case behind.
struct WithChosenTexts : testing::Test {
  void SetUp() override { overrideLocaleText(chosenTexts); }
  void TearDown() override {
    overrideLocaleText(nullptr);
    testSeparator = ":";
    testMorning = "AM";
  }
};

TEST_F(WithChosenTexts, DesignatorOfMoreThanThreeCharactersStaysEmpty) {
  // Three characters still fit. A longer designator is dropped whole, not cut to "a.m", and the
  // rest of the text is kept.
  struct Case { const char* designator; const char* text; } cases[] = {
      {"a", "9 a"}, {"a.m", "9 a.m"}, {"a.m.", "9 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designator);
    testMorning = c.designator;
    EXPECT_EQ(format(TimePicture, timeOf(9, 0, 0), "h tt"), c.text);
  }
}

TEST_F(WithChosenTexts, DefaultTimePictureTakesTheSeparatorsFirstCharacter) {
  struct Case { const char* separator; const char* picture; } cases[] = {
      {":", "HH:mm:ss"}, {".", "HH.mm.ss"}, {"::x", "HH:mm:ss"},
      {"", "HH mm ss"}, // an empty separator: the one-character fields hold blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    testSeparator = c.separator;
    char out[TimePictureRoom];
    // Eight characters of picture and the terminator, the same for every separator, since exactly
    // one character is taken even from "::x".
    EXPECT_EQ(defaultTimePicture(out, 0x409), 9u);
    EXPECT_STREQ(out, c.picture);
  }
  testSeparator = ".";
  char out[DateTextRoom];
  DateRecord t = timeOf(7, 5, 9);
  // The user's time text is built with the same separator, so changing it must show here too.
  EXPECT_EQ(formatTimeUser(&t, out), 9u);
  EXPECT_STREQ(out, "07.05.09");
}

TEST(FormatVariants, UserInAndDefaultTime) {
  DateRecord r = timeOf(7, 5, 9);
  // The code page goes in the high word and the locale in the low one.
  const uint32_t english = 1252u << 16 | 0x409;
  char out[DateTextRoom];
  // The text has 23 characters, and the count includes the terminator.
  EXPECT_EQ(formatDateTimeUser(DateLong, &r, out, nullptr), 24u);
  EXPECT_STREQ(out, "Thursday, March 5, 2009");
  EXPECT_EQ(formatDateTimeIn(DatePicture, &r, out, "yyyy-MM-dd", english), 11u);
  EXPECT_STREQ(out, "2009-03-05");
  EXPECT_EQ(formatShortDateUser(&r, out), 9u);
  EXPECT_STREQ(out, "3/5/2009");
  EXPECT_EQ(formatShortDateIn(&r, out, english), 9u);
  EXPECT_STREQ(out, "3/5/2009");
  // The short date needs the locale's own picture, which cannot be read for 0x407, so the call
  // fails even with a known code page.
  EXPECT_EQ(formatShortDateIn(&r, out, 1252u << 16 | 0x407), 0u);
  EXPECT_EQ(formatTimeIn(&r, out, english), 9u);
  // This uses the default time picture with its leading zeros and 24-hour clock, unlike
  // TimeLocale, which gives "7:05:09 AM" for the same record.
  EXPECT_STREQ(out, "07:05:09");
  char picture[TimePictureRoom];
  EXPECT_EQ(defaultTimePicture(picture, 0x409), 9u);
  EXPECT_STREQ(picture, "HH:mm:ss");
  EXPECT_EQ(defaultTimePicture(absent<char>(), 0x409), 0u);
}

TEST(FormatVariants, WideTexts) {
  DateRecord r = timeOf(7, 5, 9);
  const uint32_t english = 1252u << 16 | 0x409;
  char16_t out[DateTextRoom * 2];
  // Wide results count characters, not bytes, so the numbers equal those of the narrow functions.
  EXPECT_EQ(formatDateTimeWide(DateLong, &r, out, nullptr, english), 24u);
  EXPECT_EQ(std::u16string(out), u"Thursday, March 5, 2009");
  EXPECT_EQ(formatShortDateWide(&r, out, english), 9u);
  EXPECT_EQ(std::u16string(out), u"3/5/2009");
  EXPECT_EQ(formatTimeWide(&r, out, english), 9u);
  EXPECT_EQ(std::u16string(out), u"07:05:09");
  EXPECT_EQ(formatDateTimeWide(DatePicture, &r, absent<char16_t>(), "d", english), 0u);
  // A missing picture is refused here as in the narrow version.
  EXPECT_EQ(formatDateTimeWide(DatePicture, &r, out, nullptr, english), 0u);
  EXPECT_EQ(formatNowWide(absent<char16_t>(), english), 0u);
}

TEST(FormatVariants, NowUsesTheClock) {
  DateRecord fixed = timeOf(13, 14, 15);
  // One fixed moment lets the three variants be compared with the same text.
  overrideLocalTime(&fixed);
  const uint32_t english = 1252u << 16 | 0x409;
  char out[DateTextRoom];
  EXPECT_EQ(formatNowUser(out), 9u);
  EXPECT_STREQ(out, "13:14:15");
  EXPECT_EQ(formatNowIn(out, english), 9u);
  EXPECT_STREQ(out, "13:14:15");
  char16_t wide[16];
  EXPECT_EQ(formatNowWide(wide, english), 9u);
  EXPECT_EQ(std::u16string(wide), u"13:14:15");
  overrideLocalTime(nullptr);
}

} // namespace
