/*
 * Works on bitmaps through the pixel memory of their DIB sections. Most operations get the bits
 * and size of a 32-bit section from pixelBitmapMemory, turn the size into one pixel count and pass
 * both to a pixel kernel, which changes the bitmap in place. scaledCopy and keyColorToAlpha also
 * take other pixel formats: they leave the source as it is, let GDI convert it through a temporary
 * memory context, and return a new 32-bit section that the caller owns. Flattening and blending
 * pack their arguments into a struct on the stack, because guardedCall hands its body a single
 * pointer.
 */
#include <windows.h>

#include <cstring>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/pixels.h"
#include "lib/runtime/allocation_failure.h"
#include "lib/runtime/guard.h"

namespace {

// Bitmap info with room for a colour table or the bit-field masks of any section.
struct SectionInfo {
  // The colours must follow the header directly, since scaledCopy passes the whole struct to GDI
  // as a BITMAPINFO.
  BITMAPINFOHEADER header;
  // 256 entries are enough for an 8-bit section; three bit-field masks fill just the first three.
  RGBQUAD colors[256];
};

// Multiplies unsigned, so 640 by 480 gives 307200. Neither side may be negative, and the product
// has to fit in 32 bits.
uint32_t pixelCount(int32_t width, int32_t height) {
  return static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
}

// The section's own header with its colour table or masks.
bool readSectionInfo(HBITMAP bitmap, DIBSECTION* section, SectionInfo* info) {
  // GetObject fills a whole DIBSECTION just for a DIB section; for a device-dependent bitmap it
  // returns the smaller BITMAP size, so such bitmaps are refused here.
  if (GetObjectA(bitmap, sizeof(DIBSECTION), section) != sizeof(DIBSECTION)) return false;
  if (section->dsBm.bmBits == nullptr) return false;
  memset(info, 0, sizeof(*info));
  info->header = section->dsBmih;
  if (info->header.biCompression == BI_BITFIELDS) {
    // With BI_BITFIELDS, GDI expects the three channel masks where a colour table would otherwise
    // begin.
    memcpy(info->colors, section->dsBitfields, sizeof(section->dsBitfields));
  } else if (info->header.biBitCount <= 8) {
    // A colour table can be read only through a context that has the section selected, hence the
    // short-lived one here.
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return false;
    HGDIOBJ old = SelectObject(dc, bitmap);
    GetDIBColorTable(dc, 0, 256, info->colors);
    // Deselects the caller's bitmap before the context goes, so that it can be selected elsewhere
    // again.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  return true;
}

struct FlattenCall {
  uint32_t* pixels;
  uint32_t count;
  uint32_t color;
};

// Runs inside guardedCall. It reports StatusOk whenever the kernel returns.
uint32_t flattenBody(void* context) {
  const FlattenCall* call = static_cast<const FlattenCall*>(context);
  flattenPixelRun(call->pixels, call->count, call->color, cpuFeatures());
  return StatusOk;
}

struct BlendCall {
  PixelSurface source;
  PixelSurface destination;
  int32_t sx, sy, dx, dy, w, h;
  uint32_t opacity;
};

uint32_t blendBody(void* context) {
  const BlendCall* call = static_cast<const BlendCall*>(context);
  // This test has to come before the casts: a width of -1 would become 4294967295. An empty or
  // negative area counts as success with nothing drawn.
  if (call->w <= 0 || call->h <= 0) return StatusOk;
  // Negative positions become large unsigned ones, which the kernel leaves out.
  blendPixelRect(&call->source, static_cast<uint32_t>(call->sx), static_cast<uint32_t>(call->sy),
                 &call->destination, static_cast<uint32_t>(call->dx),
                 static_cast<uint32_t>(call->dy), static_cast<uint32_t>(call->w),
                 static_cast<uint32_t>(call->h), call->opacity, cpuFeatures());
  return StatusOk;
}

// On failure the surface has null pixels and a size of 0 by 0, because pixelBitmapMemory writes
// the sizes only once its checks have passed.
bool surfaceOf(HBITMAP bitmap, PixelSurface* surface) {
  int32_t width = 0, height = 0;
  surface->pixels = pixelBitmapMemory(bitmap, &width, &height);
  surface->width = static_cast<uint32_t>(width);
  surface->height = static_cast<uint32_t>(height);
  return surface->pixels != nullptr;
}

} // namespace

// The returned pointer is borrowed from the bitmap and is valid only while the bitmap exists. On
// null, the size outputs are left untouched.
uint32_t* pixelBitmapMemory(HBITMAP bitmap, int32_t* widthOut, int32_t* heightOut) {
  if (bitmap == nullptr) return nullptr;
  BITMAP info;
  if (GetObjectA(bitmap, sizeof(BITMAP), &info) != sizeof(BITMAP)) return nullptr;
  // Device-dependent bitmaps have no bits pointer. The 32-bit test lets callers treat the memory
  // as one uint32_t per pixel, with no padding between rows.
  if (info.bmBits == nullptr || info.bmBitsPixel != 32 || info.bmWidth <= 0) return nullptr;
  if (!isAbsent(widthOut)) *widthOut = info.bmWidth;
  // Reports the height as a magnitude, so -20 becomes 20 and can go into a pixel count.
  if (!isAbsent(heightOut)) *heightOut = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  return static_cast<uint32_t*>(info.bmBits);
}

HBITMAP createPixelBitmap(int32_t width, int32_t height, uint32_t** pixelsOut) {
  BITMAPINFO info;
  memset(&info, 0, sizeof(info));
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height makes the section bottom-up: the first row in memory is the lowest one of
  // the picture.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Four bytes per pixel need no row padding, so 100 by 50 gives 5000 pixels and 20000 bytes.
  info.bmiHeader.biSizeImage = static_cast<DWORD>(pixelCount(width, height) * 4);
  void* bits = nullptr;
  // A true answer from allocationFails() takes the same path as a section that GDI could not
  // create: null bitmap, null pixels.
  HBITMAP bitmap = allocationFails()
                       ? nullptr : CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!isAbsent(pixelsOut)) *pixelsOut = bitmap != nullptr ? static_cast<uint32_t*>(bits) : nullptr;
  return bitmap;
}

