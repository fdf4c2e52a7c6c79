#include "lib/graphics/font_create.h"

#include "lib/fontdata/block_table.h"

int32_t heightOfPoints(uint32_t points, uint32_t pixelsPerInch) {
  // Unsigned on purpose: the rounding is that of the unsigned division, as the callers expect.
  uint32_t pixels = (points * pixelsPerInch + 36u) / 72u;
  return -int32_t(pixels);
}

uint8_t charsetOfAnswer(uint32_t charsetAnswer) { return uint8_t(charsetAnswer & 0xFF); }

bool faceNameIsOpen(const char* faceName) { return faceName[0] == 0 || faceName[0] == ' '; }

uint32_t missingRangeBits(const uint32_t languageBits[4], const uint32_t fontRanges[4]) {
  uint32_t missing = 0;
  for (int w = 0; w < 4; ++w)
    for (uint32_t lack = languageBits[w] & ~fontRanges[w]; lack != 0; lack &= lack - 1) ++missing;
  return missing;
}

void coveredRanges(const uint32_t claimed[4], const uint32_t* blockCounts, uint32_t covered[4]) {
  // Code points of each bit's blocks and how many the face maps; a bucket split over two
  // rows (Basic Hebrew) is counted once.
  uint64_t size[128] = {};
  uint64_t mapped[128] = {};
  bool counted[BucketCount] = {};
  for (const BlockRow& row : BlockTable) {
    if (row.os2Bit >= 128) continue;
    size[row.os2Bit] += row.last - row.first + 1;
    if (!counted[row.bucket]) mapped[row.os2Bit] += blockCounts[row.bucket];
    counted[row.bucket] = true;
  }
  for (uint32_t bit = 0; bit < 128; ++bit) {
    uint32_t mask = 1u << (bit % 32);
    uint32_t& word = covered[bit / 32];
    if (bit % 32 == 0) word = claimed[bit / 32];
    if (!(word & mask) || size[bit] == 0) continue;
    // A face that claims a range for the odd sign it maps (a fallback font claiming Latin
    // for its space, a Latin font claiming Thai for one currency sign) does not cover it; a
    // quarter of a block is a real start at a script, and the cap keeps the great ideograph
    // ranges, of which a useful face maps some thousands, within reach.
    uint64_t needed = (size[bit] + CoverageShare - 1) / CoverageShare;
    if (needed > CoverageCap) needed = CoverageCap;
    if (mapped[bit] < needed) word &= ~mask;
  }
}

uint32_t sortDistinct(uint32_t* points, uint32_t count) {
  // Insertion sort: a language's texts hold a few hundred distinct code points at most.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t p = points[i];
    if (p == 0) continue;
    uint32_t at = kept;
    while (at > 0 && points[at - 1] > p) --at;
    if (at > 0 && points[at - 1] == p) continue;
    for (uint32_t k = kept; k > at; --k) points[k] = points[k - 1];
    points[at] = p;
    ++kept;
  }
  return kept;
}

uint32_t codePointsFingerprint(const uint32_t* points, uint32_t count) {
  uint32_t hash = 2166136261u; // FNV-1a over the points' bytes
  for (uint32_t i = 0; i < count; ++i)
    for (int b = 0; b < 4; ++b) hash = (hash ^ ((points[i] >> (8 * b)) & 0xFF)) * 16777619u;
  return hash;
}

void startFaceChoice(FaceChoice* choice) {
  choice->textsMapped = 0;
  choice->bestCount = 0;
  choice->fewestMissing = 0x7FFFFFFF;
  choice->chosen = false;
}

bool offerFace(FaceChoice* choice, const FaceStanding* face) {
  bool better;
  if (!choice->chosen || face->textsMapped != choice->textsMapped)
    better = !choice->chosen || face->textsMapped > choice->textsMapped;
  else if (int32_t(face->missing) != choice->fewestMissing)
    better = int32_t(face->missing) < choice->fewestMissing;
  else
    better = face->characters > choice->bestCount;
  if (!better) return false;
  choice->textsMapped = face->textsMapped;
  choice->fewestMissing = int32_t(face->missing);
  choice->bestCount = face->characters;
  choice->chosen = true;
  return true;
}
