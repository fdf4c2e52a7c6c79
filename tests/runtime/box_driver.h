// Test support for the modal boxes under Wine: a thread timer that fires inside the box's
// own modal loop, waits for the box to be shown, hands it to an inspection callback and
// then does what a user would (a click on a button, Alt+F4). A box still open long after
// that is closed so that a test never hangs.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/odc/control_record.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/startup.h"
#include "tests/window/popup_menu_driver.h"

namespace box_driver {

struct Script {
  std::function<void(HWND box)> inspect; // may be empty
  std::function<void(HWND box)> act;     // what the user does; may be empty
  HWND box = nullptr;
  int ticks = 0;
  bool acted = false;
  bool forced = false; // the driver had to close the box: the act did not
};

inline Script*& current() {
  static Script* script = nullptr;
  return script;
}

inline BOOL CALLBACK takeDialog(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (IsWindowVisible(window) && std::string(name) == "#32770") {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog of this thread.
inline HWND findBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), takeDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

inline void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  Script* script = current();
  if (script == nullptr) return;
  ++script->ticks;
  HWND box = findBox();
  if (box == nullptr) return;
  if (!script->acted) {
    script->acted = true;
    script->box = box;
    RedrawWindow(box, nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (script->inspect) script->inspect(box);
    if (script->act) script->act(box);
    script->ticks = 0;
    return;
  }
  if (script->ticks > 40) { // the test failed to close it
    script->forced = true;
    EndDialog(box, 0x7777);
  }
}

// Runs body (which opens the box) with the script's timer ticking in the box's loop.
inline void run(Script* script, const std::function<void()>& body) {
  current() = script;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, tick);
  body();
  KillTimer(nullptr, timer);
  current() = nullptr;
}

// The library's start-up, once for the program: the owner-drawn classes among it.
inline void startOnce() {
  static bool started = false;
  if (started) return;
  libraryStartup(GetModuleHandleA(nullptr));
  controlsStartup(GetModuleHandleA(nullptr));
  menu_driver::repairMenuHeight();
  started = true;
}

// The lines an owner-drawn text control holds (empty for another window).
inline std::vector<std::u16string> controlLines(HWND control) {
  std::vector<std::u16string> lines;
  ControlRecord* record = control ? controlRecord(control, KindMaskText) : nullptr;
  if (record == nullptr || record->part.text.lineStore == nullptr) return lines;
  const char16_t* at = record->part.text.lineStore;
  for (uint32_t i = 0; i < record->part.text.lineCount; ++i) {
    uint32_t count = *at++;
    lines.push_back(std::u16string(at, count));
    at += count;
  }
  return lines;
}

inline RECT clientRectOf(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return r;
}

// The window as it is on the screen, into a PNG in the working directory (the build tree).
inline bool screenshot(HWND window, const char* file) {
  UpdateWindow(window);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = menu_driver::grabWindow(window, &width, &height);
  return !pixels.empty() && menu_driver::savePng(file, width, height, pixels);
}

// A user's click on the control: pressed and released over its middle.
inline void click(HWND control) {
  RECT r = clientRectOf(control);
  LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessageA(control, WM_LBUTTONUP, 0, middle);
}

// The user's click on the box's control of the id, as a script's act.
inline std::function<void(HWND)> press(uint16_t id) {
  return [id](HWND box) { click(GetDlgItem(box, id)); };
}

// Alt+F4 as the keyboard delivers it to the active window.
inline void altF4(HWND box) {
  PostMessageA(box, WM_SYSKEYDOWN, VK_F4, 0x20000001); // bit 29: Alt is down
  PostMessageA(box, WM_SYSKEYUP, VK_F4, 0xE0000001);
}

} // namespace box_driver
