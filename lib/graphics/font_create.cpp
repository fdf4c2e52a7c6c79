#include "lib/graphics/font_create.h"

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

void startFaceChoice(FaceChoice* choice) {
  choice->bestCount = 0;
  choice->fewestMissing = 0x7FFFFFFF;
  choice->chosen = false;
}

bool faceMayWin(const FaceChoice* choice, uint32_t missing) {
  return int32_t(missing) <= choice->fewestMissing;
}

bool offerFace(FaceChoice* choice, uint32_t missing, uint32_t characters) {
  bool fewer = int32_t(missing) < choice->fewestMissing;
  choice->fewestMissing = int32_t(missing);
  if (!fewer && characters <= choice->bestCount) return false;
  choice->bestCount = characters;
  choice->chosen = true;
  return true;
}
