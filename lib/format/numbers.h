// Number conversions: decimal and hexadecimal writers and parsers, each for narrow text
// (bytes) and wide text (UTF-16 units). Writers take an output position, write there and
// return the position after the last character; they never write a terminator.
// Parsers take a text position and a maximum number of characters; they return the value
// and, through `after` when it is not null, the position of the first character unused.
// A text or output address below 0x10000 counts as absent: nothing is read or written, a
// writer returns its output position, a parser gives 0 and leaves `after` at the text.
#pragma once
#include <cstdint>

// Decimal, no leading zeros; at most 10 characters.
char* writeUnsigned(uint32_t value, char* out);
char16_t* writeUnsigned(uint32_t value, char16_t* out);

// '-' then the magnitude; at most 11 characters.
char* writeSigned(int32_t value, char* out);
char16_t* writeSigned(int32_t value, char16_t* out);

// Exactly 2, 4, 8 or 16 upper-case hexadecimal digits, leading zeros kept.
char* writeHex8(uint32_t value, char* out);
char16_t* writeHex8(uint32_t value, char16_t* out);
char* writeHex16(uint32_t value, char* out);
char16_t* writeHex16(uint32_t value, char16_t* out);
char* writeHex32(uint32_t value, char* out);
char16_t* writeHex32(uint32_t value, char16_t* out);
// The value as its high and low halves, high half first.
char* writeHex64(uint32_t high, uint32_t low, char* out);
char16_t* writeHex64(uint32_t high, uint32_t low, char16_t* out);

// Two digits per byte, high half first.
void bytesToHex(const uint8_t* bytes, uint32_t count, char* out);
void bytesToHex(const uint8_t* bytes, uint32_t count, char16_t* out);

// Signed 64-bit decimal, the full range (at most 20 characters for INT64_MIN). Returns the
// length written: characters (narrow), bytes (wide); 0 for an absent value or output.
uint32_t writeInt64(const int64_t* value, char* out);
uint32_t writeInt64(const int64_t* value, char16_t* out);

// Right-aligned in exactly `width` characters (narrow) or `width` bytes (wide: width / 2
// units, an odd last byte is left alone); a longer number keeps its first characters.
void writeInt64Field(const int64_t* value, char* out, uint32_t width);
void writeInt64Field(const int64_t* value, char16_t* out, uint32_t width);

// Four decimal bytes from the lowest, joined by '.'; at most 15 characters.
char* writeDottedQuad(uint32_t value, char* out);
char16_t* writeDottedQuad(uint32_t value, char16_t* out);

// Optional '-', then decimal digits (32-bit, wrapping). No digits give 0. A maximum of 0
// reads nothing; a maximum of 1 on a '-' consumes the sign and gives 0.
int32_t parseDecimal(const char* text, uint32_t maximum, const char** after);
int32_t parseDecimal(const char16_t* text, uint32_t maximum, const char16_t** after);

// Upper-case hexadecimal digits; high bits fall off past 32 bits.
uint32_t parseHex(const char* text, uint32_t maximum, const char** after);
uint32_t parseHex(const char16_t* text, uint32_t maximum, const char16_t** after);

// A counted string (first character: the count, terminator included) in decimal with an
// optional '-'; a magnitude past the signed 64-bit range stores INT64_MIN.
void parseInt64Counted(const char* counted, int64_t* result);
void parseInt64Counted(const char16_t* counted, int64_t* result);

// Decimal with optional '-' and a fraction after `separator`, up to a zero character or any
// other character, a second separator included.
void parseReal(const char* text, double* result, char separator);
void parseReal(const char16_t* text, double* result, char16_t separator);
