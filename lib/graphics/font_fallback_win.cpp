#include "lib/graphics/font_fallback_win.h"

#include <cstring>

#include "lib/fontdata/font_reader_win.h"
#include "lib/graphics/font_create.h"
#include "lib/graphics/text_layout_reuse.h"
#include "lib/runtime/guard.h"

static_assert(sizeof(LOGFONTA) == sizeof(LogFontRecord), "LogFontRecord mirrors LOGFONTA");
static_assert(offsetof(LOGFONTA, lfPitchAndFamily) == offsetof(LogFontRecord, pitchAndFamily),
              "LogFontRecord mirrors LOGFONTA");

namespace {

struct AssignCall {
  HDC dc;
  const char16_t* text;
  uint32_t length;
  uint16_t* unitFonts;
  LayoutFonts* fonts;
};

struct Enumeration {
  CandidateCache* cache; // null: only count and fingerprint
  const LogFontRecord* request;
  uint32_t count;
  uint32_t fingerprint;
  Status status;
};

// The installed faces and the tables read from them, kept from layout to layout while the
// enumeration lists the same faces; replaced only when the installed fonts change.
CandidateCache rememberedFaces;
uint32_t facesGeneration;  // counts the replacements of the remembered faces
uint32_t confirmedFaces;   // facesGeneration when the present call enumerated, else 0

// A listed face's part of the fingerprint: its names and style, its metrics and its font
// signature, so that another file under the same names (a private font replaced by
// another) changes it too. Field by field: the records have padding that the platform need
// not clear, and the face name is taken up to its end.
uint32_t fingerprintOf(uint32_t f, const LOGFONTA* font, const NEWTEXTMETRICEXA* full) {
  const NEWTEXTMETRICA& m = full->ntmTm;
  f = fingerprintFace(f, font, offsetof(LOGFONTA, lfFaceName));
  f = fingerprintFace(f, font->lfFaceName, uint32_t(strnlen(font->lfFaceName, LF_FACESIZE)));
  f = fingerprintFace(f, &m.tmHeight, offsetof(NEWTEXTMETRICA, tmCharSet) + 1);
  f = fingerprintFace(f, &m.ntmFlags, sizeof(NEWTEXTMETRICA) - offsetof(NEWTEXTMETRICA, ntmFlags));
  return fingerprintFace(f, &full->ntmFontSig, sizeof(FONTSIGNATURE));
}

int CALLBACK collectCandidate(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                              LPARAM context) {
  if (type != TRUETYPE_FONTTYPE) return 1;
  auto* e = reinterpret_cast<Enumeration*>(context);
  e->fingerprint = fingerprintOf(e->fingerprint, font, reinterpret_cast<const NEWTEXTMETRICEXA*>(metrics));
  ++e->count;
  if (e->cache == nullptr) return 1;
  e->status = appendCandidate(e->cache, reinterpret_cast<const LogFontRecord*>(font), e->request);
  return e->status == StatusOk;
}

// Every installed TrueType face in every character set, in the platform's order: into
// `cache` when it is given, else only counted and fingerprinted.
void listFaces(HDC dc, Enumeration* e) {
  LOGFONTA all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  e->count = 0;
  e->fingerprint = EmptyFingerprint;
  EnumFontFamiliesExA(dc, &all, reinterpret_cast<FONTENUMPROCA>(collectCandidate),
                      reinterpret_cast<LPARAM>(e), 0);
}

// The installed faces for the present layout: the remembered ones while the platform lists
// the same faces as when they were read (one cheap pass that only fingerprints), else a new
// list of them.
Status enumerateFaces(void* context, CandidateCache* cache, const LogFontRecord* request) {
  HDC dc = static_cast<HDC>(context);
  Enumeration e = {nullptr, request, 0, EmptyFingerprint, StatusOk};
  if (cache->faces != nullptr) {
    listFaces(dc, &e);
    if (rememberedFacesStand(cache, e.count, e.fingerprint, request)) {
      confirmedFaces = facesGeneration;
      return StatusOk;
    }
  }
  CandidateCache fresh = {};
  e.cache = &fresh;
  listFaces(dc, &e);
  if (e.status != StatusOk) {
    releaseCandidateCache(&fresh);
    return e.status;
  }
  fresh.fingerprint = e.fingerprint;
  replaceRememberedFaces(cache, &fresh);
  forgetLayout(); // the installed fonts changed: a file may now answer under a known name
  if (++facesGeneration == 0) facesGeneration = 1;
  confirmedFaces = facesGeneration;
  return StatusOk;
}

// Creates the face, selects it just long enough to read its tables, and deletes it.
Status openFace(void* context, CandidateFace* face) {
  HDC dc = static_cast<HDC>(context);
  HFONT font = createFont(dc, 0, 0, reinterpret_cast<const LOGFONTA*>(&face->font));
  if (font == nullptr) return StatusInvalidParameter;
  HGDIOBJ previous = SelectObject(dc, font);
  Status status = openFontTables(dc, &face->tables);
  SelectObject(dc, previous);
  DeleteObject(font);
  return status;
}


uint32_t assignBody(void* context) {
  auto* call = static_cast<AssignCall*>(context);
  FontTables baseTables;
  if (openFontTables(call->dc, &baseTables) != StatusOk) return StatusInvalidParameter;
  LogFontRecord base;
  HGDIOBJ current = GetCurrentObject(call->dc, OBJ_FONT);
  if (GetObjectA(current, sizeof(LOGFONTA), &base) != sizeof(LOGFONTA)) {
    Status status = GetLastError();
    releaseFontTables(&baseTables);
    return status ? status : StatusInvalidParameter;
  }
  FallbackSource source = {enumerateFaces, openFace, call->dc};
  rememberedFaces.enumerated = 0; // each layout asks the platform what is installed
  confirmedFaces = 0;
  Status status = assignFontsFrom(&source, &base, &baseTables, call->text, call->length,
                                  call->unitFonts, call->fonts, &rememberedFaces);
  releaseFontTables(&baseTables);
  return status;
}

} // namespace

Status assignFonts(HDC dc, const char16_t* text, uint32_t length, uint16_t* unitFonts,
                   LayoutFonts* fonts) {
  AssignCall call = {dc, text, length, unitFonts, fonts};
  return guardedCall(assignBody, &call);
}

uint32_t confirmedFacesGeneration() { return confirmedFaces; }
