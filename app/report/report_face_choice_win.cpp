/*
 * Builds the list of font requests for one face and turns a request into a GDI font. faceRequests
 * first searches the family for the face's full name, then adds two requests made from the
 * description; add drops repeats, so the order of the calls is the order of preference.
 */
#include "app/report/report_face_choice_win.h"

namespace {

struct Listing {
  const char16_t* fullName;
  LOGFONTW found;
  bool listed;
};

// Returning 1 continues the enumeration and 0 ends it, so the first TrueType entry with the full
// name wins, ignoring case.
int CALLBACK takeListed(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM context) {
  Listing* listing = reinterpret_cast<Listing*>(context);
  const ENUMLOGFONTEXW* entry = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  if (!(type & TRUETYPE_FONTTYPE) ||
      lstrcmpiW(entry->elfFullName, reinterpret_cast<const wchar_t*>(listing->fullName)) != 0)
    return 1;
  listing->found = *font;
  // A face the platform flags bold (or regular) is found by a weight on that side of 550,
  // whatever its OS/2 weight says.
  DWORD flags = reinterpret_cast<const NEWTEXTMETRICEXW*>(metrics)->ntmTm.ntmFlags;
  // A bold face listed with weight 500 is requested as 700, and a regular one listed with 600 as
  // 400.
  if ((flags & NTM_BOLD) && listing->found.lfWeight < FW_SEMIBOLD) listing->found.lfWeight = FW_BOLD;
  if ((flags & NTM_REGULAR) && listing->found.lfWeight > FW_MEDIUM) listing->found.lfWeight = FW_NORMAL;
  listing->found.lfItalic = (flags & NTM_ITALIC) ? 1 : 0;
  listing->listed = true;
  return 0;
}

LOGFONTW familyRequest(const FaceDescription* face, uint32_t weight) {
  LOGFONTW font = {};
  font.lfWeight = LONG(weight);
  font.lfItalic = BYTE(face->italic);
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(font.lfFaceName, reinterpret_cast<const wchar_t*>(face->family), LF_FACESIZE);
  return font;
}

// Only weight, italic and family name decide a repeat; the earlier request stays.
void add(FaceRequests* r, const LOGFONTW& font) {
  for (uint32_t i = 0; i < r->count; ++i)
    if (r->fonts[i].lfWeight == font.lfWeight && r->fonts[i].lfItalic == font.lfItalic &&
        lstrcmpiW(r->fonts[i].lfFaceName, font.lfFaceName) == 0)
      return;
  if (r->count < FaceRequestCount) r->fonts[r->count++] = font;
}

} // namespace

void faceRequests(HDC dc, const FaceDescription* face, FaceRequests* requests) {
  *requests = FaceRequests();
  Listing listing = {face->fullName, {}, false};
  if (face->fullName[0]) {
    LOGFONTW query = familyRequest(face, 0);
    EnumFontFamiliesExW(dc, &query, takeListed, reinterpret_cast<LPARAM>(&listing), 0);
  }
  requests->listed = listing.listed;
  if (listing.listed) add(requests, listing.found);
  add(requests, familyRequest(face, face->weight));
  add(requests, familyRequest(face, face->bold ? FW_BOLD : FW_NORMAL));
}

HFONT createRequestedFont(HDC dc, const LOGFONTW* request, uint32_t points) {
  static uint32_t calls = 0;
  uint32_t variant = calls++ % 18; // more variants than the platform keeps unused fonts
  LOGFONTW font = *request;
  // A negative height asks for the em size rather than the cell height: 12 points at 96 dpi give
  // -16.
  font.lfHeight = -MulDiv(int(points), GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWidth = 0;
  font.lfEscapement = font.lfOrientation = 0;
  font.lfUnderline = font.lfStrikeOut = 0;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfClipPrecision = BYTE(variant % 3);                  // default, character, stroke
  font.lfQuality = DEFAULT_QUALITY;
  // Three clipping values times six families make the 18 variants; variant 7 gives clipping 1 and
  // family bits 0x20.
  font.lfPitchAndFamily = BYTE((variant / 3) << 4 | DEFAULT_PITCH); // FF_DONTCARE .. FF_DECORATIVE
  return CreateFontIndirectW(&font);
}
