// Calendar services: leap years, the day of the week, adding days, packed dates and times,
// two-digit date stamps and file times. Gregorian throughout; years outside the century
// table's 1700..2699 are brought into it by whole 400-year cycles, which repeat the weekdays.
#include "lib/format/date_locale.h"
#include "lib/format/date_time.h"
#include "lib/runtime/status.h"

namespace {

// Days before each month, then the year's length.
const uint16_t DaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
// One code per century from 1700 to 2699.
const uint8_t CenturyCodes[10] = {4, 2, 0, 6, 4, 2, 0, 6, 4, 2};
// Days before the month, mod 7 (April: 90 % 7 = 6). In the leap row January and February are one
// lower, because the year and century terms in dayOfWeek already count a leap day that those
// months have not reached.
const uint8_t MonthCodes[2][12] = {
    {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5},
    {6, 2, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5},
};

// 400 * 365 + 97 leap days, which is exactly 20871 weeks, so shifting by a whole cycle changes no
// weekday.
constexpr int64_t DaysIn400Years = 146097;
// The 134774 days from 1601-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr uint64_t FileTimeOf1970 = 116444736000000000ull;
constexpr int64_t TicksPerSecond = 10000000;

// Must hold before month - 1 indexes a month table, since a record can carry a month such as 0 or
// 13.
bool validMonth(uint32_t month) { return month >= 1 && month <= 12; }

int64_t yearLength(int64_t year) { return isLeapYear(static_cast<uint32_t>(year)) ? 366 : 365; }

void writeTwoDigits(uint32_t value, char16_t* out) {
  out[0] = static_cast<char16_t>('0' + value / 10 % 10);
  out[1] = static_cast<char16_t>('0' + value % 10);
}

// The six units YYMMDD of the record.
void dateUnits(const DateRecord* record, char16_t* units) {
  writeTwoDigits(record->year % 100u, units);
  writeTwoDigits(record->month % 100u, units + 2);
  writeTwoDigits(record->day % 100u, units + 4);
}

} // namespace

