// How the report asks the platform for a font file's own face. The family name alone finds
// the family's regular face when the family is installed in other weights and widths too, so
// the requests also take the face as the platform lists it (found by its full name) and the
// style of the file's OS/2 table.
#pragma once
#include <windows.h>

#include "app/font_names.h"

constexpr uint32_t FaceRequestCount = 3;

struct FaceRequests {
  LOGFONTW fonts[FaceRequestCount];
  uint32_t count;
  bool listed; // the platform lists a face of the file's full name in its family
};

// The requests for the face described, best first, without repeats: the listed face of its
// full name (its weight made to agree with its bold flag), the family with OS/2's weight,
// and the family with the weight of fsSelection's bold bit.
void faceRequests(HDC dc, const FaceDescription* face, FaceRequests* requests);

// Makes the font of a request at the size. Each call varies the request's clipping and
// family bits, which do not change the face or its metrics but make every request a new
// one to the platform: its font cache would otherwise answer with a face of an earlier file
// that has since been unloaded.
HFONT createRequestedFont(HDC dc, const LOGFONTW* request, uint32_t points);
