// The Unicode block table: 189 rows sorting code points into 188 named buckets, and the
// bucket "Other" for code points in no row.
#pragma once
#include <cstdint>

struct BlockRow {
  uint32_t first;  // first code point of the row
  uint32_t last;   // last code point, inclusive
  uint16_t os2Bit; // OS/2 ulUnicodeRange bit (0..127), NoOs2Bit when the block has none
  uint16_t bucket; // 0..187; the bucket's name is string 100 + bucket
};
static_assert(sizeof(BlockRow) == 12, "BlockRow is a constant table row");

constexpr uint32_t BlockRowCount = 189;
constexpr uint32_t BucketCount = 189;   // 188 named buckets and "Other"
constexpr uint32_t BucketOther = 188;   // string 288
constexpr uint32_t BlockNameBase = 100; // string number of bucket 0's name
constexpr uint16_t NoOs2Bit = 65535;

// The rows, sorted by first, not overlapping.
extern const BlockRow BlockTable[BlockRowCount];

// Adds to each bucket the number of code points of first..last that lie in its rows.
void addRangeToBlocks(uint32_t first, uint32_t last, uint32_t* counts);

// The row that holds the code point, or null when it lies in a gap.
const BlockRow* findBlock(uint32_t codePoint);
