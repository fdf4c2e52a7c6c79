/*
 * Fills, keys, flattens, recolours, blends and stretches 32-bit pixels in memory the caller owns,
 * keeping nothing between calls. Where a vector routine exists, it takes whole groups of four
 * pixels and the scalar loop finishes the rest. Both must produce the same bytes, so a change to a
 * scalar formula has to be made in its vector twin too. The features argument chooses the path at
 * run time. The rectangle functions cut their input to the surface first, then walk image rows
 * from the top, turning each into a bottom-up memory row.
 */
#include "lib/graphics/pixels.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <emmintrin.h>
#include <xmmintrin.h>
#define VELMORA_X86 1
// Vector code for one instruction set; it realigns the stack, which on the 32-bit target
// (and in guarded sections entered from assembly) is only sure to be 4-byte aligned, while
// the compiler keeps 16-byte vectors there.
#define VELMORA_VECTOR(set) __attribute__((target(set), force_align_arg_pointer))
#endif

namespace {

uint32_t clampChannel(int32_t value) {
  return value < 0 ? 0u : value > 255 ? 255u : static_cast<uint32_t>(value);
}

uint32_t channel(uint32_t pixel, uint32_t shift) { return (pixel >> shift) & 0xFF; }

uint32_t flattenPixel(uint32_t p, uint32_t color) {
  // The general formula would lose one step here: 255 x c / 256 is c - 1 for any nonzero channel,
  // so white would come out as 254.
  if (p == 0) return color | 0xFF000000u;
  uint32_t a = p >> 24;
  if (a == 0xFF) return p;
  uint32_t out = 0xFF000000u;
  for (uint32_t shift = 0; shift < 24; shift += 8) {
    // Example: 0x80402010 on white has a = 128 and gains 127 x 255 / 256 = 126 per channel, giving
    // 0xFFBE9E8E.
    uint32_t sum = channel(p, shift) + ((255 - a) * channel(color, shift)) / 256;
    // A premultiplied pixel stays within 255 by itself; the cap stops one whose colour exceeds its
    // alpha from carrying into the next channel.
    out |= (sum > 255 ? 255 : sum) << shift;
  }
  return out;
}

uint32_t brightenPixel(uint32_t p, int32_t delta) {
  if ((p >> 24) != 0xFF) return p;
  uint32_t out = 0xFF000000u;
  for (uint32_t shift = 0; shift < 24; shift += 8) {
    out |= clampChannel(static_cast<int32_t>(channel(p, shift)) + delta) << shift;
  }
  return out;
}

void blendRowPlain(const uint32_t* source, uint32_t* destination, uint32_t count,
                   uint32_t opacity) {
  for (uint32_t i = 0; i < count; ++i) {
    destination[i] = blendPixel(source[i], destination[i], opacity);
  }
}

#ifdef VELMORA_X86
// Non-temporal stores through the float unit: SSE without SSE2. The bits pass unchanged.
VELMORA_VECTOR("sse") void fillStreamed(uint32_t* pixels, uint32_t quads,
                                                  uint32_t pixel) {
  union { uint32_t u[4]; float f[4]; } value = {{pixel, pixel, pixel, pixel}};
  __m128 four = _mm_loadu_ps(value.f);
  float* out = reinterpret_cast<float*>(pixels);
  // This store faults on an address that is not 16-byte aligned, so the caller must have checked
  // the start of the run.
  for (uint32_t i = 0; i < quads; ++i) _mm_stream_ps(out + 4 * i, four);
  // Streaming stores are weakly ordered; the fence makes them visible before any store that
  // follows the fill.
  _mm_sfence();
}

// Two pixels in 16-bit lanes: (s x f + d x (255 - a')) / 256 with saturation, alpha 0.
VELMORA_VECTOR("sse2") __m128i blendLanes(__m128i s, __m128i d, __m128i f,
                                                   uint32_t opacity) {
  // Selector 0xFF copies lane 3, the alpha, over the four lanes of each pixel.
  __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  // At full opacity f is 256 and the product shifted by 8 would only give the alpha back. At
  // opacity 128 an alpha of 128 becomes 64.
  if (opacity != 255) alpha = _mm_srli_epi16(_mm_mullo_epi16(alpha, f), 8);
  __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  // Each product fits 16 bits (at most 255 x 256 and 255 x 255), but their sum may not; the
  // saturating add matches the cap at 0xFFFF in blendPixel.
  __m128i sum = _mm_adds_epu16(_mm_mullo_epi16(s, f), _mm_mullo_epi16(d, keep));
  return _mm_srli_epi16(sum, 8);
}

VELMORA_VECTOR("sse2") uint32_t blendRowSse2(const uint32_t* source,
                                                      uint32_t* destination, uint32_t count,
                                                      uint32_t opacity) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i colorBits = _mm_set1_epi32(0x00FFFFFF);
  // 256 rather than 255 at full opacity, so that the later division by 256 returns the source
  // colour undiminished.
  const __m128i f = _mm_set1_epi16(static_cast<short>(opacity == 255 ? 256 : opacity));
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
    __m128i low = blendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), f, opacity);
    __m128i high = blendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), f, opacity);
    __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), colorBits);
    __m128i sourceAlpha = _mm_and_si128(s, alphaBits);
    __m128i transparent = _mm_cmpeq_epi32(sourceAlpha, zero);
    if (opacity == 255) {
      // Opaque source at full opacity: the source colour itself.
      __m128i opaque = _mm_cmpeq_epi32(sourceAlpha, alphaBits);
      blended = _mm_or_si128(_mm_and_si128(opaque, _mm_and_si128(s, colorBits)),
                             _mm_andnot_si128(opaque, blended));
    }
    // Where the source alpha is 0 the destination pixel is kept whole, its alpha byte included;
    // the other pixels get alpha 0.
    __m128i result = _mm_or_si128(_mm_and_si128(transparent, d),
                                  _mm_andnot_si128(transparent, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), result);
  }
  // The number of pixels done, a multiple of four; the caller continues from there.
  return i;
}

