// String directives: bytes (`A`), UTF-16 units (`W`: copied by the wide engine, converted to
// the user's code page by the narrow one) and the GUID (`G`). An absent string address gives
// an empty field, as an absent `!WZ` string does; an absent GUID fails the call.
#include <cstring>

#include "lib/format/format_engine.h"
#include "lib/format/format_platform.h"
#include "lib/runtime/status.h"
#include "lib/text/encodings.h"

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(FormatDescriptor) == 8, "a descriptor is two 32-bit fields on the target");
#endif

namespace {

// Room of the narrow conversion of a `W` directive.
constexpr uint32_t ConvertedRoom = 260;

uint32_t codePageOverride = 0;

const void* slotAddress(const Directive* d) { return reinterpret_cast<const void*>(d->slot); }

// The bytes of an `A` directive's string: zero-terminated, counted (8-bit count with the
// zero) or a descriptor.
void ansiSource(const Directive* d, const char** bytes, uint32_t* count) {
  *bytes = nullptr;
  *count = 0;
  const void* address = slotAddress(d);
  if (isAbsent(address)) return;
  if (d->kind == KindAnsiZ) {
    *bytes = static_cast<const char*>(address);
    *count = static_cast<uint32_t>(strlen(*bytes));
  } else if (d->kind == KindAnsiCounted) {
    const uint8_t* counted = static_cast<const uint8_t*>(address);
    *bytes = reinterpret_cast<const char*>(counted + 1);
    *count = counted[0] == 0 ? 0 : counted[0] - 1u;
  } else {
    const FormatDescriptor* descriptor = static_cast<const FormatDescriptor*>(address);
    *bytes = static_cast<const char*>(descriptor->characters);
    *count = isAbsent(*bytes) ? 0 : descriptor->length;
  }
}

// The units of a `W` directive's string: *units and *count (0 for an absent address).
void wideSource(const Directive* d, const char16_t** units, uint32_t* count) {
  *units = nullptr;
  *count = 0;
  const void* address = slotAddress(d);
  if (isAbsent(address)) return;
  if (d->kind == KindWideZ) {
    const char16_t* text = static_cast<const char16_t*>(address);
    uint32_t length = 0;
    while (text[length] != 0) length++;
    *units = text;
    *count = length;
  } else if (d->kind == KindWideCounted) {
    const char16_t* counted = static_cast<const char16_t*>(address);
    *units = counted + 1;
    *count = counted[0] == 0 ? 0 : counted[0] - 1u;
  } else {
    const FormatDescriptor* descriptor = static_cast<const FormatDescriptor*>(address);
    *units = static_cast<const char16_t*>(descriptor->characters);
    *count = isAbsent(*units) ? 0 : descriptor->length;
  }
}

// Asked once per call, at its first `W` directive: the same code page as asking at the start
// of every call, without a locale look-up for the many calls that convert nothing.
uint32_t narrowCodePage(FormatCall* call) {
  if (codePageOverride != 0) return codePageOverride;
  if (call->codePage == 0) call->codePage = userCodePage();
  return call->codePage;
}

bool wideCopy(FormatCall* call) {
  const char16_t* units = nullptr;
  uint32_t count = 0;
  wideSource(&call->directive, &units, &count);
  beginField(call);
  if (!putUnits(&call->out, units, count)) return false;
  return endField(call, ' ', call->directive.rightAlign);
}

// The conversion goes into a buffer of its own so that it can never pass the destination's
// capacity; a conversion that fails or needs more than 260 bytes leaves the field empty.
bool wideToAnsi(FormatCall* call) {
  const char16_t* units = nullptr;
  uint32_t count = 0;
  wideSource(&call->directive, &units, &count);
  char converted[ConvertedRoom];
  uint32_t length = 0;
  if (count != 0) length = wideToCodePage(narrowCodePage(call), units, count, converted, ConvertedRoom);
  beginField(call);
  if (!putBytes(&call->out, converted, length)) return false;
  return endField(call, ' ', call->directive.rightAlign);
}

} // namespace

void overrideFormatCodePage(uint32_t codePage) { codePageOverride = codePage; }

bool runAnsi(FormatCall* call) {
  const char* bytes = nullptr;
  uint32_t count = 0;
  ansiSource(&call->directive, &bytes, &count);
  beginField(call);
  if (!putBytes(&call->out, bytes, count)) return false;
  return endField(call, ' ', call->directive.rightAlign);
}

bool runWide(FormatCall* call) {
  return call->out.unitSize == 2 ? wideCopy(call) : wideToAnsi(call);
}

bool runGuid(FormatCall* call) {
  const Guid* guid = static_cast<const Guid*>(slotAddress(&call->directive));
  if (isAbsent(guid)) return false;
  char text[GuidTextLength + 2];
  char* end = writeGuidText(guid, text, true);
  return putBytes(&call->out, text, static_cast<uint32_t>(end - text));
}
