// The push buttons (picture and text): mouse press, tracking and release, keyboard click,
// the button messages, and the non-client border; the handlers shared with the box buttons.
#include <windows.h>

#include "lib/odc/control_text.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_button.h"
#include "lib/odc/odc_button_handlers.h"
#include "lib/odc/odc_core.h"

namespace {

// Re-renders only when the flags changed. No result.
void setFlags(HWND window, ControlRecord* record, uint32_t flags) {
  if (flags == record->flags) return;
  record->flags = flags;
  controlUpdate(window, record);
}

// WM_MOUSEMOVE: while the left button is down, capture and show pressed while inside. 0.
MsgResult onMouseMove(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, KindMaskPushButtons);
  if (!r || !(wParam & MK_LBUTTON)) return 0;
  // A drag that began elsewhere and enters the button is captured too.
  if (!(r->flags & FlagCaptured)) SetCapture(window);
  bool inside = buttonPointInside(r->width, r->height, uintptr_t(lParam));
  setFlags(window, r, buttonTrackedFlags(r->flags, inside));
  return 0;
}

// BM_GETCHECK of a push button: always 0.
MsgResult onPushGetCheck(HWND, MsgWParam, MsgLParam) { return 0; }

// BM_SETSTYLE and WM_USER+4: default = bit 0 of wParam; re-render when lParam asks. 0.
MsgResult onSetStyle(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, KindMaskPushButtons);
  if (!r) return 0;
  r->flags = (wParam & BS_DEFPUSHBUTTON) ? r->flags | FlagDefault : r->flags & ~FlagDefault;
  if (lParam) controlUpdate(window, r);
  return 0;
}

// BM_CLICK of a push button: a press and a release at (0, 0). 0.
MsgResult onPushClick(HWND window, MsgWParam, MsgLParam) {
  if (!controlRecord(window, KindMaskPushButtons)) return 0;
  SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(window, WM_LBUTTONUP, 0, 0);
  return 0;
}

// ODCM_SETEFFECTS: lParam is an effect record. As odcSetEffects.
MsgResult onSetEffects(HWND window, MsgWParam, MsgLParam lParam) {
  return odcSetEffects(window, reinterpret_cast<const EffectRecord*>(lParam));
}

// WM_NCPAINT: the raised (pressed: sunken) edge, and the default button's frame. 0 when
// drawn, 1 after the default processing.
MsgResult onNcPaint(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, KindMaskPushButtons);
  if (!r) {
    DefWindowProcA(window, WM_NCPAINT, wParam, lParam);
    return 1;
  }
  if (!(r->flags & (FlagThinBorder | FlagEdge))) return 0;
  HDC dc = GetWindowDC(window);
  if (!dc) return 0;
  RECT frame = {};
  GetWindowRect(window, &frame);
  OffsetRect(&frame, -frame.left, -frame.top);
  if (r->flags & FlagEdge)
    DrawEdge(dc, &frame, (r->flags & FlagPressed) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (r->flags & FlagDefault) FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
  ReleaseDC(window, dc);
  return 0;
}

} // namespace

MsgResult buttonOnLButtonDown(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskClickable);
  if (!r) return 0;
  SetCapture(window);
  r->flags |= FlagPressed | FlagCaptured;
  takeFocus(window, r);
  controlUpdate(window, r);
  return 0;
}

MsgResult buttonOnLButtonUp(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, KindMaskClickable);
  if (!r) return 0;
  if (r->flags & FlagCaptured) ReleaseCapture();
  bool inside = buttonPointInside(r->width, r->height, uintptr_t(lParam));
  bool notified = false;
  if (r->kind == KindRadio) {
    r->flags &= ~(FlagPressed | FlagCaptured);
    // The radio click notifies itself; the release adds no second BN_CLICKED.
    if (inside) notified = radioClick(window, r);
  } else {
    r->flags = buttonReleasedFlags(r->flags, inside);
  }
  if (inside) takeFocus(window, r);
  controlUpdate(window, r);
  if (inside && !notified) notifyParent(window, r, ButtonClicked);
  return 0;
}

MsgResult buttonOnKeyDown(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskClickable);
  if (!r || !buttonClickKey(wParam)) return 0;
  if (r->flags & FlagPressed) return 0;
  r->flags |= FlagPressed;
  controlUpdate(window, r);
  return 0;
}

MsgResult buttonOnKeyUp(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskClickable);
  if (!r || !buttonClickKey(wParam)) return 0;
  // Only a key pressed on this button clicks it: the release of a key that opened a box or
  // moved the focus here belongs to another control.
  if (!(r->flags & FlagPressed)) return 0;
  if (r->kind == KindRadio) {
    r->flags &= ~FlagPressed; // the key is up: the button is no longer held
    radioClick(window, r);
    return 0;
  }
  r->flags = buttonKeyReleasedFlags(r->flags);
  notifyParent(window, r, ButtonClicked);
  controlUpdate(window, r);
  return 0;
}

MsgResult buttonOnGetState(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskClickable);
  return r ? buttonState(r->flags) : 0;
}

MsgResult buttonOnSetState(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskClickable);
  if (!r) return 0;
  setFlags(window, r, wParam ? r->flags | FlagPressed : r->flags & ~FlagPressed);
  return 0;
}

const ControlMessageRow pushButtonMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {WM_NCPAINT, onNcPaint},
    {WM_MOUSEMOVE, onMouseMove},
    {WM_LBUTTONDOWN, buttonOnLButtonDown},
    {WM_LBUTTONUP, buttonOnLButtonUp},
    {WM_KEYDOWN, buttonOnKeyDown},
    {WM_KEYUP, buttonOnKeyUp},
    {WM_SETFOCUS, odcOnSetFocus},
    {WM_KILLFOCUS, odcOnKillFocus},
    {BM_GETCHECK, onPushGetCheck},
    {BM_GETSTATE, buttonOnGetState},
    {BM_SETSTATE, buttonOnSetState},
    {BM_SETSTYLE, onSetStyle},
    {WM_USER + 4, onSetStyle},
    {BM_CLICK, onPushClick},
    {WM_SHOWWINDOW, odcOnShowWindow},
    {WM_ENABLE, odcOnEnable},
    {BM_SETIMAGE, odcOnSetImage},
    {ODCM_SETTEXT, controlOnSetText},
    {ODCM_SETCOLORS, odcOnSetColors},
    {ODCM_SETEFFECTS, onSetEffects},
    {WM_SETFONT, odcOnSetFont},
    {WM_STYLECHANGED, odcOnStyleChanged},
    {WM_SYSCOLORCHANGE, odcOnSysColorChange},
    {0, nullptr},
};
