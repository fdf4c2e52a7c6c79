/*
 * Creates the default font for a language in a memory DC and reports the face name that GDI
 * actually selected.
 */
#include "app/report/report_default_font_win.h"

#include <windows.h>

#include "app/default_font.h"
#include "app/report/report_output.h"

int defaultFontCommand(uint32_t language, ReportWriter* w) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = dc ? createDefaultFont(dc, language) : nullptr;
  if (font == nullptr) {
    writeError("no default font can be made for the language", nullptr);
    if (dc) DeleteDC(dc);
    return 1;
  }
  HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  writeTextField(w, "face", reinterpret_cast<const char16_t*>(face));
  // GDI does not delete a font properly while a DC holds it, so the previous object goes back
  // first.
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  return 0;
}
