// String shapes, plain widening and narrowing, UTF-8, the 16-bit varint and GUID text.
// Code-page conversions are in encodings_win.cpp.
#include "lib/text/encodings.h"

#include "lib/format/numbers.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"

namespace {

// The largest count a counted string holds.
constexpr uint32_t MaxCount = 0xFFFF;

// --- completeCounted ---

struct CompleteArgs {
  char16_t* buffer;
  uint32_t byteLength;
};

// guardedCall hands a body one context pointer, so the public functions pack their arguments into
// a struct, and a body that has more than a status to report writes it back there. Here a
// byteLength of 10 means 5 units: the count becomes 6 and the zero goes to buffer[6]. An odd last
// byte is dropped by the division.
uint32_t completeBody(void* context) {
  const CompleteArgs* a = static_cast<CompleteArgs*>(context);
  uint32_t units = a->byteLength / 2;
  a->buffer[0] = static_cast<char16_t>(units + 1);
  a->buffer[1 + units] = 0;
  return StatusOk;
}

// --- GUID text ---

template <typename Char>
Char* writeGuidChars(const Guid* guid, Char* out, bool braces) {
  // One template serves both character widths, so the narrow and wide texts cannot drift apart.
  // The braces are the only optional part: 32 digits and 4 dashes make 36 characters, 38 with
  // braces.
  if (braces) *out++ = '{';
  out = writeHex32(guid->data1, out);
  *out++ = '-';
  out = writeHex16(guid->data2, out);
  *out++ = '-';
  out = writeHex16(guid->data3, out);
  *out++ = '-';
  // The first two bytes of data4 form the fourth group, and the other six follow the last dash
  // without a break.
  out = writeHex8(guid->data4[0], out);
  out = writeHex8(guid->data4[1], out);
  *out++ = '-';
  for (int i = 2; i < 8; ++i) out = writeHex8(guid->data4[i], out);
  if (braces) *out++ = '}';
  return out;
}

struct GuidTextArgs {
  const Guid* guid;
  char* out;
  bool braces;
};

uint32_t guidToTextBody(void* context) {
  const GuidTextArgs* a = static_cast<GuidTextArgs*>(context);
  char* end = writeGuidText(a->guid, a->out, a->braces);
  // Two zero bytes, as the library always wrote them: the first ends the text.
  end[0] = 0;
  // Because of this second zero, out needs 40 bytes with braces and 38 without, one more than the
  // text and its terminator take.
  end[1] = 0;
  return StatusOk;
}

struct TextGuidArgs {
  const char* text;
  Guid* guid;
};

// Reads at most `digits` hexadecimal digits at *text, then demands a '-' after them.
bool readGroup(const char** text, uint32_t digits, uint32_t* value) {
  *value = parseHex(*text, digits, text);
  // Only the dash is demanded, so a group with fewer digits than its limit is accepted. Stepping
  // over the dash leaves *text at the start of the next group.
  if (**text != '-') return false;
  ++*text;
  return true;
}

uint32_t textToGuidBody(void* context) {
  const TextGuidArgs* a = static_cast<TextGuidArgs*>(context);
  const char* p = a->text;
  if (*p == '{') ++p;
  // The groups go into locals first, so a missing dash returns 11 with the caller's GUID still
  // untouched.
  uint32_t first, second, third, fourth;
  if (!readGroup(&p, 8, &first) || !readGroup(&p, 4, &second) || !readGroup(&p, 4, &third) ||
      !readGroup(&p, 4, &fourth))
    return 11; // ERROR_BAD_FORMAT
  a->guid->data1 = first;
  a->guid->data2 = static_cast<uint16_t>(second);
  a->guid->data3 = static_cast<uint16_t>(third);
  // The high byte goes first to keep the order of the text: a fourth group of 89AB gives data4[0]
  // = 0x89 and data4[1] = 0xAB, whatever the machine's byte order.
  a->guid->data4[0] = static_cast<uint8_t>(fourth >> 8);
  a->guid->data4[1] = static_cast<uint8_t>(fourth);
  // Each call moves p past the digits it read, so the six pairs are taken one after another. No
  // dash or closing brace is required here.
  for (int i = 2; i < 8; ++i) a->guid->data4[i] = static_cast<uint8_t>(parseHex(p, 2, &p));
  return StatusOk;
}

// --- Widening and narrowing ---

struct WidenArgs {
  const char* bytes;
  char16_t* out;
  uint32_t count;
};

uint32_t widenBytesBody(void* context) {
  const WidenArgs* a = static_cast<WidenArgs*>(context);
  // Read as unsigned: with a signed char the byte 0xE9 would be sign-extended to 0xFFE9 instead of
  // becoming 0x00E9.
  const unsigned char* in = reinterpret_cast<const unsigned char*>(a->bytes);
  for (uint32_t i = 0; i < a->count; ++i) a->out[i] = in[i];
  return StatusOk;
}

uint32_t widenZBody(void* context) {
  const WidenArgs* a = static_cast<WidenArgs*>(context);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(a->bytes);
  char16_t* out = a->out;
  for (;; ++in, ++out) {
    *out = *in;
    // Tested after the copy, so the terminating zero is written too and an empty text still gives
    // one zero unit.
    if (*in == 0) break;
  }
  return StatusOk;
}

struct NarrowArgs {
  const char16_t* text;
  char* out;
};

uint32_t narrowUnitsBody(void* context) {
  const NarrowArgs* a = static_cast<NarrowArgs*>(context);
  const char16_t* in = a->text;
  char* out = a->out;
  for (;; ++in, ++out) {
    *out = static_cast<char>(*in & 0xFF);
    // The test looks at the whole unit, not at the byte written: 0x0141 becomes 0x41, while 0x0100
    // writes a zero byte and the copy goes on. Only a zero unit ends it.
    if (*in == 0) break;
  }
  return StatusOk;
}

// --- Shape changes ---

struct CopyArgs {
  const char16_t* in;
  char16_t* out;
  char16_t* end; // the position after the copied zero (pointer results)
};

uint32_t copyLengthPrefixedBody(void* context) {
  const CopyArgs* a = static_cast<CopyArgs*>(context);
  // The pointer names the first unit, so the length lies in the four bytes before it. Assembling
  // it from single bytes needs no 32-bit alignment.
  const uint8_t* lengthBytes = reinterpret_cast<const uint8_t*>(a->in) - 4;
  uint32_t length = lengthBytes[0] | lengthBytes[1] << 8 | lengthBytes[2] << 16 |
                    static_cast<uint32_t>(lengthBytes[3]) << 24;
  // The bound is inclusive to take the zero unit along: a length of 6 bytes copies units 0 to 3,
  // that is three characters and the zero.
  for (uint32_t i = 0; i <= length / 2; ++i) a->out[i] = a->in[i];
  return StatusOk;
}

uint32_t copyCountedBody(void* context) {
  CopyArgs* a = static_cast<CopyArgs*>(context);
  // The count already includes the zero, so no extra unit is added, and end lands just after that
  // zero. A count of 0 copies nothing and makes end equal to out.
  uint32_t count = a->in[0];
  for (uint32_t i = 0; i < count; ++i) a->out[i] = a->in[1 + i];
  a->end = a->out + count;
  return StatusOk;
}

uint32_t zToCountedBody(void* context) {
  CopyArgs* a = static_cast<CopyArgs*>(context);
  // The whole text is measured before anything is written, so a text that is too long leaves the
  // output as it was. The longest accepted has 0xFFFE units, which with the zero makes a count of
  // 0xFFFF.
  uint32_t length = 0;
  while (a->in[length] != 0) {
    // A text longer than a count can say would leave a count that lies about it.
    if (++length >= MaxCount) return StatusInvalidParameter;
  }
  for (uint32_t i = 0; i <= length; ++i) a->out[1 + i] = a->in[i];
  a->out[0] = static_cast<char16_t>(length + 1);
  // Two more than the length, for the count unit and the zero: "abc" fills out[0] to out[4], and
  // end is out + 5.
  a->end = a->out + 2 + length;
  return StatusOk;
}

struct NewCountedArgs {
  const char16_t* units;
  uint32_t byteLength;
  char16_t* block;
};

uint32_t newCountedBody(void* context) {
  NewCountedArgs* a = static_cast<NewCountedArgs*>(context);
  uint32_t units = a->byteLength / 2;
  // The 4 extra bytes hold the count and the zero unit, so 10 bytes of text ask for 14. The block
  // is stored in the args before the units are read; if that read faults, newCounted can still
  // find the block and free it.
  a->block = static_cast<char16_t*>(memAlloc(AllocProcessHeap, 0, a->byteLength + 4));
  if (a->block == nullptr) return StatusNotEnoughMemory;
  a->block[0] = static_cast<char16_t>(units + 1);
  for (uint32_t i = 0; i < units; ++i) a->block[1 + i] = a->units[i];
  a->block[1 + units] = 0;
  return StatusOk;
}

// --- UTF-8 ---

// The encoder proper; out must have room for three bytes.
char* encodeUnit(char16_t unit, char* out) {
  // Thresholds follow the payload bits: 7 in one byte, 11 in two, 16 in three. 0x00E9 gives C3 A9
  // and 0x20AC gives E2 82 AC. Surrogates are not joined, so a pair comes out as six bytes, not
  // the four of standard UTF-8.
  uint32_t u = unit;
  if (u <= 0x7F) {
    *out++ = static_cast<char>(u);
  } else if (u <= 0x7FF) {
    *out++ = static_cast<char>(0xC0 | (u >> 6));
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (u >> 12));
    *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

struct Utf8Args {
  const char16_t* text;
  char16_t unit;
  char* out;
};

// The out field is both the input and the result: it enters as the write position and leaves as
// the position after the bytes.
uint32_t utf8UnitBody(void* context) {
  Utf8Args* a = static_cast<Utf8Args*>(context);
  a->out = encodeUnit(a->unit, a->out);
  return StatusOk;
}

uint32_t utf8ZBody(void* context) {
  Utf8Args* a = static_cast<Utf8Args*>(context);
  char* out = a->out;
  const char16_t* in = a->text;
  // The unit is encoded before it is tested, so the zero is written as well, as a single byte.
  // Room for three bytes per unit plus that one always suffices.
  do out = encodeUnit(*in, out); while (*in++ != 0);
  a->out = out;
  return StatusOk;
}

} // namespace

Status completeCounted(char16_t* buffer, uint32_t byteLength) {
  // The limit is on the count including the zero, so byteLength may be at most 0x1FFFD; beyond
  // that the 16-bit count would wrap.
  if (isAbsent(buffer) || byteLength / 2 + 1 > MaxCount) return StatusInvalidParameter;
  CompleteArgs args = {buffer, byteLength};
  return guardedCall(completeBody, &args);
}

char* writeGuidText(const Guid* guid, char* out, bool braces) {
  return writeGuidChars(guid, out, braces);
}

char16_t* writeGuidText(const Guid* guid, char16_t* out, bool braces) {
  return writeGuidChars(guid, out, braces);
}

Status guidToText(const Guid* guid, char* out, uint32_t braces) {
  if (isAbsent(guid) || isAbsent(out)) return StatusInvalidParameter;
  GuidTextArgs args = {guid, out, braces != 0};
  return guardedCall(guidToTextBody, &args);
}

Status textToGuid(const char* text, Guid* guid) {
  if (isAbsent(text) || isAbsent(guid)) return StatusInvalidParameter;
  TextGuidArgs args = {text, guid};
  return guardedCall(textToGuidBody, &args);
}

Status widenBytes(const char* bytes, char16_t* out, uint32_t count) {
  if (isAbsent(bytes) || isAbsent(out)) return StatusInvalidParameter;
  WidenArgs args = {bytes, out, count};
  return guardedCall(widenBytesBody, &args);
}

Status widenZ(const char* text, char16_t* out) {
  if (isAbsent(text) || isAbsent(out)) return StatusInvalidParameter;
  // The count is unused here; widenZBody stops at the zero byte.
  WidenArgs args = {text, out, 0};
  return guardedCall(widenZBody, &args);
}

Status narrowUnits(const char16_t* text, char* out) {
  if (isAbsent(text) || isAbsent(out)) return StatusInvalidParameter;
  NarrowArgs args = {text, out};
  return guardedCall(narrowUnitsBody, &args);
}

Status copyLengthPrefixed(const char16_t* units, char16_t* out) {
  if (isAbsent(units) || isAbsent(out)) return StatusInvalidParameter;
  CopyArgs args = {units, out, nullptr};
  return guardedCall(copyLengthPrefixedBody, &args);
}

char16_t* copyCountedUnits(const char16_t* counted, char16_t* out) {
  if (isAbsent(counted) || isAbsent(out)) return nullptr;
  CopyArgs args = {counted, out, nullptr};
  // The body's status only says whether it finished; the position comes back through args.end,
  // which is passed on only after success.
  return guardedCall(copyCountedBody, &args) == StatusOk ? args.end : nullptr;
}

char16_t* zToCounted(const char16_t* text, char16_t* counted) {
  if (isAbsent(text) || isAbsent(counted)) return nullptr;
  CopyArgs args = {text, counted, nullptr};
  return guardedCall(zToCountedBody, &args) == StatusOk ? args.end : nullptr;
}

char16_t* newCounted(const char16_t* units, uint32_t byteLength) {
  // The count is 16 bits; a longer text would also overflow the size n + 4.
  if (isAbsent(units) || byteLength / 2 + 1 > MaxCount) return nullptr;
  NewCountedArgs args = {units, byteLength, nullptr};
  if (guardedCall(newCountedBody, &args) == StatusOk) return args.block;
  // Reached both when the allocation failed and when reading the units faulted after it; in the
  // second case args.block holds the new block.
  memFree(AllocProcessHeap, args.block);
  return nullptr;
}

char* utf8EncodeUnit(char16_t unit, char* out) {
  if (isAbsent(out)) return out;
  Utf8Args args = {nullptr, unit, out};
  // After a fault the caller gets its own starting position back, so its next write goes over
  // whatever was written before the fault.
  return guardedCall(utf8UnitBody, &args) == StatusOk ? args.out : out;
}

char* utf8EncodeZ(const char16_t* text, char* out) {
  if (isAbsent(text) || isAbsent(out)) return out;
  Utf8Args args = {text, 0, out};
  return guardedCall(utf8ZBody, &args) == StatusOk ? args.out : out;
}

// The top bit of a byte says that another follows. AC 02 gives 0x2C | 2 << 7 = 300 with two bytes
// used, so the result is 0x2012C. A single zero byte gives 0x10000, which keeps it apart from the
// 0 of an absent address.
uint32_t decodeVarint16(const uint8_t* bytes) {
  if (isAbsent(bytes)) return 0;
  uint32_t value = bytes[0] & 0x7F;
  uint32_t used = 1;
  if (bytes[0] & 0x80) {
    value |= (bytes[1] & 0x7Fu) << 7;
    used = 2;
    if (bytes[1] & 0x80) {
      // Only two bits are taken, since 14 + 2 fill the 16-bit value; more would run into the byte
      // count above it. The third byte's top bit is ignored.
      value |= (bytes[2] & 0x03u) << 14;
      used = 3;
    }
  }
  return used << 16 | value;
}
