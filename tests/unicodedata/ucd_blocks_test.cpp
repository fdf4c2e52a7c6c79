// The database's block set: exactly the blocks of Blocks.txt, read here at run time.
#include "lib/unicodedata/ucd_blocks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/text_blocks.h"

namespace {

// Checks that ucdBlockSet has one row and one named bucket for each block in Blocks.txt, in file
// order, and that counting a text fills the right buckets. readBlocks supplies the expected ranges
// and names, and text unpacks a counted name, whose first unit is its length plus one. Row i and
// bucket i are the same block, so an index into the file's list also indexes the counts; the
// bucket after the named ones takes characters outside every block.
struct Block {
  uint32_t first, last;
  std::string name;
};

std::vector<Block> readBlocks() {
  std::ifstream in(std::string(VELMORA_UCD_DIR) + "/Blocks.txt");
  std::vector<Block> blocks;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    unsigned first = 0, last = 0;
    int used = 0;
    // %n is not part of sscanf's result, so 2 means both ends were read. For "0000..007F; Basic
    // Latin" used becomes 12, where the name starts.
    if (std::sscanf(line.c_str(), "%x..%x; %n", &first, &last, &used) < 2) continue;
    std::string name = line.substr(size_t(used));
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    blocks.push_back({first, last, name});
  }
  return blocks;
}

std::string text(const char16_t* counted) {
  std::string s;
  // A count of 6 gives units 1 to 5; a null pointer or a count of 0 gives an empty string.
  for (uint32_t i = 1; counted && i + 1 < counted[0] + 1u; ++i) s += char(counted[i]);
  return s;
}

TEST(UcdBlocks, EveryBlockOfTheDatabase) {
  std::vector<Block> blocks = readBlocks();
  ASSERT_GT(blocks.size(), 300u);
  const char16_t other[] = u"\u0006Other";
  BlockSet set = ucdBlockSet(other);
  ASSERT_EQ(set.rowCount, blocks.size());
  ASSERT_EQ(set.namedBuckets, blocks.size());
  for (uint32_t i = 0; i < set.rowCount; ++i) {
    SCOPED_TRACE(blocks[i].name);
    EXPECT_EQ(set.rows[i].first, blocks[i].first);
    EXPECT_EQ(set.rows[i].last, blocks[i].last);
    EXPECT_EQ(set.rows[i].bucket, i);
    EXPECT_EQ(set.rows[i].os2Bit, programOs2Bit(blocks[i].first, blocks[i].last));
    const char16_t* name = blockSetName(&set, i);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name[0], blocks[i].name.size() + 1);
    EXPECT_EQ(text(name), blocks[i].name);
  }
  EXPECT_EQ(blockSetName(&set, set.namedBuckets), other);
}

// A text counted over the database's blocks: U+0800 is Samaritan there, not "Other".
TEST(UcdBlocks, TextCountsOverTheDatabaseBlocks) {
  BlockSet set = ucdBlockSet(nullptr);
  // The filler is not zero, so a bucket the count fails to set spoils the total below.
  std::vector<uint32_t> counts(blockSetBuckets(&set), 0xAAAAAAAA);
  // Six units but five characters, as U+E0080 is a surrogate pair that must count once.
  std::u16string s = u"\u0800\u05D0\u05F0a\U000E0080";
  ASSERT_EQ(countTextBlocksInSet(&set, s.data(), uint32_t(s.size()), counts.data()), StatusOk);
  std::vector<Block> blocks = readBlocks();
  auto bucketNamed = [&](const std::string& n) {
    for (uint32_t i = 0; i < blocks.size(); ++i)
      if (blocks[i].name == n) return i;
    return uint32_t(blocks.size());
  };
  EXPECT_EQ(counts[bucketNamed("Samaritan")], 1u);
  EXPECT_EQ(counts[bucketNamed("Hebrew")], 2u);
  EXPECT_EQ(counts[bucketNamed("Basic Latin")], 1u);
  EXPECT_EQ(counts[set.namedBuckets], 1u); // U+E0080 lies between Tags and the selectors
  uint32_t total = 0;
  for (uint32_t c : counts) total += c;
  EXPECT_EQ(total, 5u);
}

} // namespace
