/*
 * Picks a font for the code points of a text and writes its list index to each UTF-16 unit they
 * take up. assignFontsFrom walks the text and asks fontForCodePoint, which tries the base font,
 * then the fonts already listed, and only then the candidate cache, enumerated at most once per
 * layout and ranked by fallbackCandidate. The list keeps pointers to tables inside the cache's
 * array, so that array must not grow or be released while those tables are in use.
 */
#include "lib/graphics/font_fallback.h"

#include <cstring>

#include "lib/fontdata/block_table.h"
#include "lib/fontdata/code_points.h"
#include "lib/runtime/memory.h"

namespace {

const uint8_t TrueTypeOnlyPrecision = 7; // OUT_TT_ONLY_PRECIS
const uint32_t FirstCandidateRoom = 64;

bool grow(CandidateCache* cache) {
  uint32_t room = cache->capacity ? cache->capacity * 2 : FirstCandidateRoom;
  // A wrapped doubling shows as a smaller number, and the second test keeps the array below 2 GiB,
  // so the 32-bit byte count given to memAlloc cannot wrap.
  if (room < cache->capacity || room > 0x7FFFFFFFu / uint32_t(sizeof(CandidateFace))) return false;
  auto* faces = static_cast<CandidateFace*>(
      memAlloc(AllocProcessHeap, HeapZeroMemory, room * uint32_t(sizeof(CandidateFace))));
  if (faces == nullptr) return false;
  if (cache->count) memcpy(faces, cache->faces, cache->count * sizeof(CandidateFace));
  memFree(AllocProcessHeap, cache->faces);
  cache->faces = faces;
  cache->capacity = room;
  return true;
}

// The face's tables, read on first use; null when it cannot be used.
const FontTables* tablesOf(const FallbackSource* source, CandidateFace* face) {
  // A face that failed to open stays CandidateUnusable, so later code points pass over it without
  // another attempt.
  if (face->state == CandidateUnread)
    face->state = source->open(source->context, face) == StatusOk ? CandidateRead : CandidateUnusable;
  return face->state == CandidateRead ? &face->tables : nullptr;
}

bool hasRangeBit(const FontTables* tables, uint32_t bit) {
  // Bit 57, for example, is bit 25 of unicodeRanges[1]; numbers from 128 up have no word to read
  // and count as unset.
  return bit < 128 && (tables->unicodeRanges[bit / 32] >> (bit % 32) & 1) != 0;
}

// The font for one code point: the base font, a listed font, the best candidate, or the base.
uint32_t fontForCodePoint(const FallbackSource* source, const LogFontRecord* base,
                          const FontTables* baseTables, LayoutFonts* fonts,
                          CandidateCache* cache, uint32_t codePoint, Status* status) {
  uint16_t glyph = 0;
  if (glyphOfCodePoint(baseTables, codePoint, &glyph) == StatusOk)
    return addLayoutFont(fonts, base, baseTables);
  for (uint32_t i = 0; i < fonts->count; ++i) {
    // The base font's cmap has just failed for this code point, so an entry with the same checksum
    // is not tried.
    if (fonts->checksums[i] == baseTables->cmapChecksum) continue;
    if (glyphOfCodePoint(fonts->tables[i], codePoint, &glyph) == StatusOk) return i;
  }
  if (!cache->enumerated) {
    // Set whatever the call finds, so an enumeration that lists no face is not repeated for each
    // further code point.
    cache->enumerated = 1;
    *status = source->enumerate(source->context, cache, base);
    if (*status != StatusOk) return 0;
  }
  uint32_t best = fallbackCandidate(source, cache, base, fonts, codePoint);
  if (best == StatusNotFound) return addLayoutFont(fonts, base, baseTables);
  return addLayoutFont(fonts, &cache->faces[best].font, &cache->faces[best].tables);
}

} // namespace

void adjustCandidate(LogFontRecord* font, const LogFontRecord* request) {
  font->height = request->height;
  font->width = 0;
  font->escapement = 0;
  font->orientation = 0;
  font->outPrecision = TrueTypeOnlyPrecision;
}

Status appendCandidate(CandidateCache* cache, const LogFontRecord* font,
                       const LogFontRecord* request) {
  if (cache->count == cache->capacity && !grow(cache)) return StatusNotEnoughMemory;
  CandidateFace* face = &cache->faces[cache->count++];
  memset(face, 0, sizeof(*face));
  face->font = *font;
  adjustCandidate(&face->font, request);
  return StatusOk;
}

void releaseCandidateCache(CandidateCache* cache) {
  for (uint32_t i = 0; i < cache->count; ++i)
    if (cache->faces[i].state == CandidateRead) releaseFontTables(&cache->faces[i].tables);
  memFree(AllocProcessHeap, cache->faces);
  memset(cache, 0, sizeof(*cache));
}

