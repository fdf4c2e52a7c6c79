// Pixel bitmaps on the real platform: their sections, the effects' bindings, blending onto
// another bitmap and drawing with opacity onto memory contexts, on exact pixel bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/pixels.h"

namespace {

// A pixel bitmap holding the given pixels (memory order: bottom row first).
HBITMAP pixelBitmap(int32_t w, int32_t h, const std::vector<uint32_t>& pixels, uint32_t** out) {
  // The caller owns the bitmap and must delete it. The pointer leads into the bitmap's own memory
  // and dies with it, and the copy trusts the vector to hold no more than w x h pixels.
  HBITMAP bitmap = createPixelBitmap(w, h, out);
  if (bitmap != nullptr) memcpy(*out, pixels.data(), 4 * pixels.size());
  return bitmap;
}

std::vector<uint32_t> pixelsOf(const uint32_t* p, size_t n) { return std::vector<uint32_t>(p, p + n); }

// The 32-bit pixels of any bitmap, bottom row first, as the platform reads them.
std::vector<uint32_t> readBack(HBITMAP bitmap, int32_t w, int32_t h) {
  // A positive height asks for the bottom row first, and rows of 32-bit pixels need no padding, so
  // w x h values hold the whole image. GetDIBits wants the bitmap selected into no context, so
  // callers deselect it first.
  std::vector<uint32_t> pixels(w * h);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, h, pixels.data(), &info, DIB_RGB_COLORS), h);
  DeleteDC(dc);
  return pixels;
}

