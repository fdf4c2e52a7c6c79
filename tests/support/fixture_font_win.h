// A fixture font of tests/fixtures/fonts loaded privately for a Wine-side test, its family
// created and selected into a memory DC.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

inline std::string fixturePath(const char* file) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::string path = std::string("Z:") + (root ? root : "") + "/tests/fixtures/fonts/" + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// A fixture loaded privately, its family created and selected into a memory DC.
struct LoadedFont {
  std::string path;
  HDC dc;
  HFONT font;
  HGDIOBJ previous;
};

inline bool loadFixture(const char* file, const char* family, BYTE charset, LoadedFont* f) {
  f->path = fixturePath(file);
  f->dc = nullptr;
  f->font = nullptr;
  if (AddFontResourceExA(f->path.c_str(), FR_PRIVATE, nullptr) <= 0) {
    ADD_FAILURE() << "the platform does not load " << f->path;
    return false;
  }
  f->dc = CreateCompatibleDC(nullptr);
  f->font = CreateFontA(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, charset, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, family);
  f->previous = SelectObject(f->dc, f->font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(f->dc, LF_FACESIZE, face);
  EXPECT_STREQ(face, family);
  return strcmp(face, family) == 0;
}

inline void unloadFixture(LoadedFont* f) {
  if (f->dc) {
    SelectObject(f->dc, f->previous);
    DeleteDC(f->dc);
  }
  if (f->font) DeleteObject(f->font);
  RemoveFontResourceExA(f->path.c_str(), FR_PRIVATE, nullptr);
}
