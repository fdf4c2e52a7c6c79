// The character-name table over arbitrary bytes: the header and run checks of
// openNameTable, then look-ups of every kind of run, at its ends and between.
#include <cstddef>
#include <cstdint>

#include "lib/unicodedata/character_names.h"

namespace {

const uint32_t ProbedCodePoints[] = {0, 0x20, 0x41, 0xAC00, 0xD7A3, 0xD800, 0xE000, 0xF900,
                                     0x1F600, 0x10FFFF, 0x110000, 0xFFFFFFFF};

void lookUp(const NameTable* table, uint32_t codePoint, uint32_t capacity) {
  char16_t text[CharacterNameUnits];
  characterName(table, codePoint, text, capacity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  NameTable table;
  if (openNameTable(data, uint32_t(size), &table) != 0) return 0;
  for (uint32_t c : ProbedCodePoints) lookUp(&table, c, CharacterNameUnits);
  // The ends of every run and a point inside it, with a small capacity now and then.
  for (uint32_t i = 0; i < table.runCount && i < 4096; ++i) {
    const uint8_t* run = data + table.runs + 12 * i;
    uint32_t first = uint32_t(run[0]) << 24 | run[1] << 16 | run[2] << 8 | run[3];
    uint32_t last = (uint32_t(run[5]) << 16 | run[6] << 8 | run[7]);
    lookUp(&table, first, CharacterNameUnits);
    lookUp(&table, last, i % 7 == 0 ? 5 : CharacterNameUnits);
    lookUp(&table, first + (last - first) / 2, CharacterNameUnits);
    lookUp(&table, last + 1, CharacterNameUnits);
  }
  return 0;
}
