// The owner-drawn controls: seven child-window classes that draw every pixel into a 32-bit
// surface of their own and are used like the standard controls (dialog templates or
// CreateWindowEx, the usual style bits and messages, WM_COMMAND notifications). This is
// their interface to the rest of the program; lib/odc/odc_core.h holds the services that
// the kinds share.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"
#include "lib/runtime/status.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;
typedef struct HINSTANCE__* HINSTANCE;

// The library's own messages (WM_USER is 0x400).
enum : uint32_t {
  ODCM_SETCOLORS = 0x400 + 100,  // wParam text colour value, lParam background; -1 keeps
  ODCM_SETTEXT = 0x400 + 101,    // wParam length in UTF-16 units, lParam the text
  ODCM_SETSHAPE = 0x400 + 103,   // wParam property index, lParam value
  ODCM_SETOPACITY = 0x400 + 108, // wParam opacity 0..255; result the previous one or -1
  ODCM_SETEFFECTS = 0x400 + 111, // lParam an EffectRecord
  // The list's and the combo box's item messages:
  ODCM_GETITEMPICTURE = 0x400 + 104,  // wParam index, lParam 0 picture, else selected
  ODCM_SETITEMPICTURES = 0x400 + 105, // wParam index, lParam two picture record pointers
  ODCM_GETITEMINDENT = 0x400 + 106,   // wParam index; result the indent
  ODCM_SETITEMINDENT = 0x400 + 107,   // wParam index, lParam pixels; the previous indent
  ODCM_SETSORTORDER = 0x400 + 109,    // wParam 0, 1 or -1: sorts at once
  ODCM_SETITEMCOLORS = 0x400 + 110,   // wParam index, lParam two COLORREFs (-1: control's)
};

// The class names, in registration order, and the drop-down list's.
constexpr const char* OdcButtonClass = "odcbtn_class";
constexpr const char* OdcLabelClass = "odclabel_class";
constexpr const char* OdcViewClass = "odcview_class";
constexpr const char* OdcShapeClass = "odcshape_class";
constexpr const char* OdcListClass = "odclist_class";
constexpr const char* OdcComboClass = "odccombo_class";
constexpr const char* OdcDropListClass = "odccbl_class";

// Creates the private heap, registers the seven classes and loads the arrow bitmaps; a
// second call does nothing. Nonzero when the family is ready, 0 when the heap or an arrow
// bitmap cannot be had.
uint32_t odcStartup(HINSTANCE module);

// Deletes the arrow bitmaps and destroys the private heap (all controls must be gone
// first); the classes stay registered. No result.
void odcShutdown();

// The class name of an owner-drawn control's class (not the drop-down list's), or null.
// Guarded.
const char* odcClassName(HWND window);

// Sets the text and background colour values (-1 keeps one) and re-renders when one was
// stored. 0; 6 not a control; 87 an invalid value (a text colour before it stays stored).
// Guarded.
Status odcSetColors(HWND window, uint32_t textColor, uint32_t backColor);

// Gives kinds 2 to 7, 10 and 12 a copy of the font (the caller keeps its own), lays the
// text out again and re-renders. Always 0.
Status odcSetFont(HWND window, HFONT font);

// Sets the constant opacity 0..255 and re-renders. The previous opacity, or -1 when the
// value is out of range or the window is not a control.
int32_t odcSetOpacity(HWND window, int32_t opacity);

// Turns rendering off (on 0) or on (renders once). Always 0.
Status odcSetRedraw(HWND window, uint32_t on);

// Defined with the control text and the buttons:

// Takes length UTF-16 units of text as the caption of kinds 2 to 7. 1 when taken, else 0.
uint32_t odcSetText(HWND window, uint32_t length, const char16_t* text);

// Gives a picture button a copy of the picture, a picture label the pointer. 1 when taken,
// else 0. Guarded.
uint32_t odcSetImage(HWND window, const PictureRecord* picture);

// Copies the effect record into a picture button (shown from the next re-render). 0; 87 an
// absent or invalid record; 6 not a picture button. Guarded.
Status odcSetEffects(HWND window, const EffectRecord* effects);
