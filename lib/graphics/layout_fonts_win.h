// The fonts of a layout's runs: each listed font is created once per layout with one script
// cache that all its runs share, and the fonts and caches of a layout whose fallback
// confirmed the installed faces are kept for later layouts under the same faces, so that
// laying texts out in the same fonts does not create them and fill their caches each time.
#pragma once
#include <windows.h>
#include <usp10.h>

#include "lib/graphics/font_fallback.h"

// One layout's run fonts, by index in its font list. Zero it before the first use.
struct RunFonts {
  HFONT fonts[LayoutFontLimit];          // null until the font's first run
  SCRIPT_CACHE* caches[LayoutFontLimit]; // the font's cache: own[] or a kept one
  SCRIPT_CACHE own[LayoutFontLimit];     // caches of fonts made for this layout alone
  bool kept[LayoutFontLimit];            // whether the font and cache outlive the layout
  bool counted;                          // whether this layout was counted for the kept ones
};

// The font of list entry `index` (template, cmap checksum) and its script cache, made on the
// first call for the index. `generation`: the installed faces the fallback confirmed for this
// layout (confirmedFacesGeneration), 0 when it did not; only then are fonts taken from or
// given to the kept ones. Null when the font cannot be made.
HFONT runFontOf(RunFonts* fonts, HDC dc, uint32_t index, const LogFontRecord* templ,
                uint32_t checksum, uint32_t generation, SCRIPT_CACHE** cache);

// Deletes the fonts and frees the caches made for this layout alone (none may be selected);
// the kept ones stay. No result.
void releaseRunFonts(RunFonts* fonts);
