// The main loop shared by both engines: literal text, the directive header (width, precision,
// '@', letter and suffix), argument accounting and the dispatch through the handler table.
#include <cstring>

#include "lib/format/format_engine.h"
#include "lib/runtime/status.h"

namespace {

constexpr uint32_t NoLimit = 0xFFFFFFFFu;

// One handler per kind, kind 1 first; both engines share them (runWide copies or converts by
// the output's unit size).
const DirectiveHandler Handlers[FormatKindCount] = {
    runPercent, runPercent,                                   // 1-2   %C %M
    runAnsi, runAnsi, runAnsi,                                // 3-5   AZ AC AD
    runReal, runReal,                                         // 6-7   RS RD
    runSigned, runSigned, runSigned, runSigned,               // 8-11  SB SW SL SQ
    runUnsigned, runUnsigned, runUnsigned, runUnsigned,       // 12-15 UB UW UL UQ
    runWide, runWide, runWide,                                // 16-18 WZ WC WD
    runHex, runHex, runHex, runHex,                           // 19-22 XB XW XL XQ
    runZeroFilled, runZeroFilled, runZeroFilled, runZeroFilled, // 23-26 ZB ZW ZL ZQ
    runDate, runDate, runDate, runDate, runDate, runDate,     // 27-32 D1 to D6
    runSkip, runNewLine, runTab, runFill, runBack, runGuid,   // 33-38 LD \ T F < G
    runIpAddress, runIpAddress,                               // 39-40 IB IL
};

// Takes the next slot, counting it. Returns false when none is left.
bool takeSlot(FormatCall* call, FormatSlot* value) {
  if (call->remaining <= 0) return false;
  call->remaining--;
  *value = call->slots[call->nextSlot++];
  return true;
}

// A width or precision from the next slot: `#` holds the value, `#&` its address.
bool readCountedNumber(FormatCall* call, int32_t* value) {
  bool indirect = peekChar(&call->format) == '&';
  if (indirect) nextChar(&call->format);
  FormatSlot slot = 0;
  if (!takeSlot(call, &slot)) return false;
  if (!indirect) {
    *value = static_cast<int32_t>(static_cast<uint32_t>(slot));
    return true;
  }
  const void* address = reinterpret_cast<const void*>(slot);
  if (isAbsent(address)) return false;
  memcpy(value, address, sizeof *value);
  return true;
}

// Width or precision: `#`, `#&`, or an optional '-' and digits. *written: whether any was.
bool readNumberField(FormatCall* call, int32_t* value, bool* written) {
  *value = 0;
  if (peekChar(&call->format) == '#') {
    nextChar(&call->format);
    *written = true;
    return readCountedNumber(call, value);
  }
  *written = readDecimalAt(&call->format, value);
  return true;
}

bool readHeader(FormatCall* call) {
  Directive* d = &call->directive;
  int32_t width = 0;
  if (!readNumberField(call, &width, &d->widthWritten)) return false;
  d->rightAlign = width < 0;
  d->width = width < 0 ? 0u - static_cast<uint32_t>(width) : static_cast<uint32_t>(width);
  if (d->widthWritten && peekChar(&call->format) == '.') {
    nextChar(&call->format);
    bool written = false;
    if (!readNumberField(call, &d->precision, &written)) return false;
    // A negative precision has no meaning for any directive: refused.
    if (d->precision < 0) return false;
  }
  if (peekChar(&call->format) == '@') {
    nextChar(&call->format);
    d->byAddress = true;
  }
  d->kind = readDirectiveKind(&call->format);
  return d->kind != 0;
}

bool takeDirectiveSlots(FormatCall* call) {
  Directive* d = &call->directive;
  if (kindTakesSlot(d->kind) && !takeSlot(call, &d->slot)) return false;
  if (d->kind == KindDate5 || d->kind == KindDate6) return takeSlot(call, &d->slot2);
  return true;
}

bool runDirective(FormatCall* call) {
  memset(&call->directive, 0, sizeof call->directive);
  if (!readHeader(call) || !takeDirectiveSlots(call)) return false;
  return Handlers[call->directive.kind - 1](call);
}

// The start and length of the format: a wide format is a counted string whose count - 1
// units are read (a count of 0 reads none); a narrow one ends at its zero byte.
void beginFormat(FormatCursor* cursor, const void* format, uint32_t unitSize) {
  cursor->unitSize = unitSize;
  cursor->position = 0;
  if (unitSize == 1) {
    cursor->base = format;
    cursor->end = NoLimit;
    return;
  }
  const char16_t* counted = static_cast<const char16_t*>(format);
  cursor->base = counted + 1;
  cursor->end = counted[0] == 0 ? 0 : counted[0] - 1u;
}

} // namespace

void beginCall(FormatCall* call, const FormatArguments* arguments, uint32_t unitSize,
               void* destination, uint32_t capacity) {
  memset(call, 0, sizeof *call);
  call->format.base = arguments->format;
  call->format.unitSize = unitSize;
  call->slots = arguments->slots;
  call->remaining = static_cast<int32_t>(arguments->count);
  call->out.base = destination;
  call->out.unitSize = unitSize;
  call->out.capacity = capacity;
  call->out.fieldLimit = NoLimit;
}

uint32_t runFormat(FormatCall* call) {
  beginFormat(&call->format, call->format.base, call->format.unitSize);
  for (;;) {
    uint32_t c = nextChar(&call->format);
    if (c == FormatEnd) return StatusOk;
    bool ok = c == '!' ? runDirective(call) : putUnit(&call->out, c);
    if (!ok) return StatusInvalidParameter;
  }
}
