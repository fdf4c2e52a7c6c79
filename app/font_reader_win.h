// The TrueType table reader on a device context: the platform's font-data query as the
// FontSource, and the character map's table of the current font.
#pragma once
#include <windows.h>

#include "app/font_reader.h"

// Fills `tables` from the font selected into `dc`. 0; 87 when tables or dc is null, the font
// has no cmap or no usable subtable; the platform's last error when the font has no font data
// (a raster font). The record is zeroed first and holds no subtable copy on failure.
Status openFontTables(HDC dc, FontTables* tables);

// numGlyphs of the 'maxp' table of the font selected into `dc`; 0 when it cannot be read.
uint32_t glyphCount(HDC dc);

// Builds app.charTable from app.fontTables with the advances of app.memoryDc, writing at most
// `capacity` entries (the entries the table was allocated with); sets app.charTableCount.
void fillCharTable(uint32_t capacity);

// How fillCharTable asks the platform for the widths: a range of characters a query (true,
// the default) or one character a query. The two give the same values. No result.
void setRangeAdvances(bool byRanges);
