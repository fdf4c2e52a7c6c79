/*
 * Sorts code points and whole code point ranges into the buckets of a block set. Single look-ups
 * and range counts both start from one binary search, which relies on the rows being sorted and
 * not overlapping. To count a font, the segments or groups of its converted cmap subtable are
 * added range by range to 64-bit sums under a guard, then narrowed into the caller's counters.
 */
#include "lib/fontdata/block_set.h"

#include "lib/fontdata/cmap_layout.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"

namespace {

// Index of the first row that does not end below the code point (rowCount if none).
uint32_t firstRowNotBelow(const BlockSet* set, uint32_t codePoint) {
  // Rows before low end below the code point and rows from high on do not; the loop narrows the
  // gap until both meet.
  uint32_t low = 0, high = set->rowCount;
  while (low < high) {
    uint32_t middle = low + (high - low) / 2;
    if (set->rows[middle].last < codePoint) low = middle + 1;
    else high = middle;
  }
  return low;
}

// Wide sums, saturated once at the end: overlapping groups may pass any 32-bit bound.
void addRange(const BlockSet* set, uint64_t* sums, uint32_t first, uint32_t last) {
  // In the program's table, 0x0010..0x0090 adds 16 to bucket 0, 96 to bucket 1 and 17 to bucket 2.
  for (uint32_t i = firstRowNotBelow(set, first); i < set->rowCount; ++i) {
    const BlockRow& row = set->rows[i];
    if (row.first > last) break;
    uint32_t from = first > row.first ? first : row.first;
    uint32_t to = last < row.last ? last : row.last;
    // Widened before the 1 is added, so that a range covering all 32-bit values does not wrap to
    // 0.
    sums[row.bucket] += uint64_t(to - from) + 1;
  }
}

struct CountArgs {
  const FontTables* tables;
  const BlockSet* set;
  uint64_t* sums;
};

uint32_t countBody(void* context) {
  CountArgs* a = static_cast<CountArgs*>(context);
  const void* subtable = a->tables->subtable;
  if (a->tables->format == 4) {
    Format4View v = format4View(subtable);
    for (uint32_t i = 0; i < v.segCount; ++i) addRange(a->set, a->sums, v.startCode[i], v.endCode[i]);
  } else if (a->tables->format == 12) {
    const Format12Group* groups = format12Groups(subtable);
    uint32_t n = format12GroupCount(subtable);
    for (uint32_t i = 0; i < n; ++i)
      addRange(a->set, a->sums, groups[i].startCharCode, groups[i].endCharCode);
  }
  return StatusOk;
}

} // namespace

BlockSet programBlockSet(const char16_t* const* names) {
  BlockSet set = {BlockTable, BlockRowCount, BucketOther, names,
                  names ? names[BucketOther] : nullptr};
  return set;
}

const char16_t* blockSetName(const BlockSet* set, uint32_t bucket) {
  // Tested first because "Other" has its own name field and names need not hold an entry for it.
  if (bucket == set->namedBuckets) return set->otherName;
  if (bucket > set->namedBuckets || set->names == nullptr) return nullptr;
  return set->names[bucket];
}

const BlockRow* findBlockInSet(const BlockSet* set, uint32_t codePoint) {
  uint32_t i = firstRowNotBelow(set, codePoint);
  // The row found may start above the code point: 0x0800 in the program's table finds the row at
  // 0x0900, so it lies in a gap.
  if (i == set->rowCount || set->rows[i].first > codePoint) return nullptr;
  return &set->rows[i];
}

uint32_t bucketInSet(const BlockSet* set, uint32_t codePoint) {
  const BlockRow* row = findBlockInSet(set, codePoint);
  return row ? row->bucket : set->namedBuckets;
}

// The range may begin in a gap: 0x0860..0x097F meets the row at 0x0900 first and gets its bit 15.
uint16_t programOs2Bit(uint32_t first, uint32_t last) {
  BlockSet program = programBlockSet(nullptr);
  uint32_t i = firstRowNotBelow(&program, first);
  if (i == BlockRowCount || BlockTable[i].first > last) return NoOs2Bit;
  return BlockTable[i].os2Bit;
}

Status countFontBlocks(const FontTables* tables, const BlockSet* set, uint32_t* counts) {
  if (tables == nullptr || set == nullptr || counts == nullptr || tables->subtable == nullptr)
    return StatusInvalidParameter;
  if (tables->format != 0 && tables->format != 4 && tables->format != 12)
    return StatusInvalidParameter;
  if (tables->format == 12 && format12GroupCount(tables->subtable) == 0)
    return StatusInvalidParameter;
  uint32_t buckets = blockSetBuckets(set);
  // Zeroed because addRange only ever adds to the sums.
  uint64_t* sums = static_cast<uint64_t*>(
      memAlloc(AllocProcessHeap, HeapZeroMemory, buckets * uint32_t(sizeof(uint64_t))));
  if (sums == nullptr) return StatusNotEnoughMemory;
  CountArgs args = {tables, set, sums};
  Status status = guardedCall(countBody, &args);
  // When the guarded count fails, its partial sums are dropped and every counter becomes 0.
  for (uint32_t b = 0; b < buckets; ++b)
    counts[b] = status != StatusOk ? 0 : sums[b] > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(sums[b]);
  memFree(AllocProcessHeap, sums);
  return status;
}
