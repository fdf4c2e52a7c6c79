// One engine call as a guarded section: the call's state lives in this frame, so a call made
// from inside a directive keeps its own, and a fault leaves the length out unwritten.
#include "lib/format/format_engine.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/status.h"

namespace {

struct GuardedFormat {
  const FormatArguments* arguments;
  bool wide;
  void* destination;
  uint32_t capacity;
  uint32_t* lengthOut;
};

// The narrow text's zero needs one byte of the capacity.
uint32_t textCapacity(const GuardedFormat* job) {
  return job->wide ? job->capacity : job->capacity - 1;
}

uint32_t formatBody(void* context) {
  const GuardedFormat* job = static_cast<const GuardedFormat*>(context);
  const FormatArguments* arguments = job->arguments;
  if (isAbsent(arguments->format)) return StatusInvalidParameter;
  if (arguments->count != 0 && isAbsent(arguments->slots)) return StatusInvalidParameter;
  FormatCall call;
  beginCall(&call, arguments, job->wide ? 2 : 1, job->destination, textCapacity(job));
  uint32_t status = runFormat(&call);
  if (status != StatusOk) return status;
  uint32_t length = call.out.used * 2;
  if (!job->wide) {
    static_cast<char*>(job->destination)[call.out.used] = 0;
    length = call.out.used + 1;
  }
  if (!isAbsent(job->lengthOut)) *job->lengthOut = length;
  return StatusOk;
}

} // namespace

uint32_t runGuardedFormat(const FormatArguments* arguments, bool wide, void* destination,
                          uint32_t capacity, uint32_t* lengthOut) {
  if (isAbsent(arguments) || isAbsent(destination) || capacity == 0) return StatusInvalidParameter;
  GuardedFormat job = {arguments, wide, destination, capacity, lengthOut};
  return guardedCall(formatBody, &job);
}
