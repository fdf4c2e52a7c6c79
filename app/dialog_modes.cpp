/*
 * Turns a display mode into a bit mask and holds the tables that tie its bits to controls and list
 * layouts to columns; mask and rows must agree, as 0x300 matches the last two.
 */
#include "app/dialog_modes.h"

const VisibilityRow visibilityRows[VisibilityRowCount] = {
    {0x1, IdRangeCount}, {0x2, IdTextRanges}, {0x4, IdScan},
    {0x8, IdLookup},     {0x10, IdCharMap},   {0x80, IdSample},
    {0x20, IdList},      {0x100, IdMapScrollBar}, {0x200, IdMapWindow},
};

uint32_t visibilityMask(uint32_t mode, uint32_t textLength) {
  switch (mode) {
  case 0:
    return 0x40;
  case 1:
    return textLength != 0 ? 0xB1 | 0x0E : 0xB1;
  case 2:
    return 0x300;
  default:
    return 0;
  }
}

// Titles are slot addresses, so the text is read when a layout is applied, not here.
const LayoutColumn columnLayouts[ColumnLayoutCount][MaxLayoutColumns + 1] = {
    {{&appTexts.block, 430}, {&appTexts.number, 70}, {nullptr, 0}},
    {{&appTexts.character, 70}, {&appTexts.block, 430}, {nullptr, 0}},
    {{&appTexts.character, 70}, {&appTexts.font, 310}, {&appTexts.glyph, 60},
     {&appTexts.width, 60}, {nullptr, 0}},
    {{&appTexts.character, 70}, {&appTexts.number, 90}, {&appTexts.name, 340}, {nullptr, 0}},
};
