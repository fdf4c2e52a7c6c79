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
    std::string path = programPath();
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << path;
    STARTUPINFOA start = {};
    start.cb = sizeof(start);
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &start, &info));
    HWND dialog = waitForDialog(info.dwProcessId, nullptr, "Velmora");
    EXPECT_NE(nullptr, dialog) << "the main dialog appears";
    if (dialog) {
      if (c.command) PostMessageA(dialog, WM_COMMAND, c.command, 0);
      PostMessageA(dialog, WM_CLOSE, 0, 0);
      HWND box = waitForDialog(info.dwProcessId, dialog, nullptr);
      EXPECT_NE(nullptr, box) << "the close confirmation appears";
      if (box) PostMessageA(box, WM_COMMAND, MAKEWPARAM(yesButton(), BN_CLICKED), 0);
    }
    DWORD waited = WaitForSingleObject(info.hProcess, 20000);
    EXPECT_EQ(WAIT_OBJECT_0, waited);
    if (waited != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 99);
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
}

} // namespace
