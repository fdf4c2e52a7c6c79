// Small operations over the standard common controls the dialogs use: a dialog's tooltip
// control (created once, given its tools from a table, activated, texts updated), the status
// bar (parts, texts, icons) and one-line wrappers for showing, repainting, fonts and images.
// Every text goes to the controls as UTF-16 through the wide messages.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;
typedef struct HICON__* HICON;
typedef struct HINSTANCE__* HINSTANCE;
struct tagRECT;

// A tool table row; the table ends with a row whose identifier is 0.
struct ToolRow {
  uint32_t id;                     // control identifier, or tool identifier with a rectangle
  const tagRECT* rect;             // owner client coordinates, or null: the whole control
  const char16_t* const* textSlot; // string slot holding a counted string
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ToolRow) == 12, "a tool row is three 32-bit fields");
#endif

// Creates the owner's tooltip, stores it in the owner's WindowRecord (which destroys it)
// and adds the table's tools (table may be null). Returns the tooltip, or null.
HWND createWindowTooltip(HWND owner, const ToolRow* table);

// A new tooltip control on the owner, tips wrapped at the owner's window width. Returns
// it, or null.
HWND createTooltip(HWND owner);

// Sets 2-pixel margins and adds every row's tool. 0; 87 for a null argument or a row naming
// a control the owner lacks (earlier rows stay added). Guarded.
Status addTooltips(HWND tooltip, HWND owner, const ToolRow* table);

// Adds one tool: a control window (rect null) or a rectangle of the owner with the id, and
// its zero-terminated text. Returns the TTM_ADDTOOLW result.
intptr_t addTooltip(HWND tooltip, HWND owner, uintptr_t idOrWindow, const tagRECT* rect,
                    const char16_t* text);

// TTM_ACTIVATE. Returns its result.
intptr_t activateTooltip(HWND tooltip, bool on);

// Gives a tool a new text from a counted string. Returns the TTM_UPDATETIPTEXTW result.
intptr_t updateTooltipText(HWND owner, HWND tooltip, uintptr_t idOrWindow,
                           const char16_t* counted);

// Sets the parts (right edges; -1 reaches the bar's end), then the texts of the list
// (zero-terminated UTF-16 addresses, one per part, 0 leaves a part alone, a negative entry
// ends it) and the icons of the list (addresses of icon variables, the same rules; the
// first failure stops). Stops when the parts cannot be set. No result.
void setStatusParts(HWND bar, uint32_t count, const int32_t* rightEdges, const intptr_t* texts,
                    const intptr_t* icons);

// SB_SETTEXTW of part (with its drawing flags) and a zero-terminated text. Returns its result.
intptr_t setStatusText(HWND bar, uint32_t part, const char16_t* text);

// SB_SETICON. Returns its result.
intptr_t setStatusIcon(HWND bar, uint32_t part, HICON icon);

// Shows (SW_SHOW) or hides (SW_HIDE) the window. Returns ShowWindow's result.
intptr_t showControl(HWND window, bool visible);

// Invalidates the whole client area with erasing. Returns InvalidateRect's result.
intptr_t invalidateWindow(HWND window);

// WM_SETFONT with redraw. No result.
void setWindowFont(HWND window, HFONT font);

// STM_SETIMAGE. Returns the previous image.
intptr_t setStaticImage(HWND control, uint32_t imageType, void* image);