TEST(PixelBitmap, IsABottomUpThirtyTwoBitSectionWithItsMemoryHandedOut) {
  uint32_t* pixels = nullptr;
  HBITMAP bitmap = createPixelBitmap(3, 2, &pixels);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section;
  // The returned size is itself a check: GetObject fills a whole DIBSECTION only for a section and
  // gives the shorter BITMAP for a device bitmap.
  ASSERT_EQ(GetObjectA(bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
  EXPECT_EQ(section.dsBm.bmBits, pixels);
  EXPECT_EQ(section.dsBmih.biHeight, 2); // positive: bottom-up
  EXPECT_EQ(section.dsBmih.biBitCount, 32);
  EXPECT_EQ(section.dsBm.bmWidthBytes, 12); // packed rows
  EXPECT_EQ(pixelBitmapMemory(bitmap, nullptr, nullptr), pixels);
  DeleteObject(bitmap);
}

TEST(PixelBitmap, FillOfOnePixelAndOfAnOddCount) {
  for (int32_t w : {1, 5}) {
    SCOPED_TRACE(w);
    uint32_t* pixels = nullptr;
    HBITMAP bitmap = createPixelBitmap(w, 1, &pixels);
    // A COLORREF keeps blue in bits 16 to 23 but a pixel keeps it in its lowest byte, so the fill
    // has to swap red and blue: 0x80FF0000 is stored as the pixel 0x800000FF.
    fillPixels(bitmap, 0x80FF0000u); // blue COLORREF, alpha 0x80
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels);
    for (int32_t i = 0; i < w; ++i) {
      EXPECT_EQ(bytes[4 * i], 0xFF);
      EXPECT_EQ(bytes[4 * i + 1], 0x00);
      EXPECT_EQ(bytes[4 * i + 2], 0x00);
      EXPECT_EQ(bytes[4 * i + 3], 0x80);
    }
    DeleteObject(bitmap);
  }
}

TEST(PixelBitmap, EffectsRunOnEveryPixelOfTheSection) {
  // One mask byte stands for one pixel, in memory order. The steps below run on the same four
  // pixels, each starting from what the last one left, so their order matters to the expected
  // values.
  const uint8_t mask[4] = {0x40, 0, 0x80, 0x10};
  uint32_t* p = nullptr;
  HBITMAP bitmap = pixelBitmap(2, 2, {0, 0xFF102030u, 0x80404040u, 0}, &p);
  ASSERT_EQ(applyHaloMask(bitmap, mask), StatusOk);
  // The two empty pixels take their mask byte as alpha over black. The third keeps its value
  // although its mask byte is 0x80.
  EXPECT_EQ(pixelsOf(p, 4), (std::vector<uint32_t>{0x40000000u, 0xFF102030u, 0x80404040u, 0x10000000u}));
  // Only the pixel with alpha 0xFF is inverted, 0x10 becoming 0xEF. The half-transparent one still
  // reads 0x80404040 in the next comparison.
  ASSERT_EQ(invertOpaque(bitmap), StatusOk);
  EXPECT_EQ(p[1], 0xFFEFDFCFu);
  // The amount is not a plain byte step: 0xEF less 100 would leave 139, yet -100 takes the opaque
  // pixel to black.
  ASSERT_EQ(brighten(bitmap, -100), StatusOk); // this processor has MMX
  EXPECT_EQ(pixelsOf(p, 4), (std::vector<uint32_t>{0x40000000u, 0xFF000000u, 0x80404040u, 0x10000000u}));
  // Where the mask is not zero the colour replaces the whole pixel, top byte included, and the
  // mask's strength plays no part: 0x10 and 0x80 give the same result.
  ASSERT_EQ(overlayMask(bitmap, mask, 0x11223344u), StatusOk);
  EXPECT_EQ(pixelsOf(p, 4), (std::vector<uint32_t>{0x11223344u, 0xFF000000u, 0x11223344u, 0x11223344u}));
  memset(p, 0, 16);
  ASSERT_EQ(flattenOnColor(bitmap, 0x00F0F0F0u), StatusOk);
  EXPECT_EQ(pixelsOf(p, 4), std::vector<uint32_t>(4, 0xFFF0F0F0u));
  DeleteObject(bitmap);
}

TEST(PixelBitmap, EffectsRefuseWhatIsNotAThirtyTwoBitSection) {
  HDC screen = GetDC(nullptr);
  // Two ways to be unfit: a device bitmap has no section memory to reach, and the other is a
  // section of the wrong depth.
  HBITMAP device = CreateCompatibleBitmap(screen, 2, 2);
  ReleaseDC(nullptr, screen);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits;
  HBITMAP rgb24 = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  uint32_t* p;
  HBITMAP good = createPixelBitmap(2, 2, &p);
  const uint8_t mask[4] = {1, 1, 1, 1};
  // The cast gives the list a single element type; a bare nullptr beside the handles would not
  // compile.
  for (HBITMAP bad : {static_cast<HBITMAP>(nullptr), device, rgb24}) {
    EXPECT_EQ(flattenOnColor(bad, 0), StatusInvalidParameter);
    EXPECT_EQ(applyHaloMask(bad, mask), StatusInvalidParameter);
    EXPECT_EQ(invertOpaque(bad), StatusInvalidParameter);
    EXPECT_EQ(brighten(bad, 10), StatusInvalidParameter);
    EXPECT_EQ(overlayMask(bad, mask, 0), StatusInvalidParameter);
    // Blending reports a bad bitmap as an invalid handle, not an invalid parameter, whether it is
    // the source or the target.
    EXPECT_EQ(blendBitmap(bad, 0, 0, good, 0, 0, 1, 1, 255), StatusInvalidHandle);
    EXPECT_EQ(blendBitmap(good, 0, 0, bad, 0, 0, 1, 1, 255), StatusInvalidHandle);
  }
  EXPECT_EQ(applyHaloMask(good, nullptr), StatusInvalidParameter);
  EXPECT_EQ(overlayMask(good, nullptr, 0), StatusInvalidParameter);
  DeleteObject(device);
  DeleteObject(rgb24);
  DeleteObject(good);
}

TEST(PixelBitmap, BlendOntoAnotherBitmapCountsRowsFromTheTop) {
  uint32_t *s, *d;
  // Source image rows from the top: {A, B} over {C, D}; memory holds C, D, A, B.
  HBITMAP source = pixelBitmap(2, 2, {0xFF0000FFu, 0x00000000u, 0xFFFFFFFFu, 0x80404040u}, &s);
  HBITMAP target = pixelBitmap(2, 2, std::vector<uint32_t>(4, 0xFF808080u), &d);
  // Row 0 is the top one, which lies in d[2] and d[3], so d[0] and d[1] must keep their value.
  // Blended pixels end with a zero alpha byte.
  ASSERT_EQ(blendBitmap(source, 0, 0, target, 0, 0, 2, 1, 128), StatusOk); // the top row only
  // White at 128: 255 x 128/256 + 128 x (255 - 127)/256 = 127 + 64; half alpha: 32 + 95.
  EXPECT_EQ(pixelsOf(d, 4), (std::vector<uint32_t>{0xFF808080u, 0xFF808080u, 0x00BFBFBFu, 0x007F7F7Fu}));
  // Source row 1 is the last, and target column 1 is the last, so the 5 x 5 request shrinks to one
  // pixel: C, opaque blue, lands at the top right, d[3].
  ASSERT_EQ(blendBitmap(source, 0, 1, target, 1, 0, 5, 5, 255), StatusOk); // cut to the bitmaps
  EXPECT_EQ(d[3], 0x000000FFu);
  DeleteObject(source);
  DeleteObject(target);
}

// A memory context holding a pixel bitmap filled with one pixel value.
struct Surface {
  // The bitmap the context held at first is kept in old, because a bitmap cannot be deleted while
  // it is selected.
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  uint32_t* pixels;
};

Surface surface(int32_t w, int32_t h, uint32_t pixel) {
  Surface s;
  s.bitmap = pixelBitmap(w, h, std::vector<uint32_t>(w * h, pixel), &s.pixels);
  s.dc = CreateCompatibleDC(nullptr);
  s.old = SelectObject(s.dc, s.bitmap);
  return s;
}

void release(Surface* s) {
  // The order matters: the first bitmap goes back in, the context goes, and only then can the
  // pixel bitmap be deleted, which also ends the life of pixels.
  SelectObject(s->dc, s->old);
  DeleteDC(s->dc);
  DeleteObject(s->bitmap);
}

TEST(DrawAlpha, OneToOneOntoAMemoryContextsSection) {
  Surface target = surface(3, 3, 0xFF202020u);
  uint32_t* s;
  // Image rows from the top: {opaque red, transparent} over {white half, opaque blue}.
  HBITMAP source = pixelBitmap(2, 2, {0x80808080u, 0xFF0000FFu, 0xFFFF0000u, 0x00000000u}, &s);
  ASSERT_EQ(drawAlpha(target.dc, 1, 0, 2, 2, source, 0, 0, 2, 2, 255), StatusOk);
  // GDI may hold drawing calls back in a batch, so it is flushed before the section's memory is
  // read directly.
  GdiFlush();
  // Destination rows from the top are memory rows 2, 1, 0; x 1 and 2 are touched.
  const uint32_t g = 0xFF202020u;
  const std::vector<uint32_t> expected = {
      g, g, g,                                       // bottom row: untouched
      g, 0x008F8F8Fu, 0x000000FFu,                   // (128 x 256 + 32 x 127) / 256; blue
      g, 0x00FF0000u, g,                             // opaque red; alpha 0 leaves it
  };
  EXPECT_EQ(pixelsOf(target.pixels, 9), expected);
  DeleteObject(source);
  release(&target);
}

TEST(DrawAlpha, PartOfTheSourceAtPartialOpacity) {
  Surface target = surface(2, 2, 0xFF000000u);
  uint32_t* s;
  HBITMAP source = pixelBitmap(3, 1, {0xFF0000FFu, 0xFFFFFFFFu, 0xFF00FF00u}, &s);
  // Source x 1 is the white pixel, and its blue and green neighbours would show an offset error.
  // Destination y 1 is the bottom row, so the result is in pixel 0: 255 x 128/256 = 127, or 0x7F,
  // over black.
  ASSERT_EQ(drawAlpha(target.dc, 0, 1, 1, 1, source, 1, 0, 1, 1, 128), StatusOk);
  GdiFlush();
  EXPECT_EQ(pixelsOf(target.pixels, 4),
            (std::vector<uint32_t>{0x007F7F7Fu, 0xFF000000u, 0xFF000000u, 0xFF000000u}));
  DeleteObject(source);
  release(&target);
}

TEST(DrawAlpha, StretchedSourceOfOneColour) {
  Surface target = surface(4, 4, 0xFF000000u);
  uint32_t* s;
  // With one colour throughout, whatever filter the stretch uses must give that colour back, so
  // exact bytes can be expected.
  HBITMAP source = pixelBitmap(2, 2, std::vector<uint32_t>(4, 0xFF00C000u), &s);
  ASSERT_EQ(drawAlpha(target.dc, 0, 0, 4, 4, source, 0, 0, 2, 2, 255), StatusOk);
  GdiFlush();
  EXPECT_EQ(pixelsOf(target.pixels, 16), std::vector<uint32_t>(16, 0x0000C000u));
  DeleteObject(source);
  release(&target);
}

TEST(DrawAlpha, OntoAMemoryContextsDeviceBitmap) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen's context, since a new memory context holds a one-bit
  // bitmap and anything compatible with it would be monochrome.
  HBITMAP device = CreateCompatibleBitmap(screen, 2, 1);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, device);
  RECT all = {0, 0, 2, 1};
  HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
  FillRect(dc, &all, grey);
  DeleteObject(grey);
  uint32_t* s;
  HBITMAP source = pixelBitmap(2, 1, {0x80000080u, 0xFFFFFFFFu}, &s);
  PictureRecord picture = {source, 0, 0, 2, 1};
  drawPicture(dc, &all, &picture, 255);
  // The bitmap has to leave the context before readBack may ask for its pixels.
  SelectObject(dc, old);
  DeleteDC(dc);
  std::vector<uint32_t> pixels = readBack(device, 2, 1);
  // 100 x 127/256 = 49, blue 128 + 49 = 177; the opaque white is copied.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x003131B1u);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x00FFFFFFu);
  DeleteObject(source);
  DeleteObject(device);
}

