// Benchmark (not a test): where the start-up's time goes inside the process. Times each
// start-up step in its order, the making of the main dialog (its initialisation included)
// and its first full drawing, and for reference the same process making and drawing a
// trivial dialog. Run under Wine with the installed fonts:
//   VELMORA_FONTSET=system scripts/wine-run build/win32/tools/bench_startup_steps.exe
#include <windows.h>

#include <cstdio>

#include "app/app_startup.h"
#include "app/main_dialog.h"
#include "tools/bench_clock_win.h"

namespace {

void pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Shows the dialog and lets it draw everything it has to draw.
void showAndDraw(HWND dialog) {
  ShowWindow(dialog, SW_SHOWNORMAL);
  UpdateWindow(dialog);
  RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
}

INT_PTR CALLBACK trivialProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG;
}

// The trivial dialog program's dialog: no controls, the default class and a caption.
struct Template {
  DLGTEMPLATE head;
  WORD menu, windowClass;
  WCHAR caption[8];
};

// The time between the creations of the windows the dialog makes, to see which costs.
double lastCreation;

LRESULT CALLBACK noteCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    char name[64] = {};
    if (HIWORD(reinterpret_cast<uintptr_t>(create->lpszClass))) lstrcpynA(name, create->lpszClass, 64);
    else wsprintfA(name, "#%u", unsigned(LOWORD(reinterpret_cast<uintptr_t>(create->lpszClass))));
    double t = now();
    std::printf("    %7.2f then a window of %s\n", t - lastCreation, name);
    lastCreation = t;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

int main() {
  double begin = now();
  std::printf("start-up steps (ms):\n");
  for (const StartupStep* step = startupSteps; step->run; ++step) {
    double start = now();
    step->run();
    std::printf("  %-32s %7.2f\n", step->name, now() - start);
  }
  std::printf("the main dialog's windows as they are made (ms before each):\n");
  HHOOK hook = SetWindowsHookExA(WH_CBT, noteCreation, nullptr, GetCurrentThreadId());
  double started = now();
  lastCreation = started;
  HWND dialog = createMainDialog();
  double made = now();
  std::printf("    %7.2f then the dialog is made\n", made - lastCreation);
  UnhookWindowsHookEx(hook);
  if (dialog == nullptr) {
    std::fprintf(stderr, "the main dialog could not be made\n");
    return 1;
  }
  showAndDraw(dialog);
  double drawn = now();
  std::printf("  %-32s %7.2f\n", "all steps", started - begin);
  std::printf("main dialog made and initialised   %7.2f\n", made - started);
  std::printf("main dialog shown and drawn        %7.2f\n", drawn - made);
  std::printf("from the first step to drawn       %7.2f\n", drawn - begin);
  static const Template trivial = {
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, 0, 0, 0, 0, 274, 238}, 0, 0, L"Trivial"};
  double start = now();
  HWND other = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &trivial.head, nullptr,
                                          trivialProc, 0);
  showAndDraw(other);
  std::printf("a trivial dialog made and drawn    %7.2f (same process, for reference)\n",
              now() - start);
  DestroyWindow(other);
  DestroyWindow(dialog);
  pump();
  shutdownApplication();
  return 0;
}
