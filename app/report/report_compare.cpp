/*
 * Finds where two fonts differ by merging their sorted code points and collecting the differences
 * per block. compareCommand allocates one zeroed BlockDifference and one flag per bucket, fills
 * them through differences, then has compareRows write the blocks that differ. Rows are written
 * only after every allocation has succeeded, so running out of memory produces a message and no
 * partial list.
 */
#include "app/report/report_compare.h"

#include <algorithm>

#include "app/app_texts.h"
#include "app/char_map.h"
#include "app/report/report_output.h"
#include "lib/fontdata/block_table.h"
#include "lib/fontdata/code_points.h"
#include "lib/format/numbers.h"
#include "lib/runtime/memory.h"

namespace {

const char* const CompareKeys[] = {"block", "countA", "countB", "onlyA", "onlyB"};
const RowShape CompareShape = {CompareKeys, 5, 0x6, 0x18};
// Exactly the fullest list: eight notations, a comma after each, then the three dots and the
// closing zero.
const uint32_t ListUnits = CompareListed * (CodePointNotationUnits + 1) + 4;

// The code points of a font in ascending order, each once.
struct CodePoints {
  uint32_t* values;
  uint32_t count;
};

// Returns false only when memory runs out. On success the caller owns out->values, which is null
// for a font without characters.
bool codePointsOf(const FaceAnalysis* a, CodePoints* out) {
  *out = CodePoints{nullptr, 0};
  uint32_t bytes = mapTableBytes(a->charCount);
  if (a->charCount == 0) return true;
  CharEntry* entries = bytes ? static_cast<CharEntry*>(memAlloc(AllocProcessHeap, 0, bytes)) : nullptr;
  uint32_t* values = static_cast<uint32_t*>(memAlloc(AllocProcessHeap, 0, bytes / 2));
  if (entries == nullptr || values == nullptr) {
    memFree(AllocProcessHeap, entries);
    memFree(AllocProcessHeap, values);
    return false;
  }
  uint32_t n = fillCharEntries(&a->tables, entries, a->charCount, nullptr, nullptr);
  for (uint32_t i = 0; i < n; ++i) values[i] = entries[i].codePoint;
  memFree(AllocProcessHeap, entries);
  // std::unique drops only equal neighbours, so the sort must come first: 41, 42, 41 becomes 41,
  // 41, 42 and the count is 2. The merge in differences relies on this order too.
  std::sort(values, values + n);
  out->values = values;
  out->count = uint32_t(std::unique(values, values + n) - values);
  return true;
}

struct OnlyList {
  char16_t text[ListUnits];
  uint32_t units;
  uint32_t listed;
};

struct BlockDifference {
  OnlyList only[2]; // A, B
};

// Relies on zeroed memory for an empty list. The first eight calls add notations, the ninth adds
// the dots and raises listed to 9, and later calls return at once.
void note(OnlyList* list, uint32_t codePoint) {
  if (list->listed > CompareListed) return;
  if (list->units) list->text[list->units++] = u',';
  char16_t* cursor = list->text + list->units;
  if (list->listed == CompareListed) {
    for (const char16_t* s = u"..."; *s; ++s) *cursor++ = *s;
  } else {
    formatCodePoint(codePoint, &cursor);
  }
  list->units = uint32_t(cursor - list->text);
  list->text[list->units] = 0;
  ++list->listed;
}

void differences(const BlockSet* set, const CodePoints* a, const CodePoints* b, BlockDifference* d,
                 bool* differs) {
  uint32_t i = 0, j = 0;
  while (i < a->count || j < b->count) {
    // The end tests come first so that no value is read past either array. With A = 41, 43 and B =
    // 41, 42, the shared 41 advances both sides, 42 is noted for B, and 43 for A once B is used
    // up.
    if (j == b->count || (i < a->count && a->values[i] < b->values[j])) {
      uint32_t bucket = bucketInSet(set, a->values[i]);
      note(&d[bucket].only[0], a->values[i++]);
      differs[bucket] = true;
    } else if (i == a->count || b->values[j] < a->values[i]) {
      uint32_t bucket = bucketInSet(set, b->values[j]);
      note(&d[bucket].only[1], b->values[j++]);
      differs[bucket] = true;
    } else {
      ++i, ++j;
    }
  }
}

void compareRows(const BlockSet* set, const FaceAnalysis* a, const FaceAnalysis* b,
                 const BlockDifference* d, const bool* differs, ReportWriter* w) {
  beginList(w, "rows", &CompareShape);
  uint32_t other = set->namedBuckets;
  for (uint32_t bucket = 0; bucket <= other; ++bucket) {
    // A font's code points in no block are in its total only, as in "ranges".
    uint32_t countA = bucket < other ? a->blockCounts[bucket] : 0;
    uint32_t countB = bucket < other ? b->blockCounts[bucket] : 0;
    // Equal counts are not enough to skip a block: each font may map one character there, but a
    // different one.
    if (countA == countB && !differs[bucket]) continue;
    char16_t numberA[12], numberB[12];
    *writeUnsigned(countA, numberA) = 0;
    *writeUnsigned(countB, numberB) = 0;
    const char16_t* columns[5] = {countedText(blockSetName(set, bucket)), numberA, numberB,
                                  d[bucket].only[0].text, d[bucket].only[1].text};
    writeItem(w, columns, 5);
  }
  endList(w);
}

} // namespace

int compareCommand(const FaceAnalysis* a, const FaceAnalysis* b, const BlockSet* set,
                   ReportWriter* w) {
  // Both start empty so that the common cleanup below has defined pointers even if codePointsOf
  // was never reached.
  CodePoints pa = {}, pb = {};
  uint32_t buckets = blockSetBuckets(set);
  BlockDifference* d = static_cast<BlockDifference*>(
      memAlloc(AllocProcessHeap, HeapZeroMemory, uint32_t(sizeof(BlockDifference)) * buckets));
  bool* differs = static_cast<bool*>(memAlloc(AllocProcessHeap, HeapZeroMemory, buckets));
  bool ok = d != nullptr && differs != nullptr && codePointsOf(a, &pa);
  ok = ok && codePointsOf(b, &pb);
  if (ok) {
    differences(set, &pa, &pb, d, differs);
    compareRows(set, a, b, d, differs, w);
  } else {
    writeError("not enough memory to compare the fonts", nullptr);
  }
  memFree(AllocProcessHeap, pa.values);
  memFree(AllocProcessHeap, pb.values);
  memFree(AllocProcessHeap, d);
  memFree(AllocProcessHeap, differs);
  return ok ? 0 : 1;
}

