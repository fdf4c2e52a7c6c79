// The compressed pictures' plane decoder: well-formed streams to exact pixel bytes, and
// malformed ones refused with 13 without a read past the stream or a write past the pixels
// (each stream lies in a block of exactly its size, so the sanitizers see any overrun).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "lib/text/pictures.h"

namespace {

// Decodes a stream copied into a block of exactly its size into exactly count pixels.
Status unpack(const std::vector<uint8_t>& stream, uint32_t count, std::vector<uint32_t>* pixels) {
  std::unique_ptr<uint8_t[]> exact(new uint8_t[stream.size()]); // never null, even for 0
  if (!stream.empty()) memcpy(exact.get(), stream.data(), stream.size());
  pixels->assign(count, 0xA5A5A5A5u);
  return unpackPlanes(exact.get(), static_cast<uint32_t>(stream.size()), count,
                      count == 0 ? nullptr : pixels->data());
}

TEST(UnpackPlanes, FourBlackPixelsWithAlphasFromALiteralRun) {
  const std::vector<uint8_t> stream = {0x04, 0x00, 0x04, 0x00, 0x04, 0x00,
                                       0x84, 0x10, 0x20, 0x30, 0x40};
  std::vector<uint32_t> pixels;
  ASSERT_EQ(unpack(stream, 4, &pixels), StatusOk);
  // Memory order: the first is the bottom-left pixel.
  EXPECT_EQ(pixels, (std::vector<uint32_t>{0x10000000u, 0x20000000u, 0x30000000u, 0x40000000u}));
}

TEST(UnpackPlanes, EachPlaneSuppliesItsByteOfEveryPixel) {
  // Blue by two repeats, green by one literal, red by a literal and a repeat, alpha 0xFF.
  const std::vector<uint8_t> stream = {0x01, 0x11, 0x02, 0x12,           // blue
                                       0x83, 0x21, 0x22, 0x23,           // green
                                       0x81, 0x31, 0x02, 0x32,           // red
                                       0x03, 0xFF};                      // alpha
  std::vector<uint32_t> pixels;
  ASSERT_EQ(unpack(stream, 3, &pixels), StatusOk);
  EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF312111u, 0xFF322212u, 0xFF322312u}));
}

TEST(UnpackPlanes, RunsOfCountZeroProduceNothingAndAreSkipped) {
  const std::vector<uint8_t> stream = {0x00, 0x77, 0x80, 0x02, 0x01,   // blue: 0, 0, then 2
                                       0x80, 0x82, 0x02, 0x03,         // green
                                       0x02, 0x04, 0x00, 0x99,         // red, then a 0 run
                                       0x80, 0x02, 0x05};              // alpha
  std::vector<uint32_t> pixels;
  ASSERT_EQ(unpack(stream, 2, &pixels), StatusOk);
  EXPECT_EQ(pixels, (std::vector<uint32_t>{0x05040201u, 0x05040301u}));
}

TEST(UnpackPlanes, BytesAfterTheFourthPlaneAreLeftAlone) {
  const std::vector<uint8_t> stream = {0x01, 0x01, 0x01, 0x02, 0x01, 0x03, 0x01, 0x04, 0x7F, 0x00};
  std::vector<uint32_t> pixels;
  ASSERT_EQ(unpack(stream, 1, &pixels), StatusOk);
  EXPECT_EQ(pixels[0], 0x04030201u);
}

TEST(UnpackPlanes, NoPixelsNeedNoStream) {
  std::vector<uint32_t> pixels;
  EXPECT_EQ(unpack({}, 0, &pixels), StatusOk);
}

TEST(UnpackPlanes, MalformedStreamsAreRefusedWithInvalidData) {
  struct Case { const char* what; std::vector<uint8_t> stream; uint32_t count; };
  const Case cases[] = {
      {"a repeat overshoots its plane", {0x05, 0x00}, 4},
      {"a literal overshoots its plane", {0x85, 1, 2, 3, 4, 5}, 4},
      {"a run overshoots the last plane",
       {0x02, 0, 0x02, 0, 0x02, 0, 0x03, 0}, 2},
      {"a repeat without its value byte", {0x04}, 4},
      {"a literal cut short by the end", {0x84, 0x10, 0x20}, 4},
      {"the stream ends after three planes", {0x04, 0, 0x04, 0, 0x04, 0}, 4},
      {"the stream ends inside a plane", {0x04, 0, 0x02, 0}, 4},
      {"an empty stream", {}, 1},
      {"only runs of count zero", {0x00, 0x00, 0x80, 0x80, 0x00}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> pixels;
    EXPECT_EQ(unpack(c.stream, c.count, &pixels), StatusInvalidData);
  }
}

TEST(UnpackPlanes, AnAbsentStreamOrPixelMemoryIsAnInvalidParameter) {
  uint32_t pixel = 0;
  const uint8_t stream[8] = {1, 1, 1, 2, 1, 3, 1, 4};
  EXPECT_EQ(unpackPlanes(nullptr, 8, 1, &pixel), StatusInvalidParameter);
  EXPECT_EQ(unpackPlanes(stream, 8, 1, nullptr), StatusInvalidParameter);
  EXPECT_EQ(unpackPlanes(stream, 8, 1, &pixel), StatusOk);
  EXPECT_EQ(pixel, 0x04030201u);
}

} // namespace
