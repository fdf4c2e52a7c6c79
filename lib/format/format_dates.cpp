// Date directives `!D1` to `!D6`: one date record formatted by the date and time formatter for
// the user's default locale. The formatter writes into a buffer of this call (DateTextRoom); its
// bytes then go through the bounded writer (widened one to one by the wide engine).
// A formatter that reports failure (result 0: an unreadable record, a missing picture, a
// picture beyond its limits) fails the directive instead of moving the output back.
#include "lib/format/date_time.h"
#include "lib/format/format_engine.h"
#include "lib/runtime/status.h"

namespace {

struct DateChoice {
  uint32_t mode;
  const char* picture;
};

DateChoice chooseDate(const Directive* d) {
  const char* slotPicture = reinterpret_cast<const char*>(d->slot2);
  switch (d->kind - KindDate1) {
  case 0: return {DateShort, nullptr};
  case 1: return {DateLong, nullptr};
  case 2: return {TimeLocale, nullptr};
  case 3: return {TimePicture, "HH:mm:ss"};
  case 4: return {DatePicture, slotPicture};
  default: return {TimePicture, slotPicture};
  }
}

} // namespace

bool runDate(FormatCall* call) {
  Directive* d = &call->directive;
  DateRecord unpacked = {};
  const DateRecord* record = &unpacked;
  if (d->byAddress) {
    record = reinterpret_cast<const DateRecord*>(d->slot);
    if (isAbsent(record)) return false;
  } else {
    uint32_t packed = static_cast<uint32_t>(d->slot);
    if (unpackDateTime(packed >> 16, packed & 0xFFFFu, &unpacked) != StatusOk) return false;
  }
  DateChoice choice = chooseDate(d);
  char text[DateTextRoom];
  uint32_t written = formatDateTime(choice.mode, record, text, choice.picture, LocaleUserDefault);
  if (written == 0) return false;
  return putBytes(&call->out, text, written - 1);
}
