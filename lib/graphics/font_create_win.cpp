#include <windows.h>

#include "lib/fontdata/font_reader_win.h"
#include "lib/graphics/face_texts_win.h"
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
  TextCodePoints texts;
  FaceChoice choice;
  LOGFONTA chosen;
  bool otherSet; // the chosen face is not of the wanted character set
};

// The TrueType faces of one choice, in the platform's order: those of the wanted character
// set, then (once each, by name) those of every other set.
struct FaceList {
  LOGFONTA* fonts; // heap block (kind 0)
  uint32_t count;
  uint32_t capacity;
  uint32_t wantedCount; // the faces of the wanted character set come first
  bool otherSets;       // listing the faces of every character set after them
  uint32_t fingerprint; // of every face's LOGFONT, in order
};

// A face choice made before: the same character set, language bits, texts and enumerated
// faces always give the same choice, so start-up's several default fonts weigh the faces once.
struct RememberedChoice {
  bool used;
  BYTE charSet;
  uint32_t languageBits[4];
  uint32_t textsFingerprint;
  uint32_t faceCount;
  uint32_t fingerprint;
  bool chosen;
  bool otherSet;
  LOGFONTA face; // its face name and character set
};

const uint32_t RememberedChoices = 4;
RememberedChoice remembered[RememberedChoices];
uint32_t nextRemembered;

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

// Where the face stands for the language: the texts it maps, the range bits it lacks of
// those its cmap really covers, its characters. A face whose characters cannot be counted
// has none and covers no range.
void standingOf(const FaceSearch* search, const FontTables* tables, FaceStanding* standing) {
  uint32_t* blocks = nullptr;
  uint32_t characters = 0;
  uint32_t covered[4] = {0, 0, 0, 0};
  if (countCharacters(tables, &blocks, &characters) == StatusOk)
    coveredRanges(tables->unicodeRanges, blocks, covered);
  else
    characters = 0;
  memFree(AllocProcessHeap, blocks);
  standing->textsMapped = mappedTextPoints(tables, &search->texts);
  standing->missing = missingRangeBits(search->languageBits, covered);
  standing->characters = characters;
}

// Weighs one TrueType face, selected into the search's context, against the choice so far.
// A symbol font never serves as a user-interface font, whatever it claims. Returns whether
// the face became the choice.
bool weighFace(FaceSearch* search, const LOGFONTA* font) {
  TEXTMETRICA metrics = {};
  if (!GetTextMetricsA(search->dc, &metrics) || metrics.tmCharSet == SYMBOL_CHARSET) return false;
  FontTables tables;
  if (openFontTables(search->dc, &tables) != StatusOk) return false;
  FaceStanding standing;
  standingOf(search, &tables, &standing);
  bool chosen = offerFace(&search->choice, &standing);
  if (chosen) search->chosen = *font;
  releaseFontTables(&tables);
  return chosen;
}

// The weighing of one enumerated face (languageFaceCandidate's work on a listed face).
void weighListedFace(FaceSearch* search, const LOGFONTA* font, bool otherSet) {
  HFONT candidate = CreateFontIndirectA(font);
  if (candidate == nullptr) return;
  HGDIOBJ previous = SelectObject(search->dc, candidate);
  if (weighFace(search, font)) search->otherSet = otherSet;
  SelectObject(search->dc, previous);
  DeleteObject(candidate);
}

bool listed(const FaceList* list, const char* faceName) {
  for (uint32_t i = 0; i < list->count; ++i)
    if (strncmp(list->fonts[i].lfFaceName, faceName, LF_FACESIZE) == 0) return true;
  return false;
}

