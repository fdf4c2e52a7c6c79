// The TrueType table reader on a device context: the platform's font-data query as the
// FontSource.
#pragma once
#include <windows.h>

#include "lib/fontdata/font_reader.h"

// Fills `tables` from the font selected into `dc`. 0; 87 when tables or dc is null, the font
// has no cmap or no usable subtable; the platform's last error when the font has no font data
// (a raster font). The record is zeroed first and holds no subtable copy on failure.
Status openFontTables(HDC dc, FontTables* tables);

// numGlyphs of the 'maxp' table of the font selected into `dc`; 0 when it cannot be read.
uint32_t glyphCount(HDC dc);
