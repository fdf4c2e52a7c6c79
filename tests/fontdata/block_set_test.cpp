// Block sets: the program's table seen as a set agrees with the table's own operations, and
// the font counts over a set agree with the reader's counts.
#include "lib/fontdata/block_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes fixture(const std::string& name) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/fonts/" + name,
                   std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BlockSet, ProgramSetFindsWhatTheTableFinds) {
  BlockSet set = programBlockSet(nullptr);
  EXPECT_EQ(blockSetBuckets(&set), BucketCount);
  for (uint32_t cp = 0; cp <= 0x110000; ++cp) {
    const BlockRow* row = findBlock(cp);
    ASSERT_EQ(findBlockInSet(&set, cp), row) << std::hex << cp;
    ASSERT_EQ(bucketInSet(&set, cp), row ? row->bucket : BucketOther) << std::hex << cp;
  }
}

TEST(BlockSet, NamesComeFromTheSet) {
  const char16_t* names[BucketCount] = {};
  names[1] = u"\u000CBasic Latin";
  names[BucketOther] = u"\u0006Other";
  BlockSet set = programBlockSet(names);
  EXPECT_EQ(blockSetName(&set, 1), names[1]);
  EXPECT_EQ(blockSetName(&set, BucketOther), names[BucketOther]);
  EXPECT_EQ(blockSetName(&set, BucketOther + 1), nullptr);
  BlockSet unnamed = programBlockSet(nullptr);
  EXPECT_EQ(blockSetName(&unnamed, 1), nullptr);
  EXPECT_EQ(blockSetName(&unnamed, BucketOther), nullptr);
}

TEST(BlockSet, BorrowedOs2Bits) {
  struct Case {
    uint32_t first, last;
    uint16_t bit;
  } cases[] = {
      {0x0000, 0x007F, 0},       // starts in C0 Controls
      {0x0590, 0x05FF, 11},      // Hebrew, over the three Hebrew rows
      {0x0800, 0x083F, NoOs2Bit}, // wholly in a gap of the program's table
      {0x07F0, 0x0820, 14},      // meets N'Ko before the gap
      {0x08FF, 0x0900, 15},      // meets Devanagari at its last code point
      {0x3400, 0x4DBF, 59},      // the ideographs of the rows named Hangul
      {0x110000, 0x110000, NoOs2Bit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(programOs2Bit(c.first, c.last), c.bit);
  }
}

// Over the program's own table the set count is the reader's count, bucket by bucket.
TEST(BlockSet, FontCountsOverTheProgramSetMatchTheReader) {
  const char* files[] = {"formats_4_12.ttf", "supplementary.ttf", "zero_word.ttf",
                         "layout_cjk.ttf", "char_map_grid.ttf", "format0.ttf"};
  BlockSet set = programBlockSet(nullptr);
  for (const char* file : files) {
    SCOPED_TRACE(file);
    Bytes bytes = fixture(file);
    MemoryFontData data;
    FontSource source;
    ASSERT_TRUE(openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &source));
    FontTables tables;
    ASSERT_EQ(readFontTables(&source, &tables), StatusOk);
    uint32_t* expected = nullptr;
    uint32_t charCount = 0;
    ASSERT_EQ(countCharacters(&tables, &expected, &charCount), StatusOk);
    uint32_t counts[BucketCount];
    for (uint32_t& c : counts) c = 0xAAAAAAAA;
    ASSERT_EQ(countFontBlocks(&tables, &set, counts), StatusOk);
    for (uint32_t b = 0; b < BucketCount; ++b) EXPECT_EQ(counts[b], expected[b]) << "bucket " << b;
    memFree(AllocProcessHeap, expected);
    releaseFontTables(&tables);
  }
}

TEST(BlockSet, FontCountsCheckTheirArguments) {
  BlockSet set = programBlockSet(nullptr);
  uint32_t counts[BucketCount];
  FontTables empty = {};
  EXPECT_EQ(countFontBlocks(nullptr, &set, counts), StatusInvalidParameter);
  EXPECT_EQ(countFontBlocks(&empty, &set, counts), StatusInvalidParameter);
  uint8_t subtable[16] = {};
  FontTables odd = {};
  odd.subtable = subtable;
  odd.format = 6;
  EXPECT_EQ(countFontBlocks(&odd, &set, counts), StatusInvalidParameter);
  odd.format = 4;
  EXPECT_EQ(countFontBlocks(&odd, nullptr, counts), StatusInvalidParameter);
  EXPECT_EQ(countFontBlocks(&odd, &set, nullptr), StatusInvalidParameter);
}

} // namespace