// Enumeration callback: lists every TrueType face that can serve as a user-interface font;
// of the other character sets a face not listed yet, under the first set it comes with.
// Symbol fonts and the vertical ("@") faces are left out. Always continues.
int CALLBACK languageFaceCandidate(const LOGFONTA* font, const TEXTMETRICA*, DWORD type,
                                  LPARAM context) {
  if (type != TRUETYPE_FONTTYPE || font->lfCharSet == SYMBOL_CHARSET) return 1;
  if (font->lfFaceName[0] == '@') return 1;
  FaceList* list = reinterpret_cast<FaceList*>(context);
  if (list->otherSets && listed(list, font->lfFaceName)) return 1;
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

// Lists the faces of the wanted character set, then those of every other set.
void listFaces(HDC dc, BYTE charSet, FaceList* list) {
  LOGFONTA request = {};
  request.lfCharSet = charSet;
  EnumFontFamiliesExA(dc, &request, reinterpret_cast<FONTENUMPROCA>(languageFaceCandidate),
                      reinterpret_cast<LPARAM>(list), 0);
  list->wantedCount = list->count;
  list->otherSets = true;
  request.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &request, reinterpret_cast<FONTENUMPROCA>(languageFaceCandidate),
                      reinterpret_cast<LPARAM>(list), 0);
}

// The faces of the wanted character set first; when none of them maps all the texts, those
// of the other sets too, so that the window gets a TrueType face that shows its texts (or
// the most of them) rather than boxes or whatever raster face the platform would pick.
void weighFaces(FaceSearch* search, const FaceList* list) {
  for (uint32_t i = 0; i < list->wantedCount; ++i) weighListedFace(search, &list->fonts[i], false);
  if (search->choice.chosen && search->choice.textsMapped == search->texts.count) return;
  for (uint32_t i = list->wantedCount; i < list->count; ++i)
    weighListedFace(search, &list->fonts[i], true);
}

RememberedChoice* rememberedChoice(const FaceSearch* search, BYTE charSet, const FaceList* list) {
  for (RememberedChoice& r : remembered)
    if (r.used && r.charSet == charSet && r.faceCount == list->count &&
        r.fingerprint == list->fingerprint && r.textsFingerprint == search->texts.fingerprint &&
        memcmp(r.languageBits, search->languageBits, sizeof(r.languageBits)) == 0)
      return &r;
  return nullptr;
}

void rememberChoice(const FaceSearch* search, BYTE charSet, const FaceList* list) {
  RememberedChoice& r = remembered[nextRemembered++ % RememberedChoices];
  r.used = true;
  r.charSet = charSet;
  memcpy(r.languageBits, search->languageBits, sizeof(r.languageBits));
  r.textsFingerprint = search->texts.fingerprint;
  r.faceCount = list->count;
  r.fingerprint = list->fingerprint;
  r.chosen = search->choice.chosen;
  r.otherSet = search->otherSet;
  r.face = search->chosen;
}

// The language's Unicode-subset bits from its font signature; false when it has none.
bool languageBitsOf(uint32_t language, uint32_t bits[4]) {
  DWORD signature[FontSignatureBytes / 4] = {};
  if (GetLocaleInfoA(LOWORD(language), LOCALE_FONTSIGNATURE, reinterpret_cast<char*>(signature),
                     FontSignatureBytes) == 0)
    return false;
  memcpy(bits, signature, 4 * sizeof(uint32_t));
  bits[1] &= ~PrivateUseAreaBit; // no face is expected to cover private use
  return true;
}

// Chooses a face for an open face name; false when the language has no font signature.
bool chooseFace(HDC dc, uint32_t language, LOGFONTA* font) {
  if (messageFontFace(font->lfCharSet, font)) return true;
  FaceSearch search = {};
  search.dc = dc;
  if (!languageBitsOf(language, search.languageBits)) return false;
  startFaceChoice(&search.choice);
  languageTextPoints(language, &search.texts);
  FaceList list = {nullptr, 0, 0, 0, false, 2166136261u};
  listFaces(dc, font->lfCharSet, &list);
  const RememberedChoice* before = rememberedChoice(&search, font->lfCharSet, &list);
  if (before) {
    search.choice.chosen = before->chosen;
    search.otherSet = before->otherSet;
    search.chosen = before->face;
  } else {
    weighFaces(&search, &list);
    rememberChoice(&search, font->lfCharSet, &list);
  }
  memFree(AllocProcessHeap, list.fonts);
  releaseTextPoints(&search.texts);
  if (!search.choice.chosen) {
    font->lfFaceName[0] = 0; // no TrueType face at all: the platform chooses
    return true;
  }
  memcpy(font->lfFaceName, search.chosen.lfFaceName, LF_FACESIZE);
  // The platform draws a face only in a character set it has; one of another set keeps its own.
  if (search.otherSet) font->lfCharSet = search.chosen.lfCharSet;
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
