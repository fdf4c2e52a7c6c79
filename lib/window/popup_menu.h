// Popup menus built on the fly from a descriptor table: every item is owner-drawn, its label
// and its shortcut name laid out by the text layout in the owner's menu font, with an
// optional 16 x 16 picture at its left edge. Item texts come from counted strings, passed
// through a wide format when the row names one.
//
// The owner window answers WM_MEASUREITEM and WM_DRAWITEM through the built-in tables with
// measureMenuItem and drawMenuItem; WM_MENUCHAR reads the record's leading fields, which are
// the message map's MenuItemHead.
#pragma once
#include <cstdint>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/text_layout.h"
#include "lib/runtime/status.h"

typedef struct HWND__* HWND;
struct tagMEASUREITEMSTRUCT;
struct tagDRAWITEMSTRUCT;

constexpr uint16_t MenuSeparatorCommand = 0xFFFF; // command of a separator row
constexpr uint16_t MenuItemTitle = 1;             // option: label only, centred
constexpr uint16_t MenuItemNoPicture = 2;         // option: no picture drawn
constexpr uint32_t MenuTextUnits = 64;            // text room: 63 units and a zero
constexpr uint32_t MenuTextLimit = MenuTextUnits - 1;

// Geometry of an item, in pixels.
constexpr int32_t MenuLabelIndent = 20;   // label starts this far from the left edge
constexpr int32_t MenuShortcutMargin = 16; // shortcut ends this far from the right edge
constexpr int32_t MenuExtraWidth = 36;    // added to label + blank + shortcut widths
constexpr int32_t MenuPictureSize = 16;   // picture and check-mark square

// One item, writable: callers copy a constant template before each showing.
struct MenuItemRecord {
  uint16_t command;            // identifier returned when chosen; 0xFFFF: separator
  uint16_t options;            // MenuItemTitle, MenuItemNoPicture
  uint8_t mnemonic;            // character that chooses the item (WM_MENUCHAR), exact
  uint8_t menuCharAction;      // high half of the WM_MENUCHAR answer (2: execute)
  const PictureRecord* picture; // drawn at the left edge, or null
  TextLayout labelLayout;      // the text before the first TAB
  TextLayout shortcutLayout;   // the text after the last TAB
  char16_t text[MenuTextUnits]; // label, optionally TAB and shortcut; zero-terminated
};

// A descriptor row; the table ends with a row whose item is null.
struct MenuDescriptor {
  MenuItemRecord* item;
  const char16_t* const* format; // slot holding a counted-string format, or null
  const char16_t* const* label;  // slot holding a counted string, or null
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(MenuDescriptor) == 12, "a descriptor row is three 32-bit fields");
static_assert(sizeof(MenuItemRecord) == 12 + 2 * TextLayoutSize + 2 * MenuTextUnits,
              "item record: header, two layouts, text");
#endif

// Where the label and the shortcut of an item text lie, in units.
struct MenuTextParts {
  uint32_t labelLength;    // units before the first TAB (all when there is none)
  uint32_t shortcutStart;  // first unit after the last TAB
  uint32_t shortcutLength; // units after the last TAB; 0 when there is no TAB
};

// Where drawMenuItem puts the pieces of an item within its rectangle.
struct MenuItemPlacement {
  int32_t labelX;    // left of the label
  int32_t labelY;    // top of the label (and of the shortcut)
  int32_t shortcutX; // left of the shortcut (ordinary items)
  bool pressed;      // a selected title item: drawn one pixel down and right, sunken
};

// ---- Portable -------------------------------------------------------------------------

// Writes the row's item text: the label slot's counted string through the format slot's
// format (the bounded wide engine, at most 63 units; a longer result keeps its first 63),
// or the counted string itself cut to 63 units; empty without a label. No result.
void fillMenuItemText(const MenuDescriptor* row);

// Splits a zero-terminated item text at its first and last TAB. Returns the parts.
MenuTextParts splitMenuText(const char16_t* text);

// Width of an item: the label layout's width, and unless it is a title item also
// blankWidth + 36 and the shortcut layout's width; an invalid layout counts 0. Returns it.
int32_t menuItemWidth(const MenuItemRecord* item, int32_t blankWidth);

// The positions of drawMenuItem for an item in the rectangle (left, top, right, bottom)
// when selected or not. Returns them.
MenuItemPlacement placeMenuItem(const MenuItemRecord* item, int32_t left, int32_t top,
                                int32_t right, int32_t bottom, bool selected);

// ---- Platform -------------------------------------------------------------------------

// Builds the menu from the table with one state per row (3: greyed), tracks it at position
// (x low 16 bits, y high 16 bits, signed, screen) with flags | TPM_RIGHTBUTTON, releases the
// layouts and destroys the menu. Returns TrackPopupMenuEx's result (with TPM_RETURNCMD the
// command, 0 for none), or 0 when the menu cannot be made.
uint32_t showPopupMenu(HWND owner, const MenuDescriptor* table, uint32_t position,
                       const uint32_t* states, uint32_t flags);

// Lays out the item's label and shortcut in font (mode 0), releasing earlier layouts. A
// failed layout is left empty (size 0). No result.
void layoutMenuItem(HFONT font, MenuItemRecord* item);

// Releases both layouts of every item of the table that is not a separator. No result.
void releaseMenuItems(const MenuDescriptor* table);

// Fills the width (menuItemWidth with the owner's blank width) and height (the owner's
// menu item height) of the item in the structure's item data. No result.
void measureMenuItem(HWND owner, tagMEASUREITEMSTRUCT* measure);

// Draws the item of the structure's item data (guarded; the context's state is put back):
// the picture column in the menu colour, the rest in the item's background, then label and
// shortcut over it, the check mark and the picture. 0; 87 when there is nothing to draw
// (no record, or neither ODA_DRAWENTIRE nor ODA_SELECT); an exception code.
Status drawMenuItem(HWND owner, const tagDRAWITEMSTRUCT* draw);
