// Surface pixels on exact values: the alpha finalising after a renderer, and the picture
// button's effects in the order the state calls for them.
#include <gtest/gtest.h>

#include <vector>

#include "lib/graphics/pixels.h"
#include "lib/odc/surface_pixels.h"

namespace {

// The comparison takes in the whole 32-bit pixel: only 0xFFFFFFFF turns into 0. White with another
// alpha, such as 0xFEFFFFFF, counts as drawn and becomes opaque white, and the other pixels keep
// their colour whatever alpha they came with.
TEST(FinaliseAlphaRun, MarkerBecomesTransparentEverythingElseOpaque) {
  std::vector<uint32_t> pixels = {0xFFFFFFFF, 0x00000000, 0x00123456, 0x7F112233,
                                  0xFEFFFFFF, 0x00FFFFFF, 0xFF000000};
  const std::vector<uint32_t> want = {0x00000000, 0xFF000000, 0xFF123456, 0xFF112233,
                                      0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
  finaliseAlphaRun(pixels.data(), static_cast<uint32_t>(pixels.size()));
  EXPECT_EQ(pixels, want);
}

// A picture of four pixels: transparent, opaque colour, half-transparent, opaque colour.
const uint32_t Picture[4] = {0x00000000, 0xFF102030, 0x80404040, 0xFF0000FF};
// Set over the first three pixels, though only the first is fully transparent, so a halo written
// over a visible pixel would show.
const uint8_t Halo[4] = {0x90, 0x90, 0x90, 0x00};
// The value 1 is enough to select a pixel; the overlay colour then replaces it whole, without
// blending.
const uint8_t Overlay[4] = {0x00, 0x01, 0x00, 0x00};

// The two overlay colours differ so that a result tells which of them was written.
EffectRecord effects(uint32_t bits) {
  EffectRecord e = {};
  e.effectFlags = bits;
  e.brightenPercent = 25;
  e.pressedOverlayPixel = 0xAA000000;
  e.focusOverlayPixel = 0xBB000000;
  e.haloMask = Halo;
  e.overlayMask = Overlay;
  return e;
}

// Works on a copy, so one case's changes can't reach the next.
std::vector<uint32_t> applied(uint32_t bits, uint32_t state, uint32_t features = CpuMmx) {
  std::vector<uint32_t> p(Picture, Picture + 4);
  EffectRecord e = effects(bits);
  applyPictureEffects(p.data(), 4, &e, state, features);
  return p;
}

TEST(ApplyPictureEffects, EachStateAppliesItsEffectsInOrder) {
  const uint32_t all = EffectAll;
  struct Case {
    const char* name;
    uint32_t bits;
    uint32_t state;
    std::vector<uint32_t> want;
  };
  // 25 percent of 255 is 63.75, cut to 63 (0x3F): 0x10 becomes 0x4F, and a channel already at 0xFF
  // stays there. Inverting the brightened 4F5F6F gives B0A090; the opposite order would give
  // another value. With the focus flag set the pressed overlay is left out, even when the focus
  // overlay's bit is clear. The half-transparent pixel passes through unchanged, as its alpha is
  // neither 0 nor 0xFF.
  const Case cases[] = {
      {"idle: halo where the picture is fully transparent", all, 0,
       {0x90000000, 0xFF102030, 0x80404040, 0xFF0000FF}},
      {"idle without the halo bit: unchanged", all & ~EffectHalo, 0,
       {0x00000000, 0xFF102030, 0x80404040, 0xFF0000FF}},
      {"focused: 25 percent is 63 more on each opaque channel",
       EffectFocusBrighten, FlagFocused, {0x00000000, 0xFF4F5F6F, 0x80404040, 0xFF3F3FFF}},
      {"focused with the overlay: it replaces the brightened pixel",
       EffectFocusBrighten | EffectFocusOverlay, FlagFocused,
       {0x00000000, 0xBB000000, 0x80404040, 0xFF3F3FFF}},
      {"pressed: no halo, opaque pixels inverted, then the pressed overlay", all, FlagPressed,
       {0x00000000, 0xAA000000, 0x80404040, 0xFFFFFF00}},
      {"pressed, inversion only", EffectPressedInvert, FlagPressed,
       {0x00000000, 0xFFEFDFCF, 0x80404040, 0xFFFFFF00}},
      {"pressed and focused: brightened before inverted, the focus overlay stands",
       EffectFocusBrighten | EffectPressedInvert | EffectPressedOverlay, FlagPressed | FlagFocused,
       {0x00000000, 0xFFB0A090, 0x80404040, 0xFFC0C000}},
      {"pressed and focused with both overlays: the focus overlay, not the pressed one",
       EffectFocusOverlay | EffectPressedOverlay, FlagPressed | FlagFocused,
       {0x00000000, 0xBB000000, 0x80404040, 0xFF0000FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> got = applied(c.bits, c.state);
    EXPECT_EQ(got, c.want);
  }
}

// There is no slower replacement for the brightening: with feature bits 0 the focused picture
// comes back as it was.
TEST(ApplyPictureEffects, WithoutMmxTheBrighteningIsLeftOut) {
  EXPECT_EQ(applied(EffectFocusBrighten, FlagFocused, 0),
            (std::vector<uint32_t>{0x00000000, 0xFF102030, 0x80404040, 0xFF0000FF}));
}

TEST(ApplyPictureEffects, MissingMasksLeaveTheirEffectsOut) {
  std::vector<uint32_t> p(Picture, Picture + 4);
  EffectRecord e = effects(EffectAll);
  e.haloMask = nullptr;
  e.overlayMask = nullptr;
  applyPictureEffects(p.data(), 4, &e, 0, CpuMmx);
  EXPECT_EQ(p, std::vector<uint32_t>(Picture, Picture + 4));
  // Runs on the same pixels, which the idle call must have left alone. The inversion needs no mask
  // and still happens: 102030 becomes EFDFCF.
  applyPictureEffects(p.data(), 4, &e, FlagPressed, CpuMmx);
  EXPECT_EQ(p, (std::vector<uint32_t>{0x00000000, 0xFFEFDFCF, 0x80404040, 0xFFFFFF00}));
}

} // namespace
