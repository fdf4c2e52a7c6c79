// Scroll positions. Every result is kept within the content: a thumb position sent by
// anyone, or a step past the end, never leaves a first line beyond the last page or a
// first column beyond the widest line, so the renderers never reach past their lines.
#include "lib/odc/scroll_positions.h"

namespace {

constexpr uint32_t NotifyVertical = 0x602;   // EN_VSCROLL
constexpr uint32_t NotifyHorizontal = 0x601; // EN_HSCROLL

int64_t clampTo(int64_t value, int64_t low, int64_t high) {
  if (value < low) return low;
  return value > high ? high : value;
}

// Positions are answered as non-negative 32-bit numbers.
constexpr int64_t PositionLimit = 0x7FFFFFFF;

// The last first line: count - visible, never below 0.
int64_t lastFirst(const VerticalScroll* s) {
  int64_t page = s->visible > 0 ? s->visible : 1;
  return clampTo(int64_t(s->count) - page, 0, PositionLimit);
}

// The last first column: widest - areaWidth, 0 when the content fits.
int64_t lastColumn(const HorizontalScroll* s) {
  return clampTo(int64_t(s->widest) - int64_t(s->areaWidth), 0, PositionLimit);
}

} // namespace

int32_t newVerticalPosition(const VerticalScroll* scroll, uint32_t code, int32_t thumb) {
  int64_t last = lastFirst(scroll);
  int64_t first = clampTo(scroll->first, 0, last);
  int64_t page = scroll->visible > 0 ? scroll->visible : 1;
  int64_t next = first;
  switch (code) {
  case ScrollEndScroll: return ScrollNoChange;
  case ScrollStart: next = 0; break;
  case ScrollEnd: next = last; break;
  case ScrollPageForward: next = first + page; break;
  case ScrollPageBack: next = first - page; break;
  case ScrollLineForward: next = first + 1; break;
  case ScrollLineBack: next = first - 1; break;
  case ScrollThumbPosition:
  case ScrollThumbTrack: next = thumb; break;
  default: break; // unknown requests keep the position, and the caller still refreshes
  }
  return int32_t(clampTo(next, 0, last));
}

int32_t newHorizontalPosition(const HorizontalScroll* scroll, uint32_t code, int32_t thumb) {
  int64_t last = lastColumn(scroll);
  int64_t position = clampTo(scroll->position, 0, last);
  int64_t page = scroll->areaWidth > 0 ? scroll->areaWidth : 0;
  int64_t step = page / 8;
  int64_t next = position;
  switch (code) {
  case ScrollEndScroll: return ScrollNoChange;
  case ScrollStart: next = 0; break;
  case ScrollEnd: next = last; break;
  case ScrollPageForward: next = position + page; break;
  case ScrollLineForward: next = position + step; break;
  case ScrollPageBack:
    if (scroll->position == 0) return ScrollNoChange;
    next = position - page;
    break;
  case ScrollLineBack:
    if (scroll->position == 0) return ScrollNoChange;
    next = position - step;
    break;
  case ScrollThumbPosition:
  case ScrollThumbTrack: next = thumb; break;
  default: return ScrollNoChange;
  }
  return int32_t(clampTo(next, 0, last));
}

KeyScroll scrollOfKey(uint32_t key) {
  switch (key) {
  case KeyDown: return {true, ScrollBarVertical, ScrollLineForward, NotifyVertical};
  case KeyUp: return {true, ScrollBarVertical, ScrollLineBack, NotifyVertical};
  case KeyPageDown: return {true, ScrollBarVertical, ScrollPageForward, NotifyVertical};
  case KeyPageUp: return {true, ScrollBarVertical, ScrollPageBack, NotifyVertical};
  case KeyHome: return {true, ScrollBarVertical, ScrollStart, NotifyVertical};
  case KeyEnd: return {true, ScrollBarVertical, ScrollEnd, NotifyVertical};
  case KeyLeft: return {true, ScrollBarHorizontal, ScrollPageBack, NotifyHorizontal};
  case KeyRight: return {true, ScrollBarHorizontal, ScrollPageForward, NotifyHorizontal};
  default: return {false, 0, 0, 0};
  }
}

uint32_t keyOfWheel(uint32_t keyState, int32_t delta) {
  if (delta == 0) return 0;
  bool down = delta < 0; // a turn towards the user
  if (keyState & WheelMiddleButton) return down ? KeyPageDown : KeyPageUp;
  return down ? KeyDown : KeyUp;
}
