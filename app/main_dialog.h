// The main dialog: dialog resource 1 with its message map, the control table through which
// the application reaches its controls, the display modes and the list's column layouts.
#pragma once
#include <cstdint>

#include "app/dialog_modes.h"
#include "lib/graphics/bitmaps.h"
#include "lib/window/context_menu.h"
#include "lib/window/dialog.h"
#include "lib/window/message_map.h"

typedef struct HFONT__* HFONT;

constexpr uint32_t ButtonCount = 7;

// What start-up prepares for the dialog: the colour record with the default font, the
// seven button pictures (buttons 14, 15, 16, 18, 19, 22, 17) with their halo masks, and
// the context menu's pictures.
struct DialogResources {
  ColorRecord colors;                         // button face, button text, default font
  PictureRecord buttonPictures[ButtonCount];  // decoded at start-up, owned by start-up
  const uint8_t* haloMasks[ButtonCount];      // raw resources, one byte per picture pixel
  PictureRecord menuImages[MenuPictureCount]; // the text box's context menu pictures
};

extern DialogResources dialogResources;

// The control table: filled at initialisation, zero-terminated.
extern ControlRow dialogControls[];

// The dialog's message map.
extern const MessageMapEntry mainDialogMap[];

// The window of a control of the table, or null (also before initialisation).
HWND dialogControl(uint16_t id);

#if defined(_WIN32) && !defined(_WIN64)
// The dialog procedure (a DialogProc): every message goes to the dispatcher with
// mainDialogMap.
int __stdcall mainDialogProc(HWND dialog, unsigned int message, unsigned int wParam,
                             long lParam);
#endif

// Creates dialog resource 1 modelessly (for tests, which pump the messages themselves).
// Returns the dialog, or null when it cannot be made or its initialisation destroyed it.
HWND createMainDialog();

// Runs dialog resource 1 with its own message loop until it has been destroyed. Returns
// the loop's result (-1 when the dialog cannot be made).
intptr_t runMainDialog();

// Replaces the list's columns with layout (1 to 4) unless it is the one set. No result.
void setColumnLayout(uint32_t layout);

// Shows or hides the nine mode-dependent controls by the current mode. No result.
void updateVisibility();

// Gives the current layout's columns their widths fitted to the list's width (a vertical
// scroll bar's room kept free) and scrolls the list back to its left edge. No result.
void fitListColumns();

// Places the character map window `map` and its scroll bar beside each other below the
// font-name label, the map's client area 512 x 256 pixels, and grows the dialog where they
// would not fit or would cover the text box. No result.
void fitDialogToMap(HWND dialog, HWND map);

#ifdef _WIN32
// The platform's font chooser as the dialog calls it (tests put their own in its place).
struct tagCHOOSEFONTA;
typedef int(__stdcall* ChooseFontCall)(tagCHOOSEFONTA* choice);
extern ChooseFontCall chooseFontCall;
#endif
