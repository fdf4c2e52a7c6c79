// Helpers of the window tests: an in-memory dialog template with the common controls,
// a message pump, and a spy procedure put under a control to see what reaches it.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace testdialog {

constexpr WORD IdButton = 10;
constexpr WORD IdEdit = 11;
constexpr WORD IdLabel = 12;
constexpr WORD IdList = 13;
constexpr WORD IdStatus = 20;

// Builds a dialog template in memory, item by item, with the alignment the platform wants.
struct TemplateBuilder {
  std::vector<WORD> words;

  void word(WORD w) { words.push_back(w); }
  void dword(DWORD d) {
    word(LOWORD(d));
    word(HIWORD(d));
  }
  void text(const wchar_t* s) {
    for (; *s; ++s) word(WORD(*s));
    word(0);
  }
  void alignDword() {
    if (words.size() % 2) word(0);
  }
  // The header: style, extended style, count, position and size, no menu, default class,
  // the title and the 8-point dialog font.
  void header(DWORD style, DWORD exStyle, WORD count, short cx, short cy, const wchar_t* title) {
    dword(style | DS_SETFONT);
    dword(exStyle);
    word(count);
    word(10);
    word(10);
    word(WORD(cx));
    word(WORD(cy));
    word(0); // no menu
    word(0); // default class
    text(title);
    word(8);
    text(L"MS Shell Dlg");
  }
  // A control of a predefined class atom (0x80 button, 0x81 edit, 0x82 static, 0x83 list).
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom,
            const wchar_t* title) {
    itemHead(style, x, y, cx, cy, id);
    word(0xFFFF);
    word(atom);
    text(title);
    word(0);
  }
  // A control of a named class.
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t* cls,
            const wchar_t* title) {
    itemHead(style, x, y, cx, cy, id);
    text(cls);
    text(title);
    word(0);
  }
  void itemHead(DWORD style, short x, short y, short cx, short cy, WORD id) {
    alignDword();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    word(WORD(x));
    word(WORD(y));
    word(WORD(cx));
    word(WORD(cy));
    word(id);
  }
  const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }
};

// The test dialog: a button, an edit box, a label, a list box and a status bar.
inline TemplateBuilder standardTemplate(const wchar_t* title,
                                        DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                                      DS_MODALFRAME | WS_VISIBLE,
                                        DWORD exStyle = 0) {
  TemplateBuilder b;
  b.header(style, exStyle, 5, 220, 110, title);
  b.item(BS_PUSHBUTTON | WS_TABSTOP, 8, 8, 60, 14, IdButton, 0x80, L"Button");
  b.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 28, 120, 14, IdEdit, 0x81, L"Edit text");
  b.item(SS_LEFT, 8, 48, 120, 10, IdLabel, 0x82, L"Label text");
  b.item(LBS_NOTIFY | WS_BORDER, 140, 8, 70, 40, IdList, 0x83, L"");
  b.item(0, 0, 0, 0, 0, IdStatus, L"msctls_statusbar32", L"");
  return b;
}

// Delivers every waiting message.
inline void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// A procedure put under a window: notes each message and calls the window's own.
struct Spy {
  HWND window = nullptr;
  WNDPROC original = nullptr;
  std::vector<MSG> seen;
  // At WM_DESTROY: whether the property was gone and the spy was the procedure again.
  bool destroyed = false;
  bool propertyGoneAtDestroy = false;
  bool spyProcAtDestroy = false;
};

inline std::vector<Spy*>& spies() {
  static std::vector<Spy*> all;
  return all;
}

inline LRESULT CALLBACK spyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  for (Spy* s : spies()) {
    if (s->window != w) continue;
    MSG note = {};
    note.hwnd = w;
    note.message = m;
    note.wParam = wp;
    note.lParam = lp;
    s->seen.push_back(note);
    if (m == WM_DESTROY) {
      s->destroyed = true;
      s->propertyGoneAtDestroy = GetPropA(w, "ORLUNEPROP") == nullptr;
      s->spyProcAtDestroy =
          GetWindowLongA(w, GWL_WNDPROC) == LONG(reinterpret_cast<LONG_PTR>(spyProc));
    }
    return CallWindowProcA(s->original, w, m, wp, lp);
  }
  return DefWindowProcA(w, m, wp, lp);
}

inline void plantSpy(Spy* spy, HWND window) {
  spy->window = window;
  spy->original = reinterpret_cast<WNDPROC>(
      SetWindowLongA(window, GWL_WNDPROC, LONG(reinterpret_cast<LONG_PTR>(spyProc))));
  spies().push_back(spy);
}

// Puts the spy between a subclassed control's library procedure and its own: previous is
// the library record's previousProc field.
inline void plantSpyBelow(Spy* spy, HWND control, void** previous) {
  spy->window = control;
  spy->original = reinterpret_cast<WNDPROC>(*previous);
  *previous = reinterpret_cast<void*>(spyProc);
  spies().push_back(spy);
}

inline void removeSpy(Spy* spy) {
  auto& all = spies();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == spy) all.erase(all.begin() + long(i));
}

inline int countOf(const Spy& spy, UINT message) {
  int n = 0;
  for (const MSG& m : spy.seen) n += m.message == message;
  return n;
}

// A counted string (the count includes the terminating zero) of a text.
inline std::u16string counted(const std::u16string& text) {
  std::u16string s(1, char16_t(text.size() + 1));
  s += text;
  s.push_back(0);
  return s;
}

}  // namespace testdialog

namespace testdialog {

// A new prefix of this platform's version comes with a menu height of some two thousand
// million pixels in its window metrics; the frame fonts follow the metric, so the tests
// give the session the usual 18 first (the prefix's saved value stays as it is).
inline void saneMenuHeight() {
  if (GetSystemMetrics(SM_CYMENU) > 0 && GetSystemMetrics(SM_CYMENU) < 100) return;
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = 340;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0);
  metrics.iMenuHeight = 18;
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &metrics, 0);
}

}  // namespace testdialog
