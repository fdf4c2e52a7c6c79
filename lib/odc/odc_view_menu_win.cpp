// The text view's context menu (Select All, and Copy while something is selected, in the
// platform's own words) and its copy to the clipboard as Unicode text.
#include <windows.h>

#include "lib/odc/odc_core.h"
#include "lib/odc/odc_view.h"
#include "lib/odc/view_selection.h"

namespace {

const UINT CommandSelectAll = 1;
const UINT CommandCopy = 2;
const UINT TextSelectAll = 4171; // of the shell's module
const UINT TextCopy = 4145;

// The shell's module: the one loaded, else loaded now (and kept, as the program keeps it).
HMODULE shellModule() {
  HMODULE shell = GetModuleHandleA("SHELL32.DLL");
  return shell ? shell : LoadLibraryA("SHELL32.DLL");
}

// The platform's edit-control menu: resource 1 of the window module, or by name where the
// platform keeps it so.
HMENU editMenu() {
  HMODULE user = GetModuleHandleA("USER32.DLL");
  HMENU menu = LoadMenuA(user, MAKEINTRESOURCEA(1));
  return menu ? menu : LoadMenuA(user, "EDITMENU");
}

// The text of a command: the shell's string, or where the shell has none the platform's
// edit-control menu item of the same meaning, so the words are always the platform's.
void commandText(UINT shellText, UINT editCommand, char* text, int size) {
  HMODULE shell = shellModule();
  if (shell && LoadStringA(shell, shellText, text, size) > 0) return;
  HMENU menu = editMenu();
  if (!menu) return;
  HMENU items = GetSubMenu(menu, 0);
  if (items) GetMenuStringA(items, editCommand, text, size, MF_BYCOMMAND);
  DestroyMenu(menu);
}

void insertItem(HMENU menu, UINT position, UINT command, const char* text, UINT state) {
  MENUITEMINFOA item = {};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
  item.fType = text ? MFT_STRING : MFT_SEPARATOR;
  item.fState = state;
  item.wID = command;
  item.dwTypeData = const_cast<char*>(text);
  InsertMenuItemA(menu, position, TRUE, &item);
}

// The menu at the point; the command chosen, or 0.
UINT trackMenu(HWND window, POINT at, bool selected) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  char selectAll[260] = "", copy[260] = "";
  commandText(TextSelectAll, EM_SETSEL, selectAll, sizeof(selectAll));
  commandText(TextCopy, WM_COPY, copy, sizeof(copy));
  insertItem(menu, 0, CommandSelectAll, selectAll, MFS_ENABLED);
  insertItem(menu, 1, 0, nullptr, 0);
  insertItem(menu, 2, CommandCopy, copy, selected ? MFS_ENABLED : MFS_DISABLED | MFS_GRAYED);
  UINT command = UINT(TrackPopupMenuEx(menu, TPM_RETURNCMD, at.x, at.y, window, nullptr));
  DestroyMenu(menu);
  return command;
}

// The menu's point: the one given, or for the keyboard's menu key (-1, -1) the view's
// top-left corner, where a Windows user looks for it.
POINT menuPoint(HWND window, MsgLParam lParam) {
  POINT at = {int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
  if (lParam == MsgLParam(-1) || (at.x == -1 && at.y == -1)) {
    at = {0, 0};
    ClientToScreen(window, &at);
  }
  return at;
}

} // namespace

MsgResult viewOnContextMenu(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = controlRecord(window, kindBit(KindView));
  if (!r) return 0;
  SetFocus(window);
  UINT command = trackMenu(window, menuPoint(window, lParam), copyTextBytes(&r->part.text) != 0);
  // The menu's loop ran other messages: the record is looked up again.
  r = controlRecord(window, kindBit(KindView));
  if (!r) return 0;
  if (command == CommandSelectAll) {
    selectAllLines(&r->part.text);
    controlUpdate(window, r);
  } else if (command == CommandCopy) {
    viewCopy(window, r);
  }
  return 0;
}

void viewCopy(HWND window, const ControlRecord* record) {
  uint32_t bytes = copyTextBytes(&record->part.text);
  if (bytes == 0 || !OpenClipboard(window)) return;
  EmptyClipboard();
  // The clipboard takes only movable memory; on a refusal the block is still ours to free.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
  char16_t* units = block ? static_cast<char16_t*>(GlobalLock(block)) : nullptr;
  if (units) {
    writeCopyText(&record->part.text, units);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  } else if (block) {
    GlobalFree(block);
  }
  CloseClipboard();
}
