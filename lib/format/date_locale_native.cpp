// Native stand-in for the platform's locale data: the English (United States) texts that the
// platform gives for 0x409, answered for 0x409 and for the user's and system's default locale.
// Any other locale cannot be read. The clock is the C library's; the conversion knows code
// page 1252 only and maps each byte to the unit of the same value (the true code page differs
// in 0x80 to 0x9F). The native build serves the tests and fuzzers only.
#include <cstring>
#include <ctime>

#include "lib/format/date_locale.h"

namespace {

struct LocaleEntry {
  uint32_t type;
  const char* text;
};

const LocaleEntry English[] = {
    {LocaleTimeSeparator, ":"},  {LocaleShortDate, "M/d/yyyy"},
    {LocaleLongDate, "dddd, MMMM d, yyyy"}, {LocaleTimeFormat, "h:mm:ss tt"},
    {LocaleMorning, "AM"},       {LocaleAfternoon, "PM"},
    {0x2A, "Monday"},  {0x2B, "Tuesday"},  {0x2C, "Wednesday"}, {0x2D, "Thursday"},
    {0x2E, "Friday"},  {0x2F, "Saturday"}, {0x30, "Sunday"},
    {0x38, "January"}, {0x39, "February"}, {0x3A, "March"},     {0x3B, "April"},
    {0x3C, "May"},     {0x3D, "June"},     {0x3E, "July"},      {0x3F, "August"},
    {0x40, "September"}, {0x41, "October"}, {0x42, "November"}, {0x43, "December"},
    {0x44, "Jan"}, {0x45, "Feb"}, {0x46, "Mar"}, {0x47, "Apr"}, {0x48, "May"}, {0x49, "Jun"},
    {0x4A, "Jul"}, {0x4B, "Aug"}, {0x4C, "Sep"}, {0x4D, "Oct"}, {0x4E, "Nov"}, {0x4F, "Dec"},
};

bool isEnglish(uint32_t locale) {
  return locale == 0x409 || locale == 0x400 || locale == 0x800;
}

} // namespace

uint32_t localeText(uint32_t locale, uint32_t type, char* out, uint32_t room) {
  if (!isEnglish(locale)) return 0;
  for (const LocaleEntry& entry : English) {
    if (entry.type != type) continue;
    uint32_t count = static_cast<uint32_t>(std::strlen(entry.text)) + 1;
    if (count > room) return 0;
    std::memcpy(out, entry.text, count);
    return count;
  }
  return 0;
}

void localTimeNow(DateRecord* record) {
  std::time_t now = std::time(nullptr);
  std::tm parts = {};
  localtime_r(&now, &parts);
  record->year = static_cast<uint16_t>(parts.tm_year + 1900);
  record->month = static_cast<uint16_t>(parts.tm_mon + 1);
  record->dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
  record->day = static_cast<uint16_t>(parts.tm_mday);
  record->hour = static_cast<uint16_t>(parts.tm_hour);
  record->minute = static_cast<uint16_t>(parts.tm_min);
  record->second = static_cast<uint16_t>(parts.tm_sec);
  record->milliseconds = 0;
}

uint32_t dateTextToWide(uint32_t codePage, uint32_t, const char* text, uint32_t count,
                        char16_t* out, uint32_t room) {
  if (codePage != 1252 || count == 0 || count > room) return 0;
  for (uint32_t i = 0; i < count; i++) out[i] = static_cast<unsigned char>(text[i]);
  return count;
}
