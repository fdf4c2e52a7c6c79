// The wide engine: a counted-string format, UTF-16 units out, no terminator. Its `W`
// directives copy the units.
#include "lib/format/format_engine.h"
#include "lib/format/format_variadic.h"
#include "lib/runtime/status.h"
#include "lib/text/encodings.h"

// Four ways into one guarded run with the wide flag set, differing in where the slots and the
// capacity come from. The variadic forms turn their arguments into a slot array first, then pass
// it down to the bounded form.
uint32_t formatWideBounded(char16_t* destination, uint32_t capacity, uint32_t* byteLengthOut,
                           const FormatArguments* arguments) {
  return runGuardedFormat(arguments, true, destination, capacity, byteLengthOut);
}

uint32_t formatWideList(char16_t* destination, uint32_t* byteLengthOut, const FormatArguments* arguments) {
  return formatWideBounded(destination, FormatDefaultCapacity, byteLengthOut, arguments);
}

uint32_t formatWide(char16_t* destination, uint32_t* byteLengthOut, uint32_t count,
                    const char16_t* format, ...) {
  va_list list;
  va_start(list, format);
  FormatSlot copy[FormatVariadicSlots];
  FormatArguments arguments = {count, format, variadicSlots(list, count, copy)};
  uint32_t status = StatusInvalidParameter;
  // Null slots mean more arguments than the copy can hold; the engine is then not run and the
  // invalid-parameter status stands.
  if (arguments.slots != nullptr) status = formatWideList(destination, byteLengthOut, &arguments);
  va_end(list);
  return status;
}

// The buffer's count unit and the zero after the text take two of its units.
uint32_t formatCounted(char16_t* destination, uint32_t count, const char16_t* format, ...) {
  va_list list;
  va_start(list, format);
  FormatSlot copy[FormatVariadicSlots];
  FormatArguments arguments = {count, format, variadicSlots(list, count, copy)};
  uint32_t status = StatusInvalidParameter;
  uint32_t bytes = 0;
  // The destination is tested here because the engine sees only the address one unit further on.
  if (arguments.slots != nullptr && !isAbsent(destination)) {
    status = formatWideBounded(destination + 1, FormatDefaultCapacity - 2, &bytes, &arguments);
  }
  // Ended only after the run, since on the 32-bit target the slots are the list itself.
  va_end(list);
  return status == StatusOk ? completeCounted(destination, bytes) : status;
}
