// Pictures and effects: odcSetImage for picture buttons (a copy of the record) and picture
// labels (the caller's record itself), and odcSetEffects for picture buttons.
#include <windows.h>

#include "lib/odc/odc.h"
#include "lib/odc/odc_button.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/guard.h"

namespace {

constexpr uint32_t KindMaskPictures = kindBit(KindImageButton) | kindBit(KindImageLabel);

struct ImageCall {
  HWND window;
  const PictureRecord* picture;
  uint32_t taken;
};

// The caller's record may not be readable: the body runs guarded.
uint32_t setImageBody(void* context) {
  ImageCall* call = static_cast<ImageCall*>(context);
  if (!call->picture->bitmap) return StatusOk;
  ControlRecord* r = controlRecord(call->window, KindMaskPictures);
  if (!r) return StatusOk;
  if (r->kind == KindImageButton)
    r->part.image.picture = *call->picture;
  else
    r->pictureRef = call->picture; // the label shows the caller's record, not a copy
  call->taken = 1;
  controlUpdate(call->window, r);
  return StatusOk;
}

struct EffectsCall {
  HWND window;
  const EffectRecord* effects;
};

uint32_t setEffectsBody(void* context) {
  EffectsCall* call = static_cast<EffectsCall*>(context);
  EffectRecord effects = *call->effects;
  Status status = checkEffectRecord(&effects);
  if (status != StatusOk) return status;
  ControlRecord* r = controlRecord(call->window, kindBit(KindImageButton));
  if (!r) return StatusInvalidHandle;
  r->part.image.effects = effects; // shown from the next re-render
  return StatusOk;
}

} // namespace

uint32_t odcSetImage(HWND window, const PictureRecord* picture) {
  if (isAbsent(picture)) return 0;
  ImageCall call = {window, picture, 0};
  return guardedCall(setImageBody, &call) == StatusOk ? call.taken : 0;
}

MsgResult odcOnSetImage(HWND window, MsgWParam, MsgLParam lParam) {
  return odcSetImage(window, reinterpret_cast<const PictureRecord*>(lParam));
}

Status odcSetEffects(HWND window, const EffectRecord* effects) {
  if (isAbsent(effects)) return StatusInvalidParameter;
  EffectsCall call = {window, effects};
  return guardedCall(setEffectsBody, &call);
}
