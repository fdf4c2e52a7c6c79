// Test helper: the real main dialog in-process, driven with messages as a user would, and
// its controls read back (list rows, status bar, sample label, visibility). Fixture fonts
// are loaded privately; the font chooser is replaced by one that picks a given face; the
// message boxes the dialog opens are answered by a hook.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_startup.h"
#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/load_font.h"
#include "app/main_dialog.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/message_box.h"
#include "tests/support/fixture_font_win.h"

namespace dialogdriver {

typedef std::vector<std::u16string> Row;

// Start-up once per test program, with the fixtures every test may choose.
inline void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  startApplication();
  const char* files[] = {"format0.ttf", "formats_4_12.ttf", "symbol.ttf", "os2_v0.ttf",
                         "supplementary.ttf", "layout_latin.ttf", "layout_hebrew.ttf"};
  for (const char* file : files)
    if (AddFontResourceExA(fixturePath(file).c_str(), FR_PRIVATE, nullptr) <= 0)
      ADD_FAILURE() << "the platform does not load " << file;
}

// ---- Message boxes ---------------------------------------------------------------------

struct BoxLog {
  int32_t answer = IDNO;      // the result whose button the hook presses
  uint16_t pressId = 0;       // or, when not 0, the control the hook presses
  int boxes = 0;              // boxes seen
  std::u16string lastCaption; // window text of the last box
  HWND lastOwner = nullptr;
};

inline BoxLog& boxLog() {
  static BoxLog log;
  return log;
}

