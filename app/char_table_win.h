// The character map's table of the current font: every mapped code point with its glyph and
// its advance in the memory context's font.
#pragma once
#include <windows.h>

#include <cstdint>

// Builds app.charTable from app.fontTables with the advances of app.memoryDc, writing at most
// `capacity` entries (the entries the table was allocated with); sets app.charTableCount.
void fillCharTable(uint32_t capacity);

// How fillCharTable asks the platform for the widths: a range of characters a query (true,
// the default) or one character a query. The two give the same values. No result.
void setRangeAdvances(bool byRanges);

// Builds app.charTable's code points and glyphs like fillCharTable, every advance
// AdvanceUnmeasured: the map measures only the cells it shows (measureShownAdvances), so that
// entering it costs what its first screen costs, not what measuring every glyph costs.
void fillCharCells(uint32_t capacity);

// Gives the entries first .. first + count - 1 of app.charTable (those within
// app.charTableCount) their advances, as fillCharTable measures them. No result.
void measureShownAdvances(uint32_t first, uint32_t count);

// The widths of a font on a device context, asked for 256 characters a query (the table's
// code points ascend, so one query serves many); for fillCharEntries.
constexpr uint32_t AdvanceRangeSize = 256;
struct RangeAdvances {
  HDC dc;
  uint32_t first; // code point of abc[0]
  uint32_t count; // widths held; 0 none
  ABC abc[AdvanceRangeSize];
};

// An AdvanceOfCodePoint over a RangeAdvances (count 0 to start).
uint16_t advanceInRange(void* context, uint32_t codePoint);
