// The per-character table of a font's chosen cmap subtable: every listed code point in the
// subtable's order with its glyph and advance, never more entries than the table holds.
#pragma once
#include <cstdint>

#include "app/char_entry.h"
#include "lib/fontdata/font_reader.h"

// The advance of one code point in the current font (AdvanceUnmeasured when the platform
// cannot say).
typedef uint16_t (*AdvanceOfCodePoint)(void* context, uint32_t codePoint);

// Writes up to `capacity` entries for the code points of `tables` (format 4: each segment's
// code points with that segment's glyph; 12: each group's; 0: 0..255). Returns the number
// written; 0 when tables, its subtable or entries is null.
uint32_t fillCharEntries(const FontTables* tables, CharEntry* entries, uint32_t capacity,
                         AdvanceOfCodePoint advance, void* context);
