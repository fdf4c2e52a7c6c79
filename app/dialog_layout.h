// The main dialog's layout at run time: where the character map and its scroll bar go and
// how much the dialog grows so that both fit beside each other without covering another
// control, whatever the screen resolution and the dialog font make of the template's dialog
// units; and the list's column widths fitted to the list. Portable arithmetic in pixels.
#pragma once
#include <cstdint>

struct LayoutBox {
  int32_t left, top, right, bottom;
};

// Where the map and its bar go, and by how much the client area grows.
struct MapFit {
  LayoutBox map;      // the map window's outer rectangle
  LayoutBox bar;      // its scroll bar
  int32_t growWidth;  // the client area gets this much wider (0 or more)
  int32_t growHeight; // and this much taller
};

// The map (outer size mapWidth x mapHeight) goes to the list's top-left corner, the bar
// (barWidth wide, as tall as the map) beside it one margin further right, where the margin
// is the list's distance from the client's left edge. The client grows so that the bar ends
// one margin before its right edge and the map one margin above the text box. Returns it.
MapFit fitCharacterMap(const LayoutBox& list, const LayoutBox& textBox, int32_t clientWidth,
                       int32_t mapWidth, int32_t mapHeight, int32_t barWidth);

// Scales `count` column widths in proportion so that together they are `available` pixels
// (the last column takes what the rounding leaves); every width stays at least 1. A total
// of 0 or less, or an available width of 0 or less, copies the widths. Writes out[count].
void fitColumnWidths(const int32_t* widths, uint32_t count, int32_t available, int32_t* out);
