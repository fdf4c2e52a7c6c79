// A trivial Win32 dialog program: the yardstick for the start-up benchmark. It shows one
// dialog from an in-memory template and ends when the dialog is closed.
#include <windows.h>

namespace {

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

// A DLGTEMPLATE with no controls, no menu, the default class and a caption.
struct Template {
  DLGTEMPLATE head;
  WORD menu, windowClass;
  WCHAR caption[8];
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  static const Template dialog = {
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_CENTER, 0, 0, 0, 0, 274, 238},
      0, 0, L"Trivial"};
  DialogBoxIndirectParamW(instance, &dialog.head, nullptr, dialogProc, 0);
  return 0;
}
