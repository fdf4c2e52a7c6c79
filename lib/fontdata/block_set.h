// A set of Unicode blocks to sort code points into: the program's own 189-row table, or
// another table of the same row shape (the installed Unicode database's blocks). The
// analyses that count per block take the set as a parameter, so every caller chooses.
#pragma once
#include <cstdint>

#include "lib/fontdata/block_table.h"
#include "lib/fontdata/font_reader.h"

struct BlockSet {
  const BlockRow* rows;          // sorted by first, not overlapping
  uint32_t rowCount;
  uint32_t namedBuckets;         // buckets 0..namedBuckets-1; bucket namedBuckets is "Other"
  const char16_t* const* names;  // counted strings, one per named bucket; null or null entries allowed
  const char16_t* otherName;     // counted string of "Other", or null
};

// Counters a set needs: one per named bucket and one for "Other".
inline uint32_t blockSetBuckets(const BlockSet* set) { return set->namedBuckets + 1; }

// The program's table; names: the 189 counted block names (string 100 + bucket), or null.
BlockSet programBlockSet(const char16_t* const* names);

// The counted name of a bucket of the set ("Other" for the last one), or null.
const char16_t* blockSetName(const BlockSet* set, uint32_t bucket);

// The row of the set that holds the code point, or null when it lies in a gap.
const BlockRow* findBlockInSet(const BlockSet* set, uint32_t codePoint);

// The bucket of a code point: its row's, or the set's "Other" bucket.
uint32_t bucketInSet(const BlockSet* set, uint32_t codePoint);

// The OS/2 Unicode-range bit that the program's table gives the first of its rows meeting
// first..last, or NoOs2Bit when none meets it: how another table's rows borrow the bits.
uint16_t programOs2Bit(uint32_t first, uint32_t last);

// Counts the font's mapped code points per bucket of the set into counts (blockSetBuckets
// entries, zeroed first; "Other" stays 0, as for the program's own counts). Counts saturate
// at 0xFFFFFFFF for overlapping groups; a format-0 subtable counts in no block. 0, 87 (bad
// argument, no subtable, unknown format, format 12 without groups), 8. Guarded.
Status countFontBlocks(const FontTables* tables, const BlockSet* set, uint32_t* counts);
