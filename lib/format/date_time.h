// Dates and times in the user's language, and the small calendar services around them.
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

// Formats the record by mode and picture for the locale into narrow output (room for 144
// bytes). Returns the characters written including the terminating zero, or 0.
uint32_t formatDateTime(uint32_t mode, const DateRecord* record, char* output,
                        const char* picture, uint32_t locale);

// Unpacks a packed date and a packed time into the record, with its day of week. 0 or 87.
uint32_t unpackDateTime(uint32_t packedDate, uint32_t packedTime, DateRecord* record);
