/*
 * Draws bitmaps onto a device context, either blended by their alpha or copied as they are. The
 * blended path reads the target area into a scratch bitmap, blends the source over it in memory
 * and copies the finished area back, so the target is written once. A source whose size differs
 * from the target, or whose pixels cannot be reached directly, is first stretched into a second
 * scratch bitmap. Both scratches belong to drawAlpha, which closes them whichever step failed. The
 * halftone and plain drawing routines skip the blend and ignore alpha.
 */
#include <windows.h>

#include <cstring>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/pixels.h"

namespace {

// The platform's last error; a failure the platform left unexplained is still a failure.
Status failureStatus() {
  // Callers must ask for this before any clean-up, because a later platform call may replace the
  // last error.
  DWORD error = GetLastError();
  return error != 0 ? error : StatusInvalidHandle;
}

// A pixel bitmap selected into a memory context of its own.
struct Scratch {
  DcState memory;
  HBITMAP bitmap;
  // Its pixels point into the bitmap's own section memory, so the surface is usable only until
  // closeScratch deletes the bitmap.
  PixelSurface surface;
};

// The record is zeroed first, so that closeScratch can run after a failure at any step. On
// failure, whatever was already created stays in the record for the caller to close.
Status openScratch(HDC reference, int32_t w, int32_t h, Scratch* scratch) {
  memset(scratch, 0, sizeof(*scratch));
  scratch->bitmap = createPixelBitmap(w, h, &scratch->surface.pixels);
  if (scratch->bitmap == nullptr) return failureStatus();
  scratch->surface.width = static_cast<uint32_t>(w);
  scratch->surface.height = static_cast<uint32_t>(h);
  if (createMemoryDc(reference, &scratch->memory) != StatusOk) return failureStatus();
  if (SelectObject(scratch->memory.dc, scratch->bitmap) == nullptr) return failureStatus();
  return StatusOk;
}

void closeScratch(Scratch* scratch) {
  releaseMemoryDc(&scratch->memory); // deselects the bitmap
  // A bitmap still selected into a context cannot be deleted, hence the context goes first. The
  // null test covers a scratch that was never opened, as when drawAlpha needed no stretching.
  if (scratch->bitmap != nullptr) DeleteObject(scratch->bitmap);
}

// The source rectangle stretched to w x h with halftone stretching, into a scratch bitmap.
Status stretchSource(HDC reference, HBITMAP source, int32_t sx, int32_t sy, int32_t sw,
                     int32_t sh, int32_t w, int32_t h, Scratch* stretched) {
  Status status = openScratch(reference, w, h, stretched);
  if (status != StatusOk) return status;
  DcState from = {};
  if (createMemoryDc(reference, &from) != StatusOk) return failureStatus();
  status = StatusOk;
  if (SelectObject(from.dc, source) == nullptr) status = failureStatus();
  if (status == StatusOk) {
    int oldMode = SetStretchBltMode(stretched->memory.dc, HALFTONE);
    // Halftone mode requires the brush origin to be set again after the mode is chosen, or the
    // brush may be misaligned.
    SetBrushOrgEx(stretched->memory.dc, 0, 0, nullptr);
    if (!StretchBlt(stretched->memory.dc, 0, 0, w, h, from.dc, sx, sy, sw, sh, SRCCOPY)) {
      status = failureStatus();
    }
    SetStretchBltMode(stretched->memory.dc, oldMode);
  }
  // Reached whether or not the stretch worked: the caller's source bitmap must not stay selected
  // in this temporary context. The status was taken beforehand, so the release cannot disturb it.
  releaseMemoryDc(&from);
  return status;
}

struct AlphaDraw {
  HDC dc;
  int32_t x, y, w, h;
  HBITMAP source;
  int32_t sx, sy, sw, sh;
  uint32_t opacity;
};

// A pixel bitmap's rectangle stretched by the pixel kernel: the platform's halftone
// stretching leaves the alpha bytes 0, and the picture would not show at all.
Status stretchOwnPixels(const AlphaDraw* draw, const PixelSurface* source, Scratch* stretched) {
  // Negative values would turn into huge unsigned ones in the casts below. The early return leaves
  // the stretched record zeroed, so the blend is given a source of width and height 0.
  if (draw->sx < 0 || draw->sy < 0 || draw->sw <= 0 || draw->sh <= 0) return StatusOk;
  Status status = openScratch(draw->dc, draw->w, draw->h, stretched);
  if (status != StatusOk) return status;
  stretchPixelRect(source, static_cast<uint32_t>(draw->sx), static_cast<uint32_t>(draw->sy),
                   static_cast<uint32_t>(draw->sw), static_cast<uint32_t>(draw->sh),
                   &stretched->surface);
  return StatusOk;
}

// Starts from what the target already shows, because the blend needs a background to mix with. It
// may open the stretched scratch but closes neither; drawAlpha does that on success and failure
// alike.
Status blendOntoCopy(const AlphaDraw* draw, Scratch* copy, Scratch* stretched) {
  if (!BitBlt(copy->memory.dc, 0, 0, draw->w, draw->h, draw->dc, draw->x, draw->y, SRCCOPY)) {
    return failureStatus();
  }
  PixelSurface source;
  int32_t width = 0, height = 0;
  source.pixels = pixelBitmapMemory(draw->source, &width, &height);
  source.width = static_cast<uint32_t>(width);
  source.height = static_cast<uint32_t>(height);
  uint32_t sx = static_cast<uint32_t>(draw->sx), sy = static_cast<uint32_t>(draw->sy);
  // Null pixels mean the source is not a 32-bit section. It then goes through stretchSource even
  // at equal sizes, since that gives it pixel memory the blend can read.
  if (draw->sw != draw->w || draw->sh != draw->h || source.pixels == nullptr) {
    Status status = source.pixels != nullptr
                        ? stretchOwnPixels(draw, &source, stretched)
                        : stretchSource(draw->dc, draw->source, draw->sx, draw->sy, draw->sw,
                                        draw->sh, draw->w, draw->h, stretched);
    if (status != StatusOk) return status;
    source = stretched->surface;
    // The stretched bitmap holds just the wanted rectangle. A 16 x 16 part at (48, 0) drawn at 32
    // x 32 is now a 32 x 32 surface read from (0, 0).
    sx = sy = 0;
  }
  // The flush also completes a StretchBlt that stretchSource may have left queued for the
  // stretched bitmap.
  GdiFlush(); // the copy's pixels must be in memory before the blend reads them
  blendPixelRect(&source, sx, sy, &copy->surface, 0, 0, static_cast<uint32_t>(draw->w),
                 static_cast<uint32_t>(draw->h), draw->opacity, cpuFeatures());
  if (!BitBlt(draw->dc, draw->x, draw->y, draw->w, draw->h, copy->memory.dc, 0, 0, SRCCOPY)) {
    return failureStatus();
  }
  return StatusOk;
}

} // namespace

