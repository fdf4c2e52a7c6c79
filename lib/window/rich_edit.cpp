// The arithmetic of the text boxes' character format.
#include "lib/window/rich_edit.h"

uint32_t twipsOfPixels(uint32_t pixels, uint32_t pixelsPerInch) {
  if (pixelsPerInch == 0) return 0;
  // In 64 bits: a large height times 1440 passes 32 bits.
  uint64_t twips = uint64_t(pixels) * TwipsPerInch / pixelsPerInch;
  return twips > 0x7FFFFFFFu ? 0x7FFFFFFFu : uint32_t(twips);
}

uint32_t characterPixelsOfHeight(int32_t logHeight, uint32_t measured) {
  // Negating the smallest 32-bit value would overflow; such a height is not a real font.
  if (logHeight < 0) return logHeight == INT32_MIN ? 0x80000000u : uint32_t(-logHeight);
  return measured;
}
