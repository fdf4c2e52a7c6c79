// The block table against an independent listing, and its two operations.
#include "lib/fontdata/block_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One data line of block_listing.tsv, with the fields in the order of its columns.
struct ListedRow {
  uint32_t row, first, last, os2Bit, bucket;
};

// Blank lines and lines starting with '#' are skipped, and a line that does not yield five fields
// is dropped. A missing file gives an empty vector. The caller's size check turns either loss into
// a failure.
std::vector<ListedRow> readListing() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/fontdata/block_listing.tsv");
  std::vector<ListedRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ListedRow r = {};
    // The two range ends are hexadecimal, the other three columns decimal.
    if (std::sscanf(line.c_str(), "%u\t%x\t%x\t%u\t%u", &r.row, &r.first, &r.last, &r.os2Bit,
                    &r.bucket) == 5)
      rows.push_back(r);
  }
  return rows;
}

// The size is asserted first because the loop indexes the listing by table row. The listing's own
// row column proves that its lines are in table order.
TEST(BlockTable, MatchesTheIndependentListingRowForRow) {
  std::vector<ListedRow> listing = readListing();
  ASSERT_EQ(listing.size(), BlockRowCount);
  for (uint32_t i = 0; i < BlockRowCount; ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(listing[i].row, i);
    EXPECT_EQ(BlockTable[i].first, listing[i].first);
    EXPECT_EQ(BlockTable[i].last, listing[i].last);
    EXPECT_EQ(BlockTable[i].os2Bit, listing[i].os2Bit);
    EXPECT_EQ(BlockTable[i].bucket, listing[i].bucket);
  }
}

TEST(BlockTable, RowsAscendWithoutOverlapAndEveryNamedBucketHasARow) {
  std::vector<int> rowsOfBucket(BucketCount, 0);
  for (uint32_t i = 0; i < BlockRowCount; ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_LE(BlockTable[i].first, BlockTable[i].last);
    if (i > 0) EXPECT_GT(BlockTable[i].first, BlockTable[i - 1].last);
    // An assertion rather than an expectation, since the bucket is used as an index on the next
    // line.
    ASSERT_LT(BlockTable[i].bucket, BucketOther);
    rowsOfBucket[BlockTable[i].bucket]++;
  }
  // Bucket 14 is the only one fed by two rows, 14 and 16, which lie on either side of row 15.
  for (uint32_t b = 0; b < BucketOther; ++b) EXPECT_EQ(rowsOfBucket[b], b == 14 ? 2 : 1) << b;
  EXPECT_EQ(rowsOfBucket[BucketOther], 0);
}

struct FindCase {
  uint32_t codePoint;
  int row; // -1: in a gap
};

TEST(BlockTable, FindBlock) {
  const FindCase cases[] = {
      {0x0000, 0},    {0x007F, 1},   {0x0800, -1},  {0x05D0, 15},   {0x0591, 14},
      {0x05F0, 16},   {0x1D100, 173}, {0x100000, 188}, {0x10FFFD, 188}, {0x10FFFE, -1},
      {0xFFFF, 141},  {0xD800, -1},  {0x2A6DF, 182}, {0xFFFFFFFF, -1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << c.codePoint);
    const BlockRow* row = findBlock(c.codePoint);
    if (c.row < 0) {
      EXPECT_EQ(row, nullptr);
    } else {
      // Comparing addresses demands a pointer into BlockTable itself, not to an equal copy.
      EXPECT_EQ(row, &BlockTable[c.row]);
    }
  }
  EXPECT_EQ(findBlock(0x05F0)->bucket, 14);
  EXPECT_EQ(findBlock(0x0591)->bucket, 14);
}

// The scan tries every row and keeps the last match, which is the only one as long as the rows do
// not overlap.
TEST(BlockTable, FindBlockAgreesWithALinearScanEverywhere) {
  for (uint32_t cp = 0; cp <= 0x110000; ++cp) {
    const BlockRow* expected = nullptr;
    for (const BlockRow& row : BlockTable)
      if (cp >= row.first && cp <= row.last) expected = &row;
    ASSERT_EQ(findBlock(cp), expected) << std::hex << cp;
    // The loop's increment then continues at 0xE0000.
    if (cp == 0x2FFFF) cp = 0xDFFFF; // the planes between hold no rows
  }
}

// Buckets that are not listed must stay at 0.
struct RangeCase {
  uint32_t first, last;
  std::vector<std::pair<uint32_t, uint32_t>> expected; // bucket, count
};

// In the Hebrew case bucket 14 gets 64 code points from row 14 and 21 from row 16, so 85, while
// the 27 between them go to bucket 15.
TEST(BlockTable, AddRangeToBlocks) {
  const RangeCase cases[] = {
      {0x0000, 0x00FF, {{0, 32}, {1, 96}, {2, 32}, {3, 96}}},
      {0x0800, 0x08FF, {}},                    // wholly in a gap
      {0xFFFF, 0xFFFF, {{140, 1}}},            // "Specials"
      {0x0590, 0x05FF, {{14, 85}, {15, 27}}},  // split Hebrew bucket
      {0x07F0, 0x0905, {{21, 16}, {22, 6}}},   // across a gap
      {0x10FFF0, 0x10FFFF, {{187, 14}}},       // the last row ends at U+10FFFD
      {0x0000, 0x10FFFF, {}},                  // checked by total below
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.first << ".." << c.last);
    uint32_t counts[BucketCount] = {};
    addRangeToBlocks(c.first, c.last, counts);
    if (c.first == 0 && c.last == 0x10FFFF) {
      for (uint32_t i = 0; i < BlockRowCount; ++i) {
        uint32_t size = BlockTable[i].last - BlockTable[i].first + 1;
        uint32_t bucket = BlockTable[i].bucket;
        // Both rows of bucket 14 add to one count, so neither row's size alone would match.
        uint32_t expected = bucket == 14 ? 0x40 + 0x15 : size;
        EXPECT_EQ(counts[bucket], expected) << "bucket " << bucket;
      }
      continue;
    }
    uint32_t expected[BucketCount] = {};
    for (auto& e : c.expected) expected[e.first] = e.second;
    for (uint32_t b = 0; b < BucketCount; ++b) EXPECT_EQ(counts[b], expected[b]) << "bucket " << b;
  }
}

} // namespace