// Ten bytes are hashed as two words and two single bytes. Cutting the same data differently over
// several calls can change the result, so enumerations that are to be compared must feed it alike.
uint32_t fingerprintFace(uint32_t fingerprint, const void* bytes, uint32_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint32_t i = 0;
  for (; i + 4 <= size; i += 4) {
    uint32_t word;
    memcpy(&word, p + i, 4);
    fingerprint = (fingerprint ^ word) * 16777619u;
  }
  for (; i < size; ++i) fingerprint = (fingerprint ^ p[i]) * 16777619u;
  return fingerprint;
}

bool rememberedFacesStand(CandidateCache* remembered, uint32_t count, uint32_t fingerprint,
                          const LogFontRecord* request) {
  if (remembered->faces == nullptr || remembered->count != count ||
      remembered->fingerprint != fingerprint)
    return false;
  // Only the height of an adjusted template depends on the request.
  for (uint32_t i = 0; i < remembered->count; ++i)
    adjustCandidate(&remembered->faces[i].font, request);
  remembered->enumerated = 1;
  return true;
}

void replaceRememberedFaces(CandidateCache* remembered, CandidateCache* fresh) {
  releaseCandidateCache(remembered);
  *remembered = *fresh;
  // The array now belongs to remembered; clearing fresh keeps a later release of it from freeing
  // the same memory.
  memset(fresh, 0, sizeof(*fresh));
  remembered->enumerated = 1;
}

bool candidateCovers(const FontTables* tables, uint32_t codePoint) {
  // A code point in no block, or in a block without a range bit, leaves it to the cmap.
  const BlockRow* block = findBlock(codePoint);
  // A clear range bit rejects the face even if its cmap maps the character.
  if (block && block->os2Bit != NoOs2Bit && !hasRangeBit(tables, block->os2Bit)) return false;
  if (codePoint > 0xFFFF && tables->format != 12) return false;
  uint16_t glyph = 0;
  return glyphOfCodePoint(tables, codePoint, &glyph) == StatusOk;
}

uint32_t findLayoutFont(const LayoutFonts* fonts, uint32_t checksum) {
  for (uint32_t i = 0; i < fonts->count; ++i)
    if (fonts->checksums[i] == checksum) return i;
  return StatusNotFound;
}

uint32_t addLayoutFont(LayoutFonts* fonts, const LogFontRecord* font, const FontTables* tables) {
  if (fonts->count >= LayoutFontLimit) return 0;
  uint32_t found = findLayoutFont(fonts, tables->cmapChecksum);
  if (found != StatusNotFound) return found;
  uint32_t index = fonts->count++;
  fonts->templates[index] = *font;
  fonts->tables[index] = tables;
  fonts->checksums[index] = tables->cmapChecksum;
  return index;
}

uint32_t fallbackCandidate(const FallbackSource* source, CandidateCache* cache,
                           const LogFontRecord* request, const LayoutFonts* fonts,
                           uint32_t codePoint) {
  uint32_t best = StatusNotFound;
  uint32_t bestPenalty = NoPenaltyYet;
  // A penalty of 0 cannot be beaten, so stopping there also spares reading the tables of the faces
  // that follow.
  for (uint32_t i = 0; i < cache->count && bestPenalty != 0; ++i) {
    CandidateFace* face = &cache->faces[i];
    const FontTables* tables = tablesOf(source, face);
    if (tables == nullptr || findLayoutFont(fonts, tables->cmapChecksum) != StatusNotFound) continue;
    if (!candidateCovers(tables, codePoint)) continue;
    uint32_t penalty = fontMatchPenalty(request, &face->font);
    // Strictly lower, so with penalties 350, 90 and 90 the second face wins and the third does not
    // replace it.
    if (penalty < bestPenalty) {
      bestPenalty = penalty;
      best = i;
    }
  }
  return best;
}

// Units after a zero code point are not written, so unitFonts must arrive zeroed.
Status assignFontsFrom(const FallbackSource* source, const LogFontRecord* base,
                       const FontTables* baseTables, const char16_t* text, uint32_t length,
                       uint16_t* unitFonts, LayoutFonts* fonts, CandidateCache* cache) {
  const char16_t* cursor = text;
  uint32_t remaining = length;
  Status status = StatusOk;
  while (remaining > 0) {
    // With length 5 and remaining 3, start is 2; a surrogate pair then leaves remaining at 1, so
    // units 2 and 3 both get the index.
    uint32_t start = length - remaining;
    uint32_t codePoint = nextCodePoint(&cursor, &remaining);
    if (codePoint == 0) break; // the units after a zero keep font 0
    uint32_t index = fontForCodePoint(source, base, baseTables, fonts, cache, codePoint, &status);
    if (status != StatusOk) return status;
    for (uint32_t u = start; u < length - remaining; ++u) unitFonts[u] = uint16_t(index);
  }
  return StatusOk;
}
