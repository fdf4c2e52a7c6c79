#include "lib/fontdata/cmap_layout.h"

#include <cstring>

#include "lib/fontdata/byte_reader.h"

namespace {

// Rewrites the big-endian 16-bit word at `offset` in host order.
void swap16At(uint8_t* copy, uint32_t offset) {
  uint16_t value = uint16_t(copy[offset] << 8 | copy[offset + 1]);
  std::memcpy(copy + offset, &value, 2);
}

// Rewrites `count` big-endian 32-bit words from `offset` in host order: the groups of a
// large font are thousands of words, so this loop is kept plain for the compiler.
void swap32Run(uint8_t* copy, uint32_t offset, uint32_t count) {
  uint8_t* p = copy + offset;
  for (uint32_t i = 0; i < count; ++i, p += 4) {
    uint32_t value;
    std::memcpy(&value, p, 4);
    value = __builtin_bswap32(value);
    std::memcpy(p, &value, 4);
  }
}

} // namespace

// An odd segCountX2 is refused: the arrays would sit at odd offsets, and no reading of such
// a table is sound.
bool convertFormat4(uint8_t* copy, uint32_t length) {
  ByteReader r = byteReader(copy, length);
  seekTo(&r, 6);
  uint32_t segCountX2 = readU16(&r);
  if (!r.ok || length < Format4HeaderBytes || segCountX2 % 2 != 0 ||
      Format4HeaderBytes + 4 * segCountX2 > length)
    return false;
  uint32_t padOffset = 14 + segCountX2;
  for (uint32_t offset = 0; offset + 2 <= length; offset += 2)
    if (offset != padOffset) swap16At(copy, offset);
  Format4View v = format4View(copy);
  for (uint32_t i = 0; i < v.segCount; ++i)
    if (v.startCode[i] > v.endCode[i]) return false;
  return true;
}

bool format12GroupsFit(uint32_t nGroups, uint32_t length) {
  return length >= Format12HeaderBytes &&
         uint64_t(Format12HeaderBytes) + uint64_t(Format12GroupBytes) * nGroups <= length;
}

bool convertFormat12(uint8_t* copy, uint32_t length) {
  ByteReader r = byteReader(copy, length);
  seekTo(&r, 12);
  uint32_t nGroups = readU32(&r);
  if (!r.ok || !format12GroupsFit(nGroups, length)) return false;
  swap16At(copy, 0);
  swap32Run(copy, 4, 3);
  swap32Run(copy, Format12HeaderBytes, 3 * nGroups);
  const Format12Group* groups = format12Groups(copy);
  for (uint32_t i = 0; i < nGroups; ++i)
    if (groups[i].startCharCode > groups[i].endCharCode) return false;
  return true;
}

Format4View format4View(const void* subtable) {
  const uint16_t* words = static_cast<const uint16_t*>(subtable);
  Format4View v;
  v.segCount = words[3] / 2u;
  v.endCode = words + 7;
  v.startCode = v.endCode + v.segCount + 1; // after reservedPad
  v.idDelta = v.startCode + v.segCount;
  v.idRangeOffset = v.idDelta + v.segCount;
  v.words = words;
  v.length = words[1];
  return v;
}

// A glyph-array word outside the copy, or at an odd offset, gives the missing glyph: the code
// point lies in a segment and is counted, so it stays mapped, to glyph 0.
uint16_t format4SegmentGlyph(const void* subtable, uint32_t segment, uint32_t codePoint) {
  Format4View v = format4View(subtable);
  uint32_t i = segment;
  uint16_t delta = v.idDelta[i];
  if (v.idRangeOffset[i] == 0) return uint16_t(codePoint + delta);
  uint32_t ownPosition = uint32_t(v.idRangeOffset + i - v.words) * 2;
  uint32_t position = ownPosition + v.idRangeOffset[i] + 2 * (codePoint - v.startCode[i]);
  if (position % 2 != 0 || position > v.length || v.length - position < 2) return 0;
  uint16_t word = v.words[position / 2];
  return word == 0 ? 0 : uint16_t(word + delta);
}

uint32_t format12GroupCount(const void* subtable) {
  return static_cast<const uint32_t*>(subtable)[3];
}

const Format12Group* format12Groups(const void* subtable) {
  return reinterpret_cast<const Format12Group*>(static_cast<const uint8_t*>(subtable) +
                                                Format12HeaderBytes);
}

uint8_t format0Glyph(const void* subtable, uint32_t codePoint) {
  return static_cast<const uint8_t*>(subtable)[Format0GlyphOffset + (codePoint & 0xFF)];
}
