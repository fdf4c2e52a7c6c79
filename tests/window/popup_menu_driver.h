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

inline uint32_t crc32Of(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline void putBig(std::string* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(char((value >> shift) & 0xFF));
}

inline void putChunk(std::string* out, const char* type, const std::string& data) {
  putBig(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out->append(body);
  putBig(out, crc32Of(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

// Writes 0xAARRGGBB pixels, top row first, as an RGB PNG (stored, uncompressed deflate).
inline bool savePng(const char* path, int width, int height, const std::vector<uint32_t>& pixels) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0); // no filter
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      raw.push_back(char((p >> 16) & 0xFF));
      raw.push_back(char((p >> 8) & 0xFF));
      raw.push_back(char(p & 0xFF));
    }
  }
  std::string z = "\x78\x01";
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(char(n & 0xFF));
    z.push_back(char(n >> 8));
    z.push_back(char(~n & 0xFF));
    z.push_back(char((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    if (raw.empty()) break;
  }
  putBig(&z, (b << 16) | a);
  std::string header;
  putBig(&header, uint32_t(width));
  putBig(&header, uint32_t(height));
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
  std::string file = "\x89PNG\r\n\x1a\n";
  putChunk(&file, "IHDR", header);
  putChunk(&file, "IDAT", z);
  putChunk(&file, "IEND", "");
  FILE* f = fopen(path, "wb");
  if (f == nullptr) return false;
  bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
  return fclose(f) == 0 && ok;
}

} // namespace menu_driver
