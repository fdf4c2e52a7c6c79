// Test helper: a white 32-bit surface to draw black text on (a pixel bitmap, bottom row
// first), for the Wine-side tests that read the drawn text back pixel by pixel.
#pragma once
#include <windows.h>

#include <cstdint>

#include "lib/graphics/bitmaps.h"

struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  Surface(int w, int h) : width(w), height(h) {
    bitmap = createPixelBitmap(w, h, &pixels);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
    for (int i = 0; i < w * h; ++i) pixels[i] = 0xFFFFFF;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
  }
  ~Surface() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  bool inked(int x, int y) const {
    return (pixels[(height - 1 - y) * width + x] & 0xFFFFFF) != 0xFFFFFF;
  }
};
