#include <windows.h>

#include "app/font_reader_win.h"
#include "lib/graphics/font_create.h"
#include "lib/runtime/memory.h"
#include "lib/text/string_tables.h"

namespace {

// The size the face choice asks the non-client metrics with (without the padded border).
const UINT NonClientMetricsSize = 340;
const UINT FontSignatureBytes = 32;
const uint32_t PrivateUseAreaBit = 1u << 28; // subset bit 60, in the second word

// One createFont call's face choice for a language.
struct FaceSearch {
  HDC dc;
  uint32_t languageBits[4];
  FaceChoice choice;
  LOGFONTA chosen;
};

// The message font's face when its precision is set and its character set is the wanted one.
bool messageFontFace(BYTE charSet, LOGFONTA* font) {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = NonClientMetricsSize;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, NonClientMetricsSize, &metrics, 0))
    return false;
  const LOGFONTA& message = metrics.lfMessageFont;
  if ((message.lfOutPrecision & 7) == 0 || message.lfCharSet != charSet) return false;
  memcpy(font->lfFaceName, message.lfFaceName, LF_FACESIZE);
  return true;
}

// Characters the font maps, 0 when counting fails.
uint32_t characterCount(const FontTables* tables) {
  uint32_t* blocks = nullptr;
  uint32_t count = 0;
  if (countCharacters(tables, &blocks, &count) != StatusOk) count = 0;
  memFree(AllocProcessHeap, blocks);
  return count;
}

// Weighs one enumerated TrueType face against the choice so far.
void weighFace(FaceSearch* search, const LOGFONTA* font) {
  FontTables tables;
  if (openFontTables(search->dc, &tables) != StatusOk) return;
  uint32_t missing = missingRangeBits(search->languageBits, tables.unicodeRanges);
  if (faceMayWin(&search->choice, missing) &&
      offerFace(&search->choice, missing, characterCount(&tables)))
    search->chosen = *font;
  releaseFontTables(&tables);
}

// Enumeration callback: every TrueType face of the character set; always continues.
int CALLBACK languageFaceCandidate(const LOGFONTA* font, const TEXTMETRICA*, DWORD type,
                                  LPARAM context) {
  if (type != TRUETYPE_FONTTYPE) return 1;
  FaceSearch* search = reinterpret_cast<FaceSearch*>(context);
  HFONT candidate = CreateFontIndirectA(font);
  if (candidate == nullptr) return 1;
  HGDIOBJ previous = SelectObject(search->dc, candidate);
  weighFace(search, font);
  SelectObject(search->dc, previous);
  DeleteObject(candidate);
  return 1;
}

// Chooses a face for an open face name; false when the language has no font signature.
bool chooseFace(HDC dc, uint32_t language, LOGFONTA* font) {
  if (messageFontFace(font->lfCharSet, font)) return true;
  FaceSearch search = {};
  search.dc = dc;
  DWORD signature[FontSignatureBytes / 4] = {};
  if (GetLocaleInfoA(LOWORD(language), LOCALE_FONTSIGNATURE, reinterpret_cast<char*>(signature),
                     FontSignatureBytes) == 0)
    return false;
  memcpy(search.languageBits, signature, sizeof(search.languageBits));
  search.languageBits[1] &= ~PrivateUseAreaBit; // no face is expected to cover private use
  startFaceChoice(&search.choice);
  LOGFONTA request = {};
  request.lfCharSet = font->lfCharSet;
  EnumFontFamiliesExA(dc, &request, reinterpret_cast<FONTENUMPROCA>(languageFaceCandidate),
                      reinterpret_cast<LPARAM>(&search), 0);
  if (search.choice.chosen) memcpy(font->lfFaceName, search.chosen.lfFaceName, LF_FACESIZE);
  else font->lfFaceName[0] = 0; // the platform chooses
  return true;
}

} // namespace

static_assert(sizeof(LOGFONTA) == 60, "the ANSI LOGFONT is 60 bytes");

HFONT createFont(HDC dc, uint32_t points, uint32_t language, const tagLOGFONTA* templ) {
  if (isAbsent(templ)) return nullptr;
  LOGFONTA font = *templ;
  HDC screen = dc ? nullptr : GetDC(nullptr);
  HDC device = dc ? dc : screen;
  if (language != 0) font.lfCharSet = charsetOfAnswer(charsetOfLocale(language));
  bool ok = !faceNameIsOpen(font.lfFaceName) || chooseFace(device, language, &font);
  if (ok && points != 0)
    font.lfHeight = heightOfPoints(points, uint32_t(GetDeviceCaps(device, LOGPIXELSY)));
  HFONT result = ok ? CreateFontIndirectA(&font) : nullptr;
  if (screen) ReleaseDC(nullptr, screen);
  return result;
}