TEST(PixelBitmap, KeyColourOfTheBottomLeftPixelBecomesTransparent) {
  HDC screen = GetDC(nullptr);
  HBITMAP device = CreateCompatibleBitmap(screen, 2, 2);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, device);
  SetPixel(dc, 0, 1, RGB(255, 0, 255)); // bottom-left
  SetPixel(dc, 1, 1, RGB(255, 0, 255));
  SetPixel(dc, 0, 0, RGB(10, 20, 30));
  // One step of blue away from the key: it must stay opaque, so the match is exact and has no
  // tolerance.
  SetPixel(dc, 1, 0, RGB(255, 0, 254));
  SelectObject(dc, old);
  DeleteDC(dc);
  // All ones takes the key from the bottom-left pixel, while the other value names that same
  // magenta outright, so both must give the same image.
  for (uint32_t key : {0xFFFFFFFFu, 0x00FF00FFu}) {
    SCOPED_TRACE(key);
    HBITMAP converted = keyColorToAlpha(device, key);
    ASSERT_NE(converted, nullptr);
    int32_t w = 0, h = 0;
    uint32_t* p = pixelBitmapMemory(converted, &w, &h);
    ASSERT_NE(p, nullptr);
    // This guards the comparison below, which reads four pixels.
    ASSERT_EQ(w * h, 4);
    EXPECT_EQ(pixelsOf(p, 4), (std::vector<uint32_t>{0, 0, 0xFF0A141Eu, 0xFFFF00FEu}));
    DeleteObject(converted);
  }
  DeleteObject(device);
}