HBITMAP scaledCopy(HBITMAP bitmap, int32_t width, int32_t height) {
  DIBSECTION section;
  SectionInfo info;
  if (bitmap == nullptr || !readSectionInfo(bitmap, &section, &info)) return nullptr;
  // The copy is 32-bit whatever the source's depth; StretchDIBits converts while it scales.
  HBITMAP copy = createPixelBitmap(width, height, nullptr);
  if (copy == nullptr) return nullptr;
  DcState memory = {};
  if (createMemoryDc(nullptr, &memory) != StatusOk) {
    DeleteObject(copy);
    return nullptr;
  }
  SelectObject(memory.dc, copy);
  int32_t sourceHeight = section.dsBm.bmHeight;
  // Reads the source straight from its bits, described by its own header and colours, so the
  // source need not be selected into a context here.
  int lines = StretchDIBits(memory.dc, 0, 0, width, height, 0, 0, section.dsBm.bmWidth,
                            sourceHeight, section.dsBm.bmBits,
                            reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  // Must come before the DeleteObject below: releasing puts the context's first bitmap back, and
  // GDI does not delete a bitmap that is still selected.
  releaseMemoryDc(&memory);
  if (lines == 0) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}

// A bitmap that is null or has no 32-bit section memory is skipped silently, as there is no status
// to return.
void fillPixels(HBITMAP bitmap, uint32_t fillValue) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = pixelBitmapMemory(bitmap, &width, &height);
  if (pixels != nullptr) fillPixelRun(pixels, pixelCount(width, height), fillValue, cpuFeatures());
}

