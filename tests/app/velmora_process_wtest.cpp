// velmora.exe as a process of its own: it opens its dialog, and closing it (WM_CLOSE answered
// Yes) in list mode or in the character map runs the whole shutdown and ends with code 0.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "lib/runtime/message_box.h"

namespace {

// build/tests/app/this.exe -> build/app/velmora.exe
std::string programPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p = path;
  for (int up = 0; up < 3; ++up) p = p.substr(0, p.find_last_of('\\'));
  return p + "\\app\\velmora.exe";
}

struct Search {
  DWORD process;
  HWND skip;
  const char* caption; // null: any
  HWND found;
};

BOOL CALLBACK findDialog(HWND window, LPARAM context) {
  Search* s = reinterpret_cast<Search*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {}, caption[64] = {};
  GetClassNameA(window, className, sizeof(className));
  GetWindowTextA(window, caption, sizeof(caption));
  if (process == s->process && window != s->skip && strcmp(className, "#32770") == 0 &&
      IsWindowVisible(window) && (!s->caption || strcmp(caption, s->caption) == 0)) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

// Polls for a visible dialog of the process for up to ten seconds.
HWND waitForDialog(DWORD process, HWND skip, const char* caption) {
  for (int i = 0; i < 200; ++i) {
    Search s = {process, skip, caption, nullptr};
    EnumWindows(findDialog, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    Sleep(50);
  }
  return nullptr;
}

uint32_t yesButton() {
  for (uint32_t id = BoxFirstButtonId; id < BoxFirstButtonId + 3; ++id)
    if (boxButtonResult(boxButtonWord(MB_YESNO), id) == IDYES) return id;
  return 0;
}

// Starts the program and waits for its dialog. Returns the dialog, or null.
HWND startProgram(PROCESS_INFORMATION* info) {
  STARTUPINFOA start = {};
  start.cb = sizeof(start);
  std::string path = programPath();
  if (!CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &start, info)) {
    ADD_FAILURE() << "cannot start " << path;
    return nullptr;
  }
  return waitForDialog(info->dwProcessId, nullptr, "Velmora");
}

// Closes the dialog through WM_CLOSE and Yes; returns the process's exit code (99 when it
// had to be ended).
DWORD closeProgram(HWND dialog, PROCESS_INFORMATION* info) {
  if (dialog) {
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    HWND box = waitForDialog(info->dwProcessId, dialog, nullptr);
    EXPECT_NE(nullptr, box) << "the close confirmation appears";
    if (box) PostMessageA(box, WM_COMMAND, MAKEWPARAM(yesButton(), BN_CLICKED), 0);
  }
  DWORD waited = WaitForSingleObject(info->hProcess, 20000);
  EXPECT_EQ(WAIT_OBJECT_0, waited);
  if (waited != WAIT_OBJECT_0) TerminateProcess(info->hProcess, 99);
  DWORD code = 1;
  GetExitCodeProcess(info->hProcess, &code);
  CloseHandle(info->hThread);
  CloseHandle(info->hProcess);
  return code;
}

// Whether some pixel of a 6 x 6 grid over the window's screen area differs from the dialog's
// background just left of it: a rendered picture has such pixels, an unrendered control none.
bool showsPicture(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  HDC screen = GetDC(nullptr);
  COLORREF face = GetPixel(screen, r.left - 2, r.top + 10);
  bool found = false;
  for (int i = 1; i < 7 && !found; ++i)
    for (int j = 1; j < 7 && !found; ++j) {
      COLORREF c = GetPixel(screen, r.left + (r.right - r.left) * i / 7, r.top + (r.bottom - r.top) * j / 7);
      found = c != CLR_INVALID && c != face;
    }
  ReleaseDC(nullptr, screen);
  return found;
}

TEST(VelmoraProcess, TheButtonsOfTheProgramShowTheirPictures) {
  PROCESS_INFORMATION info = {};
  HWND dialog = startProgram(&info);
  ASSERT_NE(nullptr, dialog);
  HWND button = GetDlgItem(dialog, 14);
  bool shown = false;
  for (int i = 0; i < 60 && !shown; ++i) {
    Sleep(50);
    shown = showsPicture(button);
  }
  EXPECT_TRUE(shown) << "button 14 is drawn on the screen";
  EXPECT_EQ(0u, closeProgram(dialog, &info));
}

struct ProcessCase {
  const char* name;
  WPARAM command; // sent to the dialog before it is closed, 0 for none
};

const ProcessCase processCases[] = {
    {"list mode", 0},
    {"character map", MAKEWPARAM(19, BN_CLICKED)},
};

TEST(VelmoraProcess, ClosingWithYesEndsTheProcessWithCodeZero) {
  for (const ProcessCase& c : processCases) {
    SCOPED_TRACE(c.name);
    PROCESS_INFORMATION info = {};
    HWND dialog = startProgram(&info);
    EXPECT_NE(nullptr, dialog) << "the main dialog appears";
    if (dialog && c.command) PostMessageA(dialog, WM_COMMAND, c.command, 0);
    EXPECT_EQ(0u, closeProgram(dialog, &info));
  }
}

} // namespace
