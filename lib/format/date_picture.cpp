// The picture walk. A run of equal pattern letters forms one field and its length selects the
// engine piece; every other byte is copied. Quotation marks are no escape: they are copied and
// the letters between them are expanded. A literal '!' would start a directive, so it is
// written as "!1.33F" (one copy of character 33). In a date picture a byte with bit 7 set is
// the lead byte of a double-byte character and takes the next byte along, unless that byte is
// the terminator.
#include "lib/format/date_picture.h"

#include <cstring>

#include "lib/format/date_locale.h"
#include "lib/runtime/status.h"

namespace {

// What one run becomes: an engine piece and its slot, a locale name, or nothing.
struct Field {
  const char* piece; // null: the run writes nothing
  uint32_t value;    // the number, when nameType is 0
  uint32_t nameType; // the locale text whose address is the slot; 0 for a number
  uint32_t nameRoom;
};

constexpr Field Nothing = {nullptr, 0, 0, 0};

Field number(const char* piece, uint32_t value) { return {piece, value, 0, 0}; }
Field name(uint32_t type, uint32_t room) { return {"!AZ", 0, type, room}; }

// Day-name types run Monday (1) to Sunday (7); the record counts from Sunday (0).
uint32_t dayNameType(uint32_t dow) {
  if (dow > 6) return 0;
  return dow == 0 ? LocaleDayName1 + 6 : LocaleDayName1 + dow - 1;
}

uint32_t monthNameType(uint32_t first, uint32_t month) {
  return month >= 1 && month <= 12 ? first + month - 1 : 0;
}

Field dateField(char letter, uint32_t run, const DateRecord* r) {
  switch (letter) {
  case 'd':
    if (run == 1) return number("!UB", r->day);
    if (run == 2) return number("!2ZB", r->day);
    return name(dayNameType(r->dayOfWeek), DateNameRoom);
  case 'M':
    if (run == 1) return number("!UB", r->month);
    if (run == 2) return number("!2ZB", r->month);
    if (run == 3) return name(monthNameType(LocaleAbbrevMonthName1, r->month), DateNameRoom);
    if (run == 4) return name(monthNameType(LocaleMonthName1, r->month), DateNameRoom);
    return Nothing;
  default: // 'y'
    if (run == 2) return number("!2ZB", r->year % 100u);
    if (run == 4) return number("!4UW", r->year);
    return Nothing;
  }
}

Field timeField(char letter, uint32_t run, const DateRecord* r) {
  uint32_t hour12 = r->hour % 12u == 0 ? 12 : r->hour % 12u;
  if (run == 1 && letter == 'H') return number("!UB", r->hour);
  if (run == 1 && letter == 'h') return number("!UB", hour12);
  if (run != 2) return Nothing;
  switch (letter) {
  case 'H': return number("!2ZB", r->hour);
  case 'h': return number("!2ZB", hour12);
  case 'm': return number("!2ZB", r->minute);
  case 's': return number("!2ZB", r->second);
  case 'c': return number("!2ZB", r->milliseconds / 10u);
  default: return name(r->hour < 12 ? LocaleMorning : LocaleAfternoon, DesignatorRoom); // 't'
  }
}

bool isPatternLetter(char c, bool isDate) {
  return std::strchr(isDate ? "dMy" : "Hhmsct", c) != nullptr && c != 0;
}

bool append(DateFormatJob* job, const char* text, uint32_t count) {
  if (count > DateFormatChars - job->length) return false;
  std::memcpy(job->format + job->length, text, count);
  job->length += count;
  return true;
}

bool appendLiteral(DateFormatJob* job, char c) {
  if (c == '!') return append(job, "!1.33F", 6);
  return append(job, &c, 1);
}

// Adds the field's piece and slot; a name that cannot be read (or has no type) stays empty.
bool appendField(DateFormatJob* job, const Field& field, uint32_t locale) {
  if (field.piece == nullptr) return true;
  if (job->fields == DatePictureFields) return false;
  FormatSlot slot = field.value;
  if (field.nameRoom != 0) {
    char* text = job->names[job->fields];
    if (field.nameType == 0 || readLocaleText(locale, field.nameType, text, field.nameRoom) == 0)
      text[0] = 0;
    slot = reinterpret_cast<FormatSlot>(text);
  }
  job->slots[job->fields++] = slot;
  return append(job, field.piece, static_cast<uint32_t>(std::strlen(field.piece)));
}

} // namespace

uint32_t buildDateFormat(const char* picture, bool isDate, const DateRecord* record,
                         uint32_t locale, DateFormatJob* job) {
  job->length = 0;
  job->fields = 0;
  const char* p = picture;
  while (*p != 0) {
    char c = *p;
    bool ok = true;
    if (isPatternLetter(c, isDate)) {
      uint32_t run = 1;
      while (p[run] == c) run++;
      Field field = isDate ? dateField(c, run, record) : timeField(c, run, record);
      ok = appendField(job, field, locale);
      p += run;
    } else if (isDate && (static_cast<unsigned char>(c) & 0x80) != 0 && p[1] != 0) {
      ok = appendLiteral(job, c) && appendLiteral(job, p[1]); // a '!' as trail byte too
      p += 2;
    } else {
      ok = appendLiteral(job, c);
      p++;
    }
    if (!ok) return StatusInvalidParameter;
  }
  job->format[job->length] = 0;
  return StatusOk;
}
