#include "lib/graphics/font_fallback_win.h"

#include "lib/fontdata/font_reader_win.h"
#include "lib/graphics/font_create.h"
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
  CandidateCache* cache;
  const LogFontRecord* request;
  Status status;
};

int CALLBACK collectCandidate(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM context) {
  if (type != TRUETYPE_FONTTYPE) return 1;
  auto* e = reinterpret_cast<Enumeration*>(context);
  e->status = appendCandidate(e->cache, reinterpret_cast<const LogFontRecord*>(font), e->request);
  return e->status == StatusOk;
}

// Every installed face in every character set, in the platform's order.
Status enumerateFaces(void* context, CandidateCache* cache, const LogFontRecord* request) {
  LOGFONTA all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  Enumeration e = {cache, request, StatusOk};
  EnumFontFamiliesExA(static_cast<HDC>(context), &all,
                      reinterpret_cast<FONTENUMPROCA>(collectCandidate),
                      reinterpret_cast<LPARAM>(&e), 0);
  return e.status;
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
  CandidateCache cache = {};
  Status status = assignFontsFrom(&source, &base, &baseTables, call->text, call->length,
                                  call->unitFonts, call->fonts, &cache);
  releaseCandidateCache(&cache);
  releaseFontTables(&baseTables);
  return status;
}

} // namespace

Status assignFonts(HDC dc, const char16_t* text, uint32_t length, uint16_t* unitFonts,
                   LayoutFonts* fonts) {
  AssignCall call = {dc, text, length, unitFonts, fonts};
  return guardedCall(assignBody, &call);
}
