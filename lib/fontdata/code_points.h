// UTF-16 and code points: decoding, conversion both ways, and the "U+XXXXXX" notation.
#pragma once
#include <cstdint>

constexpr uint32_t CodePointNotationUnits = 8; // "U+" and six hexadecimal digits

// Decodes the next code point at *cursor, moving *cursor and *remaining past the units used.
// Lone surrogates are skipped. Returns 0 at the end (and for a unit of value 0).
uint32_t nextCodePoint(const char16_t** cursor, uint32_t* remaining);

// Decodes `length` units into codePoints (room for `length`); returns how many were stored.
// 0 when a pointer is null. Guarded: an unreadable text gives the exception code.
uint32_t textToCodePoints(const char16_t* text, uint32_t* codePoints, uint32_t length);

// Encodes `count` code points into text (room for 2 x count units), no terminator; returns
// the units written. 0 when a pointer is null. Guarded like textToCodePoints.
uint32_t codePointsToText(const uint32_t* codePoints, char16_t* text, uint32_t count);

// Writes "U+" and six upper-case hexadecimal digits of bits 23..0 at *cursor and advances it.
void formatCodePoint(uint32_t codePoint, char16_t** cursor);
