// The narrow engine: a zero-terminated byte format, bytes out, a zero byte after them.
// Its `W` directives convert to the user's code page.
#include "lib/format/format_engine.h"
#include "lib/format/format_variadic.h"
#include "lib/runtime/status.h"

uint32_t formatNarrowBounded(char* destination, uint32_t capacity, uint32_t* lengthOut,
                             const FormatArguments* arguments) {
  return runGuardedFormat(arguments, false, destination, capacity, lengthOut);
}

uint32_t formatNarrowList(char* destination, uint32_t* lengthOut, const FormatArguments* arguments) {
  return formatNarrowBounded(destination, FormatDefaultCapacity, lengthOut, arguments);
}

uint32_t formatNarrow(char* destination, uint32_t* lengthOut, uint32_t count, const char* format, ...) {
  va_list list;
  va_start(list, format);
  FormatSlot copy[FormatVariadicSlots];
  FormatArguments arguments = {count, format, variadicSlots(list, count, copy)};
  uint32_t status = StatusInvalidParameter;
  if (arguments.slots != nullptr) status = formatNarrowList(destination, lengthOut, &arguments);
  va_end(list);
  return status;
}