HBITMAP keyColorToAlpha(HBITMAP bitmap, uint32_t key) {
  BITMAP size;
  // Asking for a plain BITMAP lets device-dependent bitmaps through as well, unlike scaledCopy.
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof(BITMAP), &size) != sizeof(BITMAP)) {
    return nullptr;
  }
  int32_t height = size.bmHeight < 0 ? -size.bmHeight : size.bmHeight;
  // GetDIBits needs a context, but the bitmap must not be selected into it, so neither bitmap is.
  DcState memory = {};
  if (createMemoryDc(nullptr, &memory) != StatusOk) return nullptr;
  uint32_t* pixels = nullptr;
  HBITMAP converted = createPixelBitmap(size.bmWidth, height, &pixels);
  if (converted != nullptr) {
    // Read straight into the new section: its layout is the one asked for.
    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.bmWidth, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // Anything short of the full number of rows counts as failure, and the partly filled section
    // is deleted.
    if (GetDIBits(memory.dc, bitmap, 0, height, pixels, &info, DIB_RGB_COLORS) != height) {
      DeleteObject(converted);
      converted = nullptr;
    } else {
      keyPixelRun(pixels, pixelCount(size.bmWidth, height), key);
    }
  }
  releaseMemoryDc(&memory);
  return converted;
}

Status flattenOnColor(HBITMAP bitmap, uint32_t color) {
  int32_t width = 0, height = 0;
  FlattenCall call = {pixelBitmapMemory(bitmap, &width, &height), 0, color};
  if (call.pixels == nullptr) return StatusInvalidParameter;
  // The count can be set only now, because pixelBitmapMemory supplies the size; a 32 by 32 bitmap
  // gives 1024.
  call.count = pixelCount(width, height);
  return guardedCall(flattenBody, &call);
}

Status applyHaloMask(HBITMAP bitmap, const uint8_t* mask) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = pixelBitmapMemory(bitmap, &width, &height);
  if (pixels == nullptr || isAbsent(mask)) return StatusInvalidParameter;
  // Pixels and mask share one count and carry no row information, so the mask has to follow the
  // section's memory order.
  haloPixelRun(pixels, mask, pixelCount(width, height));
  return StatusOk;
}

Status invertOpaque(HBITMAP bitmap) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = pixelBitmapMemory(bitmap, &width, &height);
  if (pixels == nullptr) return StatusInvalidParameter;
  invertPixelRun(pixels, pixelCount(width, height));
  return StatusOk;
}

Status brighten(HBITMAP bitmap, int32_t percent) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = pixelBitmapMemory(bitmap, &width, &height);
  if (pixels == nullptr) return StatusInvalidParameter;
  // The kernel's own status is passed on, so a call can fail here even when the bitmap is valid.
  return brightenPixelRun(pixels, pixelCount(width, height), percent, cpuFeatures());
}

Status overlayMask(HBITMAP bitmap, const uint8_t* mask, uint32_t pixel) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = pixelBitmapMemory(bitmap, &width, &height);
  if (pixels == nullptr || isAbsent(mask)) return StatusInvalidParameter;
  overlayPixelRun(pixels, mask, pixelCount(width, height), pixel);
  return StatusOk;
}

Status blendBitmap(HBITMAP source, int32_t sx, int32_t sy, HBITMAP destination, int32_t dx,
                   int32_t dy, int32_t w, int32_t h, uint32_t opacity) {
  BlendCall call = {{}, {}, sx, sy, dx, dy, w, h, opacity};
  // Both bitmaps must be 32-bit sections. A bad one gives StatusInvalidHandle, where the in-place
  // operations above give StatusInvalidParameter.
  if (!surfaceOf(source, &call.source) || !surfaceOf(destination, &call.destination)) {
    return StatusInvalidHandle;
  }
  return guardedCall(blendBody, &call);
}
