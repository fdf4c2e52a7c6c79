// Block counts of a text: how many of its code points fall in each Unicode block bucket.
#pragma once
#include <cstdint>

#include "lib/fontdata/block_set.h"
#include "lib/runtime/status.h"

// Fills counts (189 counters) from `length` UTF-16 units of text; code points in no block
// count under "Other". 0; 87 for a null pointer or a length of 0; 13 when the text holds
// no code point; the platform's last error when memory runs out, 8 when it leaves none; an
// exception code.
Status countTextBlocks(const char16_t* text, uint32_t length, uint32_t* counts);

// The same over the buckets of a block set: counts has blockSetBuckets(set) counters, and
// code points in no row of the set count under its "Other". 87 also for a null set.
Status countTextBlocksInSet(const BlockSet* set, const char16_t* text, uint32_t length,
                            uint32_t* counts);
