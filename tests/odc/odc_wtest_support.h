// What the owner-drawn control tests under Wine share: the family started once, a visible
// parent window that records the WM_COMMAND notifications and paints it receives, control
// creation, the surface's pixels, and PNG pictures of surfaces for a person to look at.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/png_file.h"

#include "lib/graphics/bitmaps.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"

namespace odc_test {

struct ParentLog {
  std::vector<std::pair<WPARAM, LPARAM>> commands; // WM_COMMAND received
  int paints = 0;                                  // WM_PAINT received
  std::vector<std::pair<WPARAM, LPARAM>> nextControl; // WM_NEXTDLGCTL received
};

inline ParentLog& parentLog() {
  static ParentLog log;
  return log;
}

inline LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) parentLog().commands.push_back({wParam, lParam});
  if (message == WM_PAINT) ++parentLog().paints;
  if (message == WM_NEXTDLGCTL) parentLog().nextControl.push_back({wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

// The family started and a visible parent window of a plain class, made once.
inline HWND parentWindow() {
  static HWND parent = nullptr;
  if (parent) return parent;
  HINSTANCE module = GetModuleHandleA(nullptr);
  odcStartup(module);
  WNDCLASSA c = {};
  c.lpfnWndProc = parentProc;
  c.hInstance = module;
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  c.lpszClassName = "odc_test_parent";
  RegisterClassA(&c);
  parent = CreateWindowExA(0, "odc_test_parent", "odc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           400, 300, nullptr, nullptr, module, nullptr);
  UpdateWindow(parent);
  return parent;
}

// A child control of the class with the style, identifier 100 + n.
inline HWND createControl(const char* className, DWORD style, DWORD exStyle = 0, int width = 60,
                          int height = 20, int id = 100) {
  return CreateWindowExA(exStyle, className, "", WS_CHILD | style, 10, 10, width, height,
                         parentWindow(), reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

inline ControlRecord* recordOf(HWND window) { return controlRecord(window, KindMaskAll); }

// The surface's pixels in memory order (bottom row first).
inline std::vector<uint32_t> surfacePixels(HBITMAP surface) {
  int32_t w = 0, h = 0;
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(surface, &w, &h);
  if (!p) return {};
  return std::vector<uint32_t>(p, p + size_t(w) * size_t(h));
}

// The pixel at (x, y from the top) of a bottom-up surface of the record's size.
inline uint32_t pixelAt(const ControlRecord* r, int x, int y) {
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(r->surface, nullptr, nullptr);
  return p[size_t(r->height - 1 - y) * size_t(r->width) + size_t(x)];
}

// Writes a surface (premultiplied, bottom row first) as an RGBA PNG, magnified `scale`
// times, under the build tree's odc_pictures folder. True when written.
inline bool saveSurfacePng(const char* name, HBITMAP surface, int scale = 3) {
  int32_t w = 0, h = 0;
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(surface, &w, &h);
  if (!p) return false;
  CreateDirectoryA("odc_pictures", nullptr);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < h * scale; ++y) {
    const uint32_t* row = p + size_t(h - 1 - y / scale) * size_t(w);
    for (int x = 0; x < w * scale; ++x) {
      uint32_t px = row[x / scale];
      uint32_t a = px >> 24;
      auto un = [a](uint32_t c) { return a ? (c * 255 / a > 255 ? 255u : c * 255 / a) : 0u; };
      pixels.push_back(a << 24 | un((px >> 16) & 0xFF) << 16 | un((px >> 8) & 0xFF) << 8 |
                       un(px & 0xFF));
    }
  }
  return pngfile::write(std::string("odc_pictures\\") + name, w * scale, h * scale,
                        pixels.data(), true);
}

} // namespace odc_test
