// The `!` formatting engine: a narrow engine (zero-terminated byte format, byte output) and a
// wide engine (counted-string format, UTF-16 output) with one directive grammar.
// Results: 0; 87 for a malformed format, too few slots or a result that does not fit; the
// processor exception code when the format or an argument cannot be read. On failure the
// length out is not written and what was written stays in the destination, unterminated.
#pragma once
#include <cstdint>

// One argument slot: 32 bits on the target; pointer-sized in the native build so that slots
// can hold addresses there too.
typedef uintptr_t FormatSlot;

// Argument block: the slot count, the format's address, then `count` slots.
struct FormatArguments {
  uint32_t count;
  const void* format;
  const FormatSlot* slots;
};

// Room the unbounded entry points give the destination, in bytes (narrow) or UTF-16 units (wide).
constexpr uint32_t FormatDefaultCapacity = 1024;

// Narrow engine. On success the text ends with a zero byte; *lengthOut = bytes including it.
uint32_t formatNarrowList(char* destination, uint32_t* lengthOut, const FormatArguments* arguments);
uint32_t formatNarrow(char* destination, uint32_t* lengthOut, uint32_t count, const char* format, ...);

// Wide engine; the format is a counted string. No terminator is written; *byteLengthOut = bytes.
uint32_t formatWideList(char16_t* destination, uint32_t* byteLengthOut, const FormatArguments* arguments);
uint32_t formatWide(char16_t* destination, uint32_t* byteLengthOut, uint32_t count, const char16_t* format, ...);

// Wide engine into a counted-string buffer: the count unit, the text, its zero.
uint32_t formatCounted(char16_t* destination, uint32_t count, const char16_t* format, ...);

// Bounded forms: at most `capacity` bytes (narrow, zero included) or units (wide); a result
// that does not fit is refused with 87 and nothing is written past the capacity.
uint32_t formatNarrowBounded(char* destination, uint32_t capacity, uint32_t* lengthOut,
                             const FormatArguments* arguments);
uint32_t formatWideBounded(char16_t* destination, uint32_t capacity, uint32_t* byteLengthOut,
                           const FormatArguments* arguments);
