/*
 * Makes and deletes the bitmaps and fonts of controls and sets the final alpha of a surface. A
 * creation is counted only once the handle exists and a deletion only for a set slot, which keeps
 * the counts paired.
 */
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/font_create.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/surface.h"
#include "lib/odc/surface_pixels.h"
#include "lib/runtime/object_counts.h"

HBITMAP createSurface(int32_t width, int32_t height) {
  uint32_t* pixels = nullptr;
  HBITMAP surface = createPixelBitmap(width > 0 ? width : 1, height > 0 ? height : 1, &pixels);
  if (!surface) return nullptr;
  countObjectCreated(ObjectBitmap);
  fillPixels(surface, 0xFF000000u);
  return surface;
}

void deleteSurface(HBITMAP* slot) {
  // The slot is emptied first, so a second call finds null and neither deletes nor counts again.
  HBITMAP bitmap = *slot;
  *slot = nullptr;
  if (!bitmap) return;
  DeleteObject(bitmap);
  countObjectDeleted(ObjectBitmap);
}

HFONT copyFont(HFONT font) {
  LOGFONTA shape = {};
  // GetObjectA returns the bytes it stored, so a handle that does not yield a full LOGFONTA gives
  // null.
  if (!font || GetObjectA(font, sizeof(shape), &shape) != sizeof(shape)) return nullptr;
  shape.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  HFONT copy = createFont(nullptr, 0, 0, &shape);
  if (copy) countObjectCreated(ObjectFont);
  return copy;
}

void deleteFont(HFONT* slot) {
  HFONT font = *slot;
  *slot = nullptr;
  if (!font) return;
  DeleteObject(font);
  countObjectDeleted(ObjectFont);
}

void finaliseAlpha(HBITMAP bitmap) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = pixelBitmapMemory(bitmap, &width, &height);
  if (!pixels || width <= 0 || height <= 0) return;
  // Drawing by the platform may still be queued for the section's memory.
  GdiFlush();
  finaliseAlphaRun(pixels, static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
}
