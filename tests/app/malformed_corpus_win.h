// Test helper: where the Wine-side tests find the malformed-font corpus of the build tree.
#pragma once
#include <cstdlib>
#include <string>

// The corpus folder (VELMORA_MALFORMED_FONTS), through Wine's drive Z: (the Unix root).
inline std::string corpusDir() {
  const char* dir = std::getenv("VELMORA_MALFORMED_FONTS");
  std::string path = std::string("Z:") + (dir ? dir : "");
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}
