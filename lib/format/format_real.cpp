// Decimal reals (`!RS`, `!RD`): a digit budget of 7 (32-bit) or 16 (64-bit) numbers, digits
// cut towards zero, never rounded except by the half unit that a precision adds.
// Decisions: an integer part of 10^18 or more (the 18 digits the integer writer covers),
// an infinity or a NaN refuses the directive; when no fraction digit may be written (the
// integer part used up the budget) no decimal point is written either.
#include <cmath>
#include <cstring>

#include "lib/format/format_engine.h"
#include "lib/format/numbers.h"
#include "lib/runtime/status.h"

namespace {

constexpr long double IntegerLimit = 1e18L;

// Loads the number as long double, so that the digits come out as the processor's extended
// arithmetic gives them. *budget: the digits the number's precision carries.
bool loadReal(const Directive* d, long double* number, int32_t* budget) {
  const void* address = reinterpret_cast<const void*>(d->slot);
  if (isAbsent(address)) return false;
  if (d->kind == KindRealSingle) {
    float single = 0;
    memcpy(&single, address, sizeof single);
    *number = single;
    *budget = 7;
  } else {
    double value = 0;
    memcpy(&value, address, sizeof value);
    *number = value;
    *budget = 16;
  }
  return !std::isnan(*number);
}

// The integer part's digits; "0" uses up none of the budget.
bool putIntegerPart(FormatCall* call, uint64_t integer, int32_t* budget) {
  char text[24];
  int64_t value = static_cast<int64_t>(integer);
  uint32_t length = writeInt64(&value, text);
  if (integer != 0) *budget -= static_cast<int32_t>(length);
  return putBytes(&call->out, text, length);
}

bool putFraction(FormatCall* call, long double fraction, int32_t digits) {
  if (!putUnit(&call->out, '.')) return false;
  for (int32_t i = 0; i < digits && fraction != 0; i++) {
    fraction *= 10;
    int digit = static_cast<int>(fraction);
    fraction -= digit;
    if (!putUnit(&call->out, static_cast<uint32_t>('0' + digit))) return false;
  }
  return true;
}

#if defined(__i386__) || defined(__x86_64__)
// The digits come from the processor's extended arithmetic only when its precision control
// says 64 bits; a caller may have set 53 or 24 (some libraries do), which would change them.
// Rounding to nearest too: the truncations are the code's own, never the rounding mode's.
constexpr uint16_t PrecisionAndRounding = 0x0F00; // bits 8-9 precision, 10-11 rounding
constexpr uint16_t ExtendedToNearest = 0x0300;

uint16_t readControlWord() {
  uint16_t word = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void writeControlWord(uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory"); }

uint16_t enterExtendedPrecision() {
  uint16_t caller = readControlWord();
  writeControlWord(uint16_t((caller & ~PrecisionAndRounding) | ExtendedToNearest));
  return caller;
}

void restorePrecision(uint16_t caller) { writeControlWord(caller); }
#else
uint16_t enterExtendedPrecision() { return 0; }
void restorePrecision(uint16_t) {}
#endif

// Kept out of line: none of its arithmetic may be moved before the precision is set.
__attribute__((noinline)) bool writeReal(FormatCall* call) {
  Directive* d = &call->directive;
  long double number = 0;
  int32_t budget = 0;
  if (!loadReal(d, &number, &budget)) return false;
  beginField(call);
  if (number < 0) {
    if (!putUnit(&call->out, '-')) return false;
    number = -number;
  }
  if (d->precision > 0) number += 0.5L / powl(10.0L, static_cast<long double>(d->precision));
  if (!(number < IntegerLimit)) return false;
  uint64_t integer = static_cast<uint64_t>(number);
  if (!putIntegerPart(call, integer, &budget)) return false;
  long double fraction = number - static_cast<long double>(integer);
  int32_t digits = d->precision > 0 ? d->precision : budget;
  if (fraction != 0 && digits > 0 && !putFraction(call, fraction, digits)) return false;
  return endField(call, ' ', d->rightAlign);
}

} // namespace

bool runReal(FormatCall* call) {
  // The caller's floating-point setting comes back whatever the directive gives.
  uint16_t caller = enterExtendedPrecision();
  bool written = writeReal(call);
  restorePrecision(caller);
  return written;
}
