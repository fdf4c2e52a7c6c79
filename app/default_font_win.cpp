#include "app/default_font.h"

#include <windows.h>

#include "lib/graphics/font_create.h"

namespace {

const uint32_t DefaultPoints = 12;

} // namespace

HFONT createDefaultFont(HDC dc, uint32_t language) {
  LOGFONTA templ = {};
  templ.lfWeight = FW_NORMAL;
  templ.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  templ.lfFaceName[0] = ' '; // an open face: chosen for the language
  return createFont(dc, DefaultPoints, language, &templ);
}
