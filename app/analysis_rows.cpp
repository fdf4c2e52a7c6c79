/*
 * Turns block counts, texts and character tables into rows of UTF-16 columns and hands each row to
 * the caller's sink. Numbers and notations are formatted into locals of the loop body, so a sink
 * must copy what it wants to keep after it returns. The two block listings skip buckets whose
 * count is zero. The two listings made from a text work on a heap array, which stays allocated
 * while the rows are sent and is freed before the return.
 */
#include "app/analysis_rows.h"

#include "app/app_texts.h"
#include "app/text_blocks.h"
#include "lib/fontdata/code_points.h"
#include "lib/format/numbers.h"
#include "lib/runtime/memory.h"

namespace {

// The bucket's name, or an empty text for a missing one.
const char16_t* nameText(const BlockSet* set, uint32_t bucket) {
  return countedText(blockSetName(set, bucket));
}

// A decimal column: at most 10 digits and the terminator.
struct Number {
  char16_t text[12];
};

Number decimal(uint32_t value) {
  // Returned by value, so the digits live in the caller's variable and a column pointer to them
  // holds until that loop pass ends.
  Number n;
  *writeUnsigned(value, n.text) = 0;
  return n;
}

} // namespace

void rangeCountRows(const BlockSet* set, const uint32_t* blockCounts, RowSink sink,
                    void* context) {
  if (set == nullptr || blockCounts == nullptr) return;
  for (uint32_t b = 0; b < blockSetBuckets(set); ++b) {
    if (blockCounts[b] == 0) continue;
    Number count = decimal(blockCounts[b]);
    const char16_t* columns[2] = {nameText(set, b), count.text};
    sink(context, columns, 2);
  }
}

Status textRangeRows(const BlockSet* set, const char16_t* text, uint32_t length, RowSink sink,
                     void* context) {
  if (set == nullptr) return StatusInvalidParameter;
  uint32_t buckets = blockSetBuckets(set);
  uint32_t* counts = static_cast<uint32_t*>(
      memAlloc(AllocProcessHeap, 0, buckets * uint32_t(sizeof(uint32_t))));
  if (counts == nullptr) return StatusNotEnoughMemory;
  Status status = countTextBlocksInSet(set, text, length, counts);
  // The status is part of the loop condition, so a failed count sends no rows but still reaches
  // the memFree below.
  for (uint32_t b = 0; status == StatusOk && b < buckets; ++b) {
    if (counts[b] == 0) continue;
    Number count = decimal(counts[b]);
    const char16_t* columns[2] = {count.text, nameText(set, b)};
    sink(context, columns, 2);
  }
  memFree(AllocProcessHeap, counts);
  return status;
}

Status codePointRows(const NameTable* names, const char16_t* text, uint32_t length,
                     RowSink sink, void* context) {
  if (text == nullptr || length == 0) return StatusOk;
  // Keeps the byte count below within 32 bits: 0x3FFFFFFF * 4 is 0xFFFFFFFC, while 0x40000000 * 4
  // would wrap to 0 and give far too small a block.
  if (length > 0x3FFFFFFF) return StatusNotEnoughMemory;
  uint32_t* codePoints = static_cast<uint32_t*>(
      memAlloc(AllocProcessHeap, 0, length * uint32_t(sizeof(uint32_t))));
  if (codePoints == nullptr) return StatusNotEnoughMemory;
  // One slot per unit is enough, since a surrogate pair makes one code point of two units. A
  // letter, a pair and a letter are four units but give the positions 0, 1 and 2.
  uint32_t n = textToCodePoints(text, codePoints, length);
  if (n > length) n = 0; // the converter's fault code, not a count
  for (uint32_t i = 0; i < n; ++i) {
    Number position = decimal(i);
    char16_t notation[CodePointNotationUnits + 1];
    char16_t* cursor = notation;
    formatCodePoint(codePoints[i], &cursor);
    *cursor = 0;
    // Starts as an empty text, so the column is still valid when no names are loaded and the
    // lookup is skipped.
    char16_t name[CharacterNameUnits] = {0};
    if (names && names->bytes) characterName(names, codePoints[i], name, CharacterNameUnits);
    const char16_t* columns[3] = {position.text, notation, name};
    sink(context, columns, 3);
  }
  memFree(AllocProcessHeap, codePoints);
  return StatusOk;
}

void charTableRows(const CharEntry* table, uint32_t count, RowSink sink, void* context) {
  // A null table fails the loop condition at once and gives no rows, whatever the count.
  for (uint32_t i = 0; table && i < count; ++i) {
    char16_t notation[CodePointNotationUnits + 1];
    char16_t* cursor = notation;
    formatCodePoint(table[i].codePoint, &cursor);
    *cursor = 0;
    Number glyph = decimal(table[i].glyph);
    Number advance = decimal(table[i].advance);
    // A width the platform did not give stays empty: never a number that was not measured.
    if (table[i].advance == AdvanceUnmeasured) advance.text[0] = 0;
    const char16_t* columns[3] = {notation, glyph.text, advance.text};
    sink(context, columns, 3);
  }
}
