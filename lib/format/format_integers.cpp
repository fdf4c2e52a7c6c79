// Integer directives: signed, unsigned and zero-filled decimal (`S`, `U`, `Z`), hexadecimal
// (`X`) and dotted IPv4 addresses (`I`). The digits come from the number writers into a
// small scratch buffer and then go through the field rule.
#include <cstring>

#include "lib/format/format_engine.h"
#include "lib/format/numbers.h"
#include "lib/runtime/status.h"

namespace {

// Size in bytes of the value of the suffix B, W, L, Q (offset 0 to 3 from the base kind).
uint32_t suffixBytes(uint32_t offset) { return 1u << offset; }

// The 64-bit decimal forms take the address of the value, which must be written with '@':
// without it the value would not fit in its one slot, so the directive is refused.
bool readQuad(const Directive* d, int64_t* value) {
  const void* address = reinterpret_cast<const void*>(d->slot);
  if (!d->byAddress || isAbsent(address)) return false;
  memcpy(value, address, sizeof *value);
  return true;
}

bool writeText(FormatCall* call, const char* text, uint32_t length, uint32_t fill, bool right) {
  beginField(call);
  if (!putBytes(&call->out, text, length)) return false;
  return endField(call, fill, right);
}

// Writes the decimal value of the directive's suffix: offset 0 to 3 from its base kind.
bool writeDecimal(FormatCall* call, uint32_t offset, bool isSigned, uint32_t fill, bool right) {
  char text[24];
  uint32_t length = 0;
  if (offset == 3) {
    int64_t quad = 0;
    if (!readQuad(&call->directive, &quad)) return false;
    length = writeInt64(&quad, text);
  } else {
    uint64_t raw = 0;
    uint32_t bytes = suffixBytes(offset);
    if (!readSlotValue(&call->directive, bytes, &raw)) return false;
    uint32_t shift = 32 - 8 * bytes;
    uint32_t value = static_cast<uint32_t>(raw) << shift;
    char* end = isSigned ? writeSigned(static_cast<int32_t>(value) >> shift, text)
                         : writeUnsigned(value >> shift, text);
    length = static_cast<uint32_t>(end - text);
  }
  return writeText(call, text, length, fill, right);
}

uint32_t byteSwap(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

} // namespace

bool readSlotValue(const Directive* directive, uint32_t bytes, uint64_t* value) {
  *value = 0;
  if (!directive->byAddress) {
    uint64_t slot = directive->slot;
    *value = bytes >= 8 ? slot : slot & ((uint64_t{1} << (8 * bytes)) - 1);
    return true;
  }
  const void* address = reinterpret_cast<const void*>(directive->slot);
  if (isAbsent(address)) return false;
  memcpy(value, address, bytes); // little-endian: the low bytes of *value
  return true;
}

bool runSigned(FormatCall* call) {
  return writeDecimal(call, call->directive.kind - KindSignedByte, true, ' ',
                      call->directive.rightAlign);
}

bool runUnsigned(FormatCall* call) {
  return writeDecimal(call, call->directive.kind - KindUnsignedByte, false, ' ',
                      call->directive.rightAlign);
}

// `!ZQ` writes all digits like `!UQ` (a '-' included), then zero-fills.
bool runZeroFilled(FormatCall* call) {
  return writeDecimal(call, call->directive.kind - KindZeroByte, false, '0', true);
}

// Exactly 2, 4, 8 or 16 digits; `!XQ` always takes the address of its 64-bit value.
bool runHex(FormatCall* call) {
  Directive* d = &call->directive;
  uint32_t offset = d->kind - KindHexByte;
  char text[16];
  char* end = text;
  if (offset == 3) {
    const void* address = reinterpret_cast<const void*>(d->slot);
    if (isAbsent(address)) return false;
    uint64_t quad = 0;
    memcpy(&quad, address, sizeof quad);
    end = writeHex64(static_cast<uint32_t>(quad >> 32), static_cast<uint32_t>(quad), text);
  } else {
    uint64_t value = 0;
    if (!readSlotValue(d, suffixBytes(offset), &value)) return false;
    uint32_t v = static_cast<uint32_t>(value);
    end = offset == 0 ? writeHex8(v, text) : offset == 1 ? writeHex16(v, text) : writeHex32(v, text);
  }
  return writeText(call, text, static_cast<uint32_t>(end - text), ' ', d->rightAlign);
}

// `!IB` starts with the lowest byte (network order in memory), `!IL` with the highest.
bool runIpAddress(FormatCall* call) {
  Directive* d = &call->directive;
  uint32_t value = static_cast<uint32_t>(d->slot);
  if (d->kind == KindIpLong) value = byteSwap(value);
  char text[16];
  char* end = writeDottedQuad(value, text);
  return writeText(call, text, static_cast<uint32_t>(end - text), ' ', d->rightAlign);
}
