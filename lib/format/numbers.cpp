// Number conversions for narrow and wide text. Each routine has one implementation over the
// character type; the public functions only choose it.
#include "lib/format/numbers.h"

#include "lib/runtime/status.h"

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// The 32-bit decimal writers divide once per digit position instead of dividing by 10
// repeatedly and reversing the digits.
const uint32_t PowersOfTen[] = {1000000000u, 100000000u, 10000000u, 1000000u, 100000u,
                                10000u,      1000u,      100u,      10u};

// Longest signed 64-bit decimal: '-' and 19 digits.
constexpr uint32_t Int64Room = 20;

// Fraction digits past this many cannot change a 64-bit floating-point result; reading on
// would only overflow the divisor.
constexpr uint32_t FractionDigitLimit = 40;

// A wide unit of 256 or more is never a digit, whatever its low byte.
template <typename C> int decimalDigit(C c) {
  if (c >= C('0') && c <= C('9')) return int(c - C('0'));
  return -1;
}

// Only upper-case letters count.
template <typename C> int hexDigit(C c) {
  int d = decimalDigit(c);
  if (d >= 0) return d;
  if (c >= C('A') && c <= C('F')) return int(c - C('A')) + 10;
  return -1;
}

template <typename C> C* putUnsigned(uint32_t value, C* out) {
  if (isAbsent(out)) return out;
  bool started = false;
  for (uint32_t power : PowersOfTen) {
    uint32_t digit = value / power;
    value %= power;
    if (digit != 0) started = true;
    if (started) *out++ = C('0' + digit);
  }
  *out++ = C('0' + value);
  return out;
}

template <typename C> C* putSigned(int32_t value, C* out) {
  if (isAbsent(out)) return out;
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *out++ = C('-');
    magnitude = 0u - magnitude;
  }
  return putUnsigned(magnitude, out);
}

// `digits` hexadecimal digits of the low 4 * digits bits: rotate the next digit into the
// lowest four bits and look it up.
template <typename C> C* putHex(uint32_t value, uint32_t digits, C* out) {
  if (isAbsent(out)) return out;
  uint32_t v = digits >= 8 ? value : value << (32 - 4 * digits);
  for (uint32_t i = 0; i < digits; i++) {
    v = (v << 4) | (v >> 28);
    *out++ = C(HexDigits[v & 0xF]);
  }
  return out;
}

template <typename C> void putBytesHex(const uint8_t* bytes, uint32_t count, C* out) {
  if (isAbsent(bytes) || isAbsent(out)) return;
  for (uint32_t i = 0; i < count; i++) {
    *out++ = C(HexDigits[bytes[i] >> 4]);
    *out++ = C(HexDigits[bytes[i] & 0xF]);
  }
}

