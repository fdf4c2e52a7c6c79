// The character map view: a 512 x 256 monochrome bitmap of 16 x 8 cells of 32 pixels that
// shows the glyphs of every code point the current font maps, scrolled by rows, a click
// selecting a character and a double click also inserting it into the text box.
// The arithmetic (cells, scroll positions, hit testing, status texts, the inserted units) is
// portable; the window procedure and the operations on the dialog bind the platform.
#pragma once
#include <cstdint>

#include "app/char_entry.h"
#include "lib/unicodedata/character_names.h"
#include "lib/window/message_map.h"

constexpr uint32_t MapColumns = 16;
constexpr uint32_t MapRows = 8;                       // rows shown at a time: the page
constexpr uint32_t MapCellPixels = 32;
constexpr uint32_t MapWidth = MapColumns * MapCellPixels; // 512
constexpr uint32_t MapHeight = MapRows * MapCellPixels;   // 256
constexpr uint32_t MapCells = MapColumns * MapRows;       // 128
constexpr uint32_t MapNoCell = 0xFFFFFFFFu;               // mapIndexAt: not a cell of the grid

// Control identifiers of the dialog that the view reaches.
constexpr uint32_t MapTextBoxId = 12;
constexpr uint32_t MapExitButtonId = 17;
constexpr uint32_t MapStatusBarId = 20;
constexpr uint32_t MapScrollBarId = 21;
constexpr uint32_t MapWindowId = 23;

// Status part 0 "U+XXXXXX-U+XXXXXX" with its zero; part 1 "U+XXXXXX", a space and the
// character's name, with its zero.
constexpr uint32_t MapRangeTextUnits = 18;
constexpr uint32_t MapSelectionTextUnits = 9 + CharacterNameUnits;

// ---- Portable -------------------------------------------------------------------------

// Rows of a table of `count` entries: count / 16 rounded up. Returns them.
uint32_t mapRowCount(uint32_t count);

// The scroll bar's maximum for `count` entries: rows - 1 (-1 for an empty table).
int32_t mapScrollMaximum(uint32_t count);

// The highest reachable position: maximum - page + 1, never below 0. Returns it.
int32_t mapMaxPosition(int32_t maximum, int32_t page);

// The new position for a WM_VSCROLL code (low 16 bits of wParam) from `position`, clamped to
// 0 .. mapMaxPosition; thumbPosition is the thumb's place for the two thumb codes. Returns
// false for codes that change nothing (SB_BOTTOM, SB_ENDSCROLL, unknown ones).
bool mapScrollPosition(uint32_t code, int32_t position, uint32_t thumbPosition,
                       int32_t maximum, int32_t page, int32_t* newPosition);

// Cells drawn from firstVisible: the smaller of count - firstVisible and 128, 0 when
// firstVisible is at or beyond count. Returns it.
uint32_t mapVisibleCount(uint32_t count, uint32_t firstVisible);

// Top-left corner of shown cell k (0..127): column k mod 16, row k / 16.
void mapCellOrigin(uint32_t k, int32_t* x, int32_t* y);

// Left edge of a glyph of `advance` pixels centred on the cell at cellX (signed: a wide
// glyph starts left of its cell). Returns it.
int32_t mapGlyphLeft(int32_t cellX, uint16_t advance);

// Offset of the glyphs' top in a cell for a font of tmHeight: (32 - height) / 2, signed.
int32_t mapGlyphTop(int32_t textHeight);

// Index in the table of the cell under a mouse position (x low 16 bits, y high 16 bits,
// both unsigned); MapNoCell outside the 16 x 8 grid. Returns it.
uint32_t mapIndexAt(uint32_t position, uint32_t firstVisible);

// The code point of the cell under the position; 0 beyond the last entry, outside the grid
// or without a table. Returns it.
uint32_t mapCodePointAt(const CharEntry* table, uint32_t count, uint32_t firstVisible,
                        uint32_t position);

// Writes status part 0, the code points of the first and last shown entries joined by a
// hyphen-minus, zero-ended, into out (MapRangeTextUnits); empty for an empty table.
void writeMapRange(const CharEntry* table, uint32_t count, uint32_t firstVisible,
                   char16_t* out);

// Writes status part 1, the selected code point and its name from `names` (nothing after
// the code point when names is null or not loaded), or nothing for 0, zero-ended, into out
// (MapSelectionTextUnits).
void writeMapSelection(uint32_t codePoint, const NameTable* names, char16_t* out);

// The UTF-16 units a double click inserts for codePoint (a surrogate pair above 0xFFFF),
// zero-ended, into out (3 units). Returns the units without the zero; 0 for code point 0.
uint32_t mapInsertionText(uint32_t codePoint, char16_t* out);

// Bytes of a table of `count` entries, or 0 when that does not fit in 32 bits. Returns them.
uint32_t mapTableBytes(uint32_t count);

// ---- Platform --------------------------------------------------------------------------
// They work on app (app_state.h) and reach the dialog's controls by identifier in app.dialog.

// The window procedure of cmmap_window: every message goes to the dispatcher with the
// view's message map.
#ifdef _WIN32
MsgResult __stdcall mapWindowProc(HWND window, uint32_t message, MsgWParam wParam,
                                  MsgLParam lParam);
#endif

// Button 19: builds the character table of the current font, draws the first rows, sets the
// scroll bar, sets app.mode to ModeCharMap, gives the status bar its two parts and button 17
// the tip exitMapTip (counted string 16, "Exit character map"). The dialog then shows the
// mode's controls (updateVisibility). No result.
void enterCharMap(const char16_t* exitMapTip);

// Button 17 in ModeCharMap: frees the table, sets app.mode to ModeList, puts back the status
// bar's one part with app.statusText, and gives button 17 the tip exitTip (counted string
// 20011, "Exit"). The dialog then shows the mode's controls (updateVisibility). No result.
void leaveCharMap(const char16_t* exitTip);

// The dialog's WM_VSCROLL: moves the map by the scroll code in wParam and redraws it.
// Returns 1, the handler's answer.
MsgResult scrollCharMap(MsgWParam wParam);

// Shows the rows from `position` (within the scroll range): the bar, the grid and the
// status follow. No result.
void scrollMapTo(int32_t position);

// Inserts the selected character into the text box at its caret, the box's selection
// removed first, as a double click does; nothing without a selection. No result.
void insertMapSelection();

// Draws the shown cells into app.mapBitmap with the glyphs of app.currentFont, the selected
// cell black. No result.
void renderMap();

// Shows the shown range in status part 0 and the selection in part 1. No result.
void updateMapStatus();

// The code point under the mouse position lParam in the current table (0: none).
uint32_t hitTestMap(MsgLParam position);
