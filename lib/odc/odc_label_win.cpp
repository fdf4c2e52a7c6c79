// Text and picture labels: the click notifications of SS_NOTIFY and the two labels'
// message tables (the group box shares the text label's, reacts to no click and lets the
// mouse through to the controls it frames).
#include <windows.h>

#include "lib/odc/control_text.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"

namespace {

constexpr uint32_t KindMaskLabels = kindBit(KindLabel) | kindBit(KindImageLabel);
constexpr uint32_t LabelClicked = 0; // STN_CLICKED
constexpr uint32_t LabelDoubleClicked = 1; // STN_DBLCLK

// WM_LBUTTONDOWN: STN_CLICKED when the label asks for notifications. 0.
MsgResult onLButtonDown(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskLabels);
  if (r) notifyIfAsked(window, r, LabelClicked);
  return 0;
}

// WM_LBUTTONDBLCLK: STN_DBLCLK when the label asks for notifications. 0.
MsgResult onLButtonDblClk(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskLabels);
  if (r) notifyIfAsked(window, r, LabelDoubleClicked);
  return 0;
}

// WM_NCHITTEST: a group box is transparent to the mouse, as the platform's is, so the
// controls inside its frame get their clicks whatever their order; a label is hit as usual.
MsgResult onNcHitTest(HWND window, MsgWParam wParam, MsgLParam lParam) {
  if (controlRecord(window, kindBit(KindGroupBox))) return HTTRANSPARENT;
  return DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
}

} // namespace

const ControlMessageRow labelMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {WM_SHOWWINDOW, odcOnShowWindow},
    {WM_LBUTTONDOWN, onLButtonDown},
    {WM_LBUTTONDBLCLK, onLButtonDblClk},
    {WM_NCHITTEST, onNcHitTest},
    ODC_TEXT_KINDS_ROWS,
    {0, nullptr},
};

const ControlMessageRow imageLabelMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {STM_SETIMAGE, odcOnSetImage},
    {WM_LBUTTONDOWN, onLButtonDown},
    {WM_LBUTTONDBLCLK, onLButtonDblClk},
    {WM_STYLECHANGED, odcOnStyleChanged},
    {WM_SYSCOLORCHANGE, odcOnSysColorChange},
    {0, nullptr},
};
