// The text boxes' context menu: Undo, Cut, Copy, Paste, Delete and Select All as an
// owner-drawn popup menu with localised labels, the mnemonic letter in parentheses, the
// shortcut name and pictures from the menu strips, greyed where the box cannot do them;
// and the loading of those menu strips into the menu picture array.
#pragma once
#include <cstdint>

#include "lib/graphics/bitmaps.h"
#include "lib/runtime/status.h"
#include "lib/window/popup_menu.h"
#include "lib/window/rich_edit.h"

typedef struct HINSTANCE__* HINSTANCE;

constexpr uint32_t ContextMenuRows = 8;   // six commands and two separators
constexpr uint32_t ContextMenuLabels = 6; // one label per command
constexpr uint32_t MenuPictureCount = 50; // records of the menu picture array
constexpr uint32_t MenuItemGreyed = 3;    // an item state: greyed and disabled

// Commands of the context menu; 0 is a dismissed menu.
enum ContextCommand : uint16_t {
  ContextUndo = 1,
  ContextCut = 2,
  ContextCopy = 3,
  ContextPaste = 4,
  ContextDelete = 5,
  ContextSelectAll = 6,
};

// Options of loadMenuPictures: the strips to load into the menu picture array.
constexpr uint32_t MenuStripLarge = 1; // with MenuStripFirst: 24 x 24 pictures (22002)
constexpr uint32_t MenuStripFirst = 2; // records 0-19 from 22001 (16 x 16)
constexpr uint32_t MenuStripEdit = 4;  // records 20-39 from 22000: the context menu's
constexpr uint32_t MenuStripThird = 8; // records 40-49 from 20003

// The menu of one showing: item records copied from the template, the descriptor rows
// pointing at them and at the label slots, one state per row.
struct ContextMenu {
  MenuItemRecord items[ContextMenuRows];
  MenuDescriptor rows[ContextMenuRows + 1]; // ended by a null item
  const char16_t* labels[ContextMenuLabels]; // counted strings, or null
  uint32_t states[ContextMenuRows];
};

// What the box can do now, as the context menu asks it.
struct TextBoxAbilities {
  bool canUndo;      // EM_CANUNDO
  bool hasSelection; // the selection's start and end differ
  bool canPaste;     // EM_CANPASTE of any format
  bool readOnly;     // ECO_READONLY
};

// The numbers of the six labels' strings, in the order of the commands.
extern const uint32_t contextMenuLabelStrings[ContextMenuLabels];

// ---- Portable -------------------------------------------------------------------------

// Copies the template into menu: items, rows (labels in menu->labels, all null), states 0,
// and the pictures of Undo, Cut, Copy, Paste and Delete from the picture array (records
// 23, 20, 21, 22, 39; none for an absent array or a record without bitmap). No result.
void buildContextMenu(ContextMenu* menu, const PictureRecord* pictures);

// The eight row states (0 or MenuItemGreyed) for what the box can do. No result.
void contextMenuStates(const TextBoxAbilities* abilities, uint32_t* states);

// ---- Platform -------------------------------------------------------------------------

// When clicked is one of the listed boxes: shows the context menu at position (x low 16
// bits, y high 16 bits, screen) owned by dialog, labels in the dialog's language from the
// module's strings, and carries the chosen command out on the box. No result.
void textBoxContextMenu(HINSTANCE module, HWND dialog, HWND clicked, uint32_t position,
                        TextBoxList list, const PictureRecord* pictures);

// Zeroes the MenuPictureCount records and fills the strips that options name: record i of
// a strip is {its bitmap, i x size, 0, size, size}; a record past the strip's width gets
// size 0. 0; 87 for an absent array; the picture loader's error (earlier strips stay
// filled). Guarded.
Status loadMenuPictures(HINSTANCE module, uint32_t options, PictureRecord* pictures);

// Deletes the strips' bitmaps (held by records 0, 20 and 40) and empties every record that
// shares them. No result.
void releaseMenuPictures(PictureRecord* pictures);
