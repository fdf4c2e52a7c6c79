#include <windows.h>

#include "lib/fontdata/font_reader_win.h"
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

// The TrueType faces of one enumeration, in the platform's order.
struct FaceList {
  LOGFONTA* fonts; // heap block (kind 0)
  uint32_t count;
  uint32_t capacity;
  uint32_t fingerprint; // of every face's LOGFONT, in order
};

// A face choice made before: the same character set, language bits and enumerated faces
// always give the same choice, so start-up's several default fonts weigh the faces once.
struct RememberedChoice {
  bool used;
  BYTE charSet;
  uint32_t languageBits[4];
  uint32_t faceCount;
  uint32_t fingerprint;
  bool chosen;
  char faceName[LF_FACESIZE];
};

const uint32_t RememberedChoices = 4;
RememberedChoice remembered[RememberedChoices];
uint32_t nextRemembered;

const DWORD Os2Tag = 0x322F534F; // 'OS/2'
const DWORD Os2RangeBytes = 86;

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

uint32_t be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The range bits the reader would find: those of a full 86-byte OS/2 table, else none.
void os2RangesOf(HDC dc, uint32_t ranges[4]) {
  uint8_t os2[Os2RangeBytes];
  bool read = GetFontData(dc, Os2Tag, 0, os2, Os2RangeBytes) == Os2RangeBytes;
  for (int w = 0; w < 4; ++w) ranges[w] = read ? be32(os2 + 42 + 4 * w) : 0;
}

// Weighs one TrueType face, selected into the search's context, against the choice so far.
// The range bits come first from one small read: a face that lacks more of them than the
// choice can never win, whatever its cmap holds, so only the others are read in full.
void weighFace(FaceSearch* search, const LOGFONTA* font) {
  uint32_t ranges[4];
  os2RangesOf(search->dc, ranges);
  if (!faceMayWin(&search->choice, missingRangeBits(search->languageBits, ranges))) return;
  FontTables tables;
  if (openFontTables(search->dc, &tables) != StatusOk) return;
  uint32_t missing = missingRangeBits(search->languageBits, tables.unicodeRanges);
  if (faceMayWin(&search->choice, missing) &&
      offerFace(&search->choice, missing, characterCount(&tables)))
    search->chosen = *font;
  releaseFontTables(&tables);
}

// The weighing of one enumerated face (languageFaceCandidate's work on a listed face).
void weighListedFace(FaceSearch* search, const LOGFONTA* font) {
  HFONT candidate = CreateFontIndirectA(font);
  if (candidate == nullptr) return;
  HGDIOBJ previous = SelectObject(search->dc, candidate);
  weighFace(search, font);
  SelectObject(search->dc, previous);
  DeleteObject(candidate);
}

// Enumeration callback: lists every TrueType face of the character set; always continues.
int CALLBACK languageFaceCandidate(const LOGFONTA* font, const TEXTMETRICA*, DWORD type,
                                  LPARAM context) {
  if (type != TRUETYPE_FONTTYPE) return 1;
  FaceList* list = reinterpret_cast<FaceList*>(context);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(font);
  for (uint32_t i = 0; i < sizeof(LOGFONTA); ++i)
    list->fingerprint = (list->fingerprint ^ bytes[i]) * 16777619u; // FNV-1a
  if (list->count == list->capacity) {
    uint32_t capacity = list->capacity ? 2 * list->capacity : 64;
    void* grown = memAlloc(AllocProcessHeap, 0, capacity * uint32_t(sizeof(LOGFONTA)));
    if (grown == nullptr) return 1;
    if (list->count) memcpy(grown, list->fonts, list->count * sizeof(LOGFONTA));
    memFree(AllocProcessHeap, list->fonts);
    list->fonts = static_cast<LOGFONTA*>(grown);
    list->capacity = capacity;
  }
  list->fonts[list->count++] = *font;
  return 1;
}

RememberedChoice* rememberedChoice(const FaceSearch* search, BYTE charSet, const FaceList* list) {
  for (RememberedChoice& r : remembered)
    if (r.used && r.charSet == charSet && r.faceCount == list->count &&
        r.fingerprint == list->fingerprint &&
        memcmp(r.languageBits, search->languageBits, sizeof(r.languageBits)) == 0)
      return &r;
  return nullptr;
}

void rememberChoice(const FaceSearch* search, BYTE charSet, const FaceList* list) {
  RememberedChoice& r = remembered[nextRemembered++ % RememberedChoices];
  r.used = true;
  r.charSet = charSet;
  memcpy(r.languageBits, search->languageBits, sizeof(r.languageBits));
  r.faceCount = list->count;
  r.fingerprint = list->fingerprint;
  r.chosen = search->choice.chosen;
  memcpy(r.faceName, search->chosen.lfFaceName, LF_FACESIZE);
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
  FaceList list = {nullptr, 0, 0, 2166136261u};
  EnumFontFamiliesExA(dc, &request, reinterpret_cast<FONTENUMPROCA>(languageFaceCandidate),
                      reinterpret_cast<LPARAM>(&list), 0);
  const RememberedChoice* before = rememberedChoice(&search, font->lfCharSet, &list);
  if (before) {
    search.choice.chosen = before->chosen;
    memcpy(search.chosen.lfFaceName, before->faceName, LF_FACESIZE);
  } else {
    for (uint32_t i = 0; i < list.count; ++i) weighListedFace(&search, &list.fonts[i]);
    rememberChoice(&search, font->lfCharSet, &list);
  }
  memFree(AllocProcessHeap, list.fonts);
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
