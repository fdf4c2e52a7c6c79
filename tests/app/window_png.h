// Test helper: a window's pixels saved as a PNG file (stored, uncompressed deflate blocks),
// so that a person can look at what a test drove the window into.
#pragma once
#include <windows.h>

#include <string>

#include "tests/window/screen_capture.h"

namespace windowpng {

// Copies the whole window (frame included) and writes it to path. Returns success.
inline bool saveWindow(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  RECT r;
  GetWindowRect(window, &r);
  if (r.right <= r.left || r.bottom <= r.top) return false;
  capture::Pixels pixels = capture::ofWindow(window);
  CreateDirectoryA("screenshots", nullptr);
  return capture::writePng(pixels, path);
}

} // namespace windowpng
