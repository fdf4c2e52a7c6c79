/*
 * Ranks fonts by how well they show a text and lists the characters that none of them maps.
 * beginFontsQuery reduces the text to sorted, distinct code points with their buckets,
 * scoreFontsFace then rates one face per call, and endFontsQuery writes the result and frees
 * everything. The query carries the state between the calls: covered gathers what any scored face
 * maps, and candidates grows by one for each face that maps something.
 */
#include "app/report/report_fonts.h"

#include <algorithm>

#include "lib/fontdata/code_points.h"
#include "lib/format/numbers.h"
#include "lib/runtime/memory.h"

namespace {

const char* const FaceKeys[] = {"face", "blocks", "characters"};
const RowShape FaceShape = {FaceKeys, 3, 0x6, 0};
const char* const UncoveredKeys[] = {"codePoint"};
const RowShape UncoveredShape = {UncoveredKeys, 1, 0, 0};

bool isControl(uint32_t c) { return c < 0x20 || c == 0x7F; }

// More blocks win, then more characters, then the name in code unit order. Equal candidates give
// false both ways, as std::sort requires.
bool better(const FontsCandidate& a, const FontsCandidate& b) {
  if (a.blocks != b.blocks) return a.blocks > b.blocks;
  if (a.characters != b.characters) return a.characters > b.characters;
  const char16_t *x = a.name, *y = b.name;
  while (*x && *x == *y) ++x, ++y;
  return *x < *y;
}

// Room starts at 64 and doubles when full. If that allocation fails, the old array and its
// candidates remain valid and false is returned.
bool keep(FontsQuery* q, const FontsCandidate& c) {
  if (q->candidateCount == q->candidateRoom) {
    uint32_t room = q->candidateRoom ? q->candidateRoom * 2 : 64;
    FontsCandidate* larger = static_cast<FontsCandidate*>(
        memAlloc(AllocProcessHeap, 0, room * uint32_t(sizeof(FontsCandidate))));
    if (larger == nullptr) return false;
    for (uint32_t i = 0; i < q->candidateCount; ++i) larger[i] = q->candidates[i];
    memFree(AllocProcessHeap, q->candidates);
    q->candidates = larger;
    q->candidateRoom = room;
  }
  q->candidates[q->candidateCount++] = c;
  return true;
}

void writeFontsRows(FontsQuery* q, ReportWriter* w) {
  std::sort(q->candidates, q->candidates + q->candidateCount, better);
  beginList(w, "rows", &FaceShape);
  for (uint32_t i = 0; i < q->candidateCount; ++i) {
    char16_t blocks[12], characters[12];
    *writeUnsigned(q->candidates[i].blocks, blocks) = 0;
    *writeUnsigned(q->candidates[i].characters, characters) = 0;
    const char16_t* columns[3] = {q->candidates[i].name, blocks, characters};
    writeItem(w, columns, 3);
  }
  endList(w);
  beginList(w, "uncovered", &UncoveredShape);
  for (uint32_t i = 0; i < q->count; ++i) {
    if (q->covered[i]) continue;
    char16_t notation[CodePointNotationUnits + 1];
    char16_t* cursor = notation;
    formatCodePoint(q->codePoints[i], &cursor);
    *cursor = 0;
    const char16_t* columns[1] = {notation};
    writeItem(w, columns, 1);
  }
  endList(w);
}

} // namespace

