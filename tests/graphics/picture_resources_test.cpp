// The program's committed pictures: each compressed picture decodes to exactly the pixels
// its generator drew, with the sizes and roles the program relies on; the halo masks fit
// their pictures; the menu strips hold the context menu's pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/text/pictures.h"

namespace {

// Reads a whole file as bytes. A file that cannot be opened gives an empty vector instead of an
// error, so callers notice a missing file only through their size checks.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string resourcePath(const std::string& name) {
  return std::string(VELMORA_SOURCE_DIR) + "/resources/pictures/" + name;
}

struct Decoded {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// Checks and unpacks one compressed picture. It uses EXPECT rather than ASSERT because gtest's
// ASSERT macros return without a value, which a function returning Decoded cannot do. A file
// shorter than its header fails the test and comes back as a 0 x 0 picture without pixels.
Decoded decodeFile(uint32_t number) {
  Decoded d;
  std::vector<uint8_t> data = readFile(resourcePath("picture-" + std::to_string(number) + ".bin"));
  EXPECT_GE(data.size(), PictureHeaderBytes);
  if (data.size() < PictureHeaderBytes) return d;
  EXPECT_EQ(data[0] | (data[1] << 8), PictureSignature);
  // Header fields are 16 bits, low byte first: the bytes 0x40 0x01 give a width of 320.
  d.width = data[2] | (data[3] << 8);
  d.height = data[4] | (data[5] << 8);
  d.pixels.resize(d.width * d.height);
  // The input length is in bytes and leaves the header out, while the output length is in pixels.
  EXPECT_EQ(unpackPlanes(data.data() + PictureHeaderBytes,
                         static_cast<uint32_t>(data.size() - PictureHeaderBytes),
                         static_cast<uint32_t>(d.pixels.size()), d.pixels.data()),
            StatusOk);
  return d;
}

struct PictureCase {
  uint32_t number, width, height;
  bool keyed; // alpha 0 everywhere, magenta background
};

const PictureCase kPictures[] = {
    {1, 96, 96, false},     {3, 96, 96, false},     {5, 96, 96, false},
    {7, 96, 96, false},     {9, 96, 96, false},     {11, 48, 48, false},
    {13, 48, 48, false},    {22000, 320, 16, false}, {22001, 320, 16, true},
    {22002, 480, 24, true},
};

TEST(PictureResources, EachDecodesToExactlyThePixelsItsGeneratorDrew) {
  // Without the directory the test has to stop here, since building a std::string from a null
  // pointer is undefined.
  const char* reference = std::getenv("VELMORA_PICTURE_REFERENCE");
  ASSERT_NE(reference, nullptr) << "run through ctest: the generator writes the reference";
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.number);
    Decoded d = decodeFile(c.number);
    std::vector<uint8_t> drawn = readFile(std::string(reference) + "/picture-" +
                                          std::to_string(c.number) + ".rgba");
    // The sizes must agree before memcmp, which reads drawn.size() bytes from both sides. A 96 x
    // 96 picture needs 36864 bytes.
    ASSERT_EQ(drawn.size(), d.pixels.size() * 4);
    EXPECT_EQ(0, memcmp(drawn.data(), d.pixels.data(), drawn.size()));
  }
}

TEST(PictureResources, SizesAndPremultipliedOrKeyedColours) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.number);
    Decoded d = decodeFile(c.number);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
    uint32_t magenta = 0, transparent = 0, opaque = 0;
    for (uint32_t p : d.pixels) {
      uint32_t a = p >> 24;
      if (c.keyed) {
        ASSERT_EQ(a, 0u);
        // The background must be this exact value; a magenta that is off by one level does not
        // count.
        magenta += (p == 0x00FF00FFu);
        continue;
      }
      // Premultiplied colour: blue, green and red may not exceed alpha. 0x80404040 passes, and
      // alpha 0 forces the whole pixel to 0, so the next line counts every fully transparent
      // pixel.
      for (uint32_t shift = 0; shift < 24; shift += 8) ASSERT_LE((p >> shift) & 0xFF, a);
      transparent += (p == 0);
      opaque += (a == 255);
    }
    if (c.keyed) {
      EXPECT_GT(magenta, d.pixels.size() / 5); // the background shows
    } else {
      EXPECT_GT(transparent, 0u); // room for the halo and soft edges
      EXPECT_GT(opaque, 0u);
    }
  }
}

TEST(PictureResources, HaloMasksMatchTheirPicturesShapes) {
  const uint32_t pairs[][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {13, 14}, {11, 12}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    Decoded d = decodeFile(pair[0]);
    std::vector<uint8_t> mask = readFile(resourcePath("halo-" + std::to_string(pair[1]) + ".bin"));
    // One mask byte per pixel, in the same row order as the picture, so a single index serves
    // both.
    ASSERT_EQ(mask.size(), d.pixels.size());
    uint32_t glow = 0;
    for (uint32_t y = 0; y < d.height; ++y) {
      for (uint32_t x = 0; x < d.width; ++x) {
        uint32_t i = y * d.width + x;
        ASSERT_LE(mask[i], 128);
        // Opaque pixels must be covered by the mask; partly transparent ones may have any value up
        // to 128.
        if ((d.pixels[i] >> 24) == 255) ASSERT_GT(mask[i], 0) << x << "," << y;
        // Only empty pixels count as glow, because haloPixelRun leaves the others as they are.
        if (d.pixels[i] == 0 && mask[i] != 0) ++glow;
        if (mask[i] == 0) continue;
        // A glow lies close to the picture: something drawn within 8 pixels.
        bool near = false;
        for (int dy = -8; dy <= 8 && !near; ++dy) {
          for (int dx = -8; dx <= 8 && !near; ++dx) {
            // Signed arithmetic is needed here: at x = 0, dx = -8 would wrap to a huge column if
            // unsigned.
            int nx = static_cast<int>(x) + dx, ny = static_cast<int>(y) + dy;
            if (nx < 0 || ny < 0 || nx >= static_cast<int>(d.width) ||
                ny >= static_cast<int>(d.height)) {
              continue;
            }
            near = d.pixels[ny * d.width + nx] != 0;
          }
        }
        ASSERT_TRUE(near) << x << "," << y;
      }
    }
    // For 96 x 96 pixels this asks for more than 460 glowing ones, for 48 x 48 more than 115.
    EXPECT_GT(glow, d.pixels.size() / 20); // a halo visible around the shape
  }
}

TEST(PictureResources, TheContextMenusPicturesAreInEveryStrip) {
  // Cut, Copy, Paste, Undo at places 0 to 3, Delete at 19; the other places are drawn too.
  for (uint32_t number : {22000u, 22001u, 22002u}) {
    SCOPED_TRACE(number);
    Decoded d = decodeFile(number);
    uint32_t size = d.height;
    ASSERT_EQ(d.width, 20 * size);
    for (uint32_t place = 0; place < 20; ++place) {
      uint32_t drawn = 0;
      for (uint32_t y = 0; y < size; ++y) {
        // Places are squares side by side: in a strip 16 high, place 19 covers columns 304 to 319.
        for (uint32_t x = place * size; x < (place + 1) * size; ++x) {
          uint32_t p = d.pixels[y * d.width + x];
          // Strip 22000 has real alpha. The other two have alpha 0 everywhere, so there a drawn
          // pixel is one that differs from the magenta key.
          drawn += number == 22000 ? (p >> 24) != 0 : p != 0x00FF00FFu;
        }
      }
      EXPECT_GT(drawn, size * size / 10) << "place " << place;
    }
  }
}

} // namespace
