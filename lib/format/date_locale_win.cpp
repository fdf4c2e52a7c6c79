// The formatter's platform calls: GetLocaleInfoA, GetLocalTime, MultiByteToWideChar.
#include <windows.h>

#include "lib/format/date_locale.h"

// Compares only the sizes; localTimeNow copies field by field and does not rely on a matching
// layout.
static_assert(sizeof(SYSTEMTIME) == sizeof(DateRecord), "DateRecord mirrors SYSTEMTIME");

uint32_t localeText(uint32_t locale, uint32_t type, char* out, uint32_t room) {
  // With room 0 GetLocaleInfoA would return the size needed and write nothing, which would look
  // like success here. The upper limit keeps the cast to int positive.
  if (room == 0 || room > 0x7FFFFFFFu) return 0;
  int written = GetLocaleInfoA(locale, type, out, static_cast<int>(room));
  return written > 0 ? static_cast<uint32_t>(written) : 0;
}

void localTimeNow(DateRecord* record) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  record->year = now.wYear;
  record->month = now.wMonth;
  record->dayOfWeek = now.wDayOfWeek;
  record->day = now.wDay;
  record->hour = now.wHour;
  record->minute = now.wMinute;
  record->second = now.wSecond;
  record->milliseconds = now.wMilliseconds;
}

uint32_t dateTextToWide(uint32_t codePage, uint32_t flags, const char* text, uint32_t count,
                        char16_t* out, uint32_t room) {
  // A count of -1 would tell MultiByteToWideChar to look for the terminator, and room 0 would only
  // ask for the size.
  if (count == 0 || count > 0x7FFFFFFFu || room == 0 || room > 0x7FFFFFFFu) return 0;
  int written = MultiByteToWideChar(codePage, flags, text, static_cast<int>(count),
                                    reinterpret_cast<wchar_t*>(out), static_cast<int>(room));
  return written > 0 ? static_cast<uint32_t>(written) : 0;
}
