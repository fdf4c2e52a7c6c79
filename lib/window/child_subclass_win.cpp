// The per-control behaviour of subclassed dialog controls: the child table and
// childSubclassProc in front of each control's own procedure.
#include <windows.h>
#include <commctrl.h>

#include "lib/runtime/memory.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"

// WM_SETCURSOR: the record's cursor over the client area.
static MsgResult childSetCursor(HWND, uint32_t, MsgWParam, MsgLParam lParam,
                                ChildRecord* record) {
  if (LOWORD(lParam) != HTCLIENT || !record->cursor) return 0;
  SetCursor(record->cursor);
  return 1;
}

// Mouse messages: the tooltip sees them too (its tools are not subclassed by it); the
// control still handles them.
static MsgResult childRelayMouse(HWND window, uint32_t message, MsgWParam wParam,
                                 MsgLParam lParam, ChildRecord* record) {
  if (!record->tooltip) return 0;
  MSG relayed = {};
  relayed.hwnd = window;
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  SendMessageA(record->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  return 0;
}

// WM_SETFONT: remember the font; the control sets it as usual.
static MsgResult childSetFont(HWND, uint32_t, MsgWParam wParam, MsgLParam,
                              ChildRecord* record) {
  record->font = reinterpret_cast<HFONT>(wParam);
  return 0;
}

static MsgResult callPrevious(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam,
                              const ChildRecord* record) {
  WNDPROC previous = reinterpret_cast<WNDPROC>(record->previousProc);
  // A Unicode control was subclassed through the wide call and gets its messages wide.
  if (IsWindowUnicode(window)) return CallWindowProcW(previous, window, message, wParam, lParam);
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

// WM_GETDLGCODE: a one-line text box leaves Tab to the dialog, which moves the focus on, as
// a one-line box of a dialog does; a rich-edit box would put a tab character into its
// text. Other controls answer as they do.
static MsgResult childDialogCode(HWND window, uint32_t message, MsgWParam wParam,
                                 MsgLParam lParam, ChildRecord* record) {
  MsgResult code = callPrevious(window, message, wParam, lParam, record);
  bool oneLineText = (code & DLGC_HASSETSEL) && !(GetWindowLongA(window, GWL_STYLE) & ES_MULTILINE);
  return oneLineText ? code & ~MsgResult(DLGC_WANTTAB) : code;
}

// WM_DESTROY: the control's own procedure back, the record gone; the previous procedure
// still receives the message.
static MsgResult childDestroy(HWND window, uint32_t, MsgWParam, MsgLParam,
                              ChildRecord* record) {
  LONG previousProc = LONG(reinterpret_cast<LONG_PTR>(record->previousProc));
  if (IsWindowUnicode(window)) SetWindowLongW(window, GWL_WNDPROC, previousProc);
  else SetWindowLongA(window, GWL_WNDPROC, previousProc);
  RemovePropA(window, WindowRecordProperty);
  if (record->brush) {
    DeleteObject(record->brush);
    countObjectDeleted(ObjectBrush);
  }
  memFree(AllocProcessHeap, record);
  return 0;
}

const ChildBuiltinEntry childBuiltins[] = {
    {WM_SETCURSOR, childSetCursor},
    {WM_MOUSEMOVE, childRelayMouse},
    {WM_LBUTTONDOWN, childRelayMouse},
    {WM_LBUTTONUP, childRelayMouse},
    {WM_RBUTTONDOWN, childRelayMouse},
    {WM_RBUTTONUP, childRelayMouse},
    {WM_SETFONT, childSetFont},
    {WM_GETDLGCODE, childDialogCode},
    {WM_DESTROY, childDestroy},
    {0, nullptr},
};

MsgResult __stdcall childSubclassProc(HWND window, uint32_t message, MsgWParam wParam,
                                      MsgLParam lParam) {
  ChildRecord* record = childRecordOf(window);
  if (!record) return 0;
  // Taken first: the WM_DESTROY row frees the record.
  ChildRecord kept = *record;
  const ChildBuiltinEntry* row = findChildRow(childBuiltins, message);
  if (row) {
    MsgResult result = row->handler(window, message, wParam, lParam, record);
    if (result != 0) return result;
  }
  return callPrevious(window, message, wParam, lParam, &kept);
}
