/*
 * Decodes UTF-16 text into a temporary array of code points and tallies them per bucket of a block
 * set. The entry points check the arguments and pack them into one record, because guardedCall
 * hands its body a single context pointer. The counters are cleared only after decoding has
 * succeeded, so an earlier failure leaves them as they were.
 */
#include "app/text_blocks.h"

#include "lib/fontdata/code_points.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"

namespace {

struct CountTextBlocksCall {
  const BlockSet* set;
  const char16_t* text;
  uint32_t length;
  uint32_t* counts;
};

uint32_t countTextBlocksBody(void* context) {
  const CountTextBlocksCall* call = static_cast<const CountTextBlocksCall*>(context);
  // One slot per UTF-16 unit is enough, as a code point takes at least one unit. The caller's
  // length limit keeps this product from wrapping.
  uint32_t* codePoints = static_cast<uint32_t*>(
      memAlloc(AllocProcessHeap, 0, call->length * uint32_t(sizeof(uint32_t))));
  if (codePoints == nullptr) return allocationFailureStatus();
  uint32_t n = textToCodePoints(call->text, codePoints, call->length);
  if (n == 0 || n > call->length) { // above the length: the decoder's own fault code
    memFree(AllocProcessHeap, codePoints);
    return n == 0 ? StatusInvalidData : n;
  }
  uint32_t buckets = blockSetBuckets(call->set);
  for (uint32_t b = 0; b < buckets; ++b) call->counts[b] = 0;
  for (uint32_t i = 0; i < n; ++i) call->counts[bucketInSet(call->set, codePoints[i])] += 1;
  memFree(AllocProcessHeap, codePoints);
  return StatusOk;
}

} // namespace

Status countTextBlocksInSet(const BlockSet* set, const char16_t* text, uint32_t length,
                            uint32_t* counts) {
  if (set == nullptr || text == nullptr || counts == nullptr || length == 0)
    return StatusInvalidParameter;
  // A length whose code points would not fit in 32-bit byte sizes cannot be allocated.
  if (length > 0x3FFFFFFF) return StatusNotEnoughMemory;
  CountTextBlocksCall call = {set, text, length, counts};
  return guardedCall(countTextBlocksBody, &call);
}

Status countTextBlocks(const char16_t* text, uint32_t length, uint32_t* counts) {
  // Counting needs only the rows and bucket numbers, so the set goes without names.
  BlockSet program = programBlockSet(nullptr);
  return countTextBlocksInSet(&program, text, length, counts);
}
