// Block counts of a typed text.
#include "app/text_blocks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lib/fontdata/block_table.h"

// Allocations this large fail here as they would on the platform, instead of ending the
// program under the address sanitizer.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

namespace {

struct Case {
  const char* name;
  std::u16string text;
  Status status;
  std::map<uint32_t, uint32_t> counts; // bucket -> count; all others 0
};

TEST(TextBlocks, CountTextBlocks) {
  const Case cases[] = {
      {"latin", u"Ab c", StatusOk, {{1, 4}}},
      {"gap goes to Other", u"\u0800x", StatusOk, {{BucketOther, 1}, {1, 1}}},
      {"pair counts once", u"\U0001D100", StatusOk, {{172, 1}}},
      {"hebrew split",
       u"\u05D0\u05EA\u0591\u05F0",
       StatusOk,
       {{15, 2}, {14, 2}}},
      {"plane 16", u"\U00100000\U0010FFFD", StatusOk, {{187, 2}}},
      {"lone surrogates only", {char16_t(0xDC00), char16_t(0xD800)}, StatusInvalidData, {}},
      {"zero unit counts as C0", {char16_t(0)}, StatusOk, {{0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t counts[BucketCount];
    for (uint32_t& v : counts) v = 0xAAAAAAAA;
    Status status = countTextBlocks(c.text.data(), uint32_t(c.text.size()), counts);
    ASSERT_EQ(status, c.status);
    if (status != StatusOk) continue;
    for (uint32_t b = 0; b < BucketCount; ++b) {
      auto it = c.counts.find(b);
      EXPECT_EQ(counts[b], it == c.counts.end() ? 0u : it->second) << "bucket " << b;
    }
  }
}

TEST(TextBlocks, ArgumentsAreChecked) {
  uint32_t counts[BucketCount];
  const char16_t text[] = u"a";
  EXPECT_EQ(countTextBlocks(nullptr, 1, counts), StatusInvalidParameter);
  EXPECT_EQ(countTextBlocks(text, 1, nullptr), StatusInvalidParameter);
  EXPECT_EQ(countTextBlocks(text, 0, counts), StatusInvalidParameter);
}

TEST(TextBlocks, AFailedAllocationIsReportedEvenWithoutAnErrorCode) {
  // The code points of this many units need almost 4 GB: the heap refuses them without an
  // error code, as the process heap does.
  const char16_t text[] = u"a";
  uint32_t counts[BucketCount];
  for (uint32_t& v : counts) v = 0xAAAAAAAA;
  EXPECT_EQ(StatusNotEnoughMemory, countTextBlocks(text, 0x3FFFFFF0u, counts));
  EXPECT_EQ(0xAAAAAAAAu, counts[1]) << "no counts are written";
}

} // namespace
