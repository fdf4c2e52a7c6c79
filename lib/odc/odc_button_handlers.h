// The message handlers that the push buttons' and the box buttons' tables share, and the
// radio click (target only).
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

constexpr uint32_t KindMaskClickable = KindMaskPushButtons | KindMaskBoxButtons; // 1, 3, 4, 6

// WM_LBUTTONDOWN: capture, pressed, focus, re-render. 0.
MsgResult buttonOnLButtonDown(HWND window, MsgWParam wParam, MsgLParam lParam);
// WM_LBUTTONUP: release; a click when inside (one BN_CLICKED). 0.
MsgResult buttonOnLButtonUp(HWND window, MsgWParam wParam, MsgLParam lParam);
// WM_KEYDOWN: space or return shows the button pressed. 0.
MsgResult buttonOnKeyDown(HWND window, MsgWParam wParam, MsgLParam lParam);
// WM_KEYUP: space or return clicks when the button saw the key pressed. 0.
MsgResult buttonOnKeyUp(HWND window, MsgWParam wParam, MsgLParam lParam);
// BM_GETSTATE: checked or pushed, and focus. The state.
MsgResult buttonOnGetState(HWND window, MsgWParam wParam, MsgLParam lParam);
// BM_SETSTATE: pressed = wParam nonzero; re-render when it changed. 0.
MsgResult buttonOnSetState(HWND window, MsgWParam wParam, MsgLParam lParam);

// The radio click of a radio button: toggles (an automatic one only checks), unchecks the
// rest of its group, notifies. Returns whether it sent BN_CLICKED.
bool radioClick(HWND window, ControlRecord* record);
