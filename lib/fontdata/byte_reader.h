// A big-endian reader over a byte range with a sticky error: a read that would pass the end
// returns 0 and clears ok, so a parser reads a whole header and tests ok once.
#pragma once
#include <cstdint>

struct ByteReader {
  const uint8_t* bytes; // the range read
  uint32_t length;      // its length in bytes
  uint32_t offset;      // the next byte to read
  bool ok;              // false once a read passed the end
};

// A reader at offset 0 of the range.
inline ByteReader byteReader(const void* bytes, uint32_t length) {
  return ByteReader{static_cast<const uint8_t*>(bytes), length, 0, true};
}

// True when n bytes remain at the offset; clears ok otherwise.
inline bool haveBytes(ByteReader* r, uint32_t n) {
  if (r->ok && r->offset <= r->length && n <= r->length - r->offset) return true;
  r->ok = false;
  return false;
}

// Moves to an absolute offset (ok cleared when it lies past the end).
inline void seekTo(ByteReader* r, uint32_t offset) {
  if (offset > r->length) r->ok = false;
  else r->offset = offset;
}

// The next big-endian 16-bit value, or 0.
inline uint16_t readU16(ByteReader* r) {
  if (!haveBytes(r, 2)) return 0;
  const uint8_t* p = r->bytes + r->offset;
  r->offset += 2;
  return uint16_t(p[0] << 8 | p[1]);
}

// The next big-endian 32-bit value, or 0.
inline uint32_t readU32(ByteReader* r) {
  if (!haveBytes(r, 4)) return 0;
  const uint8_t* p = r->bytes + r->offset;
  r->offset += 4;
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