TEST(PixelBitmap, ScaledCopyOfASection) {
  uint32_t* s;
  // The alpha is zero, yet the colour must arrive in the copy, so scaling copies pixels and does
  // not blend them.
  HBITMAP source = pixelBitmap(1, 1, {0x00336699u}, &s);
  HBITMAP copy = scaledCopy(source, 3, 2);
  ASSERT_NE(copy, nullptr);
  int32_t w = 0, h = 0;
  uint32_t* p = pixelBitmapMemory(copy, &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i] & 0xFFFFFF, 0x00336699u);
  DeleteObject(copy);
  DeleteObject(source);
  HDC screen = GetDC(nullptr);
  HBITMAP device = CreateCompatibleBitmap(screen, 2, 2);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(scaledCopy(device, 4, 4), nullptr); // not a section
  DeleteObject(device);
}

TEST(PixelBitmap, HalftoneDrawingOfAPictureAndPlainBitmapCopies) {
  uint32_t* s;
  // Two pictures side by side: green on the left, red on the right.
  HBITMAP strip = pixelBitmap(4, 2, {0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u,
                                     0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u}, &s);
  Surface target = surface(4, 4, 0);
  // The record names the bitmap, then the left, top, width and height of the part to draw. All 16
  // pixels must be red, so nothing from the green half may bleed in while 2 x 2 grows to 4 x 4.
  PictureRecord right = {strip, 2, 0, 2, 2};
  RECT all = {0, 0, 4, 4};
  ASSERT_EQ(drawPictureHalftone(&right, target.dc, &all), StatusOk);
  GdiFlush();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(target.pixels[i] & 0xFFFFFF, 0x00FF0000u) << i;
  EXPECT_EQ(GetStretchBltMode(target.dc), BLACKONWHITE); // the mode is put back
  EXPECT_EQ(drawPictureHalftone(nullptr, target.dc, &all), StatusInvalidParameter);
  PictureRecord none = {nullptr, 0, 0, 2, 2};
  // A record without a bitmap must fail, but which status it gives is left open.
  EXPECT_NE(drawPictureHalftone(&none, target.dc, &all), StatusOk);

  RECT corner = {0, 0, 1, 1};
  // The target is still all red from the halftone drawing, so pixel 13 shows that nothing beyond
  // the corner was touched. The top row starts at pixel 12 in memory.
  drawBitmap(target.dc, &corner, strip, 1); // top-left pixel at 1:1: green
  GdiFlush();
  EXPECT_EQ(target.pixels[12] & 0xFFFFFF, 0x0000FF00u);
  EXPECT_EQ(target.pixels[13] & 0xFFFFFF, 0x00FF0000u);
  drawBitmap(target.dc, &all, strip, 0); // all of it stretched: left half green
  GdiFlush();
  EXPECT_EQ(target.pixels[0] & 0xFFFFFF, 0x0000FF00u);
  EXPECT_EQ(target.pixels[3] & 0xFFFFFF, 0x00FF0000u);
  release(&target);
  DeleteObject(strip);
}

} // namespace
