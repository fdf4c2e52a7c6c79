/*
 * Decides from the tables present and, where these leave it open, from the glyph offsets whether a
 * face can be drawn as outlines. The cheap cases are settled first; glyphsWithData runs just for a
 * face with both embedded bitmaps and a glyf table.
 */
#include "app/report/report_outlines.h"

#include "lib/runtime/memory.h"

namespace {

const uint32_t GlyfTag = tableTag('g', 'l', 'y', 'f');
const uint32_t LocaTag = tableTag('l', 'o', 'c', 'a');
const uint32_t HeadTag = tableTag('h', 'e', 'a', 'd');
const uint32_t MaxpTag = tableTag('m', 'a', 'x', 'p');

// A read of zero bytes into no buffer asks for presence alone.
bool hasTable(const FontSource* s, uint32_t tag) {
  return s->read(s->context, tag, 0, nullptr, 0) != FontDataError;
}

uint32_t be(const uint8_t* p, uint32_t bytes) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// Glyphs whose glyf data is not empty, counted up to 2.
uint32_t glyphsWithData(const FontSource* s) {
  uint8_t head[2], maxp[2];
  if (s->read(s->context, HeadTag, 50, head, 2) != 2 || s->read(s->context, MaxpTag, 4, maxp, 2) != 2)
    return 2;
  uint32_t entry = be(head, 2) ? 4 : 2;
  uint32_t glyphs = be(maxp, 2);
  // loca has one entry more than there are glyphs; the 16-bit glyph count keeps the size within
  // 65536 * 4 bytes.
  uint32_t size = (glyphs + 1) * entry;
  uint8_t* loca = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, size));
  if (loca == nullptr || s->read(s->context, LocaTag, 0, loca, size) != size) {
    memFree(AllocProcessHeap, loca);
    return 2;
  }
  uint32_t withData = 0;
  // A glyph has data when the next offset is larger: offsets 0, 0, 10, 10 give one.
  for (uint32_t g = 0; g < glyphs && withData < 2; ++g)
    withData += be(loca + (g + 1) * entry, entry) > be(loca + g * entry, entry);
  memFree(AllocProcessHeap, loca);
  return withData;
}

} // namespace

bool faceHasOutlines(const FontSource* s) {
  if (hasTable(s, tableTag('C', 'F', 'F', ' ')) || hasTable(s, tableTag('C', 'F', 'F', '2'))) return true;
  bool bitmaps = hasTable(s, tableTag('E', 'B', 'D', 'T')) || hasTable(s, tableTag('C', 'B', 'D', 'T'));
  if (!bitmaps) return true;
  if (!hasTable(s, GlyfTag)) return false;
  return glyphsWithData(s) > 1;
}
