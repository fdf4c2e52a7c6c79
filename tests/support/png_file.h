// Test helper: pixels written as a PNG file (deflate with stored blocks), so that a person
// can look at what a test drew or drove a window into. No platform call.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pngfile {

inline uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline void putBig(std::string* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(char((value >> shift) & 0xFF));
}

inline void putChunk(std::string* file, const char* type, const std::string& data) {
  putBig(file, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  file->append(body);
  putBig(file, crc32(body));
}

// The filtered rows as a zlib stream of stored blocks, with its Adler-32 check.
inline std::string zlibStored(const std::string& raw) {
  std::string z = "\x78\x01";
  size_t at = 0;
  do {
    size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(char(n & 0xFF));
    z.push_back(char(n >> 8));
    z.push_back(char(~n & 0xFF));
    z.push_back(char((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  putBig(&z, (b << 16) | a);
  return z;
}

// Writes width x height pixels 0xAARRGGBB, top row first, as an RGB PNG, or as RGBA with
// the alpha bytes when withAlpha (the colours then taken as they are: not premultiplied).
// Returns whether the whole file was written.
inline bool write(const std::string& path, int width, int height, const uint32_t* pixels,
                  bool withAlpha = false) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0); // filter: none
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      raw.push_back(char((p >> 16) & 0xFF));
      raw.push_back(char((p >> 8) & 0xFF));
      raw.push_back(char(p & 0xFF));
      if (withAlpha) raw.push_back(char(p >> 24));
    }
  }
  std::string header;
  putBig(&header, uint32_t(width));
  putBig(&header, uint32_t(height));
  header += std::string(withAlpha ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);
  std::string file = "\x89PNG\r\n\x1a\n";
  putChunk(&file, "IHDR", header);
  putChunk(&file, "IDAT", zlibStored(raw));
  putChunk(&file, "IEND", "");
  FILE* f = fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
  return fclose(f) == 0 && ok;
}

} // namespace pngfile
