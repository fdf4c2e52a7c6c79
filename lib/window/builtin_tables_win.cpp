// The library's built-in behaviour of windows and dialogs: the window table (windowDispatch)
// and the dialog table (dialogDispatch). A handler returns non-zero when it consumed the
// message. Dialog handlers store a result that matters at DWL_MSGRESULT; the window table's
// handlers return that result instead, since index 0 of an ordinary window is its own data.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"

static void storeDialogResult(HWND window, LONG value) {
  SetWindowLongA(window, DWLP_MSGRESULT, value);
}

// A dialog stores the result and answers 1; a window answers the result itself.
static MsgResult answer(HWND window, bool dialog, LONG value) {
  if (!dialog) return value;
  storeDialogResult(window, value);
  return 1;
}

static COLORREF resolveColor(uint32_t value) {
  return (value & ColorSystemBit) ? GetSysColor(int(value & ~ColorSystemBit)) : value;
}

// The control's one brush in the colour, made anew only when the colour changed.
static HBRUSH brushOf(ChildRecord* record, COLORREF color) {
  if (record->brush && record->brushColor == color) return record->brush;
  if (record->brush) {
    DeleteObject(record->brush);
    countObjectDeleted(ObjectBrush);
  }
  record->brush = CreateSolidBrush(color);
  record->brushColor = color;
  if (record->brush) countObjectCreated(ObjectBrush);
  return record->brush;
}

// The WM_SETCURSOR row: the record's cursor over the client area.
static MsgResult onSetCursor(HWND window, bool dialog, MsgWParam, MsgLParam lParam) {
  WindowRecord* record = windowRecordOf(window);
  if (LOWORD(lParam) != HTCLIENT || !record || !record->cursor) return 0;
  SetCursor(record->cursor);
  return answer(window, dialog, TRUE);
}

// The control colour rows: colours and font of the control's ChildRecord; the brush.
static MsgResult onControlColor(HWND window, bool dialog, MsgWParam wParam, MsgLParam lParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  ChildRecord* record = childRecordOf(reinterpret_cast<HWND>(lParam));
  HBRUSH brush = nullptr;
  if (record) {
    if (record->font) SelectObject(dc, record->font);
    if (record->textColor != ColorKeep) SetTextColor(dc, resolveColor(record->textColor));
    if (record->backColor != ColorKeep) {
      COLORREF back = resolveColor(record->backColor);
      SetBkColor(dc, back);
      brush = brushOf(record, back);
    }
  }
  if (dialog) storeDialogResult(window, LONG(reinterpret_cast<LONG_PTR>(brush)));
  return reinterpret_cast<MsgResult>(brush);
}

static bool hasFlag(HWND window, uint32_t flag) {
  WindowRecord* record = windowRecordOf(window);
  return record && (record->flags & flag);
}

// WM_MEASUREITEM: owner-drawn menu items are measured by the popup menus.
static MsgResult onMeasureItem(HWND window, bool dialog, MsgWParam wParam, MsgLParam lParam) {
  if (wParam != 0 || !hasFlag(window, FlagOwnerDrawMenus)) return 0;
  measureMenuItem(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
  return answer(window, dialog, TRUE);
}

// WM_DRAWITEM: owner-drawn menu items are drawn by the popup menus.
static MsgResult onDrawItem(HWND window, bool dialog, MsgWParam, MsgLParam lParam) {
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!isAbsent(item) && item->CtlType == ODT_MENU && hasFlag(window, FlagOwnerDrawMenus)) {
    drawMenuItem(window, item);
    return answer(window, dialog, TRUE);
  }
  if (dialog) storeDialogResult(window, 0);
  return 0;
}

// The answer for the first owner-drawn item whose mnemonic is the typed character, or
// 0xFFFFFFFF.
static uint32_t menuCharOf(HMENU menu, MsgWParam wParam) {
  int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &info)) continue;
    if (!(info.fType & MFT_OWNERDRAW)) continue;
    const MenuItemHead* item = reinterpret_cast<const MenuItemHead*>(info.dwItemData);
    uint32_t result = menuCharAnswer(item, uint32_t(position), wParam);
    if (result != 0xFFFFFFFFu) return result;
  }
  return 0xFFFFFFFFu;
}

// WM_MENUCHAR: the mnemonics of the library's owner-drawn items.
static MsgResult onMenuChar(HWND window, bool dialog, MsgWParam wParam, MsgLParam lParam) {
  if (!hasFlag(window, FlagOwnerDrawMenus)) return 0;
  uint32_t result = menuCharOf(reinterpret_cast<HMENU>(lParam), wParam);
  if (result == 0xFFFFFFFFu) return 0;
  return answer(window, dialog, LONG(result));
}

