// formatDateTime: the locale's or the caller's picture, walked into an engine format, run
// through the narrow engine into at most DateTextRoom bytes. Runs as a guarded section: a
// record or picture that cannot be read gives 0.
#include "lib/format/date_locale.h"
#include "lib/format/date_picture.h"
#include "lib/format/date_time.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/status.h"

namespace {

// Room of a picture read from the locale, zero included.
constexpr uint32_t LocalePictureRoom = 32;

struct DateCall {
  uint32_t mode;
  const DateRecord* record;
  char* output;
  const char* picture;
  uint32_t locale;
  uint32_t written; // the engine's length out
};

uint32_t localePictureType(uint32_t mode) {
  if (mode == DateShort) return LocaleShortDate;
  if (mode == DateLong) return LocaleLongDate;
  return LocaleTimeFormat;
}

uint32_t formatBody(void* context) {
  DateCall* call = static_cast<DateCall*>(context);
  bool callerPicture = call->mode == DatePicture || call->mode == TimePicture;
  char localePicture[LocalePictureRoom];
  const char* picture = call->picture;
  if (!callerPicture) {
    // A locale picture that cannot be read is a failure, not an empty text.
    if (readLocaleText(call->locale, localePictureType(call->mode), localePicture,
                       LocalePictureRoom) == 0)
      return StatusInvalidData;
    picture = localePicture;
  } else if (picture == nullptr) {
    return StatusInvalidParameter;
  }
  bool isDate = call->mode == DateShort || call->mode == DateLong || call->mode == DatePicture;
  DateFormatJob job;
  uint32_t status = buildDateFormat(picture, isDate, call->record, call->locale, &job);
  if (status != StatusOk) return status;
  FormatArguments arguments = {job.fields, job.format, job.slots};
  return formatNarrowBounded(call->output, DateTextRoom, &call->written, &arguments);
}

} // namespace

uint32_t formatDateTime(uint32_t mode, const DateRecord* record, char* output,
                        const char* picture, uint32_t locale) {
  if (isAbsent(record) || isAbsent(output)) return 0;
  if (picture != nullptr && isAbsent(picture)) return 0;
  DateCall call = {mode, record, output, picture, locale, 0};
  if (guardedCall(formatBody, &call) != StatusOk) return 0;
  return call.written;
}
