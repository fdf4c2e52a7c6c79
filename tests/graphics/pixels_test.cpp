// Pixel kernels on exact bytes: fills, blends, flattening, the image buttons' effects and
// the key colour, with the vector paths compared with the plain ones on random data.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "lib/graphics/pixels.h"

namespace {

// The four bytes of a pixel as they lie in memory: blue, green, red, alpha.
std::vector<uint8_t> bytesOf(uint32_t pixel) {
  uint8_t b[4];
  memcpy(b, &pixel, 4);
  return {b[0], b[1], b[2], b[3]};
}

// Random pixels, many of them of alpha 0 or 255 (which take shortcuts) or exactly 0.
std::vector<uint32_t> randomPixels(std::mt19937* random, uint32_t count) {
  // The colour bits are random and not limited by alpha, so many pixels are not validly
  // premultiplied. That drives the kernels into sums above the channel limit, where the vector and
  // plain paths must still agree.
  std::vector<uint32_t> pixels(count);
  for (uint32_t& p : pixels) {
    // Picks 0 and 1 give alpha 0 and 255, 2 and 3 a random alpha, and 4 the pixel 0.
    uint32_t pick = (*random)() % 5;
    uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : (*random)() % 256;
    p = pick == 4 ? 0 : (alpha << 24) | ((*random)() & 0xFFFFFF);
  }
  return pixels;
}

TEST(FillPixelRun, AlphaAboveAColorRefGivesTheBytesBlueGreenRedAlpha) {
  struct Case { uint32_t fill; std::vector<uint8_t> bytes; };
  const Case cases[] = {
      {0x80FF0000u, {0xFF, 0x00, 0x00, 0x80}}, // pure blue COLORREF, alpha 0x80
      {0xFF0000FFu, {0x00, 0x00, 0xFF, 0xFF}}, // pure red
      {0x0000FF00u, {0x00, 0xFF, 0x00, 0x00}}, // green, alpha 0
      {0x12345678u, {0x34, 0x56, 0x78, 0x12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    uint32_t pixel = 0xDEADBEEF; // one pixel: the plain path whatever the features
    // A COLORREF keeps red in its low byte and a pixel keeps blue there, so the fill swaps the
    // two: 0x12345678 is stored as the pixel 0x12785634. The top byte stays in place as alpha.
    fillPixelRun(&pixel, 1, c.fill, cpuFeatures());
    EXPECT_EQ(bytesOf(pixel), c.bytes);
  }
}

TEST(FillPixelRun, StreamedAndPlainFillsWriteTheSameBytesAndNothingBeyond) {
  // The alignment makes offset 0 a true 16-byte boundary, while offsets 1 and 3 start 4 and 12
  // bytes past one. The longest run ends at pixel 35, which leaves guard pixels behind it to show
  // an overrun.
  alignas(16) uint32_t buffer[40];
  for (uint32_t offset : {0u, 1u, 3u}) {     // 16-byte aligned, and not
    for (uint32_t count : {0u, 1u, 3u, 4u, 5u, 8u, 13u, 32u}) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << " count " << count);
      for (uint32_t features : {0u, static_cast<uint32_t>(CpuSse)}) {
        // Refilled before each run, so that pixels written by an earlier fill cannot pass for this
        // one's.
        for (uint32_t& p : buffer) p = 0x5A5A5A5A;
        fillPixelRun(buffer + offset, count, 0x80FF0000u, features);
        for (uint32_t i = 0; i < 40; ++i) {
          bool inside = i >= offset && i < offset + count;
          ASSERT_EQ(buffer[i], inside ? 0x800000FFu : 0x5A5A5A5Au) << "pixel " << i;
        }
      }
    }
  }
}

TEST(BlendPixel, FollowsTheBlendFormulaOnExactValues) {
  struct Case { const char* what; uint32_t s, d, k, expected; };
  // The blended rows fit, for each channel, (s x k + d x (255 - (a x k >> 8))) >> 8, where a is
  // the source alpha. Half alpha: a x k >> 8 is 127, and (64 x 255 + 200 x 128) >> 8 is 163, or
  // 0xA3. Alpha 0 has to bypass this, since the formula would darken a destination channel of 0x10
  // to 0x0F.
  const Case cases[] = {
      {"alpha 0 leaves the destination, its alpha too", 0x00FFFFFFu, 0x7F102030u, 255, 0x7F102030u},
      {"alpha 0 at partial opacity", 0x00000000u, 0xFF102030u, 128, 0xFF102030u},
      {"opaque at full opacity copies the colour, alpha 0", 0xFF112233u, 0xFFFFFFFFu, 255, 0x00112233u},
      {"white at 128 onto black: 255 x 128 / 256", 0xFFFFFFFFu, 0xFF000000u, 128, 0x007F7F7Fu},
      {"half alpha at full opacity", 0x80404040u, 0xFFC8C8C8u, 255, 0x00A3A3A3u},
      {"opacity 64 of blue onto green", 0xFF0000FFu, 0xFF00FF00u, 64, 0x0000BF3Fu},
      {"opacity 0 still darkens by 255/256", 0xFFFFFFFFu, 0xFF808080u, 0, 0x007F7F7Fu},
      {"the sum saturates at 0xFFFF instead of wrapping", 0xC8FFFFFFu, 0x00FFFFFFu, 255, 0x00FFFFFFu},
      {"opaque below full opacity is a blend, not a copy", 0xFF000000u, 0xFFFFFFFFu, 254, 0x00010101u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(blendPixel(c.s, c.d, c.k), c.expected);
  }
}

TEST(BlendPixelRow, TheVectorPathGivesThePlainPathsBytesOnRandomPixels) {
  std::mt19937 random(12345);
  for (uint32_t opacity : {0u, 1u, 64u, 127u, 128u, 200u, 254u, 255u}) {
    // An SSE2 register holds four pixels, so the counts include runs shorter than one register,
    // exact multiples of four, and runs with one or three pixels left over.
    for (uint32_t count : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 37u, 256u}) {
      SCOPED_TRACE(testing::Message() << "opacity " << opacity << " count " << count);
      std::vector<uint32_t> source = randomPixels(&random, count), plain(count);
      // The destination is arbitrary too, its alpha included.
      for (uint32_t& p : plain) p = random();
      // Copied before either blend, because blending writes in place and both paths must start
      // from the same destination.
      std::vector<uint32_t> vector = plain;
      blendPixelRow(source.data(), plain.data(), count, opacity, 0);
      blendPixelRow(source.data(), vector.data(), count, opacity, CpuSse2);
      ASSERT_EQ(vector, plain);
    }
  }
}

TEST(BlendPixelRect, RowsAreCountedFromTheTopOfABottomUpSurface) {
  // Memory order: bottom row first. Image top-left is memory pixel 2.
  uint32_t source[4] = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
  uint32_t target[4] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
  PixelSurface from = {source, 2, 2}, to = {target, 2, 2};
  // The source's top-left pixel onto the destination's bottom-right one.
  blendPixelRect(&from, 0, 0, &to, 1, 1, 1, 1, 255, cpuFeatures());
  const uint32_t expected[4] = {0x11111111u, 0x00000003u, 0x33333333u, 0x44444444u};
  EXPECT_EQ(0, memcmp(target, expected, sizeof(target)));
}

TEST(BlendPixelRect, ARectangleReachingOutsideEitherSurfaceIsCutToIt) {
  std::vector<uint32_t> source(9, 0xFF0000FFu), target(4, 0xFF000000u);
  PixelSurface from = {source.data(), 3, 3}, to = {target.data(), 2, 2};
  // The source has 2 x 2 pixels left from (1, 1) and the destination 1 x 2 from (1, 0), so the
  // requested 10 x 10 shrinks to 1 x 2.
  blendPixelRect(&from, 1, 1, &to, 1, 0, 10, 10, 255, cpuFeatures()); // sanitizers watch
  // Only the destination's right column (memory pixels 1 and 3) is inside.
  EXPECT_EQ(target, (std::vector<uint32_t>{0xFF000000u, 0x000000FFu, 0xFF000000u, 0x000000FFu}));
  // Column 3 of a source 3 wide, and below it row 2 of a destination 2 high, are the first
  // positions outside, so no pixels remain to blend.
  blendPixelRect(&from, 3, 0, &to, 0, 0, 1, 1, 255, cpuFeatures()); // starts outside
  blendPixelRect(&from, 0, 0, &to, 0, 2, 1, 1, 255, cpuFeatures());
  EXPECT_EQ(target[0], 0xFF000000u);
}

TEST(FlattenPixelRun, GivesOpaquePixelsByTheFlattenFormula) {
  struct Case { const char* what; uint32_t p, color, expected; };
  // The rows fit p + (colour x (255 - alpha) >> 8) for each channel, stopped at 255. Half alpha:
  // red is 0x40 + (255 x 127 >> 8) = 0x40 + 0x7E = 0xBE. A pixel of exactly 0 takes the colour
  // unchanged, where the formula would lose a level. The colour is in pixel order here, not
  // swapped as in fillPixelRun.
  const Case cases[] = {
      {"transparent 0 becomes the colour", 0x00000000u, 0x00123456u, 0xFF123456u},
      {"opaque stays", 0xFF102030u, 0x00FFFFFFu, 0xFF102030u},
      {"half alpha", 0x80402010u, 0x00FF8000u, 0xFFBE5F10u},
      {"alpha 0 with a colour adds the whole colour", 0x00000010u, 0x00000020u, 0xFF00002Fu},
      {"sums stop at 255", 0x00102030u, 0x00FFFFFFu, 0xFFFFFFFFu},
      {"the colour's top byte is not alpha", 0x00000000u, 0xAB000001u, 0xFF000001u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t pixel = c.p;
    flattenPixelRun(&pixel, 1, c.color, cpuFeatures());
    EXPECT_EQ(pixel, c.expected);
  }
}

TEST(EffectRuns, HaloInversionAndOverlayOnATwoByTwoBitmap) {
  const uint8_t mask[4] = {0x40, 0x50, 0x00, 0x80};
  // The second pixel is black but has alpha, so it is not empty: the whole pixel has to be 0 for
  // the halo to show.
  uint32_t halo[4] = {0, 0x80000000u, 0, 0xFF112233u};
  haloPixelRun(halo, mask, 4);
  EXPECT_EQ(halo[0], 0x40000000u); // empty pixel, mask set: black with alpha m
  EXPECT_EQ(halo[1], 0x80000000u); // not empty
  EXPECT_EQ(halo[2], 0u);          // mask 0
  EXPECT_EQ(halo[3], 0xFF112233u);

  // Only alpha 255 is inverted. Inverting the colours of a partly transparent pixel could push
  // them above its alpha: 0x40 under alpha 0x80 would become 0xBF.
  uint32_t invert[4] = {0xFF102030u, 0xFE102030u, 0, 0xFFFFFFFFu};
  invertPixelRun(invert, 4);
  EXPECT_EQ(invert[0], 0xFFEFDFCFu);
  EXPECT_EQ(invert[1], 0xFE102030u);
  EXPECT_EQ(invert[2], 0u);
  EXPECT_EQ(invert[3], 0xFF000000u);

  uint32_t overlay[4] = {1, 2, 3, 4};
  // The mask only selects pixels: 0x40 and 0x80 both give the overlay colour itself, with no
  // blending by mask strength.
  overlayPixelRun(overlay, mask, 4, 0x80808080u);
  EXPECT_EQ(overlay[0], 0x80808080u);
  EXPECT_EQ(overlay[1], 0x80808080u);
  EXPECT_EQ(overlay[2], 3u);
  EXPECT_EQ(overlay[3], 0x80808080u);
}

TEST(BrightenPixelRun, AddsAShareOf255ToOpaquePixelsOnly) {
  struct Case { int32_t percent; uint32_t opaque, expected; };
  const Case cases[] = {
      {100, 0xFF102030u, 0xFFFFFFFFu},
      {-100, 0xFFF0E0D0u, 0xFF000000u},
      {25, 0xFF102030u, 0xFF4F5F6Fu},   // 25 x 255 / 100 = 63
      {25, 0xFFFAFA00u, 0xFFFFFF3Fu},   // clamped at 255
      {-7, 0xFF203040u, 0xFF0F1F2Fu},   // -17.85 rounds toward 0: -17
      {150, 0xFF000000u, 0xFFFFFFFFu},  // clamped to 100
      {-150, 0xFFFFFFFFu, 0xFF000000u}, // clamped to -100
      {0, 0xFF102030u, 0xFF102030u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // The run mixes an opaque, a half-transparent and an empty pixel, so the opaque one has to
    // change without touching its neighbours.
    uint32_t pixels[3] = {c.opaque, 0x80404040u, 0};
    EXPECT_EQ(brightenPixelRun(pixels, 3, c.percent, CpuMmx), StatusOk);
    EXPECT_EQ(pixels[0], c.expected);
    EXPECT_EQ(pixels[1], 0x80404040u); // half-transparent: unchanged
    EXPECT_EQ(pixels[2], 0u);
  }
}

TEST(BrightenPixelRun, WithoutMmxAnswersOneAndChangesNothing) {
  uint32_t pixel = 0xFF102030u;
  // The MMX flag is required even when the SSE flags are present, and the refusal comes before any
  // pixel is written.
  EXPECT_EQ(brightenPixelRun(&pixel, 1, 100, CpuSse | CpuSse2), StatusNoMmx);
  EXPECT_EQ(pixel, 0xFF102030u);
}

TEST(KeyPixelRun, TheKeyBecomesTransparentAndEverythingElseOpaque) {
  // As read from a device bitmap: alpha bytes 0 or anything.
  uint32_t firstPixel[4] = {0x00FF00FFu, 0x00123456u, 0x7FFF00FFu, 0x00FF00FEu};
  // The key 0xFFFFFFFF stands for the colour of the first pixel in memory. That pixel itself
  // becomes 0, yet the third one must still match, so the key has to be held from before the run
  // changes anything.
  keyPixelRun(firstPixel, 4, 0xFFFFFFFFu); // the bottom-left pixel's colour
  EXPECT_EQ(firstPixel[0], 0u);
  EXPECT_EQ(firstPixel[1], 0xFF123456u);
  EXPECT_EQ(firstPixel[2], 0u); // the alpha byte does not count
  EXPECT_EQ(firstPixel[3], 0xFFFF00FEu);

  uint32_t given[2] = {0x00FF00FFu, 0x00000000u};
  // A key of 0 is a real colour, not a request for the first pixel's: the magenta pixel in front
  // stays and becomes opaque.
  keyPixelRun(given, 2, 0x00000000u); // black as the key
  EXPECT_EQ(given[0], 0xFFFF00FFu);
  EXPECT_EQ(given[1], 0u);
}

TEST(CpuFeatures, ThisProcessorHasTheUnitsThePixelLoopsUse) {
  // Every x86 processor this program meets has them; the plain paths stay the reference.
  uint32_t features = cpuFeatures();
  // The path comparisons in these tests pass CpuMmx and CpuSse2 as constants without asking the
  // processor, so they count on the machine having both.
  EXPECT_NE(features & CpuMmx, 0u);
  EXPECT_NE(features & CpuSse2, 0u);
}

TEST(StretchPixelRect, EnlargesByRepeatingAndShrinksByAveragingAlphaToo) {
  uint32_t pair[2] = {0xFF0000FFu, 0x80008000u};
  uint32_t wide[4] = {};
  PixelSurface from = {pair, 2, 1}, to = {wide, 4, 1};
  // The source rectangle is stretched over the whole destination: two pixels onto four, each
  // repeated once.
  stretchPixelRect(&from, 0, 0, 2, 1, &to);
  EXPECT_EQ(std::vector<uint32_t>(wide, wide + 4),
            (std::vector<uint32_t>{0xFF0000FFu, 0xFF0000FFu, 0x80008000u, 0x80008000u}));

  // A 4 x 4 checkerboard of opaque white and nothing averages to half of everything.
  uint32_t board[16];
  // Adding the row number i / 4 shifts every other row by one, which makes a checkerboard with 8
  // white pixels out of 16. Each channel then averages 8 x 255 / 16 = 127.5, and the expected 0x80
  // is that rounded up.
  for (uint32_t i = 0; i < 16; ++i) board[i] = ((i + i / 4) % 2) ? 0xFFFFFFFFu : 0;
  uint32_t one = 0;
  PixelSurface big = {board, 4, 4}, small = {&one, 1, 1};
  stretchPixelRect(&big, 0, 0, 4, 4, &small);
  EXPECT_EQ(one, 0x80808080u);
}

TEST(StretchPixelRect, TakesTheRectangleCountedFromTheTopAndStaysInside) {
  // Memory: bottom row {1, 2}, top row {3, 4} (opaque grey levels).
  uint32_t source[4] = {0xFF010101u, 0xFF020202u, 0xFF030303u, 0xFF040404u};
  uint32_t out[4] = {};
  PixelSurface from = {source, 2, 2}, to = {out, 2, 2};
  // Column 1 of the top row is memory pixel 3, because the top row comes last in memory.
  stretchPixelRect(&from, 1, 0, 1, 1, &to); // the top-right pixel, everywhere
  EXPECT_EQ(std::vector<uint32_t>(out, out + 4), std::vector<uint32_t>(4, 0xFF040404u));
  // From (1, 1) only one source pixel is left, memory pixel 1, and it still fills the whole
  // destination.
  stretchPixelRect(&from, 1, 1, 9, 9, &to); // cut to the bottom-right pixel
  EXPECT_EQ(std::vector<uint32_t>(out, out + 4), std::vector<uint32_t>(4, 0xFF020202u));
  // Column 2 is outside a source 2 wide, so the destination must keep the result of the previous
  // call.
  stretchPixelRect(&from, 2, 0, 1, 1, &to); // outside: nothing happens
  EXPECT_EQ(out[0], 0xFF020202u);
}

TEST(FlattenPixelRun, TheVectorPathGivesThePlainPathsBytesOnRandomPixels) {
  std::mt19937 random(777);
  // The last colour has its top byte set, which both paths must ignore.
  for (uint32_t color : {0x00000000u, 0x00FFFFFFu, 0x00F0F0F0u, 0x00123456u, 0xFF808080u}) {
    for (uint32_t count : {1u, 3u, 4u, 9u, 64u}) {
      SCOPED_TRACE(testing::Message() << "colour " << color << " count " << count);
      // The declarators are initialised from left to right, so vector copies the finished random
      // pixels before plain is flattened in place.
      std::vector<uint32_t> plain = randomPixels(&random, count), vector = plain;
      flattenPixelRun(plain.data(), count, color, 0);
      flattenPixelRun(vector.data(), count, color, CpuSse2);
      ASSERT_EQ(vector, plain);
    }
  }
}

TEST(BrightenPixelRun, TheVectorPathGivesThePlainPathsBytesOnRandomPixels) {
  std::mt19937 random(4242);
  // Negative shares that are not whole check that both paths round toward 0: -1 percent is -2.55
  // and must subtract 2.
  for (int32_t percent : {-100, -64, -7, -1, 0, 1, 25, 99, 100}) {
    for (uint32_t count : {1u, 4u, 7u, 64u}) {
      SCOPED_TRACE(testing::Message() << "percent " << percent << " count " << count);
      std::vector<uint32_t> plain = randomPixels(&random, count), vector = plain;
      // Both calls need CpuMmx. Without it they would return StatusNoMmx and leave the pixels
      // alone, and the two buffers would be equal without any brightening, which is why the status
      // is asserted first.
      ASSERT_EQ(brightenPixelRun(plain.data(), count, percent, CpuMmx), StatusOk);
      ASSERT_EQ(brightenPixelRun(vector.data(), count, percent, CpuMmx | CpuSse2), StatusOk);
      ASSERT_EQ(vector, plain);
    }
  }
}

} // namespace
