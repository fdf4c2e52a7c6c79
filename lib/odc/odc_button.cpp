// The buttons' portable rules (see odc_button.h).
#include "lib/odc/odc_button.h"

namespace {
constexpr uintptr_t KeySpace = 0x20;  // VK_SPACE
constexpr uintptr_t KeyReturn = 0x0D; // VK_RETURN
} // namespace

bool buttonPointInside(int32_t width, int32_t height, uintptr_t lParam) {
  // Unsigned: under the capture a position left of or above the control comes as a large
  // number, which no control is wide enough to hold.
  int32_t x = int32_t(lParam & 0xFFFF);
  int32_t y = int32_t((lParam >> 16) & 0xFFFF);
  return x < width && y < height;
}

uint32_t buttonState(uint32_t flags) {
  uint32_t state = 0;
  if (flags & FlagChecked) state |= (flags & FlagPushLike) ? ButtonStatePushed : ButtonStateChecked;
  if (flags & FlagFocused) state |= ButtonStateFocus;
  return state;
}

bool buttonCheckRequested(uint32_t flags, uintptr_t wParam) {
  uintptr_t bit = (flags & FlagPushLike) ? ButtonStatePushed : ButtonStateChecked;
  return (wParam & bit) != 0;
}

uint32_t buttonTrackedFlags(uint32_t flags, bool inside) {
  flags |= FlagCaptured;
  return inside ? flags | FlagPressed : flags & ~FlagPressed;
}

uint32_t buttonReleasedFlags(uint32_t flags, bool inside) {
  flags &= ~(FlagPressed | FlagCaptured);
  if (inside) flags = (flags ^ FlagChecked) | FlagDefault;
  return flags;
}

uint32_t buttonKeyReleasedFlags(uint32_t flags) {
  return (flags & ~FlagPressed) ^ FlagChecked;
}

Status checkEffectRecord(const EffectRecord* effects) {
  if (effects->effectFlags & ~EffectAll) return StatusInvalidParameter;
  bool overlays = (effects->effectFlags & (EffectPressedOverlay | EffectFocusOverlay)) != 0;
  if (overlays && isAbsent(effects->overlayMask)) return StatusInvalidParameter;
  if ((effects->effectFlags & EffectHalo) && isAbsent(effects->haloMask))
    return StatusInvalidParameter;
  return StatusOk;
}

bool buttonClickKey(uintptr_t key) { return key == KeySpace || key == KeyReturn; }
