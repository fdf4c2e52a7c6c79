// The dispatch tables: the 96-entry letter table (character codes 32 to 127) and the seven
// suffix sets. A directive's kind is its letter's base kind plus the number of letters that
// follow its suffix in the set, so in "QLWB" `B` adds 0 and `Q` adds 3.
#include <cstring>

#include "lib/format/format_engine.h"

namespace {

struct LetterEntry {
  uint8_t baseKind;  // 0: no directive letter
  uint8_t suffixSet; // 0: no suffix
};

struct LetterRow {
  char letter;
  LetterEntry entry;
};

// Index 0 is unused: set 0 means "no suffix".
const char* const SuffixSets[8] = {"", "MC", "DCZ", "654321", "D", "DS", "QLWB", "LB"};

constexpr LetterRow LetterRows[] = {
    {'%', {1, 1}},  {'A', {3, 2}},  {'R', {6, 5}},  {'S', {8, 6}},  {'U', {12, 6}},
    {'W', {16, 2}}, {'X', {19, 6}}, {'Z', {23, 6}}, {'D', {27, 3}}, {'L', {33, 4}},
    {'\\', {34, 0}}, {'T', {35, 0}}, {'F', {36, 0}}, {'<', {37, 0}}, {'G', {38, 0}},
    {'I', {39, 7}},
};

struct LetterTable {
  LetterEntry entries[96];
};

constexpr LetterTable buildLetterTable() {
  LetterTable table = {};
  for (const LetterRow& row : LetterRows) table.entries[row.letter - 32] = row.entry;
  return table;
}

constexpr LetterTable Letters = buildLetterTable();
static_assert(Letters.entries['U' - 32].baseKind == 12, "letter table");
static_assert(Letters.entries['!' - 32].baseKind == 0, "'!' is no directive letter");
static_assert(Letters.entries['u' - 32].baseKind == 0, "lower case is no directive letter");

// Slots are not used up by these kinds (they take no argument, or give one back).
bool takesNoSlot(uint32_t kind) {
  return kind == KindNewLine || kind == KindTab || kind == KindFill || kind == KindBack;
}

} // namespace

uint32_t readDirectiveKind(FormatCursor* cursor) {
  uint32_t letter = nextChar(cursor);
  if (letter < 32 || letter > 127) return 0;
  LetterEntry entry = Letters.entries[letter - 32];
  if (entry.baseKind == 0) return 0;
  if (entry.suffixSet == 0) return entry.baseKind;
  uint32_t suffix = nextChar(cursor);
  const char* set = SuffixSets[entry.suffixSet];
  uint32_t length = static_cast<uint32_t>(strlen(set));
  for (uint32_t i = 0; i < length; i++) {
    if (static_cast<uint8_t>(set[i]) == suffix) return entry.baseKind + (length - 1 - i);
  }
  return 0;
}

bool kindTakesSlot(uint32_t kind) { return !takesNoSlot(kind); }
