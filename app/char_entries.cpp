/*
 * Lists the code points of a cmap subtable by walking its segments, its groups or the 256 byte
 * codes. fillCharEntries picks the walker by format, and the walkers share an EntryWriter whose
 * count is both the next free index and the final result. Each walker must test isFull before
 * addEntry, which stores without checking the capacity.
 */
#include "app/char_entries.h"

#include "lib/fontdata/cmap_layout.h"

namespace {

struct EntryWriter {
  CharEntry* entries;
  uint32_t capacity;
  uint32_t count;
  AdvanceOfCodePoint advance;
  void* context;
};

bool isFull(const EntryWriter* w) { return w->count >= w->capacity; }

void addEntry(EntryWriter* w, uint32_t codePoint, uint16_t glyph) {
  CharEntry* e = &w->entries[w->count++];
  e->codePoint = codePoint;
  e->glyph = glyph;
  // Without a callback the advance is 0, which counts as a measured width, unlike
  // AdvanceUnmeasured.
  e->advance = w->advance ? w->advance(w->context, codePoint) : 0;
}

// Each segment's code points take that segment's glyphs: for ascending, disjoint segments
// this is what glyphOfCodePoint answers, without a segment search per code point.
void fillFormat4(EntryWriter* w, const void* subtable) {
  Format4View v = format4View(subtable);
  // The inner counter has 32 bits, so a segment ending at 0xFFFF ends the loop; a 16-bit counter
  // would wrap to 0 and go on.
  for (uint32_t i = 0; i < v.segCount && !isFull(w); ++i)
    for (uint32_t c = v.startCode[i]; c <= v.endCode[i] && !isFull(w); ++c)
      addEntry(w, c, format4SegmentGlyph(subtable, i, c));
}

// 64-bit code points: a group may end at 0xFFFFFFFF.
void fillFormat12(EntryWriter* w, const void* subtable) {
  const Format12Group* groups = format12Groups(subtable);
  uint32_t n = format12GroupCount(subtable);
  for (uint32_t i = 0; i < n && !isFull(w); ++i) {
    // Glyphs rise with the code points: a group from 0x1F600 to 0x1F602 with start glyph 50 gives
    // 50, 51 and 52. The sum is cut to 16 bits, the width of a glyph index.
    const Format12Group& g = groups[i];
    for (uint64_t c = g.startCharCode; c <= g.endCharCode && !isFull(w); ++c)
      addEntry(w, uint32_t(c), uint16_t(g.startGlyphID + uint32_t(c - g.startCharCode)));
  }
}

void fillFormat0(EntryWriter* w, const void* subtable) {
  for (uint32_t c = 0; c <= 0xFF && !isFull(w); ++c) addEntry(w, c, format0Glyph(subtable, c));
}

} // namespace

uint32_t fillCharEntries(const FontTables* tables, CharEntry* entries, uint32_t capacity,
                         AdvanceOfCodePoint advance, void* context) {
  if (tables == nullptr || tables->subtable == nullptr || entries == nullptr) return 0;
  EntryWriter w = {entries, capacity, 0, advance, context};
  if (tables->format == 4) fillFormat4(&w, tables->subtable);
  else if (tables->format == 12) fillFormat12(&w, tables->subtable);
  else if (tables->format == 0) fillFormat0(&w, tables->subtable);
  // Still 0 for a format other than 4, 12 and 0.
  return w.count;
}
