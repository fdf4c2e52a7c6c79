#include "lib/fontdata/font_reader_win.h"

namespace {

// The query leaves the last error as it was when a font has no font data (a raster font), so
// it is cleared first: a stale code from an earlier call is not reported as this failure.
uint32_t readFontData(void* context, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  SetLastError(0);
  return GetFontData(static_cast<HDC>(context), tag, offset, buffer, size);
}

Status fontDataError(void*) { return GetLastError(); }

} // namespace

Status openFontTables(HDC dc, FontTables* tables) {
  if (tables == nullptr) return StatusInvalidParameter;
  *tables = FontTables();
  if (dc == nullptr) return StatusInvalidParameter;
  FontSource source = {readFontData, fontDataError, dc};
  return readFontTables(&source, tables);
}

uint32_t glyphCount(HDC dc) {
  uint8_t bytes[2];
  if (GetFontData(dc, tableTag('m', 'a', 'x', 'p'), 4, bytes, 2) != 2) return 0;
  return uint32_t(bytes[0]) << 8 | bytes[1];
}
