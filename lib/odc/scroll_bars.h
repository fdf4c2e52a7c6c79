// The window side of scrolling that the view and the list share: the refresh of the
// window's scroll bars from a control's positions, the thumb position of a scroll message,
// and the key, wheel, mouse-activation and scroll-bar-click handling (target only).
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"
#include "lib/odc/scroll_positions.h"

// The kinds whose WM_NCLBUTTONDOWN takes the focus: the view and the list.
constexpr uint32_t KindMaskScrolling = kindBit(KindView) | kindBit(KindList);

// The bars a control was made with, as a set of these bits.
enum : uint32_t {
  ScrollBarsVertical = 1,
  ScrollBarsHorizontal = 2,
};

// Sets range, page and position of each of the bars: vertically 0..count - 1 with page
// visible at first, horizontally 0..widest with page areaWidth at position. A bar not in
// the set is left alone (setting its range would add it to the window). No result.
void refreshScrollBars(HWND window, uint32_t bars, const VerticalScroll* vertical,
                       const HorizontalScroll* horizontal);

// Moves the thumb of one bar (ScrollBarVertical or ScrollBarHorizontal). No result.
void setScrollBarPosition(HWND window, uint32_t bar, int32_t position);

// The thumb position of a scroll message: its high word, or the bar's 32-bit tracking
// position when that agrees with the high word in its low 16 bits (content of more than
// 65,535 lines or pixels). Returns it.
int32_t scrollThumb(HWND window, uint32_t bar, MsgWParam wParam);

// WM_KEYDOWN of a scrolling control made with the bars: tab, left and right move the
// focus; without any bar nothing more; a scrolling key sends its notification (when
// asked) and runs onVScroll or onHScroll with its request. 0.
MsgResult scrollKeyDown(HWND window, const ControlRecord* record, uint32_t bars, uint32_t key,
                        ControlHandler onVScroll, ControlHandler onHScroll);

// WM_MOUSEWHEEL: one line or, with the middle button held, one page per message, by the
// delta's sign, through onKeyDown with the key that stands for it. 0.
MsgResult scrollWheel(HWND window, MsgWParam wParam, ControlHandler onKeyDown);

// WM_MOUSEACTIVATE: MA_ACTIVATE.
MsgResult scrollOnMouseActivate(HWND window, MsgWParam wParam, MsgLParam lParam);

// WM_NCLBUTTONDOWN: a click on a scroll bar gives the control the focus first. As
// DefWindowProcA.
MsgResult scrollOnNcLButtonDown(HWND window, MsgWParam wParam, MsgLParam lParam);