uint32_t isLeapYear(uint32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

uint32_t dayOfWeek(DateRecord* record) {
  if (isAbsent(record) || !validMonth(record->month)) return StatusInvalidParameter;
  uint32_t year = record->year;
  // Rounds the distance up to whole cycles: 1600 is 100 short, (100 + 399) / 400 = 1, so it
  // becomes 2000. With the next line this keeps the century index within 0..9.
  if (year < 1700) year += (1700 - year + 399) / 400 * 400;
  if (year > 2699) year -= (year - 2699 + 399) / 400 * 400;
  uint32_t c = year - 1700;
  uint32_t leap = isLeapYear(year);
  // For 29 February 2024, c is 324, so the sum is 6 + 24 + 6 + 2 + 29 = 67, and 67 % 7 = 4,
  // Thursday.
  uint32_t sum = CenturyCodes[c / 100] + c % 100 + (c % 100) / 4 +
                 MonthCodes[leap][record->month - 1] + record->day;
  record->dayOfWeek = static_cast<uint16_t>(sum % 7);
  return StatusOk;
}

uint32_t addDays(DateRecord* record, int32_t days) {
  if (isAbsent(record) || !validMonth(record->month)) return StatusInvalidParameter;
  // A zero count skips the recalculation below, so a day such as 31 April stays as given; with a
  // count of 1 it becomes 2 May.
  if (days == 0) return StatusOk;
  int64_t year = record->year;
  // The day of the year (1 for 1 January) moved by days. 64 bits keep the sum from overflowing
  // near the limits of int32_t.
  int64_t t = int64_t{DaysBefore[isLeapYear(record->year)][record->month - 1]} + record->day + days;
  // Whole 400-year cycles first, so that a large count takes few steps.
  year += (t / DaysIn400Years) * 400;
  // The remainder keeps the sign of t, so the two loops below cover both directions: 1 January
  // minus one day gives t = 0, which becomes day 365 or 366 of the year before.
  t %= DaysIn400Years;
  while (t > yearLength(year)) t -= yearLength(year++);
  while (t <= 0) t += yearLength(--year);
  // Checked before the first write to the record, so a refused move leaves the date unchanged.
  if (year < 0 || year > 0xFFFF) return StatusInvalidParameter;
  const uint16_t* before = DaysBefore[isLeapYear(static_cast<uint32_t>(year))];
  // Steps down to the last month that starts before day t. With t = 60, before[2] is 59 in a
  // common year, giving 1 March, but 60 in a leap year, giving 29 February. before[0] is 0 and t
  // is at least 1, so the search ends at January.
  uint32_t month = 12;
  while (before[month - 1] >= t) month--;
  record->year = static_cast<uint16_t>(year);
  record->month = static_cast<uint16_t>(month);
  record->day = static_cast<uint16_t>(t - before[month - 1]);
  return StatusOk;
}

uint32_t unpackDosDate(uint32_t packedDate, DateRecord* record) {
  if (isAbsent(record)) return StatusInvalidParameter;
  // Seven bits of year reach from 1980 to 2107. Month and day are not checked here, so month 0 or
  // 15 and day 0 pass through.
  record->year = static_cast<uint16_t>(1980 + ((packedDate >> 9) & 0x7F));
  record->month = static_cast<uint16_t>((packedDate >> 5) & 0xF);
  record->day = static_cast<uint16_t>(packedDate & 0x1F);
  return StatusOk;
}

uint32_t unpackDosTime(uint32_t packedTime, DateRecord* record) {
  if (isAbsent(record)) return StatusInvalidParameter;
  record->hour = static_cast<uint16_t>((packedTime >> 11) & 0x1F);
  record->minute = static_cast<uint16_t>((packedTime >> 5) & 0x3F);
  // Stored in two-second steps; the five bits can hold 31, which gives 62.
  record->second = static_cast<uint16_t>((packedTime & 0x1F) * 2);
  return StatusOk;
}

uint32_t unpackDateTime(uint32_t packedDate, uint32_t packedTime, DateRecord* record) {
  if (isAbsent(record)) return StatusInvalidParameter;
  unpackDosDate(packedDate, record);
  unpackDosTime(packedTime, record);
  record->milliseconds = 0;
  // A packed month of 0 or 13..15 has no weekday: it stays 0 (Sunday).
  record->dayOfWeek = 0;
  dayOfWeek(record);
  return StatusOk;
}

uint32_t packDosDate(const DateRecord* record) {
  if (isAbsent(record)) return 0xFFFFFFFFu;
  // 29 February 2024 packs as 44 << 9 | 2 << 5 | 29 = 0x585D.
  uint32_t year = static_cast<uint32_t>(record->year - 1980) & 0x7F;
  return year << 9 | (record->month & 0xFu) << 5 | (record->day & 0x1Fu);
}

uint32_t packDosTime(const DateRecord* record) {
  if (isAbsent(record)) return 0xFFFFFFFFu;
  // Halving drops an odd second: 59 is stored as 29 and unpacks as 58.
  return (record->hour & 0x1Fu) << 11 | (record->minute & 0x3Fu) << 5 |
         ((record->second / 2u) & 0x1Fu);
}

uint32_t todayDosDate() {
  DateRecord now;
  readLocalTime(&now);
  return packDosDate(&now);
}

uint32_t nowDosTime() {
  DateRecord now;
  readLocalTime(&now);
  return packDosTime(&now);
}

uint32_t nowPacked() {
  DateRecord now;
  // One clock reading serves both halves; two could fall on either side of midnight and pair a
  // date with the wrong time.
  readLocalTime(&now);
  return packDosDate(&now) << 16 | packDosTime(&now);
}

uint32_t dateDigits(const DateRecord* record, char* output) {
  if (isAbsent(record) || isAbsent(output)) return StatusInvalidParameter;
  char16_t units[6];
  dateUnits(record, units);
  for (int i = 0; i < 6; i++) output[i] = static_cast<char>(units[i]);
  return StatusOk;
}

uint32_t dateDigitsWide(const DateRecord* record, char16_t* output) {
  if (isAbsent(record) || isAbsent(output)) return StatusInvalidParameter;
  dateUnits(record, output);
  return StatusOk;
}

namespace {

// The packed date moved by days, or 87 when that date does not exist.
uint32_t movedDate(uint32_t packedDate, int32_t days, DateRecord* date) {
  *date = DateRecord{};
  unpackDosDate(packedDate, date);
  return addDays(date, days);
}

} // namespace

uint32_t dosDatePlusDays(uint32_t packedDate, int32_t days, char* output) {
  if (isAbsent(output)) return StatusInvalidParameter;
  DateRecord date;
  // For 0x585D and 1 day, t = 31 + 29 + 1 = 61, which is 1 March 2024 and the text 240301. On
  // failure output is not written.
  uint32_t status = movedDate(packedDate, days, &date);
  return status != StatusOk ? status : dateDigits(&date, output);
}

uint32_t dosDatePlusDaysWide(uint32_t packedDate, int32_t days, char16_t* output) {
  if (isAbsent(output)) return StatusInvalidParameter;
  DateRecord date;
  uint32_t status = movedDate(packedDate, days, &date);
  return status != StatusOk ? status : dateDigitsWide(&date, output);
}

uint32_t fileTimeToSeconds(const uint64_t* fileTime) {
  if (isAbsent(fileTime)) return 0;
  uint64_t ft = *fileTime;
  if (ft >= FileTimeOf1970) {
    uint64_t ticks = ft - FileTimeOf1970;
    uint64_t rounded = ticks / TicksPerSecond + (ticks % TicksPerSecond >= TicksPerSecond / 2);
    return static_cast<uint32_t>(rounded);
  }
  // Before 1970: floor division of a negative count, so that halves round up here too.
  int64_t ticks = -static_cast<int64_t>(FileTimeOf1970 - ft);
  int64_t seconds = ticks / TicksPerSecond;
  int64_t rest = ticks % TicksPerSecond;
  // Division truncates towards zero, so a negative remainder is moved to the floor: -15000000
  // ticks give -1 and -5000000, then -2 and 5000000, and the half rounds up to -1.
  if (rest < 0) {
    seconds--;
    rest += TicksPerSecond;
  }
  if (rest >= TicksPerSecond / 2) seconds++;
  // Counts before 1970 wrap modulo 2^32, so -1 returns 0xFFFFFFFF.
  return static_cast<uint32_t>(seconds);
}

uint32_t secondsToFileTime(uint32_t seconds, uint64_t* fileTime) {
  if (isAbsent(fileTime)) return StatusInvalidParameter;
  *fileTime = seconds * static_cast<uint64_t>(TicksPerSecond) + FileTimeOf1970;
  return StatusOk;
}
