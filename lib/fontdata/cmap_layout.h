// The host layout of a copied cmap subtable: validation and conversion of the bytes as read,
// and views of the converted arrays for counting and look-ups.
#pragma once
#include <cstdint>

constexpr uint32_t Format4HeaderBytes = 16;  // the fixed fields and reservedPad
constexpr uint32_t Format12HeaderBytes = 16; // format, reserved, length, language, nGroups
constexpr uint32_t Format12GroupBytes = 12;
constexpr uint32_t Format0Bytes = 262;       // header and the 256 glyph bytes
constexpr uint32_t Format0GlyphOffset = 6;

// Checks a format-4 copy as read (big-endian, `length` bytes) and converts it in place.
// False, leaving the bytes in any state, when segCountX2 is odd, the four arrays do not fit,
// or a segment starts above its end.
bool convertFormat4(uint8_t* copy, uint32_t length);

// Checks a format-12 copy as read and converts it in place. False when the groups do not fit
// or a group starts above its end.
bool convertFormat12(uint8_t* copy, uint32_t length);

// True when nGroups groups fit into a format-12 subtable of `length` bytes (no overflow).
bool format12GroupsFit(uint32_t nGroups, uint32_t length);

// The arrays of a converted format-4 copy.
struct Format4View {
  uint32_t segCount;
  const uint16_t* endCode;
  const uint16_t* startCode;
  const uint16_t* idDelta;       // signed values stored as unsigned
  const uint16_t* idRangeOffset; // byte offsets from each element's own position
  const uint16_t* words;         // the whole copy as 16-bit words
  uint32_t length;               // the copy's length in bytes
};

// A view of a converted format-4 copy.
Format4View format4View(const void* subtable);

// The glyph that segment `segment` of a converted format-4 copy gives the code point, which
// lies between the segment's start and end.
uint16_t format4SegmentGlyph(const void* subtable, uint32_t segment, uint32_t codePoint);

struct Format12Group {
  uint32_t startCharCode; // first code point
  uint32_t endCharCode;   // last code point, inclusive
  uint32_t startGlyphID;  // glyph of startCharCode
};
static_assert(sizeof(Format12Group) == 12, "a group mirrors its bytes in the subtable");

// Number of groups of a converted format-12 copy.
uint32_t format12GroupCount(const void* subtable);

// The groups of a converted format-12 copy.
const Format12Group* format12Groups(const void* subtable);

// The glyph byte of a code point 0..255 in a format-0 copy.
uint8_t format0Glyph(const void* subtable, uint32_t codePoint);
