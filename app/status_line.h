// The status line of a loaded font: string 13 ("Char count: !UL Glyph count: !UL cmap: !UL"
// in the user's language) with the three numbers, or the system's text of the error.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

constexpr uint32_t StatusLineUnits = 128; // 127 units and the terminating zero

// Formats the counted-string format with characters, glyphs and the cmap format into
// line (StatusLineUnits units), zero-terminated. 0, or the formatting engine's status
// (87 also when the result does not fit); the line is empty then.
Status formatStatusLine(const char16_t* countedFormat, uint32_t characters, uint32_t glyphs,
                        uint32_t cmapFormat, char16_t* line);

// Copies the text of a counted string into line, cut to 127 units, zero-terminated.
void copyStatusLine(const char16_t* counted, char16_t* line);
