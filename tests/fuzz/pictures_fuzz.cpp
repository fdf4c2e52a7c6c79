// The compressed pictures' plane decoder over arbitrary bytes, read as a picture resource:
// "BM", width, height, planes. The sanitizers watch the stream and the pixel memory, each
// allocated at exactly its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/text/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < PictureHeaderBytes) return 0;
  uint32_t width = data[2] | (data[3] << 8), height = data[4] | (data[5] << 8);
  uint32_t count = width * height;
  if (count > (1u << 20)) return 0; // keep each run short; larger pictures add nothing
  std::vector<uint8_t> stream(data + PictureHeaderBytes, data + size);
  std::vector<uint32_t> pixels(count);
  unpackPlanes(stream.data(), static_cast<uint32_t>(stream.size()), count, pixels.data());
  return 0;
}
