#include "lib/graphics/bidi_levels.h"

bool isExplicitDirectional(char16_t unit) {
  return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

namespace {

// Whether the strong character nearest before unit `at` is left-to-right, or there is none
// (the paragraph's start counts as left-to-right).
bool leftBefore(const uint8_t* directions, uint32_t at) {
  while (at > 0) {
    uint8_t d = directions[--at];
    if (d == UnitLeft) return true;
    if (d == UnitRight) return false;
  }
  return true;
}

} // namespace

void settleDigitLevels(const uint8_t* directions, uint8_t* levels, uint32_t length) {
  for (uint32_t u = 0; u < length; ++u)
    if (directions[u] == UnitExplicit) return;
  for (uint32_t start = 0; start < length;) {
    uint8_t level = levels[start];
    uint32_t end = start;
    bool european = false;
    while (end < length && levels[end] == level && directions[end] != UnitArabicNumber)
      european |= directions[end++] == UnitEuropeanNumber;
    // Without explicit characters, a left-to-right paragraph has levels 0 to 2 only, and
    // level 2 holds numbers: European digits after a left-to-right strong are themselves
    // left-to-right, of level 0; after a right-to-left one they stay, and Arabic digits
    // (where the stretch is cut) always stay.
    if (level >= 2 && level % 2 == 0 && european && leftBefore(directions, start))
      for (uint32_t u = start; u < end; ++u) levels[u] = 0;
    start = end > start ? end : start + 1;
  }
}
