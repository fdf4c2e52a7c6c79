// The portable pixel work of the control surfaces: finalising the alpha of a rendered
// surface, and the picture button's effects on its working copy of the picture, in the
// order the renderer applies them.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

// The pixel a renderer fills where the background is to stay see-through.
constexpr uint32_t TransparentMarker = 0xFFFFFFFFu;

// Each marker pixel becomes 0 (fully transparent), every other pixel gets alpha 0xFF.
// No result.
void finaliseAlphaRun(uint32_t* pixels, uint32_t count);

// Applies the effects of the record that the control's state calls for to count picture
// pixels (the masks hold count bytes): focused, brightening then the focus overlay;
// pressed, inversion then (unfocused) the pressed overlay; not pressed, the halo.
// features are the processor's (cpuFeatures()). No result.
void applyPictureEffects(uint32_t* pixels, uint32_t count, const EffectRecord* effects,
                         uint32_t controlFlags, uint32_t features);