// Runs the default frame painting with the window text reading as one blank.
static LRESULT paintFrame(HWND window, UINT message, MsgWParam wParam, MsgLParam lParam) {
  WindowRecord* record = windowRecordOf(window);
  record->flags |= FlagInFramePaint;
  LRESULT result = DefWindowProcA(window, message, wParam, lParam);
  // The record may have gone if the default painting destroyed the window.
  if ((record = windowRecordOf(window))) record->flags &= ~FlagInFramePaint;
  return result;
}

// WM_NCPAINT: the default frame with a blank caption, then the library's caption text.
static MsgResult onNcPaint(HWND window, MsgWParam wParam, MsgLParam lParam) {
  if (!hasFlag(window, FlagOwnCaption)) return 0;
  paintFrame(window, WM_NCPAINT, wParam, lParam);
  // The text takes the state the frame was painted in: an inactive frame repainted (moved,
  // uncovered) must not get the active text colour.
  drawCaption(window, hasFlag(window, FlagCaptionActive));
  return 1;
}

// WM_NCACTIVATE: the default frame in the new state, then the caption text in it. The state
// is kept for later frame paints, also while the caption is the window's own.
static MsgResult onNcActivate(HWND window, bool dialog, MsgWParam wParam, MsgLParam lParam) {
  WindowRecord* record = windowRecordOf(window);
  if (!record) return 0;
  if (wParam)
    record->flags |= FlagCaptionActive;
  else
    record->flags &= ~FlagCaptionActive;
  if (!(record->flags & FlagOwnCaption)) return 0;
  paintFrame(window, WM_NCACTIVATE, wParam, lParam);
  drawCaption(window, wParam != 0);
  return answer(window, dialog, TRUE);
}

// WM_ERASEBKGND: the background picture at 1:1 from the client area's top-left corner.
static MsgResult onEraseBackground(HWND window, bool dialog, MsgWParam wParam, MsgLParam) {
  WindowRecord* record = windowRecordOf(window);
  if (!record || !(record->flags & FlagBackgroundPicture)) return 0;
  LONG erased = 0;
  if (record->backgroundPicture) {
    RECT client = {};
    GetClientRect(window, &client);
    drawBitmap(reinterpret_cast<HDC>(wParam), &client, record->backgroundPicture, 1);
    erased = 1;
  }
  // A window says it erased in both cases: the flag means the picture is the background.
  return dialog ? answer(window, true, erased) : 1;
}

struct CaptionTextCall {
  const char16_t* caption;
  char* buffer;
  int capacity;
  int copied; // characters without the terminating zero
};

static uint32_t copyCaptionAnsi(void* context) {
  CaptionTextCall* call = static_cast<CaptionTextCall*>(context);
  int bytes = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(call->caption),
                                  -1, call->buffer, call->capacity, nullptr, nullptr);
  call->copied = bytes > 0 ? bytes - 1 : 0;
  // A text that does not fit may leave a cut, unterminated copy behind: leave none.
  if (bytes == 0 && call->capacity > 0) call->buffer[0] = 0;
  return StatusOk;
}

// WM_GETTEXT: the library caption in the ANSI code page, or one blank while the frame paints.
static MsgResult onGetText(HWND window, bool dialog, MsgWParam wParam, MsgLParam lParam) {
  WindowRecord* record = windowRecordOf(window);
  if (!record || !(record->flags & FlagOwnCaption)) return 0;
  char* buffer = reinterpret_cast<char*>(lParam);
  int capacity = int(wParam);
  if (record->flags & FlagInFramePaint) {
    // The blank and its zero need two bytes; a smaller buffer gets what fits.
    LONG copied = 0;
    if (!isAbsent(buffer) && capacity >= 2) {
      buffer[0] = ' ';
      buffer[1] = 0;
      copied = 1;
    } else if (!isAbsent(buffer) && capacity == 1) {
      buffer[0] = 0;
    }
    return answer(window, dialog, copied);
  }
  // A conversion into no room at all would answer the length it needs, not what it copied.
  if (capacity <= 0) return answer(window, dialog, 0);
  CaptionTextCall call = {record->captionText, buffer, capacity, 0};
  if (isAbsent(buffer) || guardedCall(copyCaptionAnsi, &call) != StatusOk) return 0;
  return answer(window, dialog, call.copied);
}

