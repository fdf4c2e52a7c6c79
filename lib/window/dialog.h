// Modeless dialogs with the library's own message loop, the control table that looks a
// dialog's controls up once and subclasses them with a ChildRecord, and the colour table
// that gives controls their colours and font (ordinary controls through their ChildRecord,
// owner-drawn controls through the owner-drawn binding).
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;
typedef struct HINSTANCE__* HINSTANCE;
typedef struct HACCEL__* HACCEL;

// Row option: look the control up but do not subclass it.
constexpr uint16_t ControlNoSubclass = 1;

// A control table row; the table ends with a row whose identifier is 0.
struct ControlRow {
  uint16_t id;      // the control's dialog identifier
  uint16_t options; // bit 0: ControlNoSubclass; other bits kept in the ChildRecord
  HWND window;      // filled in by attachControls: the control, or null
};

// Colours and font for a control; ColorKeep (-1) in a colour and 0 in the font keep them.
struct ColorRecord {
  uint32_t backColor; // colour value (bit 31: system colour index)
  uint32_t textColor; // colour value
  HFONT font;         // font handle, or 0
};

// A colour table row; the table ends with a row whose identifier is 0.
struct ColorRow {
  uint32_t id;                // the control's dialog identifier
  const ColorRecord* colors;  // below 0x10000: the row is passed over
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ControlRow) == 8 && sizeof(ColorRecord) == 12 && sizeof(ColorRow) == 8,
              "control, colour record and colour rows keep their 32-bit layout");
#endif

// The platform's dialog procedure type (DLGPROC), without its headers.
#if defined(_WIN32) && !defined(_WIN64)
typedef int(__stdcall* DialogProc)(HWND, unsigned int, unsigned int, long);
#else
typedef intptr_t (*DialogProc)(HWND, uint32_t, uintptr_t, intptr_t);
#endif

// Creates the dialog (template below 0x10000: a resource identifier; otherwise an in-memory
// template) and runs the message loop, with the accelerators (or null) and the dialog's
// keyboard handling, until WM_QUIT. Returns -1 when the dialog cannot be made, otherwise
// the quit message's wParam.
intptr_t runModelessDialog(HINSTANCE module, HWND owner, const void* dialogTemplate,
                           DialogProc procedure, intptr_t parameter, HACCEL accelerators);

// Fills each row's window and subclasses the controls with a ChildRecord (tooltip taken
// from the dialog's record). 0; 87 for no table; 0 doing nothing without a WindowRecord;
// the platform's last error when a record cannot be allocated (earlier rows stay attached).
// Guarded.
Status attachControls(HWND dialog, ControlRow* table);

// Applies each row's colours and font. 0; 87 for no table; 1 when a processor exception
// interrupted it. Guarded.
Status applyControlColors(HWND dialog, const ColorRow* table);

// How the colour table reaches owner-drawn controls, given by the owner-drawn controls'
// start-up. Until then no control counts as owner-drawn.
struct OwnerDrawnBinding {
  const char* (*className)(HWND window);                    // null: not owner-drawn
  Status (*setColors)(HWND window, uint32_t text, uint32_t back); // colour values
  Status (*setFont)(HWND window, HFONT font);               // the caller keeps the font
};

// Installs the binding (null: none). No result.
void setOwnerDrawnBinding(const OwnerDrawnBinding* binding);
