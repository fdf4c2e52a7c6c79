/*
 * Works in place on pixel runs: sets the final alpha of a rendering, or layers a button's state
 * effects on its picture. Each effect changes what the earlier ones left, so their order matters.
 */
#include "lib/odc/surface_pixels.h"

#include "lib/graphics/pixels.h"

// Run once per rendering: a drawn 0x00FFFFFF becomes 0xFFFFFFFF, which equals the marker, so a
// second pass would turn it transparent.
void finaliseAlphaRun(uint32_t* pixels, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    pixels[i] = pixels[i] == TransparentMarker ? 0 : (pixels[i] | 0xFF000000u);
}

static void applyFocusEffects(uint32_t* pixels, uint32_t count, const EffectRecord* e,
                              uint32_t features) {
  if (e->effectFlags & EffectFocusBrighten)
    brightenPixelRun(pixels, count, e->brightenPercent, features); // no MMX: unchanged
  if ((e->effectFlags & EffectFocusOverlay) && e->overlayMask)
    overlayPixelRun(pixels, e->overlayMask, count, e->focusOverlayPixel);
}

void applyPictureEffects(uint32_t* pixels, uint32_t count, const EffectRecord* e,
                         uint32_t controlFlags, uint32_t features) {
  if (controlFlags & FlagFocused) applyFocusEffects(pixels, count, e, features);
  // Pressed takes this branch even when no pressed effect is set, so it always suppresses the
  // halo.
  if (controlFlags & FlagPressed) {
    if (e->effectFlags & EffectPressedInvert) invertPixelRun(pixels, count);
    // While focused the focus overlay stands for the pressed one.
    if (!(controlFlags & FlagFocused) && (e->effectFlags & EffectPressedOverlay) &&
        e->overlayMask)
      overlayPixelRun(pixels, e->overlayMask, count, e->pressedOverlayPixel);
  } else if ((e->effectFlags & EffectHalo) && e->haloMask) {
    haloPixelRun(pixels, e->haloMask, count);
  }
}
