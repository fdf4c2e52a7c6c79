// Test support for the Wine-side menu tests: drives the platform's menu tracking from
// inside its own loop. A thread timer waits for the popup menu window, hands it to an
// inspection callback, then posts the scripted keyboard messages to it, as a user's keys
// would arrive; a menu still open afterwards is closed with Escape so that a test never
// hangs. Also a screen grab of a window and a small PNG writer for pictures a person looks at.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/png_file.h"

namespace menu_driver {

struct Key {
  UINT message; // WM_KEYDOWN or WM_CHAR
  WPARAM wParam;
};

struct Script {
  std::vector<Key> keys;
  std::function<void(HWND menuWindow, HMENU menu)> inspect; // may be empty
  // A second look, on the tick after the keys, while the menu is still open; then laterKeys.
  std::function<void(HWND menuWindow, HMENU menu)> inspectLater;
  std::vector<Key> laterKeys;
  bool sawMenu = false;
  bool lookedLater = false;
  int ticksAfterKeys = 0;
  int ticksWithoutMenu = 0;
};

inline Script*& current() {
  static Script* script = nullptr;
  return script;
}

// The visible popup menu window of this thread (other test programs may show theirs on the
// same desktop at the same time).
inline HWND findMenuWindow() {
  for (HWND window = FindWindowExA(nullptr, nullptr, "#32768", nullptr); window != nullptr;
       window = FindWindowExA(nullptr, window, "#32768", nullptr)) {
    if (IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
      return window;
  }
  return nullptr;
}

inline void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  Script* script = current();
  if (script == nullptr) return;
  HWND window = findMenuWindow();
  if (window == nullptr) {
    ++script->ticksWithoutMenu;
    return;
  }
  if (!script->sawMenu) {
    script->sawMenu = true;
    UpdateWindow(window);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, 0x01E1 /* MN_GETHMENU */, 0, 0));
    if (script->inspect) script->inspect(window, menu);
    for (const Key& key : script->keys) PostMessageW(window, key.message, key.wParam, 0);
    return;
  }
  if (script->inspectLater && !script->lookedLater) {
    script->lookedLater = true;
    UpdateWindow(window);
    script->inspectLater(window,
                         reinterpret_cast<HMENU>(SendMessageW(window, 0x01E1, 0, 0)));
    for (const Key& key : script->laterKeys) PostMessageW(window, key.message, key.wParam, 0);
    return;
  }
  if (++script->ticksAfterKeys > 10) PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
}

// A new isolated-font prefix is made before Wine's fonts are copied into it, and keeps a
// menu height computed without any font: a number in the thousands of millions, which
// makes every menu item and separator of the platform's own measuring that tall. Put the
// height of a prefix that had its fonts (18) back for this session, without saving it.
inline void repairMenuHeight() {
  if (GetSystemMetrics(SM_CYMENU) > 0 && GetSystemMetrics(SM_CYMENU) < 100) return;
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return;
  metrics.iMenuHeight = 18;
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
}

// Runs body (which opens a menu and returns when the tracking ends) under the script.
inline void run(Script* script, const std::function<void()>& body) {
  current() = script;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, tick);
  body();
  KillTimer(nullptr, timer);
  current() = nullptr;
}

// The window's pixels from the screen, top row first, as 0xAARRGGBB with alpha 0xFF.
inline std::vector<uint32_t> grabWindow(HWND window, int* width, int* height) {
  RECT rect;
  GetWindowRect(window, &rect);
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  std::vector<uint32_t> pixels(size_t(*width) * size_t(*height));
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), *width, -*height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, *width, *height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const uint32_t* source = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = source[i] | 0xFF000000u;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Writes 0xAARRGGBB pixels, top row first, as an RGB PNG.
inline bool savePng(const char* path, int width, int height, const std::vector<uint32_t>& pixels) {
  return pngfile::write(path, width, height, pixels.data());
}

} // namespace menu_driver
