// The walk over a date or time picture that turns it into a format of the narrow engine and
// the slots that format takes. Internal to the date and time formatter.
#pragma once
#include <cstdint>

#include "lib/format/date_time.h"
#include "lib/format/format.h"

// Room of a locale name read for a field, zero included.
constexpr uint32_t DateNameRoom = 32;
// Room of the AM or PM designator, zero included: at most 3 characters.
constexpr uint32_t DesignatorRoom = 4;

// The assembled format, its slots, and the names the slots point at.
struct DateFormatJob {
  char format[DateFormatChars + 1];
  uint32_t length;                              // characters of format, zero not included
  FormatSlot slots[DatePictureFields];
  uint32_t fields;                              // slots taken
  char names[DatePictureFields][DateNameRoom];  // one per field that writes a locale name
};

// Builds the job for a zero-terminated picture: date letters (d M y) when isDate, else time
// letters (H h m s c t). Returns 0, or 87 when the picture needs more than DatePictureFields
// fields or a format of more than DateFormatChars characters.
uint32_t buildDateFormat(const char* picture, bool isDate, const DateRecord* record,
                         uint32_t locale, DateFormatJob* job);
