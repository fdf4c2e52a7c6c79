// Services that the owner-drawn kinds share: the private heap, the record look-up, the
// rendering pipeline, notifications and focus, colour values, the common message handlers
// that the kinds' message tables list, and the kind table (initialiser, style function,
// renderer and message table of each kind). Target only, except where a portable header
// (control_style.h, surface_pixels.h, render_geometry.h) holds the arithmetic.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"
#include "lib/runtime/status.h"

typedef struct HWND__* HWND;

// Private heap

// A zero-filled block of size bytes from the family's private heap, or null (also before
// odcStartup and when the heap raises its out-of-memory exception).
void* odcHeapAlloc(uint32_t size);

// Frees a block of odcHeapAlloc; null does nothing. No result.
void odcHeapFree(void* block);

// Blocks and bytes of the private heap in use through odcHeapAlloc (for leak checks).
struct OdcHeapUse {
  int32_t blocks;
  int32_t bytes;
};
OdcHeapUse odcHeapUse();

// Records and rendering

// The window's record when its slot holds a record with the magic and a kind in kindMask,
// else null. Guarded.
ControlRecord* controlRecord(HWND window, uint32_t kindMask);

// Renders the surface (unless rendering is off) and repaints the control, or the parent
// beneath a transparent one. No result.
void controlUpdate(HWND window, ControlRecord* record);

// Maps the style and extended style through the kind's style function into flags. No result.
void applyStyle(HWND window, ControlRecord* record);

// Notifications and focus

// Sends WM_COMMAND (controlId, code) with the window to notifyWindow. No result.
void notifyParent(HWND window, const ControlRecord* record, uint32_t code);

// notifyParent only when FlagNotify is set. No result.
void notifyIfAsked(HWND window, const ControlRecord* record, uint32_t code);

// Unless focused: WM_NEXTDLGCTL to the parent, then SetFocus on the control. No result.
void takeFocus(HWND window, const ControlRecord* record);

// VK_TAB (shift: backwards), VK_RIGHT, VK_LEFT move the focus among the parent's tab
// items. Nonzero when the focus moved.
uint32_t tabNavigate(HWND window, uint32_t key);

// Colours and surfaces

// The character height (tmHeight) of the control's font in the window's context; 0 when
// the window has no context.
int32_t odcFontHeight(HWND window, const ControlRecord* record);

// The COLORREF of a colour value: a system colour for bit 31, else the value itself.
uint32_t resolveColor(uint32_t value);

// Every 0xFFFFFFFF pixel of a 32-bit section becomes 0, every other pixel gets alpha 0xFF.
// No result.
void finaliseAlpha(HBITMAP bitmap);

// The system's down-arrow bitmaps loaded at start-up, normal and pressed.
struct ArrowBitmap {
  HBITMAP bitmap;
  int32_t width;
  int32_t height;
};
const ArrowBitmap* odcArrowBitmap(uint32_t pressed);

// Common message handlers, for the kinds' tables (each answers as the control core does).
MsgResult odcOnPaint(HWND window, MsgWParam wParam, MsgLParam lParam);        // 0
MsgResult odcOnPrintClient(HWND window, MsgWParam wParam, MsgLParam lParam);  // 0
MsgResult odcOnEraseBkgnd(HWND window, MsgWParam wParam, MsgLParam lParam);   // 1
MsgResult odcOnGetDlgCode(HWND window, MsgWParam wParam, MsgLParam lParam);   // the code
MsgResult odcOnSize(HWND window, MsgWParam wParam, MsgLParam lParam);         // 0
MsgResult odcOnSetRedraw(HWND window, MsgWParam wParam, MsgLParam lParam);    // 0
MsgResult odcOnSetOpacity(HWND window, MsgWParam wParam, MsgLParam lParam);   // previous or -1
MsgResult odcOnNcDestroy(HWND window, MsgWParam wParam, MsgLParam lParam);    // 1
MsgResult odcOnStyleChanged(HWND window, MsgWParam wParam, MsgLParam lParam); // 0
MsgResult odcOnSysColorChange(HWND window, MsgWParam wParam, MsgLParam lParam); // 0
MsgResult odcOnShowWindow(HWND window, MsgWParam wParam, MsgLParam lParam);   // 0
MsgResult odcOnSetColors(HWND window, MsgWParam wParam, MsgLParam lParam);    // as odcSetColors
MsgResult odcOnSetFont(HWND window, MsgWParam wParam, MsgLParam lParam);      // 0
MsgResult odcOnEnable(HWND window, MsgWParam wParam, MsgLParam lParam);       // 0
MsgResult odcOnSetFocus(HWND window, MsgWParam wParam, MsgLParam lParam);     // 0
MsgResult odcOnKillFocus(HWND window, MsgWParam wParam, MsgLParam lParam);    // 0
// BM_SETIMAGE and STM_SETIMAGE: lParam is a picture record (wParam is ignored). As
// odcSetImage.
MsgResult odcOnSetImage(HWND window, MsgWParam wParam, MsgLParam lParam);

// The rows every kind's message table has; a table lists them first. Each message appears
// once in a table, so the order of the rows does not change which handler answers.
#define ODC_ALL_KINDS_ROWS                                                                  \
  {WM_PAINT, odcOnPaint}, {WM_PRINTCLIENT, odcOnPrintClient},                               \
      {WM_ERASEBKGND, odcOnEraseBkgnd}, {WM_GETDLGCODE, odcOnGetDlgCode},                   \
      {WM_SIZE, odcOnSize}, {WM_SETREDRAW, odcOnSetRedraw},                                 \
      {ODCM_SETOPACITY, odcOnSetOpacity}, {WM_NCDESTROY, odcOnNcDestroy}

// The kind table

// Initialiser (message table and defaults), style function (replaces the flags that the
// kind owns) and renderer (draws the whole surface) of a kind.
struct KindFunctions {
  const ControlMessageRow* messages;
  void (*initialise)(HWND window, ControlRecord* record);
  uint32_t (*style)(uint32_t flags, uint32_t style, uint32_t exStyle); // the new flags
  void (*render)(ControlRecord* record);
};

// The functions of a kind, or null for kind 9 and numbers outside 1..12.
const KindFunctions* kindFunctions(uint32_t kind);

// Defined with the button and label behaviour: their message tables and the text block.

extern const ControlMessageRow pushButtonMessages[]; // kinds 1 and 6
extern const ControlMessageRow boxButtonMessages[];  // kinds 3 and 4
extern const ControlMessageRow labelMessages[];      // kinds 2 and 5
extern const ControlMessageRow imageLabelMessages[]; // kind 11
extern const ControlMessageRow viewMessages[];       // kind 7
extern const ControlMessageRow shapeMessages[];      // kind 8

// The shape's initialiser: its table, colours and nine default properties, rendered once.
void initShape(HWND window, ControlRecord* record);

// The view's part of controlUpdate: its line pitch, visible lines and scroll bars. No result.
void viewUpdate(HWND window, ControlRecord* record);

// The text metrics of a text kind (line pitch from the font, visible lines). No result.
void textBlockMetrics(HWND window, ControlRecord* record);

// Lays every line of the text block out again with the control's font. No result.
void textBlockLayout(ControlRecord* record);

// Releases the lines' layouts and frees the text block's allocation. No result.
void textBlockFree(ControlRecord* record);