// Four pixels at a time: p + (255 - a) x c / 256 per channel in 16-bit lanes, the pack
// saturating at 255; 0 pixels become the colour, opaque ones stay.
VELMORA_VECTOR("sse2") uint32_t flattenRunSse2(uint32_t* pixels, uint32_t count,
                                                        uint32_t color) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i opaqueColor = _mm_set1_epi32(static_cast<int>(color | 0xFF000000u));
  // The caller has cleared the top byte of the colour, so the alpha lane adds nothing.
  const __m128i colorLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
  const __m128i full = _mm_set1_epi16(255);
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    __m128i halves[2] = {_mm_unpacklo_epi8(p, zero), _mm_unpackhi_epi8(p, zero)};
    for (__m128i& lanes : halves) {
      __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
      // At most 255 x 255 = 65025, which fits an unsigned lane, so the low half of the product is
      // the whole product.
      __m128i added = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), colorLanes), 8);
      lanes = _mm_add_epi16(lanes, added);
    }
    __m128i flat = _mm_or_si128(_mm_packus_epi16(halves[0], halves[1]), alphaBits);
    __m128i empty = _mm_cmpeq_epi32(p, zero);
    __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(p, alphaBits), alphaBits);
    flat = _mm_or_si128(_mm_and_si128(opaque, p), _mm_andnot_si128(opaque, flat));
    // The same exception as in flattenPixel: for a 0 pixel the formula would fall one short in
    // each nonzero channel.
    flat = _mm_or_si128(_mm_and_si128(empty, opaqueColor), _mm_andnot_si128(empty, flat));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), flat);
  }
  return i;
}

// Four pixels at a time by saturating byte arithmetic on blue, green and red of opaque ones.
VELMORA_VECTOR("sse2") uint32_t brightenRunSse2(uint32_t* pixels, uint32_t count,
                                                         int32_t delta) {
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  uint32_t magnitude = static_cast<uint32_t>(delta < 0 ? -delta : delta);
  // Repeats the amount in the three colour bytes and leaves 0 for alpha: 51 gives 0x00333333. The
  // amount must not exceed 255, or it would carry into the neighbouring byte.
  const __m128i step = _mm_set1_epi32(static_cast<int>(magnitude * 0x010101u));
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(p, alphaBits), alphaBits);
    // The bytes are unsigned, so the sign of delta picks the instruction; saturation at 0 and 255
    // does the work of clampChannel.
    __m128i moved = delta < 0 ? _mm_subs_epu8(p, step) : _mm_adds_epu8(p, step);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i),
                     _mm_or_si128(_mm_and_si128(opaque, moved), _mm_andnot_si128(opaque, p)));
  }
  return i;
}
#endif

} // namespace

uint32_t cpuFeatures() {
#ifdef VELMORA_X86
  unsigned eax, ebx, ecx, edx;
  // Fails when the processor does not offer leaf 1. No features are reported then, which selects
  // the scalar paths and makes brightenPixelRun refuse.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return 0;
  uint32_t features = 0;
  if (edx & (1u << 23)) features |= CpuMmx;
  if (edx & (1u << 25)) features |= CpuSse;
  if (edx & (1u << 26)) features |= CpuSse2;
  return features;
#else
  return 0;
#endif
}

uint32_t pixelOfFillValue(uint32_t v) {
  // Swaps the lowest and third bytes and keeps the other two: 0x80112233 becomes 0x80332211.
  // Applying it twice gives the value back.
  return (v & 0xFF00FF00u) | ((v & 0xFF) << 16) | ((v >> 16) & 0xFF);
}

