// The application's state: one static record, all zero when the process starts.
#pragma once
#include <windows.h>

#include <cstdint>

#include "app/char_entry.h"
#include "lib/fontdata/block_table.h"
#include "lib/fontdata/font_reader.h"
#include "lib/unicodedata/character_names.h"

enum AppMode : uint32_t {
  ModeNoFont = 0,
  ModeList = 1,
  ModeCharMap = 2,
};

constexpr uint32_t StatusTextUnits = 128;

struct AppState {
  HINSTANCE instance;          // the executable's module
  HWND dialog;                 // the main dialog
  HWND mapWindow;              // the character map window (control 23)
  HWND tooltip;                // the dialog's tooltip control
  uint32_t mapClassAtom;       // atom of cmmap_window, zero-extended
  uint32_t uiLanguage;         // LocaleSelector of the user-interface language
  HFONT currentFont;           // the font being analysed
  uint32_t mode;               // AppMode
  uint32_t columnLayout;       // list-view column layout, 0 none or 1..4
  uint32_t* blockCounts;       // 189 counts per bucket, heap block (kind 0), owned
  uint32_t charCount;          // code points that the chosen cmap subtable maps
  uint32_t textLength;         // UTF-16 units in the text box
  CharEntry* charTable;        // the character map's table, heap block, owned
  uint32_t charTableCount;     // entries written into charTable
  uint32_t firstVisible;       // first cell shown, a multiple of 16
  uint32_t selectedCodePoint;  // 0: none
  HBITMAP mapBitmap;           // 512 x 256, 1 bit per pixel
  HICON largeIcon;             // icon 1 at 32 x 32
  HICON smallIcon;             // icon 1 at 16 x 16
  HDC memoryDc;                // screen-compatible memory DC; the current font is selected
  FontTables fontTables;       // the current font's cmap choice and OS/2 data
  LOGFONTA chosenFont;         // the font chooser edits it in place
  char16_t statusText[StatusTextUnits]; // the status line of ModeList
  const char16_t* blockNames[BucketCount]; // counted strings 100..288
  NameTable characterNames;    // the built-in character names; all zero when not loaded
};

extern AppState app;
