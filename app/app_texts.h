// The user-interface texts of the application: counted strings loaded once at start-up into
// pointer slots, in the user-interface language, through two string-id tables.
#pragma once
#include <cstdint>

#include "lib/text/string_tables.h"

// Each slot points to a counted string (a count unit, then the text), or is null.
struct AppTexts {
  const char16_t* block;          // 2 "Block"
  const char16_t* number;         // 3 "#"
  const char16_t* font;           // 4 "Font"
  const char16_t* glyph;          // 5 "Glyph"
  const char16_t* width;          // 6 "Width"
  const char16_t* tipRangeCount;  // 7 tooltip of button 14
  const char16_t* tipTextRanges;  // 8 tooltip of button 15
  const char16_t* tipScan;        // 9 tooltip of button 16
  const char16_t* tipLookup;      // 10 tooltip of button 18
  const char16_t* tipFontName;    // 11 tooltip of the font-name label
  const char16_t* tipTextBox;     // 12 tooltip of the text box
  const char16_t* statusFormat;   // 13 the status line's format
  const char16_t* character;      // 14 "Char"
  const char16_t* tipCharMap;     // 15 tooltip of button 19
  const char16_t* tipExitCharMap; // 16 tooltip of button 17 in the character map
  const char16_t* tipMap;         // 17 tooltip of the map window
  const char16_t* name;           // 18 "Name": the code points' name column
  const char16_t* version;        // 20013 "Version": tooltip of button 22, about box caption
  const char16_t* confirm;        // 20073 "Confirm": the close confirmation's text
  const char16_t* exit;           // 20011 "Exit": tooltip of button 17, confirmation caption
};

extern AppTexts appTexts;

// Strings 100 to 287 (block names), then 7, 8, 9, 10, 12, 11, 15, 16, 17, 2, 3, 4, 14, 5, 6,
// 13, 18, then 288 ("Other"); ended by a zero row.
extern const StringSlot* const appStringTable;

// Strings 20013, 20073 and 20011; ended by a zero row.
extern const StringSlot* const libraryStringTable;

// The text of a counted string: the units after its count; an empty text for a null slot.
const char16_t* countedText(const char16_t* counted);
