// What the date and time formatter needs from the platform: locale texts (pictures, names,
// designators, the time separator), the current local time and the conversion of its narrow
// text to UTF-16. The target binds the platform (date_locale_win.cpp); the native build holds
// the English (United States) data for tests (date_locale_native.cpp).
#pragma once
#include <cstdint>

#include "lib/format/date_time.h"

// Locale text types, as the platform numbers them.
enum : uint32_t {
  LocaleTimeSeparator = 0x1E,    // LOCALE_STIME
  LocaleShortDate = 0x1F,        // LOCALE_SSHORTDATE
  LocaleLongDate = 0x20,         // LOCALE_SLONGDATE
  LocaleMorning = 0x28,          // LOCALE_S1159
  LocaleAfternoon = 0x29,        // LOCALE_S2359
  LocaleDayName1 = 0x2A,         // LOCALE_SDAYNAME1 (Monday) .. 0x30 SDAYNAME7 (Sunday)
  LocaleMonthName1 = 0x38,       // LOCALE_SMONTHNAME1 .. 0x43
  LocaleAbbrevMonthName1 = 0x44, // LOCALE_SABBREVMONTHNAME1 .. 0x4F
  LocaleTimeFormat = 0x1003,     // LOCALE_STIMEFORMAT
};

// Conversion flags for dateTextToWide, as the platform numbers them.
enum : uint32_t {
  WidePrecomposed = 1, // MB_PRECOMPOSED
  WideComposite = 2,   // MB_COMPOSITE
};

// Platform: copies the locale's text of the type into out (room characters, zero included).
// Returns the characters written including the zero; 0 when it cannot be read or does not fit.
uint32_t localeText(uint32_t locale, uint32_t type, char* out, uint32_t room);
// Platform: the current local date and time.
void localTimeNow(DateRecord* record);
// Platform: converts count bytes (zero included) of the code page to UTF-16 with the flags.
// Returns the units written; 0 when the conversion fails or does not fit in room.
uint32_t dateTextToWide(uint32_t codePage, uint32_t flags, const char* text, uint32_t count,
                        char16_t* out, uint32_t room);

// What the formatter calls: localeText, or the source a test put in its place.
uint32_t readLocaleText(uint32_t locale, uint32_t type, char* out, uint32_t room);
// What the formatter calls: localTimeNow, or the fixed time a test set.
void readLocalTime(DateRecord* record);

// For tests: answers locale texts from source instead of the platform; null goes back.
typedef uint32_t (*LocaleTextSource)(uint32_t locale, uint32_t type, char* out, uint32_t room);
void overrideLocaleText(LocaleTextSource source);
// For tests: makes "now" the given time; null goes back to the clock.
void overrideLocalTime(const DateRecord* fixed);
