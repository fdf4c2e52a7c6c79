// The portable rules of the owner-drawn controls: which kind a class and style give, which
// flags each kind's style function sets from the style bits, colour values, and the
// dialog codes and focus notifications of each kind.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

// The six classes in registration order.
enum ControlClass : uint32_t {
  ClassButton = 0,
  ClassLabel = 1,
  ClassView = 2,
  ClassShape = 3,
  ClassList = 4,
  ClassCombo = 5,
  ClassCount = 6,
};

// The kind of a control of the class with this window style.
uint32_t kindOfClass(uint32_t controlClass, uint32_t style);

// Style functions: flags with exactly the bits that the kind group owns replaced from the
// style and extended style. Buttons (kinds 1, 3, 4, 5, 6):
uint32_t buttonStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle);
// Labels (kinds 2 and 11):
uint32_t labelStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle);
// The view (kind 7):
uint32_t viewStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle);
// The shape (kind 8):
uint32_t shapeStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle);
// The list (kind 10):
uint32_t listStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle);
// The combo box (kind 12):
uint32_t comboStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle);

// The sort order that a list's (ClassList) or combo box's (ClassCombo) style asks for: 0
// unsorted, 1 ascending (LBS_SORT, CBS_SORT), -1 with 0x20 as well.
int32_t sortOrderOfStyle(uint32_t controlClass, uint32_t style);

// Colour values: bit 31 with bits 8-30 clear is a system colour index, a zero top byte a
// COLORREF, -1 (ColorValueKeep) keeps the present colour.
constexpr uint32_t ColorValueKeep = 0xFFFFFFFFu;
constexpr uint32_t ColorValueSystem = 0x80000000u;

// The value itself when it is a valid colour value, else ColorValueKeep.
uint32_t validateColor(uint32_t value);

// Whether the value names a system colour (bit 31).
bool isSystemColor(uint32_t value);

// The WM_GETDLGCODE answer of a kind with these flags.
uint32_t dialogCodeOfKind(uint32_t kind, uint32_t flags);

// The set-focus and kill-focus notification codes of a kind (both 0xFFFF when it sends none).
struct FocusCodes {
  uint32_t setFocus;
  uint32_t killFocus;
};
FocusCodes focusCodesOfKind(uint32_t kind);

// Whether WM_ENABLE with this wParam leaves the control enabled: only exactly 1 does.
inline bool enableLeavesEnabled(uintptr_t wParam) { return wParam == 1; }
