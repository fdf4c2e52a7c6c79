// Keyboard and wheel of the character map: the arrow keys, Page Up/Down, Home and End move
// the selection by a cell, a row, a page or to either end, the map scrolling as little as
// keeps the selection in sight; the wheel scrolls by rows. Portable arithmetic; the window
// binds it (char_map_keys_win.cpp).
#pragma once
#include <cstdint>

#include "app/char_entry.h"
#include "lib/window/message_map.h"

// Virtual keys the map answers.
enum MapKey : uint32_t {
  MapKeyPageUp = 0x21,
  MapKeyPageDown = 0x22,
  MapKeyEnd = 0x23,
  MapKeyHome = 0x24,
  MapKeyLeft = 0x25,
  MapKeyUp = 0x26,
  MapKeyRight = 0x27,
  MapKeyDown = 0x28,
};

// The index of the entry holding codePoint in the table, or 0xFFFFFFFF. Returns it.
uint32_t mapIndexOf(const CharEntry* table, uint32_t count, uint32_t codePoint);

// The index a navigation key moves the selection to from `index` in a table of `count`
// entries, clamped to the table; without a selection (index 0xFFFFFFFF) every key but Home
// and End selects the first shown entry, firstVisible. 0xFFFFFFFF for an empty table or a
// key that does not navigate. Returns it.
uint32_t mapKeyTarget(uint32_t key, uint32_t index, uint32_t firstVisible, uint32_t count);

// The scroll position (in rows) nearest to `position` that shows entry `index`, within
// 0 .. maxPosition. Returns it.
int32_t mapPositionShowing(uint32_t index, int32_t position, int32_t maxPosition);

// The position after a wheel turn of `delta` (120 a notch, positive away from the user:
// up) with `lines` rows a notch (0xFFFFFFFF: a page a notch), within 0 .. maxPosition.
// Returns it.
int32_t mapWheelPosition(int32_t position, int32_t delta, uint32_t lines, int32_t maxPosition);

#ifdef _WIN32
// Handlers of the map window's keyboard and wheel messages (char_map_keys_win.cpp); the
// wheel handler answers 1, taken.
MsgResult onMapGetDialogCode(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam);
MsgResult onMapKeyDown(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam);
MsgResult onMapWheel(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam);
#endif