void fillPixelRun(uint32_t* pixels, uint32_t count, uint32_t fillValue, uint32_t features) {
  uint32_t pixel = pixelOfFillValue(fillValue);
  uint32_t i = 0;
#ifdef VELMORA_X86
  // An unaligned start is not stepped up to a boundary; the whole run then goes through the plain
  // loop.
  bool aligned = (reinterpret_cast<uintptr_t>(pixels) & 15) == 0;
  if ((features & CpuSse) != 0 && aligned && count >= 4) {
    fillStreamed(pixels, count / 4, pixel);
    // Rounds down to the pixels already stored: a count of 10 gives two quads, so the loop below
    // resumes at 8.
    i = count & ~3u;
  }
#else
  (void)features;
#endif
  for (; i < count; ++i) pixels[i] = pixel;
}

void keyPixelRun(uint32_t* pixels, uint32_t count, uint32_t key) {
  // Needed before the next line, which may read the first pixel.
  if (count == 0) return;
  // Read once before the loop, because the loop overwrites the first pixel.
  if (key == 0xFFFFFFFFu) key = pixels[0];
  key &= 0x00FFFFFF;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t color = pixels[i] & 0x00FFFFFF;
    // Black that is not the key becomes 0xFF000000, so it stays distinct from the 0 that marks a
    // transparent pixel.
    pixels[i] = color == key ? 0 : color | 0xFF000000u;
  }
}

void flattenPixelRun(uint32_t* pixels, uint32_t count, uint32_t color, uint32_t features) {
  color &= 0x00FFFFFF;
  uint32_t i = 0;
#ifdef VELMORA_X86
  if ((features & CpuSse2) != 0) i = flattenRunSse2(pixels, count, color);
#else
  (void)features;
#endif
  for (; i < count; ++i) pixels[i] = flattenPixel(pixels[i], color);
}

void haloPixelRun(uint32_t* pixels, const uint8_t* mask, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    // Only a pixel with all 32 bits 0 is filled, so existing content is never covered. A mask byte
    // of 0x40 gives 0x40000000.
    if (pixels[i] == 0 && mask[i] != 0) pixels[i] = static_cast<uint32_t>(mask[i]) << 24;
  }
}

void invertPixelRun(uint32_t* pixels, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    // Flipping the bits turns each channel c into 255 - c, and a second call restores it. In a
    // translucent premultiplied pixel this could lift a channel above its alpha.
    if ((pixels[i] >> 24) == 0xFF) pixels[i] ^= 0x00FFFFFFu;
  }
}

Status brightenPixelRun(uint32_t* pixels, uint32_t count, int32_t percent, uint32_t features) {
  if ((features & CpuMmx) == 0) return StatusNoMmx;
  // Clamping before the multiplication keeps the product small and delta within -255..255, the
  // range brightenRunSse2 depends on.
  if (percent > 100) percent = 100;
  if (percent < -100) percent = -100;
  // Examples: 10 percent gives 25, and -1 percent gives -2.
  int32_t delta = percent * 255 / 100; // C division rounds toward 0
  uint32_t i = 0;
#ifdef VELMORA_X86
  if ((features & CpuSse2) != 0) i = brightenRunSse2(pixels, count, delta);
#endif
  for (; i < count; ++i) pixels[i] = brightenPixel(pixels[i], delta);
  return StatusOk;
}

void overlayPixelRun(uint32_t* pixels, const uint8_t* mask, uint32_t count, uint32_t value) {
  for (uint32_t i = 0; i < count; ++i) {
    // The mask is a switch here, not a weight: 1 and 255 have the same effect, and value replaces
    // the pixel without blending.
    if (mask[i] != 0) pixels[i] = value;
  }
}

uint32_t blendPixel(uint32_t s, uint32_t d, uint32_t k) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (k == 255 && a == 255) return s & 0x00FFFFFFu;
  uint32_t f = k == 255 ? 256 : k;
  // The opacity scales the source's cover as well as its colour. Example: 0x80400000 onto
  // 0x00000080 at k = 128 has weight 64; red is 64 x 128 / 256 = 32 and blue 128 x 191 / 256 = 95,
  // giving 0x0020005F.
  uint32_t weight = k == 255 ? a : (a * k) / 256;
  uint32_t out = 0; // the alpha of a changed destination pixel is 0
  for (uint32_t shift = 0; shift < 24; shift += 8) {
    uint32_t sum = channel(s, shift) * f + channel(d, shift) * (255 - weight);
    // Keeps the quotient at 255 or less, so a source that is not premultiplied cannot spill into
    // the next channel.
    if (sum > 0xFFFF) sum = 0xFFFF;
    out |= (sum / 256) << shift;
  }
  return out;
}

