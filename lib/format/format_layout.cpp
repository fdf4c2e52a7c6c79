// Directives that take no value or only move through the slots: `!LD`, `!\`, `!T`, `!F`, `!<`.
#include "lib/format/format_engine.h"

namespace {

bool putRepeated(FormatCall* call, uint32_t times, uint32_t first, uint32_t second) {
  for (uint32_t i = 0; i < times; i++) {
    if (!putUnit(&call->out, first)) return false;
    if (second != 0 && !putUnit(&call->out, second)) return false;
  }
  return true;
}

uint32_t atLeastOne(uint32_t width) { return width == 0 ? 1 : width; }

} // namespace

// The slot was used up by the accounting; nothing is written.
bool runSkip(FormatCall*) { return true; }

bool runNewLine(FormatCall* call) {
  return putRepeated(call, atLeastOne(call->directive.width), 13, 10);
}

bool runTab(FormatCall* call) { return putRepeated(call, atLeastOne(call->directive.width), 9, 0); }

// The character's code is the precision (narrow output keeps its low 8 bits, wide its low 16).
bool runFill(FormatCall* call) {
  Directive* d = &call->directive;
  for (uint32_t i = 0; i < d->width; i++) {
    if (!putUnit(&call->out, static_cast<uint32_t>(d->precision))) return false;
  }
  return true;
}

// Gives the last slot back. Before any slot has been taken there is none: refused.
bool runBack(FormatCall* call) {
  if (call->nextSlot == 0) return false;
  call->nextSlot--;
  call->remaining++;
  return true;
}
