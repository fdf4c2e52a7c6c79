// Code-page conversions between narrow text and the string shapes, through the platform.
#include "lib/text/encodings.h"

#include <windows.h>

#include "lib/runtime/guard.h"

namespace {

// Leaves the zero out of the length; ansiToCounted adds 1 to have it converted too, while
// toRecordBody writes its own.
uint32_t narrowLengthOf(const char* text) {
  uint32_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// The platform's conversions answer a room of 0 with the size they would need and write
// nothing, so an empty room must never reach them.
uint32_t toWide(uint32_t codePage, uint32_t flags, const char* in, uint32_t count,
                char16_t* out, uint32_t room) {
  if (count == 0 || room == 0) return 0;
  int units = MultiByteToWideChar(codePage, flags, in, static_cast<int>(count),
                                  reinterpret_cast<wchar_t*>(out), static_cast<int>(room));
  // The platform also answers 0 when the result does not fit, so a text too long for the room
  // counts as producing nothing rather than a shortened text.
  return units > 0 ? static_cast<uint32_t>(units) : 0;
}

uint32_t toNarrow(uint32_t codePage, uint32_t flags, const char16_t* in, uint32_t count,
                  char* out, uint32_t room) {
  if (count == 0 || room == 0) return 0;
  // The two null arguments select the system's default character for units the code page lacks;
  // UTF-8 accepts nothing but null here.
  int bytes = WideCharToMultiByte(codePage, flags, reinterpret_cast<const wchar_t*>(in),
                                  static_cast<int>(count), out, static_cast<int>(room),
                                  nullptr, nullptr);
  return bytes > 0 ? static_cast<uint32_t>(bytes) : 0;
}

// Reads the little-endian byte length in front of the first unit: 0A 00 00 00 means 10 bytes, so
// callers halve it to get 5 units.
uint32_t lengthBefore(const char16_t* units) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(units) - 4;
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

struct ToRecordArgs {
  const char* text;
  uint8_t* record;
  uint32_t capacity;
  uint32_t codePage;
};

// With a capacity of 16 there is room for 5 units: "hello" stores the length 10 and puts the zero
// unit at offset 14. A sixth character would not fit, and the record would become an empty string.
// Measuring the text happens in here so that the guard covers it.
uint32_t toRecordBody(void* context) {
  const ToRecordArgs* a = static_cast<ToRecordArgs*>(context);
  char16_t* units = reinterpret_cast<char16_t*>(a->record + 4);
  // The record's capacity is in bytes: the length, the units, the zero unit.
  uint32_t room = (a->capacity - 6) / 2;
  uint32_t produced = toWide(a->codePage, 0, a->text, narrowLengthOf(a->text), units, room);
  uint32_t length = produced * 2;
  for (int i = 0; i < 4; ++i) a->record[i] = static_cast<uint8_t>(length >> (8 * i));
  units[produced] = 0;
  return StatusOk;
}

struct ToNarrowArgs {
  const char16_t* units;
  char* out;
  uint32_t codePage;
};

uint32_t lengthPrefixedBody(void* context) {
  const ToNarrowArgs* a = static_cast<ToNarrowArgs*>(context);
  // The room is one byte less than the 257 that out must have, so the zero below fits even after a
  // full 256 bytes. A longer result gives 0 and thus an empty text.
  uint32_t bytes = toNarrow(a->codePage, 0, a->units, lengthBefore(a->units) / 2, a->out, 256);
  a->out[bytes] = 0;
  return bytes;
}

uint32_t countedBody(void* context) {
  const ToNarrowArgs* a = static_cast<ToNarrowArgs*>(context);
  uint32_t count = a->units[0];
  // The count covers the zero, so the conversion writes the terminator itself. A count of 4 allows
  // 8 bytes, two for each unit. With a count of 0 nothing is written to out.
  toNarrow(a->codePage, WC_COMPOSITECHECK, a->units + 1, count, a->out, count * 2);
  return StatusOk;
}

} // namespace

Status ansiToCounted(const char* text, char16_t* counted, uint32_t codePage) {
  if (isAbsent(text) || isAbsent(counted)) return StatusInvalidParameter;
  uint32_t room = narrowLengthOf(text) + 1;
  if (room > 0xFFFF) room = 0; // more units than a 16-bit count can say: a failed conversion
  // The room serves as both input length and output limit: "abc" passes 4 and normally stores a
  // count of 4, zero included. A room of 0 makes toWide return 0, which becomes the count.
  counted[0] = static_cast<char16_t>(toWide(codePage, MB_PRECOMPOSED, text, room, counted + 1, room));
  return StatusOk;
}

Status ansiToLengthPrefixed(const char* text, void* record, uint32_t capacity, uint32_t codePage) {
  // A capacity of 6 just holds the length and the zero unit; anything smaller would make the
  // unsigned capacity - 6 in toRecordBody wrap to a huge room.
  if (isAbsent(text) || isAbsent(record) || capacity < 6) return StatusInvalidParameter;
  ToRecordArgs args = {text, static_cast<uint8_t*>(record), capacity, codePage};
  return guardedCall(toRecordBody, &args);
}

uint32_t lengthPrefixedToAnsi(const char16_t* units, char* out, uint32_t codePage) {
  if (isAbsent(units) || isAbsent(out)) return 0;
  ToNarrowArgs args = {units, out, codePage};
  // The byte count travels as the guarded call's status, so a result above 256 can only be an
  // exception code.
  return guardedCall(lengthPrefixedBody, &args);
}

Status countedToAnsi(const char16_t* counted, char* out, uint32_t codePage) {
  if (isAbsent(counted) || isAbsent(out)) return StatusInvalidParameter;
  ToNarrowArgs args = {counted, out, codePage};
  return guardedCall(countedBody, &args);
}
