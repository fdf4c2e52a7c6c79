// The narrow engine: a zero-terminated byte format, bytes out, a zero byte after them.
// Its `W` directives convert to the user's code page.
#include "lib/format/format_engine.h"
#include "lib/format/format_variadic.h"
#include "lib/runtime/status.h"

const DirectiveHandler NarrowHandlers[FormatKindCount] = {
    runPercent, runPercent,                                   // 1-2   %C %M
    runAnsi, runAnsi, runAnsi,                                // 3-5   AZ AC AD
    runReal, runReal,                                         // 6-7   RS RD
    runSigned, runSigned, runSigned, runSigned,               // 8-11  SB SW SL SQ
    runUnsigned, runUnsigned, runUnsigned, runUnsigned,       // 12-15 UB UW UL UQ
    runWideToAnsi, runWideToAnsi, runWideToAnsi,              // 16-18 WZ WC WD
    runHex, runHex, runHex, runHex,                           // 19-22 XB XW XL XQ
    runZeroFilled, runZeroFilled, runZeroFilled, runZeroFilled, // 23-26 ZB ZW ZL ZQ
    runDate, runDate, runDate, runDate, runDate, runDate,     // 27-32 D1 to D6
    runSkip, runNewLine, runTab, runFill, runBack, runGuid,   // 33-38 LD \ T F < G
    runIpAddress, runIpAddress,                               // 39-40 IB IL
};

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
