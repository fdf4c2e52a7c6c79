// Test helper: keys as the keyboard delivers them. A script of key presses and releases is
// played one event per tick of a thread timer, so that each event reaches whatever window
// has the focus at that moment through whichever message loop runs then (the dialog's, or
// the modal loop of a box that an earlier key opened). Boxes that open are counted; a box
// still open when the script has ended is closed and counted as left open.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/main_dialog_driver.h"

namespace keyscript {

struct Step {
  WORD key;                   // virtual key; 0: no key, only the check
  bool up;                    // a release, else a press
  std::function<void()> then; // may be empty: runs after the event has been handled
};

// A press and its release.
inline std::vector<Step> tap(WORD key) { return {{key, false, {}}, {key, true, {}}}; }

inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Run {
  std::vector<Step> steps;
  size_t next = 0;
  int idleTicks = 0;
  bool done = false;
  int boxes = 0;              // boxes opened
  int leftOpen = 0;           // boxes still open after the last key
  std::vector<std::u16string> captions;
  HWND lastBox = nullptr;
};

inline Run*& current() {
  static Run* run = nullptr;
  return run;
}

inline bool isBox(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return window != app.dialog && strcmp(name, "#32770") == 0;
}

inline BOOL CALLBACK takeBox(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && isBox(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

inline HWND openBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), takeBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

inline LRESULT CALLBACK activation(int code, WPARAM wParam, LPARAM lParam) {
  Run* run = current();
  HWND window = reinterpret_cast<HWND>(wParam);
  if (run && code == HCBT_ACTIVATE && isBox(window) && window != run->lastBox) {
    run->lastBox = window;
    ++run->boxes;
    wchar_t caption[128] = {};
    GetWindowTextW(window, caption, 128);
    run->captions.push_back(reinterpret_cast<const char16_t*>(caption));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void sendKey(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = WORD(MapVirtualKeyA(key, 0));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// One event per tick; the check of the previous step runs first, once its event is handled.
inline void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  Run* run = current();
  if (run == nullptr || run->done) return;
  if (run->next > 0 && run->steps[run->next - 1].then) {
    auto check = run->steps[run->next - 1].then;
    run->steps[run->next - 1].then = nullptr;
    check();
  }
  if (run->next < run->steps.size()) {
    const Step& step = run->steps[run->next++];
    if (step.key) sendKey(step.key, step.up);
    return;
  }
  if (++run->idleTicks < 4) return;
  if (HWND box = openBox()) {
    ++run->leftOpen;
    EndDialog(box, 0);
    run->idleTicks = 0;
    return;
  }
  run->done = true;
}

// Plays the steps with the dialog in the foreground and the focus on `focus`.
inline void play(Run* run, HWND focus) {
  SetForegroundWindow(app.dialog);
  SetActiveWindow(app.dialog);
  if (focus) SetFocus(focus);
  dialogdriver::pump();
  current() = run;
  HHOOK hook = SetWindowsHookExA(WH_CBT, activation, nullptr, GetCurrentThreadId());
  UINT_PTR timer = SetTimer(nullptr, 0, 60, tick);
  for (int i = 0; i < 400 && !run->done; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    dialogdriver::pump();
  }
  KillTimer(nullptr, timer);
  UnhookWindowsHookEx(hook);
  current() = nullptr;
  dialogdriver::pump();
}

} // namespace keyscript
