// The engine's one bounded writer and the field rule. The field rule works in place: the text
// is written where it stands, characters past the width are dropped as they come, and a
// right-aligned field is moved along to make room for its fill.
#include <cstring>

#include "lib/format/format_engine.h"

namespace {

void storeAt(FormatOutput* out, uint32_t index, uint32_t value) {
  if (out->unitSize == 1) {
    static_cast<uint8_t*>(out->base)[index] = static_cast<uint8_t>(value);
  } else {
    static_cast<char16_t*>(out->base)[index] = static_cast<char16_t>(value);
  }
}

// Moves the field's text `by` units along and fills the gap before it.
void shiftField(FormatOutput* out, uint32_t length, uint32_t by, uint32_t fill) {
  uint8_t* base = static_cast<uint8_t*>(out->base);
  uint32_t size = out->unitSize;
  memmove(base + (out->fieldStart + by) * size, base + out->fieldStart * size, length * size);
  for (uint32_t i = 0; i < by; i++) storeAt(out, out->fieldStart + i, fill);
}

} // namespace

bool putUnit(FormatOutput* out, uint32_t value) {
  if (out->used - out->fieldStart >= out->fieldLimit) return true; // cut off by the field
  if (out->used >= out->capacity) return false;
  storeAt(out, out->used, value);
  out->used++;
  return true;
}

bool putBytes(FormatOutput* out, const char* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; i++) {
    if (!putUnit(out, static_cast<uint8_t>(bytes[i]))) return false;
  }
  return true;
}

bool putUnits(FormatOutput* out, const char16_t* units, uint32_t count) {
  for (uint32_t i = 0; i < count; i++) {
    if (!putUnit(out, units[i])) return false;
  }
  return true;
}

void beginField(FormatCall* call) {
  call->out.fieldStart = call->out.used;
  uint32_t width = call->directive.width;
  call->out.fieldLimit = width == 0 ? 0xFFFFFFFFu : width;
}

bool endField(FormatCall* call, uint32_t fill, bool rightAlign) {
  FormatOutput* out = &call->out;
  uint32_t width = call->directive.width;
  uint32_t length = out->used - out->fieldStart;
  out->fieldLimit = 0xFFFFFFFFu;
  if (width == 0 || length >= width) return true;
  if (width > out->capacity - out->fieldStart) return false;
  uint32_t missing = width - length;
  if (rightAlign) {
    shiftField(out, length, missing, fill);
    out->used += missing;
    return true;
  }
  for (uint32_t i = 0; i < missing; i++) putUnit(out, fill);
  return true;
}
