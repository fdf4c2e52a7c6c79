// Pixel kernels over runs of 32-bit premultiplied pixels 0xAARRGGBB (bytes blue, green,
// red, alpha in memory) and masks of one byte per pixel. Portable: the bitmap operations
// on the platform's sections hand their memory to these.
//
// The processor features are a parameter, so that every path can be tested on any
// processor: pass cpuFeatures() in product code.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

enum CpuFeature : uint32_t {
  CpuMmx = 1,  // MMX: needed by the brightening
  CpuSse = 2,  // SSE: non-temporal stores of the fill
  CpuSse2 = 4, // SSE2: the blend four pixels at a time
};

// Status of brightenPixelRun on a processor without MMX: nothing was changed.
constexpr Status StatusNoMmx = 1;

// The features of the processor this runs on (CpuFeature bits).
uint32_t cpuFeatures();

// A fill value laid out as a COLORREF with alpha on top (0xAABBGGRR) as a pixel 0xAARRGGBB.
uint32_t pixelOfFillValue(uint32_t fillValue);

// Sets count pixels to the pixel of fillValue. With CpuSse, aligned runs of four pixels
// use non-temporal stores; the bytes are the same either way.
void fillPixelRun(uint32_t* pixels, uint32_t count, uint32_t fillValue, uint32_t features);

// Turns a key-coloured run into one with transparency: each pixel whose low 24 bits equal
// key (0x00RRGGBB; 0xFFFFFFFF: the first pixel's colour) becomes 0, every other pixel keeps
// its colour with alpha 0xFF.
void keyPixelRun(uint32_t* pixels, uint32_t count, uint32_t key);

// Flattens onto the opaque colour (0x00RRGGBB): 0 becomes the colour, opaque pixels stay,
// others get p + (255 - a) x c / 256 per channel (at most 255); all end opaque. With
// CpuSse2, four pixels at a time with the same results.
void flattenPixelRun(uint32_t* pixels, uint32_t count, uint32_t color, uint32_t features);

// Each pixel that is 0 and whose mask byte m is not 0 becomes black with alpha m.
void haloPixelRun(uint32_t* pixels, const uint8_t* mask, uint32_t count);

// Inverts the colour of each fully opaque pixel; others stay.
void invertPixelRun(uint32_t* pixels, uint32_t count);

// Adds percent (clamped to -100..100) x 255 / 100 to blue, green and red of each fully
// opaque pixel, each clamped to 0..255. 0; StatusNoMmx without CpuMmx (nothing changed).
// With CpuSse2 as well, four pixels at a time with the same results.
Status brightenPixelRun(uint32_t* pixels, uint32_t count, int32_t percent, uint32_t features);

// Each pixel whose mask byte is not 0 becomes value.
void overlayPixelRun(uint32_t* pixels, const uint8_t* mask, uint32_t count, uint32_t value);

// The blend of source pixel s onto destination pixel d at opacity k (0..255). Returns the
// new destination pixel.
uint32_t blendPixel(uint32_t source, uint32_t destination, uint32_t opacity);

// blendPixel of each source pixel onto its destination pixel. With CpuSse2, four pixels at
// a time with the same results.
void blendPixelRow(const uint32_t* source, uint32_t* destination, uint32_t count,
                   uint32_t opacity, uint32_t features);

// A packed bottom-up pixel surface: row k of memory is image row height - 1 - k.
struct PixelSurface {
  uint32_t* pixels;
  uint32_t width;
  uint32_t height;
};

// Stretches the rectangle (sx, sy, sw, sh) of the source, y from the top, onto the whole
// destination: each destination pixel is the rounded mean of 4 x 4 samples of the source,
// alpha included, so premultiplied pixels stay premultiplied. A rectangle reaching outside
// the source is cut to it; an empty one leaves the destination alone.
void stretchPixelRect(const PixelSurface* source, uint32_t sx, uint32_t sy, uint32_t sw,
                      uint32_t sh, const PixelSurface* destination);

// Blends the rectangle (sx, sy, w, h) of the source, y from the top, onto (dx, dy) of the
// destination, the top row first. Rectangles reaching outside a surface are cut to it.
void blendPixelRect(const PixelSurface* source, uint32_t sx, uint32_t sy,
                    const PixelSurface* destination, uint32_t dx, uint32_t dy, uint32_t w,
                    uint32_t h, uint32_t opacity, uint32_t features);
