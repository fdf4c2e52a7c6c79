// Small string primitives: copying narrow and wide text with or without the terminator,
// measuring, comparing raw bytes and units, and comparing text in a locale's order.
//
// The copy routines take a source and a cursor: the destination position, which they leave
// after the last unit written, so that calls chain to assemble text.
// An address below 0x10000 counts as absent. Every routine except compareText and
// compareItems runs as a guarded section: a processor exception inside ends it with the
// exception code as its result.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

// Copies the text up to its zero, without it. 0; 87 for an absent source, cursor or *cursor.
Status copyNarrowText(const char* source, char** cursor);
Status copyWideText(const char16_t* source, char16_t** cursor);

// Copies the text and its zero; the cursor ends after the zero. 0 or 87.
Status copyNarrowZ(const char* source, char** cursor);
Status copyWideZ(const char16_t* source, char16_t** cursor);

// Bytes or units before the zero; 0 for an absent address.
uint32_t narrowLength(const char* text);
uint32_t wideLength(const char16_t* text);

// 0 when both texts are equal; else the first differing pair: the byte of text 1 in bits 0-7
// and that of text 2 in bits 8-15. 0 for an absent address.
uint32_t compareNarrow(const char* text1, const char* text2);

// As compareNarrow with units: text 1's unit in the low 16 bits, text 2's in the high 16.
uint32_t compareWide(const char16_t* text1, const char16_t* text2);

// Compares count bytes, unsigned: -1, 0 or 1. 0 for a count of 0 or an absent address.
int32_t compareBytes(const void* block1, const void* block2, uint32_t count);

// Compares two UTF-16 texts, case ignored, in the selector's locale (low half): as UTF-16
// when wide is not 0, else after conversion to the selector's code page (high half). A length
// of -1 means up to the zero. -1, 0 or 1; 0 for an absent address, no memory or a failed
// comparison. Target only.
int32_t compareText(const char16_t* text1, const char16_t* text2, int32_t length1,
                    int32_t length2, uint32_t selector, uint32_t wide);

// What compareItems needs of a list.
struct ItemCompareState {
  int32_t sortOrder; // 1 ascending, -1 descending
  uint32_t wide;     // 1: compare as UTF-16; 0: after conversion to the code page
  uint32_t locale;   // a LocaleSelector: locale identifier low, its ANSI code page high
};

// Compares two list items whose first field is the address of their text as a counted
// string (or null): the same item or two without text 0; only item 1 without text -1, only
// item 2 1 (whatever the order); otherwise the texts' order over their full counts, case
// ignored, negated for a descending order. A failed comparison gives 0. Target only.
int32_t compareItems(const void* item1, const void* item2, const ItemCompareState* state);