// The box is any new dialog other than the main one; its button of the wanted result is
// pressed by a posted command, which its own modal loop then carries out.
inline LRESULT CALLBACK boxHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char className[16] = {};
    GetClassNameA(box, className, sizeof(className));
    if (box != app.dialog && strcmp(className, "#32770") == 0) {
      BoxLog& log = boxLog();
      ++log.boxes;
      wchar_t caption[128] = {};
      GetWindowTextW(box, caption, 128);
      log.lastCaption = reinterpret_cast<const char16_t*>(caption);
      log.lastOwner = GetWindow(box, GW_OWNER);
      if (log.pressId)
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(log.pressId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, log.pressId)));
      // The message box's button of the wanted result, in a Yes/No box or an OK box.
      for (uint32_t id = BoxFirstButtonId; !log.pressId && id < BoxFirstButtonId + 3; ++id) {
        bool yesNo = boxButtonResult(boxButtonWord(MB_YESNO), id) == log.answer;
        bool ok = boxButtonResult(boxButtonWord(MB_OK), id) == log.answer;
        if (yesNo || ok) {
          PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
          break;
        }
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct BoxAnswerer {
  HHOOK hook;
  explicit BoxAnswerer(int32_t answer, uint16_t pressId = 0) {
    boxLog() = BoxLog();
    boxLog().answer = answer;
    boxLog().pressId = pressId;
    hook = SetWindowsHookExA(WH_CBT, boxHook, nullptr, GetCurrentThreadId());
  }
  ~BoxAnswerer() { UnhookWindowsHookEx(hook); }
};

// ---- The font chooser ------------------------------------------------------------------

struct ChooserLog {
  const char* face = nullptr; // null: the user cancels
  int calls = 0;
  DWORD flags = 0;
  DWORD structSize = 0;
  HWND owner = reinterpret_cast<HWND>(1);
  bool logFontIsChosen = false;
};

inline ChooserLog& chooserLog() {
  static ChooserLog log;
  return log;
}

// Stands in for the platform's chooser: the user picks the face (default character set,
// the size as it was) and presses OK, or cancels.
inline BOOL WINAPI pickFace(CHOOSEFONTA* choice) {
  ChooserLog& log = chooserLog();
  ++log.calls;
  log.flags = choice->Flags;
  log.structSize = choice->lStructSize;
  log.owner = choice->hwndOwner;
  log.logFontIsChosen = choice->lpLogFont == &app.chosenFont;
  if (!log.face) return FALSE;
  lstrcpynA(choice->lpLogFont->lfFaceName, log.face, LF_FACESIZE);
  choice->lpLogFont->lfCharSet = DEFAULT_CHARSET;
  choice->lpLogFont->lfOutPrecision = OUT_DEFAULT_PRECIS;
  return TRUE;
}

// ---- The dialog ------------------------------------------------------------------------

inline void pump() {
  MSG message;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue; // the dialog's end; the test goes on
      if (app.dialog && IsWindow(app.dialog) && IsDialogMessageA(app.dialog, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

// Whether a WM_QUIT waits in the queue (taken out).
inline bool takeQuit() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// The LOGFONT that start-up made for the default font, kept to start every test alike.
inline LOGFONTA& defaultChosenFont() {
  static LOGFONTA font = app.chosenFont;
  return font;
}

// Opens the dialog as the program does, its first font the default one or the face given
// (precision OUT_DEFAULT_PRECIS, so that a raster face stays raster).
inline HWND openDialog(const char* face = nullptr) {
  startOnce();
  app.chosenFont = defaultChosenFont();
  if (face) {
    lstrcpynA(app.chosenFont.lfFaceName, face, LF_FACESIZE);
    app.chosenFont.lfCharSet = DEFAULT_CHARSET;
    app.chosenFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  }
  chooseFontCall = pickFace;
  chooserLog() = ChooserLog();
  HWND dialog = createMainDialog();
  pump();
  return dialog;
}

// Destroys the dialog if it is still there and lets go of the font, as shutdown would.
inline void closeDialog() {
  if (app.dialog && IsWindow(app.dialog)) DestroyWindow(app.dialog);
  pump();
  takeQuit();
  releaseCurrentFont();
  app.dialog = nullptr;
}

inline HWND control(uint16_t id) { return id == IdMapWindow ? app.mapWindow : dialogControl(id); }

inline bool shown(uint16_t id) {
  return (GetWindowLongA(control(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The user pastes text over the whole content of the text box: the clipboard holds it as
// UTF-16 and the box takes it from there itself.
inline void pasteText(const std::u16string& text) {
  HWND box = control(IdTextBox);
  if (OpenClipboard(app.dialog)) {
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }
  SendMessageW(box, EM_SETSEL, 0, -1);
  if (text.empty()) SendMessageW(box, WM_CLEAR, 0, 0);
  else SendMessageW(box, WM_PASTE, 0, 0);
  pump();
}

// The user types the text, one character message per unit, over the whole content.
inline void typeText(const std::u16string& text) {
  HWND box = control(IdTextBox);
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, WM_CLEAR, 0, 0);
  for (char16_t unit : text) SendMessageW(box, WM_CHAR, unit, 1);
  pump();
}

// A click on a button: the mouse goes down and up over its middle.
inline void press(uint16_t id) {
  HWND button = control(id);
  RECT r;
  GetClientRect(button, &r);
  LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  SendMessageA(button, WM_LBUTTONUP, 0, middle);
  pump();
}

// A double click on the font-name label.
inline void doubleClickFontName() {
  HWND label = control(IdFontName);
  SendMessageA(label, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  pump();
}

inline std::u16string statusText(uint32_t part = 0) {
  HWND bar = control(IdStatusBar);
  int length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0));
  std::vector<wchar_t> text(length + 1);
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()));
}

inline std::string fontNameText() {
  char text[64] = {};
  GetWindowTextA(control(IdFontName), text, sizeof(text));
  return text;
}

// The sample label's caption, lines joined by line feeds.
inline std::u16string sampleText() {
  ControlRecord* record = controlRecord(control(IdSample), 0xFFFFFFFFu);
  if (!record || !record->part.text.lineStore) return u"";
  std::u16string text;
  const char16_t* p = record->part.text.lineStore;
  for (uint32_t line = 0; line < record->part.text.lineCount; ++line) {
    if (line) text += u'\n';
    text.append(p + 1, p[0]);
    p += 1 + p[0];
  }
  return text;
}

inline std::vector<Row> listRows() {
  HWND list = control(IdList);
  int columns = int(SendMessageW(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0));
  int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    Row row;
    for (int c = 0; c < columns; ++c) {
      wchar_t text[300] = {};
      LVITEMW item = {};
      item.iSubItem = c;
      item.pszText = text;
      item.cchTextMax = 300;
      SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
      row.push_back(reinterpret_cast<const char16_t*>(text));
    }
    rows.push_back(row);
  }
  return rows;
}

struct Column {
  std::u16string title;
  int width;
  bool operator==(const Column& o) const { return title == o.title && width == o.width; }
};

inline std::vector<Column> listColumns() {
  HWND list = control(IdList);
  int columns = int(SendMessageW(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0));
  std::vector<Column> out;
  for (int c = 0; c < columns; ++c) {
    wchar_t text[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    out.push_back({reinterpret_cast<const char16_t*>(text), column.cx});
  }
  return out;
}

// The columns of a layout as designed (titles, widths for the designed list), shown at the
// widths that fill this list: the same titles, the widths in the same proportions.
inline void expectColumns(const std::vector<Column>& designed) {
  std::vector<Column> shown = listColumns();
  ASSERT_EQ(designed.size(), shown.size());
  int designedTotal = 0, shownTotal = 0;
  for (size_t i = 0; i < designed.size(); ++i) {
    designedTotal += designed[i].width;
    shownTotal += shown[i].width;
  }
  for (size_t i = 0; i < designed.size(); ++i) {
    EXPECT_EQ(designed[i].title, shown[i].title);
    EXPECT_NEAR(double(designed[i].width) / designedTotal, double(shown[i].width) / shownTotal,
                0.01)
        << "column " << i;
  }
}

inline std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) out += char(c);
    else {
      char hex[12];
      snprintf(hex, sizeof(hex), "\\u%04X", unsigned(c));
      out += hex;
    }
  }
  return out;
}

} // namespace dialogdriver