Status drawAlpha(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, HBITMAP source,
                 int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint32_t opacity) {
  if (w <= 0 || h <= 0) return StatusOk;
  AlphaDraw draw = {dc, x, y, w, h, source, sx, sy, sw, sh, opacity};
  Scratch copy, stretched;
  // closeScratch runs on this record even if blendOntoCopy never opens it, so it must start as
  // zeros; openScratch clears the other one itself.
  memset(&stretched, 0, sizeof(stretched));
  Status status = openScratch(dc, w, h, &copy);
  if (status == StatusOk) status = blendOntoCopy(&draw, &copy, &stretched);
  closeScratch(&stretched);
  closeScratch(&copy);
  return status;
}

void drawPicture(HDC dc, const tagRECT* rect, const PictureRecord* picture, uint32_t opacity) {
  if (isAbsent(picture) || isAbsent(rect)) return;
  drawAlpha(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
            picture->bitmap, picture->sourceX, picture->sourceY, picture->width,
            picture->height, opacity);
}

// Reads the section's memory directly, so no memory context is needed and the picture's bitmap is
// never selected anywhere.
Status drawPictureHalftone(const PictureRecord* picture, HDC dc, const tagRECT* rect) {
  if (isAbsent(picture) || isAbsent(rect)) return StatusInvalidParameter;
  DIBSECTION section;
  // GetObjectA fills a whole DIBSECTION only for a section; for an ordinary bitmap it returns the
  // smaller BITMAP size, which fails the comparison.
  if (picture->bitmap == nullptr ||
      GetObjectA(picture->bitmap, sizeof(section), &section) != sizeof(section) ||
      section.dsBm.bmBits == nullptr || section.dsBm.bmBitsPixel != 32) {
    return failureStatus();
  }
  BITMAPINFO info;
  memset(&info, 0, sizeof(info));
  info.bmiHeader = section.dsBmih;
  // A header marked as using bit fields would need three colour masks after it, and info has room
  // for one entry only. Plain 32-bit RGB needs none.
  info.bmiHeader.biCompression = BI_RGB;
  // The section is bottom-up: the source rectangle's origin is counted from its bottom row.
  int32_t fromBottom = section.dsBm.bmHeight - picture->sourceY - picture->height;
  int oldMode = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  int lines = StretchDIBits(dc, rect->left, rect->top, rect->right - rect->left,
                            rect->bottom - rect->top, picture->sourceX, fromBottom,
                            picture->width, picture->height, section.dsBm.bmBits, &info,
                            DIB_RGB_COLORS, SRCCOPY);
  // The error is read before the old stretch mode is restored, so that call cannot replace it.
  Status status = lines == 0 || lines == static_cast<int>(GDI_ERROR) ? failureStatus() : StatusOk;
  SetStretchBltMode(dc, oldMode);
  return status;
}

void drawBitmap(HDC dc, const tagRECT* rect, HBITMAP bitmap, uint32_t copy) {
  BITMAP size;
  if (isAbsent(rect) || bitmap == nullptr ||
      GetObjectA(bitmap, sizeof(BITMAP), &size) != sizeof(BITMAP)) {
    return;
  }
  DcState memory = {};
  if (createMemoryDc(dc, &memory) != StatusOk) return;
  // Selection fails, for instance, while the bitmap is selected into another context; nothing is
  // drawn then, and the memory context is still released below.
  if (SelectObject(memory.dc, bitmap) != nullptr) {
    int32_t w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (copy != 0) {
      BitBlt(dc, rect->left, rect->top, w, h, memory.dc, 0, 0, SRCCOPY);
    } else {
      StretchBlt(dc, rect->left, rect->top, w, h, memory.dc, 0, 0, size.bmWidth,
                 size.bmHeight, SRCCOPY);
    }
  }
  releaseMemoryDc(&memory);
}
