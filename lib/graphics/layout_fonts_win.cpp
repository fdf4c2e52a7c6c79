#include "lib/graphics/layout_fonts_win.h"

#include <cstring>

#include "lib/graphics/font_create.h"

namespace {

// A font kept between layouts, with its template, cmap checksum and the installed faces it
// was made under; a font of older faces is released when its place is needed.
struct KeptFont {
  LogFontRecord templ;
  uint32_t checksum;
  uint32_t generation;
  uint32_t lastLayout; // the layout that used it last
  HFONT font;
  SCRIPT_CACHE cache;
};

// Enough for the fonts of a text in a few dozen scripts; further fonts live one layout.
const uint32_t KeptFontLimit = 32;
KeptFont keptFonts[KeptFontLimit];
uint32_t layoutSerial; // counts the layouts that asked for kept fonts

void dropKept(KeptFont* k) {
  if (k->cache) ScriptFreeCache(&k->cache);
  if (k->font) DeleteObject(k->font);
  memset(k, 0, sizeof(*k));
}

KeptFont* findKept(const LogFontRecord* templ, uint32_t checksum, uint32_t generation) {
  for (KeptFont& k : keptFonts)
    if (k.font && k.generation == generation && k.checksum == checksum &&
        memcmp(&k.templ, templ, sizeof(*templ)) == 0)
      return &k;
  return nullptr;
}

// A place for a new kept font: an empty one, else one of older faces, else the one used
// longest ago; never one this layout uses. Null when this layout uses them all.
KeptFont* placeFor(uint32_t generation) {
  KeptFont* best = nullptr;
  for (KeptFont& k : keptFonts) {
    if (k.font == nullptr) return &k;
    if (k.generation != generation) {
      dropKept(&k);
      return &k;
    }
    if (k.lastLayout != layoutSerial && (best == nullptr || k.lastLayout < best->lastLayout))
      best = &k;
  }
  if (best) dropKept(best);
  return best;
}

} // namespace

HFONT runFontOf(RunFonts* fonts, HDC dc, uint32_t index, const LogFontRecord* templ,
                uint32_t checksum, uint32_t generation, SCRIPT_CACHE** cache) {
  if (fonts->fonts[index]) {
    *cache = fonts->caches[index];
    return fonts->fonts[index];
  }
  if (generation != 0 && !fonts->counted) {
    fonts->counted = true;
    ++layoutSerial;
  }
  KeptFont* kept = generation != 0 ? findKept(templ, checksum, generation) : nullptr;
  if (kept == nullptr) {
    HFONT made = createFont(dc, 0, 0, reinterpret_cast<const LOGFONTA*>(templ));
    if (made == nullptr) return nullptr;
    kept = generation != 0 ? placeFor(generation) : nullptr;
    if (kept == nullptr) {
      fonts->fonts[index] = made;
      fonts->caches[index] = &fonts->own[index];
      *cache = fonts->caches[index];
      return made;
    }
    *kept = KeptFont{*templ, checksum, generation, 0, made, nullptr};
  }
  kept->lastLayout = layoutSerial;
  fonts->fonts[index] = kept->font;
  fonts->caches[index] = &kept->cache;
  fonts->kept[index] = true;
  *cache = fonts->caches[index];
  return kept->font;
}

void releaseRunFonts(RunFonts* fonts) {
  for (uint32_t i = 0; i < LayoutFontLimit; ++i) {
    if (fonts->kept[i]) continue;
    if (fonts->own[i]) ScriptFreeCache(&fonts->own[i]);
    if (fonts->fonts[i]) DeleteObject(fonts->fonts[i]);
  }
}
