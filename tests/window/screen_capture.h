// Test helpers: the pixels of a window as drawn (frame included), and a PNG file of them
// for a person to look at (stored, uncompressed deflate blocks: no library needed).
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/png_file.h"

namespace capture {

// Top-down 0x00RRGGBB pixels of a window's whole rectangle.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;
  uint32_t at(int x, int y) const { return data[size_t(y) * width + x] & 0xFFFFFF; }
};

inline Pixels ofWindow(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  Pixels p;
  p.width = r.right - r.left;
  p.height = r.bottom - r.top;
  p.data.resize(size_t(p.width) * p.height);
  HDC source = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, p.width, p.height, source, 0, 0, SRCCOPY);
  GdiFlush();
  memcpy(p.data.data(), bits, p.data.size() * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return p;
}

// COLORREF (0x00BBGGRR) as the 0x00RRGGBB of captured pixels.
inline uint32_t rgbOf(COLORREF c) {
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// Writes the pixels as an RGB PNG. Returns whether the file was written.
inline bool writePng(const Pixels& p, const std::string& path) {
  return pngfile::write(path, p.width, p.height, p.data.data());
}

}  // namespace capture
