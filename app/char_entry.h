// One cell of the character map: a mapped code point, its glyph and its advance.
#pragma once
#include <cstdint>

struct CharEntry {
  uint32_t codePoint; // the character
  uint16_t glyph;     // its glyph index in the font
  uint16_t advance;   // A + B + C widths in pixels of memoryDc, or AdvanceUnmeasured
};
// The advance of a character whose width the platform did not give (no width is this wide).
constexpr uint16_t AdvanceUnmeasured = 0xFFFF;

static_assert(sizeof(CharEntry) == 8, "CharEntry is an array element of fixed layout");
