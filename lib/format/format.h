// The `!` formatting engine: a narrow engine (zero-terminated byte format, byte output) and a
// wide engine (counted-string format, UTF-16 output) with one directive grammar.
// Results: 0; 87 for a malformed format, too few slots or a result that does not fit; the
// processor exception code when the format or an argument cannot be read. On failure the
// length out is not written and what was written stays in the destination, unterminated.
// Every call runs as a guarded section and keeps its state to itself, so a directive may call
// the engine again (the date directives do).
//
// An absent destination, format or argument block (address below 0x10000) gives 87. An absent
// length out is allowed: the length is then not stored.
//
// Rules of the grammar worth knowing:
//  - A '.' introduces a precision only after a width ("!0.2RD"); "!.2RD" reads '.' as the
//    letter and fails. A negative precision fails the call.
//  - The selector of `!%C` is a slot like any other: it is counted, so the slots never run
//    past the count the caller gave.
//  - `!<` before any slot has been taken fails the call.
//  - `!SQ`, `!UQ`, `!ZQ` need '@' (the 64-bit value cannot stand in one slot); without it they
//    fail. Their digits are the number writers' (writeInt64), also from 10^18 on.
//  - Reals: an integer part of 10^18 or more, an infinity or a NaN fails the call; when the
//    integer part uses up the digit budget, neither fraction digits nor a point are written.
//  - An absent string address (`A`, `W`) gives an empty field; an absent address where a number,
//    real, GUID, width or date record is read fails the call, as does a date text that the
//    date formatter refuses.
//  - A wide format whose count is 0 is empty.
#pragma once
#include <cstdint>

// One argument slot: 32 bits on the target; pointer-sized in the native build so that slots
// can hold addresses there too.
typedef uintptr_t FormatSlot;

// Argument block: the slot count, the format's address (narrow: the bytes; wide: the count
// unit of a counted string), then the address of `count` slots.
struct FormatArguments {
  uint32_t count;
  const void* format;
  const FormatSlot* slots;
};

// The descriptor of `!AD` and `!WD`: a length (bytes for `!AD`, UTF-16 units for `!WD`) and
// the address of the characters, which need no terminator. 8 bytes on the target.
struct FormatDescriptor {
  uint32_t length;
  const void* characters;
};

// Room the unbounded entry points give the destination, in bytes (narrow, zero included) or
// UTF-16 units (wide; for formatCounted the whole buffer, count unit and zero included).
constexpr uint32_t FormatDefaultCapacity = 1024;

// Slots a variadic entry point takes in the native build, where they are copied out of the
// variable arguments. On the target the variable arguments are the slots themselves (each one
// 32-bit value on the stack after the format) and no limit applies.
constexpr uint32_t FormatVariadicSlots = 64;

// Narrow engine. On success the text ends with a zero byte; *lengthOut = bytes including it.
uint32_t formatNarrowList(char* destination, uint32_t* lengthOut, const FormatArguments* arguments);
// formatNarrowList with the block formed by count, format and the variable arguments, each a
// FormatSlot (native callers cast every argument to FormatSlot).
uint32_t formatNarrow(char* destination, uint32_t* lengthOut, uint32_t count, const char* format, ...);

// Wide engine; the format is a counted string. No terminator is written; *byteLengthOut = bytes.
uint32_t formatWideList(char16_t* destination, uint32_t* byteLengthOut, const FormatArguments* arguments);
// formatWideList with the block formed by the call (variable arguments as for formatNarrow).
uint32_t formatWide(char16_t* destination, uint32_t* byteLengthOut, uint32_t count, const char16_t* format, ...);

// Wide engine into a counted-string buffer: the count unit, the text, its zero. Returns the
// engine's result, or completeCounted's when that fails.
uint32_t formatCounted(char16_t* destination, uint32_t count, const char16_t* format, ...);

// Bounded forms: at most `capacity` bytes (narrow, zero included) or units (wide); a result
// that does not fit is refused with 87 and nothing is written past the capacity.
uint32_t formatNarrowBounded(char* destination, uint32_t capacity, uint32_t* lengthOut,
                             const FormatArguments* arguments);
uint32_t formatWideBounded(char16_t* destination, uint32_t capacity, uint32_t* byteLengthOut,
                           const FormatArguments* arguments);
