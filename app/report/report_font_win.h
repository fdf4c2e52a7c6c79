// The font that velmora-report analyses: an installed face, or a font file loaded privately.
#pragma once
#include <windows.h>

#include "app/report/report_run.h"

struct ReportFont {
  HFONT font;          // selected into the report's memory DC
  HGDIOBJ previous;    // what the DC held before
  const wchar_t* file; // the privately loaded file, or null
  bool stuck;          // the platform's loader failed inside: no further font call may be made
};

// Creates the font of the request and selects it into dc. Returns true, or false after
// writing the reason to standard error.
bool openReportFont(const FaceRequest* request, HDC dc, ReportFont* font);

// Deselects and deletes the font and removes a private font file; does nothing when the
// platform's loader failed inside (font->stuck).
void closeReportFont(HDC dc, ReportFont* font);
