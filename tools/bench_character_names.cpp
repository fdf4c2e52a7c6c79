// Benchmark of the character-name table: its size, and the time of a look-up over every code
// point, over the stored names only, and over Hangul syllables and ideographs (derived).
// Prints nanoseconds per look-up, best of several rounds.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "lib/unicodedata/character_names.h"

namespace {

const int Rounds = 5;

// Best time per look-up of the code points, in nanoseconds; *units: a checksum of the text.
double timeLookups(const NameTable* table, const std::vector<uint32_t>& codePoints,
                   uint64_t* units) {
  double best = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    uint64_t sum = 0;
    auto start = std::chrono::steady_clock::now();
    for (uint32_t cp : codePoints) {
      char16_t text[CharacterNameUnits];
      characterName(table, cp, text, CharacterNameUnits);
      sum += text[0];
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (ns < best) best = ns;
    *units = sum;
  }
  return best / double(codePoints.size());
}

std::vector<uint32_t> rangeOf(uint32_t first, uint32_t last) {
  std::vector<uint32_t> v;
  for (uint32_t cp = first; cp <= last; ++cp) v.push_back(cp);
  return v;
}

} // namespace

int main() {
  NameTable table;
  auto start = std::chrono::steady_clock::now();
  if (loadCharacterNames(&table) != StatusOk) {
    std::fprintf(stderr, "the name table does not open\n");
    return 1;
  }
  double openUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("table: %u bytes, %u runs, %u stored names, %u words; opened and checked in %.1f us\n",
              table.size, table.runCount, table.nameCount, table.wordCount, openUs);
  struct Set {
    const char* name;
    std::vector<uint32_t> codePoints;
  } sets[] = {
      {"every code point U+0000..U+10FFFF", rangeOf(0, 0x10FFFF)},
      {"Basic Latin to Greek (stored)", rangeOf(0x20, 0x3FF)},
      {"Arabic presentation forms (stored, long)", rangeOf(0xFB50, 0xFDFF)},
      {"Hangul syllables (composed)", rangeOf(0xAC00, 0xD7A3)},
      {"CJK unified ideographs (derived)", rangeOf(0x4E00, 0x9FFF)},
  };
  for (const Set& s : sets) {
    uint64_t units = 0;
    double ns = timeLookups(&table, s.codePoints, &units);
    std::printf("%-44s %8.1f ns per look-up (%zu look-ups, checksum %llu)\n", s.name, ns,
                s.codePoints.size(), static_cast<unsigned long long>(units));
  }
  return 0;
}
