// The font reader over arbitrary bytes: table directory, cmap subtable choice and validation,
// OS/2 and maxp reads, counting, look-ups and the character table; and the check that a
// file must pass before the platform loads it. Mutations keep the directory sound (see
// sfnt_mutator.h) so that they reach the subtables.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/char_entries.h"
#include "lib/fontdata/block_set.h"
#include "lib/fontdata/font_file_check.h"
#include "lib/fontdata/font_reader.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"
#include "tests/fuzz/sfnt_mutator.h"

namespace {

const uint32_t ProbedCodePoints[] = {0, 0x20, 0x41, 0xFF, 0x100, 0xFFFE, 0xFFFF, 0x10000,
                                     0x1D400, 0x20000, 0x10FFFF, 0x110000, 0xFFFFFFFF};
const uint32_t MaxEntries = 4096;

void readFace(const uint8_t* data, uint32_t size, uint32_t face) {
  MemoryFontData font;
  FontSource source;
  if (!openMemoryFont(data, size, face, &font, &source)) return;
  uint8_t numGlyphs[2];
  source.read(source.context, tableTag('m', 'a', 'x', 'p'), 4, numGlyphs, 2);
  FontTables tables;
  if (readFontTables(&source, &tables) != StatusOk) return;
  uint32_t* counts = nullptr;
  uint32_t charCount = 0;
  countCharacters(&tables, &counts, &charCount);
  BlockSet blocks = programBlockSet(nullptr);
  uint32_t setCounts[BucketCount];
  countFontBlocks(&tables, &blocks, setCounts);
  uint16_t glyph = 0;
  for (uint32_t c : ProbedCodePoints) glyphOfCodePoint(&tables, c, &glyph);
  uint32_t capacity = charCount < MaxEntries ? charCount : MaxEntries;
  std::vector<CharEntry> entries(capacity);
  uint32_t n = fillCharEntries(&tables, entries.data(), capacity, nullptr, nullptr);
  for (uint32_t i = 0; i < n; ++i) glyphOfCodePoint(&tables, entries[i].codePoint, &glyph);
  memFree(AllocProcessHeap, counts);
  releaseFontTables(&tables);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  checkFontFile(data, uint32_t(size));
  readFace(data, uint32_t(size), 0);
  readFace(data, uint32_t(size), 1);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  return sfnt_mutator::mutate(data, size, maxSize, seed);
}
