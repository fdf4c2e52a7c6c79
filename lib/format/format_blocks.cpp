// The choice block (`!%C`) and the mask block (`!%M`). Their texts are literal: no directive
// is read inside a block, and where the text is written `!` makes the next character literal.
#include <cstring>

#include "lib/format/format_engine.h"
#include "lib/runtime/status.h"

namespace {

enum ScanResult { ScanPercent, ScanEnd, ScanFull };

// Reads format text up to the next '%' (stepped over), writing it when `write`; with
// `escapes` a '!' makes the next character part of the text.
ScanResult scanText(FormatCall* call, bool write, bool escapes) {
  for (;;) {
    uint32_t c = nextChar(&call->format);
    if (c == FormatEnd) return ScanEnd;
    if (c == '%') return ScanPercent;
    if (escapes && c == '!') {
      c = nextChar(&call->format);
      if (c == FormatEnd) return ScanEnd;
    }
    if (write && !putUnit(&call->out, c)) return ScanFull;
  }
}

// The block's value: the slot, or the 32-bit value at its address with '@'.
bool readBlockValue(const Directive* d, uint32_t* value) {
  uint64_t raw = 0;
  if (!readSlotValue(d, 4, &raw)) return false;
  *value = static_cast<uint32_t>(raw);
  return true;
}

// After a written case: '%' followed by 'F' ends the block; anything else is skipped up to
// the next '%' without honouring '!'.
bool closeChoice(FormatCall* call) {
  for (;;) {
    uint32_t c = nextChar(&call->format);
    if (c == 'F') return true;
    if (c == FormatEnd) return false;
    if (c != '%' && scanText(call, false, false) != ScanPercent) return false;
  }
}

bool runChoice(FormatCall* call) {
  uint32_t selector = 0;
  if (!readBlockValue(&call->directive, &selector)) return false;
  uint32_t letter = 'C';
  uint32_t label = call->directive.width; // the first case's label, its sign dropped
  for (;;) {
    bool chosen = letter == 'C' && label == selector;
    if (scanText(call, chosen || letter == 'E', true) != ScanPercent) return false;
    if (chosen) return closeChoice(call);
    int32_t next = 0;
    readDecimalAt(&call->format, &next);
    label = static_cast<uint32_t>(next);
    letter = nextChar(&call->format);
    if (letter == 'F') return true;
    if (letter == FormatEnd) return false;
  }
}

// Whether a mask segment's condition holds; *known is false for a letter that ends the block.
bool maskHolds(uint32_t letter, uint32_t value, uint32_t mask, bool* known) {
  *known = true;
  if (letter == 'M') return (value & mask) == mask;
  if (letter == 'X') return (value & mask) != 0;
  if (letter == 'N') return (value & mask) == 0;
  *known = false;
  return false;
}

// The end of the format while a holding segment is written ends the whole call successfully:
// the main loop finds the end next.
bool runMask(FormatCall* call) {
  uint32_t value = 0;
  if (!readBlockValue(&call->directive, &value)) return false;
  if (scanText(call, false, false) != ScanPercent) return false;
  for (;;) {
    if (peekChar(&call->format) == 'F') {
      nextChar(&call->format);
      return true;
    }
    uint32_t mask = readHexAt(&call->format);
    uint32_t letter = nextChar(&call->format);
    if (letter == FormatEnd) return false;
    bool known = false;
    bool holds = maskHolds(letter, value, mask, &known);
    if (!known) return true;
    ScanResult r = scanText(call, holds, holds);
    if (r == ScanFull || (r == ScanEnd && !holds)) return false;
    if (r == ScanEnd) return true;
  }
}

} // namespace

bool runPercent(FormatCall* call) {
  return call->directive.kind == KindChoice ? runChoice(call) : runMask(call);
}
