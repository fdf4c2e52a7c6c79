/*
 * Turns a text layout into rows of sequence number, face name, glyph and advance, passed one at a
 * time to the caller's sink. Runs are taken in visual order, and a layout of another size or kind
 * gives no rows.
 */
#include "app/scan_rows.h"

#include <cstring>

#include "lib/format/numbers.h"
#include "lib/text/encodings.h"

namespace {

const uint32_t FaceNameBytes = 32;

// The face name field, which need not end with a zero, widened byte by byte.
void faceText(const LogFontRecord* font, char16_t* out) {
  char bytes[FaceNameBytes + 1];
  memcpy(bytes, font->faceName, FaceNameBytes);
  bytes[FaceNameBytes] = 0;
  widenZ(bytes, out);
}

void runRows(const TextLayout* layout, const LayoutRun* run, uint32_t* sequence, RowSink sink,
             void* context) {
  char16_t face[FaceNameBytes + 1];
  faceText(&layout->fontList[run->fontIndex], face);
  // The run's offsets count bytes, not elements, hence the addition on a byte pointer before the
  // cast back.
  const auto* glyphs = reinterpret_cast<const uint16_t*>(
      reinterpret_cast<const uint8_t*>(layout->glyphList) + run->glyphOffset);
  const auto* advances = reinterpret_cast<const int32_t*>(
      reinterpret_cast<const uint8_t*>(layout->advanceList) + run->advanceOffset);
  for (uint32_t g = 0; g < run->glyphCount; ++g) {
    char16_t number[12], glyph[12], advance[12];
    *writeUnsigned((*sequence)++, number) = 0;
    *writeUnsigned(glyphs[g], glyph) = 0;
    *writeSigned(advances[g], advance) = 0;
    const char16_t* columns[4] = {number, face, glyph, advance};
    sink(context, columns, 4);
  }
}

} // namespace

void scanRows(const TextLayout* layout, RowSink sink, void* context) {
  if (layout == nullptr || layout->size != TextLayoutSize || layout->kind != LayoutKindRuns ||
      layout->runList == nullptr || layout->visualOrder == nullptr)
    return;
  // Shared by all runs, so numbering continues across them: runs of 3 and 2 glyphs give 0 to 4.
  uint32_t sequence = 0;
  for (uint32_t k = 0; k < layout->runCount; ++k) {
    // A negative entry turns into a huge index, so the one comparison below skips it too.
    uint32_t index = uint32_t(layout->visualOrder[k]);
    if (index < layout->runCount) runRows(layout, &layout->runList[index], &sequence, sink, context);
  }
}
