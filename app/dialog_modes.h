// The main dialog's display modes: which of the nine mode-dependent controls each mode
// shows, and the list's column layouts. Portable: the tables and the mask arithmetic.
#pragma once
#include <cstdint>

#include "app/app_texts.h"

// Control identifiers of the main dialog.
enum DialogControlId : uint16_t {
  IdFontName = 10,
  IdSample = 11,
  IdTextBox = 12,
  IdList = 13,
  IdRangeCount = 14,
  IdTextRanges = 15,
  IdScan = 16,
  IdExit = 17,
  IdLookup = 18,
  IdCharMap = 19,
  IdStatusBar = 20,
  IdMapScrollBar = 21,
  IdAbout = 22,
  IdMapWindow = 23,
};

// The nine controls that the modes show or hide, in the order they are shown or hidden,
// with their bit of the visibility mask.
struct VisibilityRow {
  uint32_t bit;
  uint16_t controlId;
};
constexpr uint32_t VisibilityRowCount = 9;
extern const VisibilityRow visibilityRows[VisibilityRowCount];

// The mask of a mode: 0 gives 0x40 (a bit of no control, so all nine are hidden); 1 gives
// 0xB1, plus 0x0E when the text box holds text; 2 gives 0x300. Other modes hide all nine.
uint32_t visibilityMask(uint32_t mode, uint32_t textLength);

// A column of a layout: its header text (a slot of appTexts) and width in pixels.
struct LayoutColumn {
  const char16_t* const* title; // counted string slot
  int32_t width;
};

constexpr uint32_t ColumnLayoutCount = 4; // layouts 1 to 4
constexpr uint32_t MaxLayoutColumns = 4;

// Layout n (1 to 4) at index n - 1; a layout's columns end with a null title.
extern const LayoutColumn columnLayouts[ColumnLayoutCount][MaxLayoutColumns + 1];
