/*
 * Gathers the distinct characters that a language's string resources use and counts how many of
 * them a font maps. languageTextPoints lists the string blocks of the program module, tries the
 * candidate languages in order until one has blocks, decodes their entries into a growing list and
 * sorts it. The points stay on the process heap until releaseTextPoints.
 */
#include <windows.h>

#include "lib/fontdata/code_points.h"
#include "lib/fontdata/font_reader.h"
#include "lib/graphics/face_texts_win.h"
#include "lib/runtime/memory.h"
#include "lib/text/string_tables.h"

namespace {

// String blocks a table may have that are looked at; the program's tables use some twenty.
const uint32_t MaxBlockNames = 256;

struct BlockNames {
  uint16_t ids[MaxBlockNames];
  uint32_t count;
};

// Skips blocks named by text and keeps integer ids. Once the array is full, further ids are
// dropped while the enumeration runs on.
BOOL CALLBACK collectBlockName(HMODULE, LPCSTR, LPSTR name, LONG_PTR context) {
  auto* names = reinterpret_cast<BlockNames*>(context);
  if (IS_INTRESOURCE(name) && names->count < MaxBlockNames)
    names->ids[names->count++] = uint16_t(reinterpret_cast<uintptr_t>(name));
  return TRUE;
}

// Code points of a growing set, before sorting.
struct PointList {
  uint32_t* points;
  uint32_t count;
  uint32_t capacity;
};

// Reserves one slot per UTF-16 unit, which is always enough, because a surrogate pair yields a
// single code point.
bool addUnits(PointList* list, const char16_t* units, uint32_t length) {
  if (list->count + length > list->capacity) {
    // Growing to double plus 256 keeps copies rare: an empty list given 10 units gets room for 276
    // points.
    uint32_t capacity = (list->count + length) * 2 + 256;
    auto* grown = static_cast<uint32_t*>(memAlloc(AllocProcessHeap, 0, capacity * 4));
    // The old list is still intact at this point, so its owner can go on using or freeing it.
    if (grown == nullptr) return false;
    for (uint32_t i = 0; i < list->count; ++i) grown[i] = list->points[i];
    memFree(AllocProcessHeap, list->points);
    list->points = grown;
    list->capacity = capacity;
  }
  while (length > 0) list->points[list->count++] = nextCodePoint(&units, &length);
  return true;
}

// Adds every entry of the block; false when memory runs out.
bool addBlock(PointList* list, const void* block, uint32_t size) {
  for (uint32_t i = 0; i < StringsPerBlock; ++i) {
    const char16_t* entry = stringBlockEntry(block, size, i);
    if (entry == nullptr) return true;
    // An entry starts with its length in units, and the text follows it.
    if (!addUnits(list, entry + 1, uint32_t(entry[0]))) return false;
  }
  return true;
}

// Adds the blocks of exactly `language`; returns how many there were (0 when memory ran out).
uint32_t addLanguage(PointList* list, HMODULE module, const BlockNames* names, uint16_t language) {
  uint32_t found = 0;
  for (uint32_t n = 0; n < names->count; ++n) {
    const char* name = MAKEINTRESOURCEA(names->ids[n]);
    HRSRC resource = findResourceExactly(module, name, language, MAKEINTRESOURCEA(ResourceTypeString));
    uint32_t size = 0;
    const void* block = loadFoundResource(module, resource, &size);
    // A block that this language lacks is passed over and does not count as found.
    if (block == nullptr) continue;
    if (!addBlock(list, block, size)) return 0;
    ++found;
  }
  return found;
}

} // namespace

void languageTextPoints(uint32_t selector, TextCodePoints* texts) {
  *texts = TextCodePoints{nullptr, 0, codePointsFingerprint(nullptr, 0)};
  HMODULE module = GetModuleHandleA(nullptr);
  BlockNames names = {};
  EnumResourceNamesA(module, MAKEINTRESOURCEA(ResourceTypeString), collectBlockName,
                     reinterpret_cast<LONG_PTR>(&names));
  uint16_t languages[MaxCandidateLanguages];
  uint32_t candidates = candidateLanguages(selector, languages);
  PointList list = {nullptr, 0, 0};
  for (uint32_t c = 0; c < candidates && languages[c] != 0; ++c) {
    // Drops points left by a candidate that failed part-way, but keeps the buffer for the next
    // one.
    list.count = 0;
    if (addLanguage(&list, module, &names, languages[c]) != 0) break;
  }
  // Sorting in place drops repeats and zeros, so the count may shrink.
  texts->count = list.points ? sortDistinct(list.points, list.count) : 0;
  texts->points = list.points;
  // Taken after sorting, so the same set of characters gives the same value whatever the order of
  // the strings.
  texts->fingerprint = codePointsFingerprint(texts->points, texts->count);
}

void releaseTextPoints(TextCodePoints* texts) {
  memFree(AllocProcessHeap, texts->points);
  *texts = TextCodePoints{nullptr, 0, 0};
}

uint32_t mappedTextPoints(const FontTables* tables, const TextCodePoints* texts) {
  uint32_t mapped = 0;
  for (uint32_t i = 0; i < texts->count; ++i) {
    uint16_t glyph = 0;
    // Glyph 0 is the font's missing-character glyph, so a lookup that succeeds with 0 does not
    // count as mapped.
    if (glyphOfCodePoint(tables, texts->points[i], &glyph) == StatusOk && glyph != 0) ++mapped;
  }
  return mapped;
}