// On failure the arrays allocated so far stay in the query, so endFontsQuery is needed after an
// error as well. A null text, or one of control characters only, gives StatusInvalidData.
Status beginFontsQuery(const char16_t* text, uint32_t length, const BlockSet* blocks, FontsQuery* q) {
  *q = FontsQuery();
  // Keeps the byte sizes below within 32 bits: 0x0FFFFFFF entries of 4 bytes take 0x3FFFFFFC.
  if (length > 0x0FFFFFFF) return StatusNotEnoughMemory;
  uint32_t room = length ? length : 1;
  q->codePoints = static_cast<uint32_t*>(memAlloc(AllocProcessHeap, 0, room * 4u));
  q->buckets = static_cast<uint32_t*>(memAlloc(AllocProcessHeap, 0, room * 4u));
  q->covered = static_cast<bool*>(memAlloc(AllocProcessHeap, HeapZeroMemory, room));
  if (!q->codePoints || !q->buckets || !q->covered) return StatusNotEnoughMemory;
  uint32_t n = text ? textToCodePoints(text, q->codePoints, length) : 0;
  if (n > length) n = 0;
  // Control characters such as line breaks go first, so they are neither scored nor listed as
  // uncovered.
  n = uint32_t(std::remove_if(q->codePoints, q->codePoints + n, isControl) - q->codePoints);
  std::sort(q->codePoints, q->codePoints + n);
  q->count = uint32_t(std::unique(q->codePoints, q->codePoints + n) - q->codePoints);
  for (uint32_t i = 0; i < q->count; ++i) q->buckets[i] = bucketInSet(blocks, q->codePoints[i]);
  // Distinct buckets: mark each first in a sorted copy.
  uint32_t* sorted = static_cast<uint32_t*>(memAlloc(AllocProcessHeap, 0, room * 4u));
  if (sorted == nullptr) return StatusNotEnoughMemory;
  for (uint32_t i = 0; i < q->count; ++i) sorted[i] = q->buckets[i];
  // Buckets 5, 2, 5 sort to 2, 5, 5 and give a blockCount of 2.
  std::sort(sorted, sorted + q->count);
  q->blockCount = uint32_t(std::unique(sorted, sorted + q->count) - sorted);
  memFree(AllocProcessHeap, sorted);
  return q->count ? StatusOk : StatusInvalidData;
}

bool scoreFontsFace(FontsQuery* q, const char16_t* name, const FontTables* tables) {
  // Zeroed so that a name cut to FontsNameUnits - 1 units still ends in a zero.
  FontsCandidate c = {};
  uint32_t n = 0;
  while (name[n] && n + 1 < FontsNameUnits) c.name[n] = name[n], ++n;
  // The code points of a bucket are not adjacent in code point order only when the set
  // splits a block; a bucket counts as shown when none of its code points is missing.
  uint32_t missingBuckets[64];
  uint32_t missing = 0;
  bool overflow = false;
  for (uint32_t i = 0; i < q->count; ++i) {
    uint16_t glyph = 0;
    // Glyph 0 is the font's missing-glyph shape, so a mapping to it counts as no mapping.
    bool mapped = glyphOfCodePoint(tables, q->codePoints[i], &glyph) == StatusOk && glyph != 0;
    if (mapped) {
      ++c.characters;
      q->covered[i] = true;
      continue;
    }
    bool known = false;
    // Each bucket is recorded once however many of its code points are missing. A text of 3 blocks
    // with two characters missing from the same block scores 2.
    for (uint32_t k = 0; k < missing && !known; ++k) known = missingBuckets[k] == q->buckets[i];
    if (known) continue;
    if (missing < 64) missingBuckets[missing++] = q->buckets[i];
    else overflow = true;
  }
  // A face that maps nothing is left out but is no failure; false is kept for running out of
  // memory.
  if (c.characters == 0) return true;
  c.blocks = overflow || missing > q->blockCount ? 0 : q->blockCount - missing;
  return keep(q, c);
}

// A null writer skips the rows and only releases the query, which is then reset to empty.
void endFontsQuery(FontsQuery* q, ReportWriter* w) {
  if (w) writeFontsRows(q, w);
  memFree(AllocProcessHeap, q->codePoints);
  memFree(AllocProcessHeap, q->buckets);
  memFree(AllocProcessHeap, q->covered);
  memFree(AllocProcessHeap, q->candidates);
  *q = FontsQuery();
}
