// Shared by the formatting-engine fuzzers: the input's layout and the arena that slots holding
// addresses point into.
//
// Input: byte 0 sets the destination's capacity, byte 1 the number of slots (0 to 8), then
// four bytes per slot, 32 bytes of text, and the format. A slot whose top bit is set becomes
// the address of one of the arena's records; any other slot is a number below 0x10000, which
// the engine treats as an absent address. Every record reads safely as any argument shape: a
// descriptor (a short length and the address of the text), a short string of either width,
// a counted string, a number, a GUID, a date record or a picture.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/format/format.h"

namespace formatfuzz {

constexpr uint32_t RecordCount = 16;
constexpr uint32_t TextBytes = 32;
constexpr uint32_t GuardBytes = 64;
constexpr uint8_t GuardValue = 0xA5;

struct Arena {
  FormatDescriptor records[RecordCount];
  char text[TextBytes + 8]; // zero-terminated for either width
};

struct Input {
  uint32_t capacity;
  uint32_t count;
  FormatSlot slots[8];
  std::vector<uint8_t> format;
};

inline void fillArena(Arena* arena, const uint8_t* text, uint32_t size) {
  memset(arena, 0, sizeof *arena);
  memcpy(arena->text, text, size < TextBytes ? size : TextBytes);
  for (uint32_t i = 0; i < RecordCount; i++) {
    arena->records[i].length = i % 8; // at most 7 bytes or units of the text
    arena->records[i].characters = arena->text;
  }
}

inline FormatSlot mapSlot(const Arena* arena, uint32_t value) {
  if ((value & 0x80000000u) == 0) return value & 0xFFFFu;
  return reinterpret_cast<FormatSlot>(&arena->records[value % RecordCount]);
}

// Splits the input. Returns false when it is too short to hold the header.
inline bool readInput(const uint8_t* data, size_t size, Arena* arena, Input* input) {
  if (size < 2) return false;
  input->capacity = 1 + data[0] * 2u;
  input->count = data[1] % 9;
  size_t at = 2;
  for (uint32_t i = 0; i < input->count; i++) {
    uint32_t value = 0;
    if (at + 4 <= size) memcpy(&value, data + at, 4);
    at += 4;
    input->slots[i] = mapSlot(arena, value);
  }
  size_t textSize = at < size ? size - at : 0;
  fillArena(arena, at < size ? data + at : data, static_cast<uint32_t>(textSize < TextBytes ? textSize : TextBytes));
  at += TextBytes;
  input->format.assign(at < size ? data + at : data + size, data + size);
  return true;
}

} // namespace formatfuzz
