// Font fallback on a device context: the platform's font enumeration and table reads.
#pragma once
#include <windows.h>

#include "lib/graphics/font_fallback.h"

// Gives each of the `length` units its font index in *fonts, starting from the font selected
// into dc (see assignFontsFrom). 0; 87 when the font's tables cannot be read; the last error
// when its template cannot be read; 8; an exception code. The list's tables are not valid
// after the call: only its templates and checksums are. Guarded.
Status assignFonts(HDC dc, const char16_t* text, uint32_t length, uint16_t* unitFonts,
                   LayoutFonts* fonts);

// The installed faces the last assignFonts confirmed or read anew when it enumerated them:
// a number that changes whenever the remembered faces are replaced; 0 when that call did not
// enumerate (every code point had a font without it).
uint32_t confirmedFacesGeneration();