static BOOL CALLBACK sendSysColorChange(HWND child, LPARAM) {
  SendMessageA(child, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

// WM_SYSCOLORCHANGE: every descendant hears of it too; passed on.
static MsgResult onSysColorChange(HWND window, uint32_t, MsgWParam, MsgLParam) {
  EnumChildWindows(window, sendSysColorChange, 0);
  return 0;
}

// WM_SETTINGCHANGE: new non-client metrics rebuild the frame fonts and go on; any other
// setting stops here.
static MsgResult onSettingChange(HWND window, uint32_t, MsgWParam wParam, MsgLParam) {
  if (wParam != SPI_SETNONCLIENTMETRICS) return 1;
  buildFrameFonts(window);
  return 0;
}

// WM_CREATE / WM_INITDIALOG: the record, before the map sees the message. Without memory
// the window works on without library behaviour.
static MsgResult onCreate(HWND window, uint32_t, MsgWParam, MsgLParam) {
  createWindowRecord(window);
  return 0;
}

// WM_DESTROY: the record goes before the map sees the message.
static MsgResult onDestroy(HWND window, uint32_t, MsgWParam, MsgLParam) {
  destroyWindowRecord(window);
  return 0;
}

// WM_NOTIFYFORMAT: the dialog's controls notify in the wide form.
static MsgResult onNotifyFormat(HWND window, uint32_t, MsgWParam, MsgLParam) {
  storeDialogResult(window, NFR_UNICODE);
  return NFR_UNICODE;
}

// The window (Dialog false) and dialog flavours of the handlers that answer differently in
// a dialog.
template <MsgResult (*Handler)(HWND, bool, MsgWParam, MsgLParam), bool Dialog>
static MsgResult flavour(HWND w, uint32_t, MsgWParam wp, MsgLParam lp) {
  return Handler(w, Dialog, wp, lp);
}

static MsgResult ncPaint(HWND w, uint32_t, MsgWParam wp, MsgLParam lp) {
  return onNcPaint(w, wp, lp);
}

const BuiltinEntry windowBuiltins[] = {
    {WM_SETCURSOR, flavour<onSetCursor, false>},
    {WM_CTLCOLORBTN, flavour<onControlColor, false>},
    {WM_CTLCOLOREDIT, flavour<onControlColor, false>},
    {WM_CTLCOLORLISTBOX, flavour<onControlColor, false>},
    {WM_CTLCOLORSTATIC, flavour<onControlColor, false>},
    {WM_MEASUREITEM, flavour<onMeasureItem, false>},
    {WM_DRAWITEM, flavour<onDrawItem, false>},
    {WM_MENUCHAR, flavour<onMenuChar, false>},
    {WM_NCPAINT, ncPaint},
    {WM_NCACTIVATE, flavour<onNcActivate, false>},
    {WM_ERASEBKGND, flavour<onEraseBackground, false>},
    {WM_GETTEXT, flavour<onGetText, false>},
    {WM_SYSCOLORCHANGE, onSysColorChange},
    {WM_SETTINGCHANGE, onSettingChange},
    {WM_CREATE, onCreate},
    {WM_DESTROY, onDestroy},
    {0, nullptr},
};

const BuiltinEntry dialogBuiltins[] = {
    {WM_SETCURSOR, flavour<onSetCursor, true>},
    {WM_CTLCOLORBTN, flavour<onControlColor, true>},
    {WM_CTLCOLOREDIT, flavour<onControlColor, true>},
    {WM_CTLCOLORLISTBOX, flavour<onControlColor, true>},
    {WM_CTLCOLORSTATIC, flavour<onControlColor, true>},
    {WM_MEASUREITEM, flavour<onMeasureItem, true>},
    {WM_DRAWITEM, flavour<onDrawItem, true>},
    {WM_MENUCHAR, flavour<onMenuChar, true>},
    {WM_NCPAINT, ncPaint},
    {WM_NCACTIVATE, flavour<onNcActivate, true>},
    {WM_ERASEBKGND, flavour<onEraseBackground, true>},
    {WM_GETTEXT, flavour<onGetText, true>},
    {WM_SYSCOLORCHANGE, onSysColorChange},
    {WM_SETTINGCHANGE, onSettingChange},
    {WM_NOTIFYFORMAT, onNotifyFormat},
    {WM_INITDIALOG, onCreate},
    {WM_DESTROY, onDestroy},
    {0, nullptr},
};

MsgResult windowDispatch(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam,
                         const MessageMapEntry* map) {
  MsgResult result = dispatchMessageMap(window, message, wParam, lParam, windowBuiltins, map);
  if (result != 0) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

MsgResult dialogDispatch(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam,
                         const MessageMapEntry* map) {
  return dispatchMessageMap(window, message, wParam, lParam, dialogBuiltins, map);
}
