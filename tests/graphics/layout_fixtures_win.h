// Test helper for the Wine-side text layout tests: the layout fixture fonts' paths, a font
// of them at a fixed size, and a layout record, each releasing what it holds.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

#include "lib/graphics/text_layout.h"

const int PixelsPerEm = 20; // the fixtures' advances are 50 x k units: k pixels at 20 per em

inline std::string sourcePath(const char* relative) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

// A fixture font's path as the platform names it.
inline std::string fixtureFontPath(const char* file) {
  std::string path = "Z:" + sourcePath("tests/fixtures/fonts/") + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// A font of PixelsPerEm pixels that deletes itself.
struct Font {
  HFONT handle;
  explicit Font(const char* face)
      : handle(CreateFontA(-PixelsPerEm, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face)) {}
  ~Font() { DeleteObject(handle); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  operator HFONT() const { return handle; }
};

// A layout record that releases itself.
struct Layout {
  TextLayout record = {};
  Layout() { record.size = TextLayoutSize; }
  ~Layout() { releaseLayout(&record); }
};
