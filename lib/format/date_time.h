// Dates and times in the user's language, and the small calendar services around them.
// The formatter reads the locale's pictures and names and turns a picture into a format of
// the narrow formatting engine; the platform is never asked to format a date itself.
// An address argument below 0x10000 counts as absent.
#pragma once
#include <cstdint>

// The platform's SYSTEMTIME layout.
struct DateRecord {
  uint16_t year;
  uint16_t month;     // 1..12
  uint16_t dayOfWeek; // 0 Sunday .. 6 Saturday
  uint16_t day;       // 1..31
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
};
static_assert(sizeof(DateRecord) == 16, "DateRecord mirrors SYSTEMTIME");

enum DateTimeMode : uint32_t {
  DateShort = 0,     // LOCALE_SSHORTDATE
  DateLong = 1,      // LOCALE_SLONGDATE
  TimeLocale = 2,    // LOCALE_STIMEFORMAT (any other mode too)
  DatePicture = 3,   // the caller's picture
  TimePicture = 4,   // the caller's picture
};

constexpr uint32_t LocaleUserDefault = 0x400;

// Room every narrow date text may take, terminating zero included. A text that would need
// more is refused (result 0) rather than written past it.
constexpr uint32_t DateTextRoom = 144;
// Limits of one picture: fields that take a value, and characters of the assembled format.
constexpr uint32_t DatePictureFields = 8;
constexpr uint32_t DateFormatChars = 99;
// Room of the default time picture, zero included ("HH:mm:ss").
constexpr uint32_t TimePictureRoom = 9;

// --- Formatting (results: characters, or UTF-16 units, written including the zero; 0 on failure)

// Formats the record by mode and picture for the locale into narrow output (room for
// DateTextRoom bytes). Returns the characters written including the zero, or 0: for an absent
// or unreadable record, output or picture, a missing caller's picture (modes 3 and 4), a
// locale picture that cannot be read, a picture beyond DatePictureFields fields or
// DateFormatChars format characters, and a text longer than DateTextRoom. A '!' in the
// picture is written as itself; a name or designator that cannot be read stays empty.
uint32_t formatDateTime(uint32_t mode, const DateRecord* record, char* output,
                        const char* picture, uint32_t locale);
// formatDateTime for the user's default locale.
uint32_t formatDateTimeUser(uint32_t mode, const DateRecord* record, char* output,
                            const char* picture);
// formatDateTime for the locale in the low half of the selector.
uint32_t formatDateTimeIn(uint32_t mode, const DateRecord* record, char* output,
                          const char* picture, uint32_t selector);
// formatDateTimeIn, converted to UTF-16 with the selector's code page into output (room for
// twice the narrow characters). Returns the units written including the zero, or 0.
uint32_t formatDateTimeWide(uint32_t mode, const DateRecord* record, char16_t* output,
                            const char* picture, uint32_t selector);

// Writes "HH", the locale's time separator, "mm", the separator, "ss" (room TimePictureRoom).
// Returns the characters written including the zero, or 0.
uint32_t defaultTimePicture(char* output, uint32_t locale);

// The record's time with the default time picture of the user's default locale.
uint32_t formatTimeUser(const DateRecord* record, char* output);
uint32_t formatTimeIn(const DateRecord* record, char* output, uint32_t selector);
uint32_t formatTimeWide(const DateRecord* record, char16_t* output, uint32_t selector);

// The current local time with the default time picture (wide: room for 16 units).
uint32_t formatNowUser(char* output);
uint32_t formatNowIn(char* output, uint32_t selector);
uint32_t formatNowWide(char16_t* output, uint32_t selector);

// The record's date with the locale's short-date picture.
uint32_t formatShortDateUser(const DateRecord* record, char* output);
uint32_t formatShortDateIn(const DateRecord* record, char* output, uint32_t selector);
uint32_t formatShortDateWide(const DateRecord* record, char16_t* output, uint32_t selector);

// --- Packed dates and times (date: day bits 0-4, month 5-8, year-1980 9-15;
//     time: seconds/2 bits 0-4, minutes 5-10, hours 11-15)

// Sets the record's year, month and day from a packed date. 0, or 87 for an absent record.
uint32_t unpackDosDate(uint32_t packedDate, DateRecord* record);
// Sets the record's hour, minute and second (twice bits 0-4). 0 or 87.
uint32_t unpackDosTime(uint32_t packedTime, DateRecord* record);
// Sets the whole record: date, time, milliseconds 0 and the day of week. 0 or 87.
uint32_t unpackDateTime(uint32_t packedDate, uint32_t packedTime, DateRecord* record);
// Returns the record's packed date, each field cut to its bits; 0xFFFFFFFF for an absent record.
uint32_t packDosDate(const DateRecord* record);
// Returns the record's packed time (seconds halved); 0xFFFFFFFF for an absent record.
uint32_t packDosTime(const DateRecord* record);

// The current local date, time, or both (date in the high half), packed.
uint32_t todayDosDate();
uint32_t nowDosTime();
uint32_t nowPacked();

// --- Calendar (Gregorian, extended backwards and forwards beyond 1700..2699)

// Sets the record's day of week (0 Sunday). 0, or 87 for an absent record or a month
// outside 1..12 (the record is then left as it was).
uint32_t dayOfWeek(DateRecord* record);
// Returns 1 for a Gregorian leap year, else 0.
uint32_t isLeapYear(uint32_t year);
// Moves the record's date by days (negative: back); the day of week stays. 0, or 87 for an
// absent record, a month outside 1..12 or a result outside the years 0..65535 (unchanged then).
uint32_t addDays(DateRecord* record, int32_t days);
// Writes six characters YYMMDD (year mod 100), no terminator. 0, or 87 for an absent
// record or output.
uint32_t dateDigits(const DateRecord* record, char* output);
uint32_t dateDigitsWide(const DateRecord* record, char16_t* output);
// Writes the YYMMDD of the packed date plus days, no terminator. 0 or 87.
uint32_t dosDatePlusDays(uint32_t packedDate, int32_t days, char* output);
uint32_t dosDatePlusDaysWide(uint32_t packedDate, int32_t days, char16_t* output);

// --- File times (100-nanosecond units since 1601-01-01)

// Returns the seconds since 1970-01-01 of the file time, rounded to the nearest second and
// cut to 32 bits; 0 for an absent address.
uint32_t fileTimeToSeconds(const uint64_t* fileTime);
// Stores seconds since 1970-01-01 as a file time. 0, or 87 for an absent result address.
uint32_t secondsToFileTime(uint32_t seconds, uint64_t* fileTime);
