// "compare": the blocks where two fonts differ: the count in each (as "ranges" counts) and
// the first code points that only one of them maps. A block is listed when its counts
// differ or when the two map different code points in it.
#pragma once
#include <cstdint>

#include "app/report/report_run.h"

constexpr uint32_t CompareListed = 8; // code points listed per side and block

// Rows: block, count in A, count in B, code points only A maps, only B maps (comma-separated
// notations, "..." after the first CompareListed). Returns 0, or 1 when memory runs out.
// The analyses' blockCounts are the counts in `blocks`.
int compareCommand(const FaceAnalysis* a, const FaceAnalysis* b, const BlockSet* blocks,
                   ReportWriter* w);
