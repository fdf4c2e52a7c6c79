// The formatter's doors to the platform, with the stand-ins tests may put in front of them.
#include "lib/format/date_locale.h"

namespace {

LocaleTextSource textOverride = nullptr;
bool timeFixed = false;
DateRecord fixedTime = {};

} // namespace

uint32_t readLocaleText(uint32_t locale, uint32_t type, char* out, uint32_t room) {
  if (textOverride != nullptr) return textOverride(locale, type, out, room);
  return localeText(locale, type, out, room);
}

void readLocalTime(DateRecord* record) {
  if (timeFixed) {
    *record = fixedTime;
    return;
  }
  localTimeNow(record);
}

void overrideLocaleText(LocaleTextSource source) { textOverride = source; }

void overrideLocalTime(const DateRecord* fixed) {
  timeFixed = fixed != nullptr;
  if (timeFixed) fixedTime = *fixed;
}
