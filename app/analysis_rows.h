// The rows of the analyses, made once for every consumer: the results list and the
// companion report program both take them from here, so the two can never disagree.
#pragma once
#include <cstdint>

#include "app/char_entry.h"
#include "lib/fontdata/block_set.h"
#include "lib/unicodedata/character_names.h"
#include "lib/runtime/status.h"

// Receives one row: its columns as zero-terminated UTF-16 texts, valid during the call.
typedef void (*RowSink)(void* context, const char16_t* const* columns, uint32_t columnCount);

// "UNICODE range count": block name, count; every non-zero bucket of the set in its order.
// blockCounts: blockSetBuckets(set) counts; the names are the set's (missing ones empty).
void rangeCountRows(const BlockSet* set, const uint32_t* blockCounts, RowSink sink,
                    void* context);

// "UNICODE ranges of text": count, block name, over the buckets of the set. Returns
// countTextBlocksInSet's status, or 8 when memory runs out; no rows unless it is 0.
Status textRangeRows(const BlockSet* set, const char16_t* text, uint32_t length, RowSink sink,
                     void* context);

// "Lookup UNICODE code point of text": position (in code points), notation, the character's
// name from `names` (empty when names is null or not loaded). Returns 0, or 8 when memory
// runs out; no rows for an empty text or one of lone surrogates only.
Status codePointRows(const NameTable* names, const char16_t* text, uint32_t length,
                     RowSink sink, void* context);

// The character table: notation, glyph, advance.
void charTableRows(const CharEntry* table, uint32_t count, RowSink sink, void* context);
