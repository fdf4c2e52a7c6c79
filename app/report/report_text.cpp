// The text from a file or standard input, and the names of font files.
#include "app/report/report_run.h"

namespace {

// The bytes of a sequence after its lead, and the smallest code point it may encode.
bool leadOf(uint8_t b, uint32_t* more, uint32_t* value, uint32_t* least) {
  // `least` lets the caller refuse overlong forms: C0 AF decodes to 0x2F, which is below the 0x80
  // a two-byte sequence must reach.
  if (b < 0x80) *more = 0, *value = b, *least = 0;
  else if ((b & 0xE0) == 0xC0) *more = 1, *value = b & 0x1Fu, *least = 0x80;
  else if ((b & 0xF0) == 0xE0) *more = 2, *value = b & 0x0Fu, *least = 0x800;
  else if ((b & 0xF8) == 0xF0) *more = 3, *value = b & 0x07u, *least = 0x10000;
  else return false;
  return true;
}

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

} // namespace

uint32_t utf8ToUnits(const uint8_t* bytes, uint32_t size, char16_t* out) {
  uint32_t i = 0, n = 0;
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
  while (i < size) {
    uint32_t more = 0, value = 0, least = 0;
    bool ok = leadOf(bytes[i], &more, &value, &least);
    uint32_t used = 1;
    for (; ok && used <= more; ++used) {
      if (i + used >= size || (bytes[i + used] & 0xC0) != 0x80) ok = false;
      else value = value << 6 | (bytes[i + used] & 0x3Fu);
    }
    if (!ok || value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      // A malformed sequence: one replacement for its lead, the rest read again.
      out[n++] = 0xFFFD;
      // Stepping by one byte, not by `used`, keeps a valid character that follows a broken lead:
      // E2 41 gives U+FFFD and then "A".
      i += 1;
      continue;
    }
    i += used;
    if (value < 0x10000) {
      out[n++] = char16_t(value);
    } else {
      // A surrogate pair: U+1F600 less 0x10000 is 0xF600, giving D83D and DE00. Four bytes become
      // two units, so `out` never needs more than `size`.
      out[n++] = char16_t(0xD800 + ((value - 0x10000) >> 10));
      out[n++] = char16_t(0xDC00 + (value & 0x3FF));
    }
  }
  return n;
}

bool isFontFileName(const char16_t* name) {
  static const char16_t* const Endings[] = {u".ttf", u".ttc", u".otf", u".otc"};
  uint32_t n = 0;
  while (name[n]) ++n;
  // Five units at least, so a bare ".ttf" is refused and the index n - 4 cannot wrap.
  if (n < 5) return false;
  for (const char16_t* e : Endings) {
    bool same = true;
    for (uint32_t i = 0; i < 4; ++i) same = same && lower(name[n - 4 + i]) == e[i];
    if (same) return true;
  }
  return false;
}

uint32_t faceCountOfFile(const uint8_t* bytes, uint32_t size) {
  if (bytes == nullptr || size < 12) return 1;
  if (!(bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' && bytes[3] == 'f')) return 1;
  uint32_t count = uint32_t(bytes[8]) << 24 | uint32_t(bytes[9]) << 16 | uint32_t(bytes[10]) << 8 | bytes[11];
  // The header takes 12 bytes and each face a 4-byte offset, so 20 bytes have room for 2 faces,
  // whatever count is stored. A result of 0 is returned as 1.
  uint32_t room = (size - 12) / 4;
  if (count > room) count = room;
  return count ? count : 1;
}