void blendPixelRow(const uint32_t* source, uint32_t* destination, uint32_t count,
                   uint32_t opacity, uint32_t features) {
  // Both paths assume 0..255; only the low byte counts, so 256 acts as 0.
  opacity &= 0xFF;
  uint32_t done = 0;
#ifdef VELMORA_X86
  if ((features & CpuSse2) != 0) done = blendRowSse2(source, destination, count, opacity);
#else
  (void)features;
#endif
  blendRowPlain(source + done, destination + done, count - done, opacity);
}

void blendPixelRect(const PixelSurface* source, uint32_t sx, uint32_t sy,
                    const PixelSurface* destination, uint32_t dx, uint32_t dy, uint32_t w,
                    uint32_t h, uint32_t opacity, uint32_t features) {
  // These tests must come first: the unsigned subtractions below would wrap for a corner outside
  // the surface.
  if (sx >= source->width || sy >= source->height) return;
  if (dx >= destination->width || dy >= destination->height) return;
  // Comparing with the remaining width avoids computing sx + w, which could overflow. With width
  // 100 and sx = 90, a w of 20 becomes 10.
  if (w > source->width - sx) w = source->width - sx;
  if (w > destination->width - dx) w = destination->width - dx;
  if (h > source->height - sy) h = source->height - sy;
  if (h > destination->height - dy) h = destination->height - dy;
  for (uint32_t row = 0; row < h; ++row) {
    // Image row y from the top is memory row height - 1 - y.
    const uint32_t* from =
        source->pixels + (source->height - 1 - (sy + row)) * source->width + sx;
    // With a destination height of 10 and dy = 2, the first row goes to memory row 7 and later
    // ones to lower addresses.
    uint32_t* to =
        destination->pixels + (destination->height - 1 - (dy + row)) * destination->width + dx;
    blendPixelRow(from, to, w, opacity, features);
  }
}

namespace {

// Source pixel of sample k (0..3) of destination pixel i along one axis of length n.
uint32_t samplePosition(uint32_t i, uint32_t k, uint32_t n, uint32_t sourceLength) {
  // The middle of the sample, (4i + k + 1/2) / 4n of the length, in whole numbers. With n = 2 and
  // length 4, pixel 1 samples positions 2, 2, 3, 3. For i below n the result stays below the
  // length; 64 bits hold the product.
  uint64_t scaled = (static_cast<uint64_t>(4 * i + k) * 2 + 1) * sourceLength;
  return static_cast<uint32_t>(scaled / (8ull * n));
}

// Memory row of image row y (from the top) of a bottom-up surface.
const uint32_t* imageRow(const PixelSurface* surface, uint32_t y) {
  return surface->pixels + (surface->height - 1 - y) * surface->width;
}

uint32_t meanOfSamples(const PixelSurface* source, const uint32_t* xs, const uint32_t* ys) {
  uint32_t sums[4] = {0, 0, 0, 0};
  for (uint32_t j = 0; j < 4; ++j) {
    const uint32_t* row = imageRow(source, ys[j]);
    for (uint32_t k = 0; k < 4; ++k) {
      uint32_t p = row[xs[k]];
      for (uint32_t c = 0; c < 4; ++c) sums[c] += (p >> (8 * c)) & 0xFF;
    }
  }
  uint32_t out = 0;
  // Adding 8 rounds to nearest: a sum of 24 gives 2, a sum of 23 gives 1. The largest sum, 16 x
  // 255, gives exactly 255, so no channel carries.
  for (uint32_t c = 0; c < 4; ++c) out |= ((sums[c] + 8) / 16) << (8 * c);
  return out;
}

} // namespace

void stretchPixelRect(const PixelSurface* source, uint32_t sx, uint32_t sy, uint32_t sw,
                      uint32_t sh, const PixelSurface* destination) {
  if (sx >= source->width || sy >= source->height) return;
  if (sw > source->width - sx) sw = source->width - sx;
  if (sh > source->height - sy) sh = source->height - sy;
  if (sw == 0 || sh == 0) return;
  // An empty destination never enters the loops, so samplePosition does not divide by 0. The
  // surfaces must not share memory, since later pixels would sample ones already written.
  for (uint32_t y = 0; y < destination->height; ++y) {
    uint32_t ys[4];
    for (uint32_t k = 0; k < 4; ++k) ys[k] = sy + samplePosition(y, k, destination->height, sh);
    uint32_t* out = const_cast<uint32_t*>(imageRow(destination, y));
    for (uint32_t x = 0; x < destination->width; ++x) {
      uint32_t xs[4];
      for (uint32_t k = 0; k < 4; ++k) xs[k] = sx + samplePosition(x, k, destination->width, sw);
      out[x] = meanOfSamples(source, xs, ys);
    }
  }
}
