// Text between the library's string shapes and encodings.
//
// Shapes (UTF-16 units are 16 bits, little-endian):
//  - zero-terminated narrow: bytes, then a zero byte;
//  - zero-terminated wide: units, then a zero unit;
//  - counted string: a 16-bit count of units including the terminating zero, the units, the
//    zero; it is handed around by the address of its count;
//  - length-prefixed string: a 32-bit length in bytes of the units without the terminator,
//    the units, a zero unit; it is handed around by the address of its first unit.
//
// An address below 0x10000 counts as absent: such a call returns the result its line states
// without reading anything. Routines marked "guarded" run as guarded sections: a processor
// exception inside them ends them with the exception code as their result.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

// A GUID as it lies in memory.
struct Guid {
  uint32_t data1;   // the 32-bit field
  uint16_t data2;   // the first 16-bit field
  uint16_t data3;   // the second 16-bit field
  uint8_t data4[8]; // bytes 0 and 1, then bytes 2 to 7
};
static_assert(sizeof(Guid) == 16, "a GUID record is 16 bytes");

// Characters of GUID text with braces, without the terminator.
constexpr uint32_t GuidTextLength = 38;

// --- Used by the formatting engine -------------------------------------------------------

// Sets the count of a counted-string buffer whose units fill byteLength bytes after the count
// to byteLength / 2 + 1 and writes the zero unit after them. 0; 87 for an absent buffer or a
// count above 0xFFFF (nothing written). Guarded.
Status completeCounted(char16_t* buffer, uint32_t byteLength);

// Writes the GUID as upper-case text in groups 8-4-4-4-12, inside braces when braces is true;
// no terminator. Returns the position after the last character. Not guarded: for callers
// that guard themselves.
char* writeGuidText(const Guid* guid, char* out, bool braces);
char16_t* writeGuidText(const Guid* guid, char16_t* out, bool braces);

// The GUID's text as writeGuidText writes it (braces when braces is not 0), then a zero
// byte. 0, or 87 for an absent address. Guarded.
Status guidToText(const Guid* guid, char* out, uint32_t braces);

// Reads GUID text (an optional '{', groups of at most 8, 4, 4, 4 upper-case hexadecimal
// digits each followed by '-', then six groups of at most 2 digits) into guid; what follows
// the last group is not looked at. 0; 11 when a '-' is missing; 87 for an absent address.
// Guarded.
Status textToGuid(const char* text, Guid* guid);

// --- Widening and narrowing without a code page ------------------------------------------

// Each of count bytes becomes the unit of the same value; no terminator. 0 or 87. Guarded.
Status widenBytes(const char* bytes, char16_t* out, uint32_t count);

// widenBytes up to and including the zero byte. 0 or 87. Guarded.
Status widenZ(const char* text, char16_t* out);

// Each unit up to and including the zero unit becomes its low 8 bits. 0 or 87. Guarded.
Status narrowUnits(const char16_t* text, char* out);

// --- Shape changes -----------------------------------------------------------------------

// Copies the length-prefixed string's length / 2 units and its zero unit to out. 0 or 87.
// Guarded.
Status copyLengthPrefixed(const char16_t* units, char16_t* out);

// Copies the counted string's count units (its zero included) to out. Returns the position
// after the copied zero; null for an absent address. Guarded (a fault gives null).
char16_t* copyCountedUnits(const char16_t* counted, char16_t* out);

// Copies a zero-terminated wide text, zero included, after counted's count unit and sets
// the count to the units copied. Returns the position after the zero; null for an absent
// address or a text too long for a 16-bit count. Guarded (a fault gives null).
char16_t* zToCounted(const char16_t* text, char16_t* counted);

// A new counted string (process heap) of the byteLength / 2 units, or null for an absent
// address, a count above 0xFFFF or no room. Guarded (a fault gives null, nothing leaks).
char16_t* newCounted(const char16_t* units, uint32_t byteLength);

// --- UTF-8 ---------------------------------------------------------------------------------

// Encodes one UTF-16 unit by itself in one to three bytes (a surrogate gives three). Returns
// the position after them; out unchanged when out is absent. Guarded (a fault gives out).
char* utf8EncodeUnit(char16_t unit, char* out);

// utf8EncodeUnit for every unit up to and including the zero unit. Returns the position after
// the zero byte; out unchanged for an absent address. Guarded (a fault gives out).
char* utf8EncodeZ(const char16_t* text, char* out);

// Reads a base-128 number of at most three bytes, low group first, limited to 16 bits.
// Returns (bytes used << 16) | value; 0 for an absent address.
uint32_t decodeVarint16(const uint8_t* bytes);

// --- Code-page conversions (the platform's; target only) ---------------------------------

// Converts the zero-terminated text, zero included, to the units after counted's count unit
// (room for strlen + 1 units) and sets the count to the units produced (0 when the conversion
// fails). 0 or 87.
Status ansiToCounted(const char* text, char16_t* counted, uint32_t codePage);

// Converts the text (without its zero) into a length-prefixed record of capacity bytes: the
// 32-bit byte length, the units, a zero unit. 0; 87 for an absent address or a capacity
// below 6. Guarded.
Status ansiToLengthPrefixed(const char* text, void* record, uint32_t capacity, uint32_t codePage);

// Converts the length-prefixed string's length / 2 units into at most 256 bytes and writes a
// zero byte after them (out needs 257 bytes). Returns the bytes produced; 0 for an absent
// address. Guarded (a fault gives the exception code).
uint32_t lengthPrefixedToAnsi(const char16_t* units, char* out, uint32_t codePage);

// Converts the counted string's count units (its zero included) into at most count * 2
// bytes at out. 0 whatever the conversion gives; 87 for an absent address. Guarded.
Status countedToAnsi(const char16_t* counted, char* out, uint32_t codePage);
