// Per-window state kept under the window property "ORLUNEPROP": a WindowRecord for every
// dialog and library window (owner data, option bits, the fonts and metrics of the
// library-drawn caption and the owner-drawn menus, tooltip, cursor, caption text and its
// layout), a ChildRecord for every subclassed dialog control (colours, font, tooltip, cursor).
// The built-in message tables create and free the records; the accessors below act on a
// window's record and do nothing (returning 0 or null) for a window without one.
#pragma once
#include <cstdint>

#include "lib/graphics/text_layout.h"
#include "lib/window/frame_metrics.h"
#include "lib/runtime/status.h"
#include "lib/text/string_tables.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;
typedef struct HBITMAP__* HBITMAP;
typedef struct HBRUSH__* HBRUSH;
typedef struct HICON__* HICON;
typedef HICON HCURSOR;

// The property under which both kinds of record hang.
constexpr const char* WindowRecordProperty = "ORLUNEPROP";

// WindowRecord flags.
constexpr uint32_t FlagQuitOnDestroy = 1u << 0;     // WM_DESTROY posts the quit message
constexpr uint32_t FlagOwnCaption = 1u << 1;        // the caption is the record's captionText
constexpr uint32_t FlagOwnerDrawMenus = 1u << 2;    // popup menu items drawn by the library
constexpr uint32_t FlagBackgroundPicture = 1u << 3; // WM_ERASEBKGND draws backgroundPicture
constexpr uint32_t FlagInFramePaint = 1u << 4;      // only while the default frame painting runs
constexpr uint32_t FlagCaptionActive = 1u << 5;     // the frame shows the active state (the
                                                    // last WM_NCACTIVATE said so)

constexpr uint32_t CaptionTextUnits = 79; // 78 units and a terminating zero
constexpr uint32_t ColorKeep = 0xFFFFFFFFu; // a colour value that keeps the present colour
constexpr uint32_t ColorSystemBit = 0x80000000u; // the low bits are a system colour index

// Zeroed when created (process heap), freed on WM_DESTROY.
struct WindowRecord {
  void* appData;              // the owner code's data
  uint32_t flags;             // Flag... bits above
  HBITMAP backgroundPicture;  // copied 1:1 into the client area, not owned; or null
  HWND owner;                 // parent or owner window, taken at creation
  LocaleSelector language;    // character set of the record's fonts
  HFONT menuFont;             // owner-drawn menu items' font, owned
  HFONT captionFont;          // library-drawn caption's font, owned
  int32_t menuItemHeight;     // pixels of an owner-drawn menu item
  int32_t captionFontHeight;  // tmHeight of captionFont
  int32_t menuBlankWidth;     // A + B + C of a blank in menuFont
  HWND tooltip;               // the window's tooltip control, destroyed with the record
  HCURSOR cursor;             // cursor over the client area, or null for the class cursor
  char16_t captionText[CaptionTextUnits]; // zero-terminated caption text
  TextLayout captionLayout;   // layout of captionText in captionFont; valid when size is 60
};

// Zeroed when created (process heap) by attachControls, freed on the control's WM_DESTROY.
struct ChildRecord {
  void* previousProc;  // the control's window procedure before subclassing
  uint32_t textColor;  // colour value; ColorKeep keeps the control's own
  uint32_t backColor;  // colour value; ColorKeep keeps the control's own
  HFONT font;          // font last given with WM_SETFONT, not owned
  HWND tooltip;        // the dialog's tooltip when attached, or null
  HCURSOR cursor;      // cursor over the control's client area, or null
  uint32_t options;    // the control table row's options
  // The one brush this control is coloured with, owned: replaced when backColor resolves
  // to another colour, deleted with the record, so colour messages never pile up brushes.
  HBRUSH brush;
  uint32_t brushColor; // COLORREF of brush
};

// The window's WindowRecord, or null (a property value below 0x10000 counts as none).
WindowRecord* windowRecordOf(HWND window);

// The control's ChildRecord, or null (the same rule).
ChildRecord* childRecordOf(HWND control);

// Creates a zeroed WindowRecord, attaches it and sets owner. Returns it, or null when it
// cannot be allocated or attached (the window then works without library behaviour).
WindowRecord* createWindowRecord(HWND window);

// Detaches and frees the window's record: its tooltip window, both fonts and the caption
// layout go with it; posts the quit message when FlagQuitOnDestroy was set. No result.
void destroyWindowRecord(HWND window);

// Stores / returns appData.
void setWindowAppData(HWND window, void* data);
void* windowAppData(HWND window);

// Sets or clears FlagQuitOnDestroy / FlagOwnerDrawMenus. No result.
void setQuitOnDestroy(HWND window, bool on);
void setOwnerDrawMenus(HWND window, bool on);

// Stores the bitmap (not owned) and sets FlagBackgroundPicture when it is not null.
// Returns the previous bitmap.
HBITMAP setBackgroundPicture(HWND window, HBITMAP bitmap);

// Stores language; buildFrameFonts makes the fonts in it afterwards. No result.
void setWindowLanguage(HWND window, LocaleSelector language);

// Return the record's field (0 or null without a record).
LocaleSelector windowLanguage(HWND window);
HFONT windowMenuFont(HWND window);
HFONT windowCaptionFont(HWND window);
int32_t windowMenuItemHeight(HWND window);
int32_t windowMenuBlankWidth(HWND window);
HWND windowTooltip(HWND window);

// Stores the tooltip control in the record (destroyed with it). No result.
void setWindowTooltip(HWND window, HWND tooltip);

// Stores the cursor and shows it at once (null: the class cursor). No result.
void setWindowCursor(HWND window, HCURSOR cursor);

// The same for a control's ChildRecord. No result.
void setControlCursor(HWND control, HCURSOR cursor);

// (Re)creates captionFont and menuFont from the non-client metrics in the record's
// language, measures menuBlankWidth, menuItemHeight and captionFontHeight, and gives the
// tooltip the menu font. 0; 6 without a record.
Status buildFrameFonts(HWND window);

// Replaces the library-drawn caption with a counted string (null: the window's own caption
// comes back), lays it out in captionFont and makes the frame repaint. 0; 6 without a record;
// the layout's error (the caption is then empty).
Status setCaptionText(HWND window, const char16_t* counted);

// Draws captionText over the caption bar, active or inactive colours. Guarded.
// 0, also when there is nothing to draw; the platform's error or an exception code.
Status drawCaption(HWND window, bool active);

// The rectangle, in window coordinates, that the library-drawn caption's text takes: from
// the window's styles, the system metrics and the record's caption font height.
CaptionRect captionRectOf(HWND window, const WindowRecord* record);
