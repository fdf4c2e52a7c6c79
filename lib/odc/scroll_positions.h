// The scroll arithmetic that the text view, the list and the combo box's drop-down list
// share: the new first line or item of a vertical scroll request, the new first pixel
// column of a horizontal one, and which scroll request a key or a wheel turn stands for.
// Portable: the window's scroll bars and messages are bound by the kinds themselves.
#pragma once
#include <cstdint>

// Scroll request codes, as the platform's SB_ values.
enum : uint32_t {
  ScrollLineBack = 0,    // SB_LINEUP, SB_LINELEFT
  ScrollLineForward = 1, // SB_LINEDOWN, SB_LINERIGHT
  ScrollPageBack = 2,    // SB_PAGEUP, SB_PAGELEFT
  ScrollPageForward = 3, // SB_PAGEDOWN, SB_PAGERIGHT
  ScrollThumbPosition = 4,
  ScrollThumbTrack = 5,
  ScrollStart = 6, // SB_TOP, SB_LEFT
  ScrollEnd = 7,   // SB_BOTTOM, SB_RIGHT
  ScrollEndScroll = 8,
};

// The answer of the position functions when nothing is to change (not even a refresh).
constexpr int32_t ScrollNoChange = -1;

// The vertical position of a scrolling control: `count` lines or items, `first` shown
// first, `visible` of them fit (a page; taken as at least 1).
struct VerticalScroll {
  uint32_t count;
  uint32_t first;
  int32_t visible;
};

// The horizontal position: `position` is the first pixel column shown, `widest` the width
// of the content (the range), `areaWidth` the width shown (a page; a line is an eighth).
struct HorizontalScroll {
  int32_t position;
  int32_t widest;
  int32_t areaWidth;
};

// The new first line for the request `code` (thumb: the position the thumb was dragged to,
// for the two thumb codes), kept within 0..count - visible. Returns it, also when it equals
// the present one (the caller still refreshes), or ScrollNoChange for ScrollEndScroll.
int32_t newVerticalPosition(const VerticalScroll* scroll, uint32_t code, int32_t thumb);

// The new first pixel column for the request `code`, kept within 0..widest - areaWidth
// (0 when the content fits). Returns it, or ScrollNoChange for ScrollEndScroll, for an
// unknown code, and for a step to the left from column 0.
int32_t newHorizontalPosition(const HorizontalScroll* scroll, uint32_t code, int32_t thumb);

// The virtual keys that scroll (the platform's VK_ values) and the middle-button bit of a
// wheel message's key state.
enum : uint32_t {
  KeyPageUp = 0x21,   // VK_PRIOR
  KeyPageDown = 0x22, // VK_NEXT
  KeyEnd = 0x23,      // VK_END
  KeyHome = 0x24,     // VK_HOME
  KeyLeft = 0x25,     // VK_LEFT
  KeyUp = 0x26,       // VK_UP
  KeyRight = 0x27,    // VK_RIGHT
  KeyDown = 0x28,     // VK_DOWN
  WheelMiddleButton = 0x10, // MK_MBUTTON
};

// The scroll bars, as the platform's SB_HORZ and SB_VERT.
enum : uint32_t {
  ScrollBarHorizontal = 0,
  ScrollBarVertical = 1,
};

// What a key stands for: a request on one bar and the notification that goes with it
// (0x602 vertical, 0x601 horizontal). `scrolls` is false for a key that does not scroll.
struct KeyScroll {
  bool scrolls;
  uint32_t bar;    // ScrollBarVertical or ScrollBarHorizontal
  uint32_t code;   // the request
  uint32_t notify; // EN_VSCROLL or EN_HSCROLL
};

// The request of a key: down, up, page down, page up, home and end vertically; left and
// right a page horizontally. Returns it (`scrolls` false for every other key).
KeyScroll scrollOfKey(uint32_t key);

// The key a wheel message stands for, from its key state (low word) and its signed delta
// (high word): with the middle button held page down or up, else down or up, by the
// delta's sign whatever its size. Returns the key, or 0 for a delta of 0 (no turn).
uint32_t keyOfWheel(uint32_t keyState, int32_t delta);
