// The about box on the platform: the dialog, its texts and the shell request.
#include <windows.h>
#include <shellapi.h>

#include "lib/odc/odc.h"
#include "lib/runtime/about_box.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/message_box.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"

static_assert(sizeof(SHELLEXECUTEINFOA) == 60, "the shell request is 60 bytes on the target");

namespace {

// The shell is loaded when the page is first opened: no window of the program needs it
// before, and loading it with the program costs every start-up a few milliseconds.
int __stdcall platformShellCall(_SHELLEXECUTEINFOA* request) {
  typedef BOOL(WINAPI * ShellExecuteCall)(SHELLEXECUTEINFOA*);
  static ShellExecuteCall call;
  if (call == nullptr) {
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (shell) call = reinterpret_cast<ShellExecuteCall>(
        reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteExA")));
    if (call == nullptr) return FALSE; // the loader's error stays the last error
  }
  return call(request);
}

AboutShellCall shellCall = platformShellCall;

// Reads both version blocks of the module and gives the label the composed text. Without
// the program's version information the label stays empty.
void showVersionText(HWND label, const AboutRecord* record) {
  AboutTexts texts = {};
  const char* program = MAKEINTRESOURCEA(1);
  if (!readVersionStrings(record->module, program, &texts.program, &texts.productName,
                          &texts.description, &texts.legalNotice, &texts.company,
                          &texts.comments))
    return;
  const char16_t* unused = nullptr;
  readVersionStrings(record->module, MAKEINTRESOURCEA(32000), &texts.library, &unused, &unused,
                     &unused, &unused, &unused);
  char16_t text[AboutTextUnits];
  uint32_t length = composeAboutText(&texts, text, AboutTextUnits);
  if (length != 0) odcSetText(label, length, text);
  if (record->textFont) odcSetFont(label, record->textFont);
}

// WM_INITDIALOG: the record joins the dialog's per-window record; caption, controls, texts.
MsgResult onInit(HWND dialog, uint32_t, MsgWParam, MsgLParam lParam) {
  AboutRecord* record = reinterpret_cast<AboutRecord*>(lParam);
  setWindowAppData(dialog, record);
  setWindowLanguage(dialog, record->language);
  buildFrameFonts(dialog);
  setCaptionText(dialog, record->caption);
  attachControls(dialog, record->controls);
  giveBoxText(record->controls[1].window, record->okText, record->textFont);
  HWND web = record->controls[2].window;
  giveBoxText(web, record->webText, record->textFont);
  if (web) ShowWindow(web, SW_SHOW);
  showVersionText(record->controls[0].window, record);
  return 1;
}

// WM_COMMAND of Ok, and WM_CLOSE: the box ends.
MsgResult onClose(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  EndDialog(dialog, 0);
  return 1;
}

// WM_COMMAND of the web-page button: the shell opens the page; the box stays open and a
// failure is not reported.
MsgResult onWebPage(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  const AboutRecord* record = static_cast<const AboutRecord*>(windowAppData(dialog));
  if (record == nullptr) return 1;
  const char16_t* address = boxText(record->module, AboutWebPageString, record->language,
                                    builtinBoxText(AboutWebPageString));
  char* narrow = copyCountedNarrow(address, CP_ACP);
  if (narrow == nullptr) return 1;
  SHELLEXECUTEINFOA request = {};
  request.cbSize = sizeof request;
  request.hwnd = dialog;
  request.lpVerb = "open";
  request.lpFile = narrow;
  request.nShow = SW_SHOWNORMAL;
  shellCall(&request);
  memFree(AllocProcessHeap, narrow);
  return 1;
}

const MessageMapEntry AboutMap[] = {
    {WM_COMMAND, AboutOkId, onClose},
    {WM_COMMAND, AboutWebPageId, onWebPage},
    {WM_INITDIALOG, 0, onInit},
    {WM_CLOSE, 0, onClose},
    {0, 0, nullptr},
};

INT_PTR CALLBACK aboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogDispatch(dialog, message, wParam, lParam, AboutMap);
}

} // namespace

AboutShellCall setAboutShellCall(AboutShellCall call) {
  AboutShellCall previous = shellCall;
  shellCall = call ? call : platformShellCall;
  return previous;
}

void aboutBox(HWND owner, const char16_t* caption, HMODULE module, LocaleSelector language) {
  AboutRecord record = {};
  record.controls[0] = {AboutLabelId, ControlNoSubclass, nullptr};
  record.controls[1] = {AboutOkId, ControlNoSubclass, nullptr};
  record.controls[2] = {AboutWebPageId, ControlNoSubclass, nullptr};
  record.controls[3] = {0, 0, nullptr};
  record.caption = isAbsent(caption) ? nullptr : caption;
  record.module = module;
  record.language = language;
  record.okText = boxText(module, AboutOkString, language, builtinBoxText(AboutOkString));
  record.webText =
      boxText(module, AboutWebSiteString, language, builtinBoxText(AboutWebSiteString));
  record.textFont = boxTextFont(owner, language);
  if (record.textFont == nullptr) return;
  DialogBoxIndirectParamA(nullptr, static_cast<LPCDLGTEMPLATEA>(aboutBoxTemplate(nullptr)),
                          owner, aboutProc, reinterpret_cast<LPARAM>(&record));
  deleteBoxFont(record.textFont);
}
