// The character map's keyboard and wheel on the platform: the selection moved by the keys,
// Enter inserting and Ctrl+C copying the selected character, the wheel scrolling.
#include <windows.h>

#include <cstring>

#include "app/app_state.h"
#include "app/char_map.h"
#include "app/char_map_keys.h"

namespace {

int32_t maxPosition() { return mapMaxPosition(mapScrollMaximum(app.charTableCount), MapRows); }

int32_t currentPosition() { return int32_t(app.firstVisible / MapColumns); }

void moveSelection(uint32_t key) {
  uint32_t index = mapIndexOf(app.charTable, app.charTableCount, app.selectedCodePoint);
  uint32_t target = mapKeyTarget(key, index, app.firstVisible, app.charTableCount);
  if (target >= app.charTableCount || app.charTable == nullptr) return;
  app.selectedCodePoint = app.charTable[target].codePoint;
  scrollMapTo(mapPositionShowing(target, currentPosition(), maxPosition()));
}

// The selected character as UTF-16 text on the clipboard.
void copySelected(HWND window) {
  char16_t units[3];
  uint32_t count = mapInsertionText(app.selectedCodePoint, units);
  if (count == 0 || !OpenClipboard(window)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (count + 1) * sizeof(char16_t));
  void* bytes = block ? GlobalLock(block) : nullptr;
  if (bytes) {
    memcpy(bytes, units, (count + 1) * sizeof(char16_t));
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  } else if (block) {
    GlobalFree(block);
  }
  CloseClipboard();
}

} // namespace

// The arrows for the selection, and Enter, which the dialog would otherwise take.
MsgResult onMapGetDialogCode(HWND, uint32_t, MsgWParam, MsgLParam lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  MsgResult code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
    code |= DLGC_WANTMESSAGE;
  return code;
}

MsgResult onMapKeyDown(HWND window, uint32_t, MsgWParam wParam, MsgLParam) {
  if (wParam == VK_RETURN) insertMapSelection();
  else if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0) copySelected(window);
  else moveSelection(uint32_t(wParam));
  return 0;
}

MsgResult onMapWheel(HWND, uint32_t, MsgWParam wParam, MsgLParam) {
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  int32_t delta = GET_WHEEL_DELTA_WPARAM(wParam);
  int32_t moved = mapWheelPosition(currentPosition(), delta, lines, maxPosition());
  if (moved != currentPosition()) scrollMapTo(moved);
  return 1; // taken: the dialog must not scroll the map a second time
}
