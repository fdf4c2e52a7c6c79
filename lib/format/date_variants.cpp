// The variants of formatDateTime: for the user's default locale, for a locale selector, wide,
// with the default time picture, for the current time, and the short date. A selector holds
// the locale in its low half and its ANSI code page in its high half.
#include "lib/format/date_locale.h"
#include "lib/format/date_time.h"
#include "lib/format/format.h"
#include "lib/runtime/status.h"

namespace {

// Room of the current time in UTF-16 units, zero included.
constexpr uint32_t NowWideRoom = 16;
// Room of the time separator, zero included.
constexpr uint32_t SeparatorRoom = 4;

uint32_t localeOf(uint32_t selector) { return selector & 0xFFFFu; }
uint32_t codePageOf(uint32_t selector) { return selector >> 16; }

// The narrow text widened with the selector's code page; room is twice the narrow count, as
// a composite conversion may split a character in two.
uint32_t widen(const char* narrow, uint32_t count, char16_t* output, uint32_t selector,
               uint32_t flags, uint32_t room) {
  if (count == 0) return 0;
  return dateTextToWide(codePageOf(selector), flags, narrow, count, output, room);
}

} // namespace

uint32_t formatDateTimeUser(uint32_t mode, const DateRecord* record, char* output,
                            const char* picture) {
  return formatDateTime(mode, record, output, picture, LocaleUserDefault);
}

uint32_t formatDateTimeIn(uint32_t mode, const DateRecord* record, char* output,
                          const char* picture, uint32_t selector) {
  return formatDateTime(mode, record, output, picture, localeOf(selector));
}

uint32_t formatDateTimeWide(uint32_t mode, const DateRecord* record, char16_t* output,
                            const char* picture, uint32_t selector) {
  if (isAbsent(output)) return 0;
  char narrow[DateTextRoom];
  uint32_t count = formatDateTimeIn(mode, record, narrow, picture, selector);
  return widen(narrow, count, output, selector, WideComposite, count * 2);
}

uint32_t defaultTimePicture(char* output, uint32_t locale) {
  if (isAbsent(output)) return 0;
  char separator[SeparatorRoom] = {};
  // An unreadable separator stays empty; the engine's one-character fields then hold blanks.
  if (readLocaleText(locale, LocaleTimeSeparator, separator, SeparatorRoom) == 0)
    separator[0] = 0;
  uint32_t written = 0;
  FormatSlot slot = reinterpret_cast<FormatSlot>(separator);
  FormatArguments arguments = {1, "HH!1AZmm!<!1AZss", &slot};
  if (formatNarrowBounded(output, TimePictureRoom, &written, &arguments) != StatusOk) return 0;
  return written;
}

uint32_t formatTimeUser(const DateRecord* record, char* output) {
  char picture[TimePictureRoom];
  if (defaultTimePicture(picture, LocaleUserDefault) == 0) return 0;
  return formatDateTime(TimePicture, record, output, picture, LocaleUserDefault);
}

uint32_t formatTimeIn(const DateRecord* record, char* output, uint32_t selector) {
  char picture[TimePictureRoom];
  if (defaultTimePicture(picture, LocaleUserDefault) == 0) return 0;
  return formatDateTime(TimePicture, record, output, picture, localeOf(selector));
}

uint32_t formatTimeWide(const DateRecord* record, char16_t* output, uint32_t selector) {
  char picture[TimePictureRoom];
  if (defaultTimePicture(picture, LocaleUserDefault) == 0) return 0;
  return formatDateTimeWide(TimePicture, record, output, picture, selector);
}

uint32_t formatNowUser(char* output) {
  DateRecord now;
  readLocalTime(&now);
  return formatTimeUser(&now, output);
}

uint32_t formatNowIn(char* output, uint32_t selector) {
  DateRecord now;
  readLocalTime(&now);
  return formatTimeIn(&now, output, selector);
}

uint32_t formatNowWide(char16_t* output, uint32_t selector) {
  if (isAbsent(output)) return 0;
  DateRecord now;
  readLocalTime(&now);
  char narrow[DateTextRoom];
  uint32_t count = formatTimeIn(&now, narrow, selector);
  return widen(narrow, count, output, selector, WidePrecomposed, NowWideRoom);
}

uint32_t formatShortDateUser(const DateRecord* record, char* output) {
  return formatDateTime(DateShort, record, output, nullptr, LocaleUserDefault);
}

uint32_t formatShortDateIn(const DateRecord* record, char* output, uint32_t selector) {
  return formatDateTime(DateShort, record, output, nullptr, localeOf(selector));
}

uint32_t formatShortDateWide(const DateRecord* record, char16_t* output, uint32_t selector) {
  return formatDateTimeWide(DateShort, record, output, nullptr, selector);
}
