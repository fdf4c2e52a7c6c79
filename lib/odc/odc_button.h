// The buttons' portable rules: the hit test of a mouse position, the state that
// BM_GETSTATE reports, the check state that BM_SETCHECK asks for, the flags after a press,
// a drag and a release, and the checks of an effect record. The messages themselves are
// handled in odc_button_win.cpp (push buttons), odc_button_box_win.cpp (radio buttons and
// check boxes) and odc_button_image_win.cpp (pictures and effects).
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"
#include "lib/runtime/status.h"

// The platform's button states and messages, without its headers.
enum : uint32_t {
  ButtonStateChecked = 1, // BST_CHECKED
  ButtonStatePushed = 4,  // BST_PUSHED
  ButtonStateFocus = 8,   // BST_FOCUS
  ButtonClicked = 0,      // BN_CLICKED
};

// Whether the mouse position in lParam (x low word, y high word, each unsigned 16-bit) lies
// in (0, 0, width, height).
bool buttonPointInside(int32_t width, int32_t height, uintptr_t lParam);

// The BM_GETSTATE answer: checked (pushed when push-like) and focus. Returns it.
uint32_t buttonState(uint32_t flags);

// Whether BM_SETCHECK with this wParam checks the box: the pushed bit for a push-like box,
// the checked bit otherwise.
bool buttonCheckRequested(uint32_t flags, uintptr_t wParam);

// Flags after a drag with the left button down: captured, pressed when inside.
uint32_t buttonTrackedFlags(uint32_t flags, bool inside);

// Flags after a mouse release on a push button or check box: neither pressed nor captured;
// when inside also toggled and default.
uint32_t buttonReleasedFlags(uint32_t flags, bool inside);

// Flags after a key release on a push button or check box: not pressed, toggled.
uint32_t buttonKeyReleasedFlags(uint32_t flags);

// Checks a present effect record: only the five effect bits, an overlay mask for the
// overlays, a halo mask for the halo. 0, or 87.
Status checkEffectRecord(const EffectRecord* effects);

// Whether a key is one that presses and clicks a button (space or return).
bool buttonClickKey(uintptr_t key);