// The full value, INT64_MIN and magnitudes of 10^18 and above included; returns the units
// written (at most Int64Room).
template <typename C> uint32_t putInt64Units(int64_t value, C* out) {
  uint64_t magnitude = static_cast<uint64_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  C digits[Int64Room];
  uint32_t n = 0;
  do {
    digits[n++] = C('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  C* p = out;
  if (value < 0) *p++ = C('-');
  while (n != 0) *p++ = digits[--n];
  return static_cast<uint32_t>(p - out);
}

template <typename C> void putInt64Field(const int64_t* value, C* out, uint32_t units) {
  if (isAbsent(value) || isAbsent(out)) return;
  C scratch[Int64Room];
  uint32_t n = putInt64Units(*value, scratch);
  uint32_t i = 0;
  if (n <= units) {
    for (; i < units - n; i++) *out++ = C(' ');
    for (i = 0; i < n; i++) *out++ = scratch[i];
  } else {
    for (; i < units; i++) *out++ = scratch[i];
  }
}

template <typename C> C* putDottedQuad(uint32_t value, C* out) {
  if (isAbsent(out)) return out;
  for (int i = 0; i < 4; i++) {
    if (i != 0) *out++ = C('.');
    out = putUnsigned((value >> (8 * i)) & 0xFF, out);
  }
  return out;
}

// A maximum of 0 reads nothing, not even a sign.
template <typename C> int32_t readDecimal(const C* text, uint32_t maximum, const C** after) {
  const C* p = text;
  uint32_t value = 0;
  bool negative = false;
  if (!isAbsent(text) && maximum != 0) {
    if (*p == C('-')) {
      negative = true;
      p++;
      maximum--;
    }
    for (int d; maximum != 0 && (d = decimalDigit(*p)) >= 0; maximum--, p++)
      value = value * 10 + uint32_t(d);
  }
  if (after) *after = p;
  return static_cast<int32_t>(negative ? 0u - value : value);
}

template <typename C> uint32_t readHex(const C* text, uint32_t maximum, const C** after) {
  const C* p = text;
  uint32_t value = 0;
  if (!isAbsent(text)) {
    for (int d; maximum != 0 && (d = hexDigit(*p)) >= 0; maximum--, p++)
      value = (value << 4) | uint32_t(d);
  }
  if (after) *after = p;
  return value;
}

// Magnitudes past the signed 64-bit range give INT64_MIN, the value the processor's integer
// store gives for a result out of range.
template <typename C> void readInt64Counted(const C* counted, int64_t* result) {
  if (isAbsent(result)) return;
  *result = 0;
  if (isAbsent(counted)) return;
  uint32_t count = static_cast<uint32_t>(counted[0]) & (sizeof(C) == 1 ? 0xFFu : 0xFFFFu);
  const C* p = counted + 1;
  bool negative = false;
  if (count != 0 && *p == C('-')) {
    negative = true;
    p++;
    count--;
  }
  const uint64_t limit = negative ? (uint64_t(1) << 63) : (uint64_t(1) << 63) - 1;
  uint64_t value = 0;
  bool outOfRange = false;
  for (int d; count != 0 && (d = decimalDigit(*p)) >= 0; count--, p++) {
    if (value > (limit - uint64_t(d)) / 10) outOfRange = true;
    else value = value * 10 + uint64_t(d);
  }
  if (outOfRange) value = uint64_t(1) << 63;
  else if (negative) value = 0u - value;
  *result = static_cast<int64_t>(value);
}

// A second separator is neither a digit nor the first separator: it ends the number.
template <typename C> void readReal(const C* text, double* result, C separator) {
  if (isAbsent(result)) return;
  *result = 0;
  if (isAbsent(text)) return;
  const C* p = text;
  bool negative = *p == C('-');
  if (negative) p++;
  long double value = 0;
  bool inFraction = false;
  uint32_t fractionDigits = 0;
  for (; *p != C(0); p++) {
    if (*p == separator) {
      if (inFraction) break;
      inFraction = true;
      continue;
    }
    int d = decimalDigit(*p);
    if (d < 0) break;
    if (inFraction && fractionDigits == FractionDigitLimit) continue;
    value = value * 10 + d;
    if (inFraction) fractionDigits++;
  }
  long double divisor = 1;
  for (uint32_t i = 0; i < fractionDigits; i++) divisor *= 10;
  value /= divisor;
  *result = static_cast<double>(negative ? -value : value);
}

} // namespace

char* writeUnsigned(uint32_t value, char* out) { return putUnsigned(value, out); }
char16_t* writeUnsigned(uint32_t value, char16_t* out) { return putUnsigned(value, out); }

char* writeSigned(int32_t value, char* out) { return putSigned(value, out); }
char16_t* writeSigned(int32_t value, char16_t* out) { return putSigned(value, out); }

char* writeHex8(uint32_t value, char* out) { return putHex(value, 2, out); }
char16_t* writeHex8(uint32_t value, char16_t* out) { return putHex(value, 2, out); }
char* writeHex16(uint32_t value, char* out) { return putHex(value, 4, out); }
char16_t* writeHex16(uint32_t value, char16_t* out) { return putHex(value, 4, out); }
char* writeHex32(uint32_t value, char* out) { return putHex(value, 8, out); }
char16_t* writeHex32(uint32_t value, char16_t* out) { return putHex(value, 8, out); }

char* writeHex64(uint32_t high, uint32_t low, char* out) {
  return putHex(low, 8, putHex(high, 8, out));
}
char16_t* writeHex64(uint32_t high, uint32_t low, char16_t* out) {
  return putHex(low, 8, putHex(high, 8, out));
}

void bytesToHex(const uint8_t* bytes, uint32_t count, char* out) {
  putBytesHex(bytes, count, out);
}
void bytesToHex(const uint8_t* bytes, uint32_t count, char16_t* out) {
  putBytesHex(bytes, count, out);
}

uint32_t writeInt64(const int64_t* value, char* out) {
  if (isAbsent(value) || isAbsent(out)) return 0;
  return putInt64Units(*value, out);
}
// The wide length is in bytes, as the wide formatting engine counts its output.
uint32_t writeInt64(const int64_t* value, char16_t* out) {
  if (isAbsent(value) || isAbsent(out)) return 0;
  return 2 * putInt64Units(*value, out);
}

void writeInt64Field(const int64_t* value, char* out, uint32_t width) {
  putInt64Field(value, out, width);
}
// An odd byte width has no whole unit for its last byte: that byte is left alone.
void writeInt64Field(const int64_t* value, char16_t* out, uint32_t width) {
  putInt64Field(value, out, width / 2);
}

char* writeDottedQuad(uint32_t value, char* out) { return putDottedQuad(value, out); }
char16_t* writeDottedQuad(uint32_t value, char16_t* out) { return putDottedQuad(value, out); }

int32_t parseDecimal(const char* text, uint32_t maximum, const char** after) {
  return readDecimal(text, maximum, after);
}
int32_t parseDecimal(const char16_t* text, uint32_t maximum, const char16_t** after) {
  return readDecimal(text, maximum, after);
}

uint32_t parseHex(const char* text, uint32_t maximum, const char** after) {
  return readHex(text, maximum, after);
}
uint32_t parseHex(const char16_t* text, uint32_t maximum, const char16_t** after) {
  return readHex(text, maximum, after);
}

void parseInt64Counted(const char* counted, int64_t* result) {
  readInt64Counted(counted, result);
}
void parseInt64Counted(const char16_t* counted, int64_t* result) {
  readInt64Counted(counted, result);
}

void parseReal(const char* text, double* result, char separator) {
  readReal(text, result, separator);
}
void parseReal(const char16_t* text, double* result, char16_t separator) {
  readReal(text, result, separator);
}
