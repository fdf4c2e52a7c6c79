// 32-bit premultiplied-alpha pixel bitmaps (bottom-up device-independent sections, packed
// rows) and their operations: creation, scaled copies, fill, key colour to transparency,
// the image buttons' effects, flattening, blending and drawing with constant opacity.
// The per-pixel work is done by lib/graphics/pixels.h on the section memory in place.
#pragma once
#include <cstdint>

#include "lib/graphics/device_context.h"
#include "lib/runtime/status.h"

struct tagRECT;

// A picture: the rectangle (sourceX, sourceY from the top, width, height) of a bitmap.
struct PictureRecord {
  HBITMAP bitmap;  // a 32-bit premultiplied-alpha section, or null
  int32_t sourceX; // left of the picture in the bitmap
  int32_t sourceY; // top of the picture, measured from the bitmap's top row
  int32_t width;   // picture width
  int32_t height;  // picture height
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PictureRecord) == 20, "a picture record is five 32-bit fields");
#endif

// A new width x height pixel bitmap; its pixel memory into pixelsOut (when given).
// Returns the bitmap, or null (the platform's last error says why).
HBITMAP createPixelBitmap(int32_t width, int32_t height, uint32_t** pixelsOut);

// The pixel memory of a 32-bit section with its width and height (each when given). Returns
// null when bitmap is not a 32-bit section.
uint32_t* pixelBitmapMemory(HBITMAP bitmap, int32_t* widthOut, int32_t* heightOut);

// A new width x height pixel bitmap holding the section stretched onto it. Returns it, or
// null when bitmap is not a section or creation fails.
HBITMAP scaledCopy(HBITMAP bitmap, int32_t width, int32_t height);

// Sets every pixel to the fill value (0xAABBGGRR, a COLORREF with alpha on top). No result.
void fillPixels(HBITMAP bitmap, uint32_t fillValue);

// A new pixel bitmap from any bitmap: pixels of the key colour (0x00RRGGBB, or 0xFFFFFFFF
// for the bottom-left pixel's) fully transparent, all others opaque. Returns it, or null.
HBITMAP keyColorToAlpha(HBITMAP bitmap, uint32_t key);

// Flattens every pixel onto the opaque colour (0x00RRGGBB). 0; 87 when the bitmap is not a
// pixel bitmap. Guarded.
Status flattenOnColor(HBITMAP bitmap, uint32_t color);

// Black with alpha m for every 0 pixel whose mask byte m is not 0. 0; 87.
Status applyHaloMask(HBITMAP bitmap, const uint8_t* mask);

// Inverts the colour of every fully opaque pixel. 0; 87.
Status invertOpaque(HBITMAP bitmap);

// Brightens every fully opaque pixel by percent (-100..100) of 255. 0; 87; 1 when the
// processor lacks MMX (nothing changed).
Status brighten(HBITMAP bitmap, int32_t percent);

// Sets every pixel whose mask byte is not 0 to the pixel value. 0; 87.
Status overlayMask(HBITMAP bitmap, const uint8_t* mask, uint32_t pixel);

// Blends the rectangle (sx, sy, w, h) of source, y from the top, onto (dx, dy) of
// destination at opacity 0..255; parts outside either bitmap are left out. 0; 6 when either
// is not a pixel bitmap. Guarded.
Status blendBitmap(HBITMAP source, int32_t sx, int32_t sy, HBITMAP destination, int32_t dx,
                   int32_t dy, int32_t w, int32_t h, uint32_t opacity);

// Blends the rectangle (sx, sy, sw, sh) of source, stretched to w x h when the sizes
// differ, onto (x, y, w, h) of the context at opacity 0..255. 0 or the platform's error.
Status drawAlpha(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, HBITMAP source,
                 int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint32_t opacity);

// drawAlpha of the picture's rectangle into rect; nothing for no picture. No result.
void drawPicture(HDC dc, const tagRECT* rect, const PictureRecord* picture, uint32_t opacity);

// Stretches the picture's rectangle of its section onto rect with halftone stretching.
// 0; 87 for no record; the platform's error when it is not a section or drawing fails.
Status drawPictureHalftone(const PictureRecord* picture, HDC dc, const tagRECT* rect);

// Copies the bitmap into rect: copy non-zero, its top-left part at 1:1; copy 0, all of it
// stretched onto rect. No result.
void drawBitmap(HDC dc, const tagRECT* rect, HBITMAP bitmap, uint32_t copy);
