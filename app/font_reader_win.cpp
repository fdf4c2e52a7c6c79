#include "app/font_reader_win.h"

#include "app/app_state.h"
#include "app/char_entries.h"

namespace {

// The query leaves the last error as it was when a font has no font data (a raster font), so
// it is cleared first: a stale code from an earlier call is not reported as this failure.
uint32_t readFontData(void* context, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  SetLastError(0);
  return GetFontData(static_cast<HDC>(context), tag, offset, buffer, size);
}

Status fontDataError(void*) { return GetLastError(); }

// A + B + C of the code point in the font of the DC; 0 when the query fails.
uint16_t advanceOnDc(void* context, uint32_t codePoint) {
  ABC abc;
  if (!GetCharABCWidthsW(static_cast<HDC>(context), codePoint, codePoint, &abc)) return 0;
  return uint16_t(abc.abcA + int(abc.abcB) + abc.abcC);
}

} // namespace

Status openFontTables(HDC dc, FontTables* tables) {
  if (tables == nullptr) return StatusInvalidParameter;
  *tables = FontTables();
  if (dc == nullptr) return StatusInvalidParameter;
  FontSource source = {readFontData, fontDataError, dc};
  return readFontTables(&source, tables);
}

void fillCharTable(uint32_t capacity) {
  app.charTableCount = 0;
  if (app.charCount == 0 || app.charTable == nullptr) return;
  app.charTableCount =
      fillCharEntries(&app.fontTables, app.charTable, capacity, advanceOnDc, app.memoryDc);
}

void fillCharTable() { fillCharTable(app.charCount); }
