// The text view under Wine, in real windows: its message results, focus notifications,
// selection by the mouse, the context menu with the platform's texts and its commands,
// the clipboard text, scrolling by message, key and wheel with the scroll bars and the
// parent's notifications, the renderer's selection colours, runs and horizontal offset,
// and creating and destroying many views without leaking.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/object_counts.h"
#include "tests/odc/odc_wtest_support.h"
#include "tests/window/screen_capture.h"

namespace {

using odc_test::parentLog;
using odc_test::parentWindow;
using odc_test::pixelAt;
using odc_test::recordOf;

// The style bit that makes the view report focus changes and scrolling to its parent.
const DWORD ViewNotify = 0x100;
const int ViewId = 300;

// A negative height asks for the height of the characters rather than of the cell. The caller owns
// the font and must delete it.
HFONT tahoma(int height) {
  return CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS, 0, 0,
                     0, "Tahoma");
}

// A visible child of the shared parent window, together with the font it draws with. Both last for
// one scope, so a test that builds several views in a loop gets a fresh one in each pass.
struct View {
  HWND window = nullptr;
  HFONT font = nullptr;
  explicit View(DWORD style, int width = 200, int height = 60, DWORD exStyle = 0, int id = ViewId) {
    window = CreateWindowExA(exStyle, OdcViewClass, "", WS_CHILD | WS_VISIBLE | style, 20, 20,
                             width, height, parentWindow(),
                             reinterpret_cast<HMENU>(intptr_t(id)), GetModuleHandleA(nullptr),
                             nullptr);
    font = tahoma(13);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  // The window goes first, because it was given the font and may not outlive it.
  ~View() {
    DestroyWindow(window);
    DeleteObject(font);
  }
  // The length travels separately, so no closing zero is needed. An empty string would fail here,
  // as the view answers 0 to a text of length 0. A failed assertion leaves only this method, not
  // the test that called it.
  void text(const std::u16string& s) const {
    ASSERT_EQ(SendMessageA(window, ODCM_SETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())), 1);
  }
  // A reference into the control's own record: tests keep it across messages to watch the fields
  // change, and it must not be used once the window is destroyed.
  TextBlock& block() const { return recordOf(window)->part.text; }
};

// The last line ends in CR LF as well, and the view doesn't count an empty line after it: 20 here
// means 20 lines, numbered 0 to 19.
std::u16string numberedLines(int n, const char16_t* prefix = u"line ") {
  std::u16string s;
  for (int k = 0; k < n; ++k) {
    s += prefix;
    for (char c : std::to_string(k)) s += char16_t(c);
    s += u"\r\n";
  }
  return s;
}

// The parent's WM_COMMAND codes from the view since the log was cleared.
std::vector<uint32_t> viewCodes() {
  std::vector<uint32_t> codes;
  // The low word is the sender's identifier and the high word its code, so commands from a view
  // created under another identifier are left out.
  for (auto& c : parentLog().commands)
    if (LOWORD(c.first) == ViewId) codes.push_back(HIWORD(c.first));
  return codes;
}

// The structure starts zeroed, so a window without the bar gives zeros rather than leftovers. The
// size has to be filled in before the call.
SCROLLINFO barInfo(HWND window, int bar) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  return info;
}

// The rows run in order on one view. The good text therefore has to come before the refused ones,
// or the line count at the end would prove nothing.
TEST(TextView, MessageResults) {
  View v(0);
  const char16_t* none = nullptr;
  struct Row {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
  } rows[] = {
      {"dialog code", WM_GETDLGCODE, 0, 0, DLGC_WANTARROWS},
      {"mouse activation", WM_MOUSEACTIVATE, 0, 0, MA_ACTIVATE},
      {"erase", WM_ERASEBKGND, 0, 0, 1},
      {"text", ODCM_SETTEXT, 3, LPARAM(u"abc"), 1},
      {"text of length 0", ODCM_SETTEXT, 0, LPARAM(u"abc"), 0},
      {"absent text", ODCM_SETTEXT, 3, LPARAM(none), 0},
      {"text at a small address", ODCM_SETTEXT, 3, 0x1234, 0},
      {"colours", ODCM_SETCOLORS, 0x000000FF, 0x00FFFFFF, 0},
      {"invalid colour", ODCM_SETCOLORS, 0x01000000, LPARAM(-1), 87},
      {"opacity", ODCM_SETOPACITY, 200, 0, 255},
      {"opacity out of range", ODCM_SETOPACITY, 256, 0, -1},
      {"end scroll", WM_VSCROLL, SB_ENDSCROLL, 0, 0},
      {"key", WM_KEYDOWN, 'A', 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SendMessageA(v.window, r.message, r.wParam, r.lParam), r.result);
  }
  // The refused texts left the first one in place.
  EXPECT_EQ(v.block().lineCount, 1u);
}

// The focused flag follows the focus with either style; only the notifications depend on the style
// bit. Code 6 comes on gaining the focus and 7 on losing it.
TEST(TextView, FocusNotificationsOnlyWhenAsked) {
  for (DWORD style : {DWORD(0), ViewNotify}) {
    SCOPED_TRACE(style);
    View v(style);
    // Cleared after the view is built, so that nothing sent during creation is counted.
    parentLog().commands.clear();
    SetFocus(v.window);
    EXPECT_TRUE(recordOf(v.window)->flags & FlagFocused);
    SetFocus(parentWindow());
    EXPECT_FALSE(recordOf(v.window)->flags & FlagFocused);
    std::vector<uint32_t> want;
    if (style) want = {6, 7};
    EXPECT_EQ(viewCodes(), want);
  }
}

TEST(TextView, MouseSelectsLines) {
  View v(0, 200, 100);
  v.text(u"zero\r\none\r\ntwo\r\nthree");
  TextBlock& t = v.block();
  // The points below are worked out from the pitch, so they follow the font's real line height.
  int32_t pitch = t.linePitch;
  ASSERT_GT(pitch, 2);
  // Double click selects all; a press clears.
  SendMessageA(v.window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  // Four lines, one-based with an exclusive end: 1 to 5.
  EXPECT_EQ(t.selectionStart, 1u);
  EXPECT_EQ(t.selectionEnd, 5u);
  // The focus is taken away first, so that the press has something to win back, and the log is
  // emptied so that just this press is in it.
  SetFocus(parentWindow());
  parentLog().nextControl.clear();
  SendMessageA(v.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(t.selectionStart, 0u);
  EXPECT_EQ(t.selectionEnd, 0u);
  EXPECT_EQ(GetCapture(), v.window);
  // The press asked the parent to make the view its focused control first.
  ASSERT_EQ(parentLog().nextControl.size(), 1u);
  EXPECT_EQ(parentLog().nextControl[0].first, WPARAM(v.window));
  EXPECT_EQ(parentLog().nextControl[0].second, 1);
  EXPECT_EQ(GetFocus(), v.window);
  // Moving within the pressed line selects nothing; dragging down to line 2 selects 0..2,
  // back up to line 1 selects 0..1.
  SendMessageA(v.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 5));
  EXPECT_EQ(t.selectionStart, 0u);
  SendMessageA(v.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 2 * pitch + 3));
  EXPECT_EQ(t.selectionStart, 1u);
  EXPECT_EQ(t.selectionEnd, 4u);
  SendMessageA(v.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, pitch + 3));
  EXPECT_EQ(t.selectionEnd, 3u);
  SendMessageA(v.window, WM_LBUTTONUP, 0, MAKELPARAM(30, pitch + 3));
  EXPECT_EQ(GetCapture(), nullptr);
  // After the release, moves change nothing.
  SendMessageA(v.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 3 * pitch + 3));
  EXPECT_EQ(t.selectionEnd, 3u);
  // A drag upwards from line 3 past the top selects 0..3.
  SendMessageA(v.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3 * pitch + 1));
  SendMessageA(v.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, -40));
  EXPECT_EQ(t.selectionStart, 1u);
  EXPECT_EQ(t.selectionEnd, 5u);
  SendMessageA(v.window, WM_LBUTTONUP, 0, 0);
}

// No text was set, so there is no line to select and the range must stay 0, 0 rather than become
// 1, 1.
TEST(TextView, DoubleClickOnAnEmptyViewSelectsNothing) {
  View v(0);
  SendMessageA(v.window, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  EXPECT_EQ(v.block().selectionStart, 0u);
  EXPECT_EQ(v.block().selectionEnd, 0u);
}

// Returns the whole memory block, closing zero included, so a comparison checks the size the view
// allocated as well as the text. The bracketed words tell a clipboard that couldn't be opened from
// one that holds no text.
std::u16string clipboardText() {
  std::u16string s;
  if (!OpenClipboard(nullptr)) return u"(not open)";
  // The handle stays the clipboard's property: it is locked for the copy and unlocked, but not
  // freed.
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data) {
    const char16_t* units = static_cast<const char16_t*>(GlobalLock(data));
    size_t bytes = GlobalSize(data);
    if (units) s.assign(units, bytes / 2);
    GlobalUnlock(data);
  } else {
    s = u"(none)";
  }
  CloseClipboard();
  return s;
}

// Makes "(none)" the expected reading afterwards, so a later text can only have come from the step
// under test.
void emptyClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

// The context menu, driven from inside its own loop: the items are recorded when it opens,
// the keys are posted when it first waits.
struct MenuDriver {
  // The view's own window procedure, called for each message and put back once the menu has
  // closed.
  WNDPROC original = nullptr;
  std::vector<UINT> keys;
  std::vector<std::string> texts;
  std::vector<UINT> states;
  RECT menuRect = {};
  // Set at the first idle message. The menu's loop may send more of them, and without this the
  // keys would be posted again; the tests also read it to learn that the menu came up.
  bool opened = false;
  bool screenshot = false;
};
// Global because a window procedure has no parameter of its own through which to reach it. It
// serves one menu at a time.
MenuDriver driver;

// Stands in front of the view's procedure while a menu is open. The menu runs its own message
// loop, and the call that opened it returns only after it closes, so the test can act on the menu
// only from in here.
LRESULT CALLBACK drivingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITMENUPOPUP) {
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    // Separators are recorded too, with an empty text, which keeps the indexes of both lists equal
    // to the positions in the menu. A failed count is -1 and skips the loop.
    for (int k = 0; k < GetMenuItemCount(menu); ++k) {
      char text[260] = "";
      GetMenuStringA(menu, k, text, sizeof(text), MF_BYPOSITION);
      driver.texts.push_back(text);
      driver.states.push_back(GetMenuState(menu, k, MF_BYPOSITION));
    }
  }
  // With MSGF_MENU the last parameter is the menu's window, which exists by now and can be
  // measured.
  if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !driver.opened) {
    driver.opened = true;
    HWND menuWindow = reinterpret_cast<HWND>(lParam);
    GetWindowRect(menuWindow, &driver.menuRect);
    if (driver.screenshot) {
      // Paints at once, as the capture would otherwise depend on whether the menu had been drawn
      // before its loop went idle.
      RedrawWindow(menuWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      capture::writePng(capture::ofWindow(menuWindow), "screenshots\\odc_view_menu.png");
    }
    // Posted, not sent: the menu's loop takes its keys from the message queue.
    for (UINT key : driver.keys) PostMessageA(menuWindow, WM_KEYDOWN, key, 0);
  }
  // Passed on in every case, so the view still handles the messages watched here. CallWindowProcA
  // is needed because the stored value may be a handle rather than a plain function address.
  return CallWindowProcA(driver.original, window, message, wParam, lParam);
}

// Opens the context menu, plays the keys and returns once the menu has closed. The keys must
// therefore end by closing it, with Escape or Return, or the call doesn't come back. The point is
// in screen coordinates.
void openMenu(HWND view, std::vector<UINT> keys, POINT at = {500, 300}) {
  // A fresh driver for each menu: otherwise the second menu's items would be added behind the
  // first's, and the opened flag would hold back its keys.
  driver = MenuDriver{};
  driver.keys = std::move(keys);
  driver.screenshot = true;
  CreateDirectoryA("screenshots", nullptr);
  driver.original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(drivingProc)));
  // Doesn't return until the menu is gone, so the procedure can be restored on the next line.
  SendMessageA(view, WM_CONTEXTMENU, WPARAM(view), MAKELPARAM(at.x, at.y));
  SetWindowLongPtrA(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(driver.original));
}

// The platform's word for a command: the shell's string, or (where the shell has none, as
// under Wine) the item of the platform's own edit-control menu.
std::string platformText(UINT shellId, UINT editCommand) {
  char text[260] = "";
  if (LoadStringA(LoadLibraryA("SHELL32.DLL"), shellId, text, sizeof(text)) > 0) return text;
  HMODULE user = GetModuleHandleA("USER32.DLL");
  // The edit menu is looked up by number and then by name, as the resource may carry either. Its
  // items are identified by the edit message they stand for, such as WM_COPY.
  HMENU menu = LoadMenuA(user, MAKEINTRESOURCEA(1));
  if (!menu) menu = LoadMenuA(user, "EDITMENU");
  if (!menu) return "";
  GetMenuStringA(GetSubMenu(menu, 0), editCommand, text, sizeof(text), MF_BYCOMMAND);
  DestroyMenu(menu);
  return text;
}

TEST(TextView, ContextMenuHasThePlatformsTextsAndOpensAtThePoint) {
  View v(0);
  v.text(u"a\r\nbc");
  openMenu(v.window, {VK_ESCAPE});
  ASSERT_TRUE(driver.opened);
  ASSERT_EQ(driver.texts.size(), 3u);
  // Checked before comparing: platformText gives an empty string when it finds nothing, and two
  // empty strings would count as a match.
  EXPECT_FALSE(platformText(4171, EM_SETSEL).empty());
  EXPECT_FALSE(platformText(4145, WM_COPY).empty());
  EXPECT_EQ(driver.texts[0], platformText(4171, EM_SETSEL));
  EXPECT_EQ(driver.texts[2], platformText(4145, WM_COPY));
  EXPECT_TRUE(driver.states[1] & MF_SEPARATOR);
  EXPECT_TRUE(driver.states[2] & MF_GRAYED); // nothing selected yet
  EXPECT_FALSE(driver.states[0] & MF_GRAYED);
  // The menu's window has its top left corner exactly at the point that the message carried.
  EXPECT_EQ(driver.menuRect.left, 500);
  EXPECT_EQ(driver.menuRect.top, 300);
  EXPECT_EQ(GetFocus(), v.window);
  // Escape chose nothing.
  EXPECT_EQ(v.block().selectionStart, 0u);
}

TEST(TextView, MenuSelectsAllThenCopiesWithCrLf) {
  View v(0);
  v.text(u"a\r\nbc");
  emptyClipboard();
  // With no item highlighted yet, Down goes to the first item and Up to the last, which keeps the
  // key sequences free of the separator.
  openMenu(v.window, {VK_DOWN, VK_RETURN}); // the first item: Select All
  EXPECT_EQ(v.block().selectionStart, 1u);
  EXPECT_EQ(v.block().selectionEnd, 3u);
  EXPECT_EQ(clipboardText(), u"(none)"); // selecting copies nothing
  openMenu(v.window, {VK_UP, VK_RETURN}); // the last item: Copy, enabled now
  ASSERT_EQ(driver.states.size(), 3u);
  EXPECT_FALSE(driver.states[2] & MF_GRAYED);
  std::u16string want(u"a\r\nbc\r\n\0", 8); // 16 bytes, the zero included
  EXPECT_EQ(clipboardText(), want);
}

TEST(TextView, KeyboardMenuOpensAtTheView) {
  View v(0);
  v.text(u"a");
  driver = MenuDriver{};
  // The point -1, -1 is how WM_CONTEXTMENU says that the keyboard asked for the menu. There is no
  // mouse position then, and the view uses the corner of its client area.
  openMenu(v.window, {VK_ESCAPE}, {-1, -1});
  POINT corner = {0, 0};
  ClientToScreen(v.window, &corner);
  EXPECT_EQ(driver.menuRect.left, corner.x);
  EXPECT_EQ(driver.menuRect.top, corner.y);
}

TEST(TextView, CopyWithoutSelectionLeavesTheClipboard) {
  View v(0);
  v.text(u"a\r\nbc");
  // Emptied first, so that "(none)" afterwards means that the grey item wrote no text.
  emptyClipboard();
  openMenu(v.window, {VK_UP, VK_RETURN}); // Copy is grey: nothing happens
  EXPECT_EQ(clipboardText(), u"(none)");
}

struct ScrollRow {
  const char* name;
  UINT message;
  WPARAM wParam;
  uint32_t first;             // firstLine after
  std::vector<uint32_t> codes; // the parent's notifications
};

// The rows form one sequence on one view: each starts at the line where the row before left it, so
// adding or moving a row changes what the next ones must expect. A scroll message reports once; a
// key or a wheel turn that scrolls reports twice, before and after.
TEST(TextView, ScrollsByMessageKeyAndWheel) {
  View v(WS_VSCROLL | WS_HSCROLL | ViewNotify, 200, 80);
  v.text(numberedLines(20));
  TextBlock& t = v.block();
  // The number of lines shown depends on the font and the scroll bars, so page steps are computed
  // from it instead of written as constants.
  int32_t visible = t.visibleLines;
  ASSERT_GE(visible, 2);
  uint32_t last = 20 - uint32_t(visible);
  const ScrollRow rows[] = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, 1, {0x602}},
      {"line up", WM_VSCROLL, SB_LINEUP, 0, {0x602}},
      {"line up at the top still refreshes", WM_VSCROLL, SB_LINEUP, 0, {0x602}},
      {"page down", WM_VSCROLL, SB_PAGEDOWN, uint32_t(visible), {0x602}},
      {"bottom", WM_VSCROLL, SB_BOTTOM, last, {0x602}},
      {"line down at the bottom", WM_VSCROLL, SB_LINEDOWN, last, {0x602}},
      {"end scroll: nothing", WM_VSCROLL, SB_ENDSCROLL, last, {}},
      {"thumb", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 3, {0x602}},
      {"thumb past the end", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 500), last, {0x602}},
      {"top", WM_VSCROLL, SB_TOP, 0, {0x602}},
      {"down key: before and after", WM_KEYDOWN, VK_DOWN, 1, {0x602, 0x602}},
      {"end key", WM_KEYDOWN, VK_END, last, {0x602, 0x602}},
      {"home key", WM_KEYDOWN, VK_HOME, 0, {0x602, 0x602}},
      {"page down key", WM_KEYDOWN, VK_NEXT, uint32_t(visible), {0x602, 0x602}},
      {"page up key", WM_KEYDOWN, VK_PRIOR, 0, {0x602, 0x602}},
      {"wheel -360: one line", WM_MOUSEWHEEL, MAKEWPARAM(0, -360), 1, {0x602, 0x602}},
      {"wheel up", WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, {0x602, 0x602}},
      {"wheel with the middle button: a page", WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, -120),
       uint32_t(visible), {0x602, 0x602}},
      {"other key", WM_KEYDOWN, 'X', uint32_t(visible), {}},
  };
  for (const ScrollRow& r : rows) {
    SCOPED_TRACE(r.name);
    parentLog().commands.clear();
    EXPECT_EQ(SendMessageA(v.window, r.message, r.wParam, 0), 0);
    EXPECT_EQ(t.firstLine, r.first);
    EXPECT_EQ(viewCodes(), r.codes);
    SCROLLINFO bar = barInfo(v.window, SB_VERT);
    // The bar has to agree with the text. Its range ends at the last line's index and its page is
    // the visible count, so the platform's own limit for the thumb, nMax - nPage + 1, comes out as
    // the same last line: 19 - 4 + 1 = 16 with 4 visible.
    EXPECT_EQ(bar.nPos, int(r.first));
    EXPECT_EQ(bar.nMax, 19);
    EXPECT_EQ(bar.nPage, UINT(visible));
  }
}

TEST(TextView, AGrownViewOrAShorterTextKeepsNoEmptyPage) {
  View v(WS_VSCROLL, 200, 60);
  v.text(numberedLines(20));
  TextBlock& t = v.block();
  SendMessageA(v.window, WM_VSCROLL, SB_BOTTOM, 0);
  uint32_t before = t.firstLine;
  ASSERT_EQ(before, 20u - uint32_t(t.visibleLines));
  SetWindowPos(v.window, nullptr, 0, 0, 200, 60 + 3 * t.linePitch, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(t.firstLine, 20u - uint32_t(t.visibleLines));
  EXPECT_LT(t.firstLine, before);
  EXPECT_EQ(barInfo(v.window, SB_VERT).nPos, int(t.firstLine));
  // Both lines fit into the view, so the old scroll position must fall back to 0.
  v.text(u"one\r\ntwo");
  EXPECT_EQ(t.firstLine, 0u);
}

TEST(TextView, LineDownAtTheLastPageStillRenders) {
  View v(WS_VSCROLL, 200, 40);
  v.text(numberedLines(10));
  SendMessageA(v.window, WM_VSCROLL, SB_BOTTOM, 0);
  uint32_t last = v.block().firstLine;
  // GDI may hold drawing back in a batch; it has to be finished before the pixels are touched
  // directly, or a late one could overwrite the mark.
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(recordOf(v.window)->surface, nullptr, nullptr);
  // A mark in the surface's memory: a render overwrites it, so its survival proves that none took
  // place. This tells a repeated render of the same lines from no render, which firstLine can't
  // show.
  p[0] = 0x12345678;
  SendMessageA(v.window, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(v.block().firstLine, last);
  EXPECT_NE(p[0], 0x12345678u); // rendered again
  p[0] = 0x12345678;
  SendMessageA(v.window, WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(p[0], 0x12345678u); // end scroll: nothing at all
}

TEST(TextView, RedrawOffRecordsButDoesNotRender) {
  View v(WS_VSCROLL, 200, 40);
  v.text(numberedLines(10));
  ControlRecord* r = recordOf(v.window);
  SendMessageA(v.window, WM_SETREDRAW, FALSE, 0);
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(r->surface, nullptr, nullptr);
  p[0] = 0x12345678;
  // The scroll position moves on while drawing is off; only the surface stays behind.
  SendMessageA(v.window, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(v.block().firstLine, 1u);
  EXPECT_EQ(p[0], 0x12345678u);
  SendMessageA(v.window, WM_SETREDRAW, TRUE, 0);
  // Turning redraw on renders within the message itself, as no paint message is dispatched here
  // before the check.
  EXPECT_NE(p[0], 0x12345678u);
  // WM_ENABLE with 2 disables; only 1 enables.
  SendMessageA(v.window, WM_ENABLE, 2, 0);
  EXPECT_TRUE(r->flags & FlagDisabled);
  SendMessageA(v.window, WM_ENABLE, 1, 0);
  EXPECT_FALSE(r->flags & FlagDisabled);
}

TEST(TextView, KeysNeedAScrollStyle) {
  const struct {
    DWORD style;
    uint32_t first;
  } rows[] = {{0, 0}, {WS_HSCROLL, 1}, {WS_VSCROLL, 1}};
  for (auto r : rows) {
    SCOPED_TRACE(r.style);
    View v(r.style, 200, 60);
    v.text(numberedLines(10));
    SendMessageA(v.window, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(v.block().firstLine, r.first);
    // A view without the vertical style has no vertical bar to show.
    EXPECT_EQ((GetWindowLongA(v.window, GWL_STYLE) & WS_VSCROLL) != 0, (r.style & WS_VSCROLL) != 0);
  }
}

// The order of creation matters: the second view is the next tab stop after the first, so Right
// goes from a to b and Left goes back. The different identifiers keep the two siblings apart.
TEST(TextView, ArrowKeysLeftAndRightMoveTheFocus) {
  View a(WS_TABSTOP | WS_VSCROLL, 100, 40, 0, ViewId);
  View b(WS_TABSTOP | WS_VSCROLL, 100, 40, 0, ViewId + 1);
  SetFocus(a.window);
  SendMessageA(a.window, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(GetFocus(), b.window);
  SendMessageA(b.window, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(GetFocus(), a.window);
}

TEST(TextView, ScrollBarClickTakesTheFocus) {
  View v(WS_VSCROLL);
  SetFocus(parentWindow());
  // The hit code is the border's, not the bar's: for a press on the bar the default handling
  // enters a tracking loop that waits for the button's release, and the sent message would not
  // return.
  SendMessageA(v.window, WM_NCLBUTTONDOWN, HTBORDER, 0);
  EXPECT_EQ(GetFocus(), v.window);
}

TEST(TextView, HorizontalScrollByEighthsAndNotAtZero) {
  View v(WS_HSCROLL, 160, 40);
  v.text(u"A long line that is much wider than the view is, so that it scrolls sideways.");
  TextBlock& t = v.block();
  // The text must be wider than the area, otherwise there is no range and none of the steps below
  // could move.
  ASSERT_GT(t.maxLineWidth, t.areaWidth);
  // At 0, a step left does nothing at all: not even a render (the surface keeps a mark).
  ControlRecord* r = recordOf(v.window);
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(r->surface, nullptr, nullptr);
  p[0] = 0x12345678;
  SendMessageA(v.window, WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(t.scrollX, 0);
  EXPECT_EQ(p[0], 0x12345678u);
  SendMessageA(v.window, WM_HSCROLL, SB_LINERIGHT, 0);
  // One step is an eighth of the visible width in whole pixels: an area of 150 would give 18.
  EXPECT_EQ(t.scrollX, t.areaWidth / 8);
  EXPECT_NE(p[0], 0x12345678u);
  EXPECT_EQ(barInfo(v.window, SB_HORZ).nPos, t.areaWidth / 8);
  EXPECT_EQ(barInfo(v.window, SB_HORZ).nMax, t.maxLineWidth);
  SendMessageA(v.window, WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(t.scrollX, t.maxLineWidth - t.areaWidth);
  // Already at the right end, so a further page is cut to the same offset instead of running past
  // the line.
  SendMessageA(v.window, WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_EQ(t.scrollX, t.maxLineWidth - t.areaWidth);
}

// A COLORREF has a zero top byte, while the finished surface is opaque, so the alpha is added
// before the two are compared.
uint32_t pixelOf(COLORREF c) { return 0xFF000000u | capture::rgbOf(c); }

TEST(TextView, SelectionColoursFollowTheFocus) {
  View v(0, 200, 60);
  v.text(u"iii\r\nii");
  ControlRecord* r = recordOf(v.window);
  const TextBlock& t = r->part.text;
  int32_t x = 1, y0 = 1, y1 = t.linePitch + 1; // the line bitmaps' blank margins
  EXPECT_EQ(pixelAt(r, x, y0), pixelOf(GetSysColor(COLOR_WINDOW)));
  SendMessageA(v.window, WM_LBUTTONDBLCLK, 0, 0);
  SetFocus(parentWindow());
  // Sent while the parent has the focus. The colour checked next is the one for an unfocused view,
  // so a double click selects without taking the focus, unlike a single press.
  SendMessageA(v.window, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(pixelAt(r, x, y0), pixelOf(GetSysColor(COLOR_3DLIGHT)));
  EXPECT_EQ(pixelAt(r, x, y1), pixelOf(GetSysColor(COLOR_3DLIGHT)));
  // The focus change alone has to draw the selection again; no other message is sent before the
  // colour is read.
  SetFocus(v.window);
  EXPECT_EQ(pixelAt(r, x, y0), pixelOf(GetSysColor(COLOR_HIGHLIGHT)));
  // Right of the line bitmap, and below the last line, the background stays.
  EXPECT_EQ(pixelAt(r, t.maxLineWidth + 10, y0), pixelOf(GetSysColor(COLOR_WINDOW)));
  // Two lines end at 2 * linePitch, so this point lies just under them, where the selection colour
  // must not reach.
  EXPECT_EQ(pixelAt(r, x, 2 * t.linePitch + 2), pixelOf(GetSysColor(COLOR_WINDOW)));
  // The text itself is in the highlight text colour somewhere on the first line.
  bool sawText = false;
  // Looks for an exact match, because smoothed glyph edges are mixtures of the text and background
  // colours. One fully covered pixel is enough.
  for (int32_t px = 2; px < t.maxLineWidth + 2; ++px)
    for (int32_t py = 0; py < t.linePitch; ++py)
      if (pixelAt(r, px, py) == pixelOf(GetSysColor(COLOR_HIGHLIGHTTEXT))) sawText = true;
  EXPECT_TRUE(sawText);
  odc_test::saveSurfacePng("view_selected_focused.png", r->surface);
}

TEST(TextView, ASelectedLineInSeveralFontsKeepsEveryRun) {
  // Thai is not in Tahoma: the layout falls back to a second font for it.
  int loaded = AddFontResourceExA("Z:\\usr\\share\\fonts\\truetype\\noto\\NotoSansThai-Regular.ttf",
                                  FR_PRIVATE, nullptr);
  // Without the extra face there may be no second font to fall back to, so the runs could not be
  // checked.
  if (loaded <= 0) GTEST_SKIP() << "no Thai face";
  View v(0, 300, 60);
  v.text(u"Latin \u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22");
  ControlRecord* r = recordOf(v.window);
  const TextBlock& t = r->part.text;
  const TextLayout& layout = t.lineLayouts[0];
  // The run kind is what a line gets when one font can't draw it whole; the run list read below
  // belongs to that kind.
  ASSERT_EQ(layout.kind, uint32_t(LayoutKindRuns));
  ASSERT_GE(layout.runCount, 2u);
  SetFocus(v.window);
  SendMessageA(v.window, WM_LBUTTONDBLCLK, 0, 0);
  uint32_t back = pixelOf(GetSysColor(COLOR_HIGHLIGHT));
  // The text starts two pixels in, after the line bitmap's margin; each run then begins where the
  // widths before it end.
  int32_t x = 2;
  for (uint32_t k = 0; k < layout.runCount; ++k) {
    // The runs are stored in text order, and visualOrder gives the run at each place from left to
    // right. Adding widths in stored order would look at the wrong columns in a line that mixes
    // directions.
    const LayoutRun& run = layout.runList[layout.visualOrder[k]];
    SCOPED_TRACE(k);
    int inked = 0;
    for (int32_t px = x; px < x + run.width && px < r->width; ++px)
      for (int32_t py = 0; py < t.linePitch; ++py)
        if (pixelAt(r, px, py) != back) ++inked;
    // On a selected line a missing run would leave plain highlight colour, so pixels of another
    // colour are its glyphs. The small threshold keeps a few stray ones from passing for text.
    EXPECT_GT(inked, 5); // the run's glyphs are there
    x += run.width;
  }
  odc_test::saveSurfacePng("view_runs_selected.png", r->surface);
  // The flags have to be the same as when the font was added, or it isn't removed.
  RemoveFontResourceExA("Z:\\usr\\share\\fonts\\truetype\\noto\\NotoSansThai-Regular.ttf",
                        FR_PRIVATE, nullptr);
}

TEST(TextView, HorizontalOffsetShiftsTheLinesAndWideningKeepsTheArea) {
  View v(WS_HSCROLL, 120, 40);
  v.text(u"Wide wide wide wide wide wide wide wide");
  ControlRecord* r = recordOf(v.window);
  const TextBlock& t = r->part.text;
  // A row through the middle of the first line, where the glyphs give a pattern that a wrong
  // offset would not match.
  int32_t row = t.linePitch / 2;
  std::vector<uint32_t> before;
  for (int32_t x = 0; x < r->width; ++x) before.push_back(pixelAt(r, x, row));
  // The position travels in the high word. At offset 17 the pixel at column x must be the one that
  // stood at x + 17, so the last 17 columns have no earlier value to compare with.
  SendMessageA(v.window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 17), 0);
  ASSERT_EQ(t.scrollX, 17);
  for (int32_t x = 0; x + 17 < r->width; ++x) {
    SCOPED_TRACE(x);
    ASSERT_EQ(pixelAt(r, x, row), before[size_t(x + 17)]);
  }
  // Widened after its metrics were taken, the view draws no text right of the old width.
  int32_t area = t.areaWidth;
  SetWindowPos(v.window, nullptr, 0, 0, 300, 40, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(r->width, 300);
  // Selects the text and renders at the new width. Neither glyphs nor the selection's background
  // may show from the old area width on.
  SendMessageA(v.window, WM_LBUTTONDBLCLK, 0, 0);
  for (int32_t x = area; x < r->width; ++x)
    ASSERT_EQ(pixelAt(r, x, row), pixelOf(GetSysColor(COLOR_WINDOW))) << x;
}

TEST(TextView, ManyViewsLeaveNoObjectsOrHeap) {
  // Created before the counts are taken and kept alive to the end. Whatever the first view sets up
  // for later ones is then already counted, and its own objects are in both readings.
  View warm(0);
  warm.text(u"warm");
  int32_t before[ObjectKindCount];
  for (uint32_t k = 0; k < ObjectKindCount; ++k) before[k] = liveObjectCount(k);
  OdcHeapUse heap = odcHeapUse();
  for (int n = 0; n < 60; ++n) {
    // Destroyed at the end of each pass, so one object left behind per view would show as a
    // difference of 60.
    View v(WS_VSCROLL | WS_HSCROLL);
    // The Hebrew words mix scripts within the lines, so that more than plain single-font layouts
    // can be built and freed.
    v.text(numberedLines(12, u"Leak check \u05E9\u05DC\u05D5\u05DD "));
    SendMessageA(v.window, WM_LBUTTONDBLCLK, 0, 0);
    SendMessageA(v.window, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Replacing twelve selected and scrolled lines by one has to release what the old text held
    // while the window lives on, a different path from destroying the view.
    v.text(u"short");
  }
  for (uint32_t k = 0; k < ObjectKindCount; ++k) EXPECT_EQ(liveObjectCount(k), before[k]) << k;
  // Blocks and bytes are compared separately: a block swapped for a larger one would leave the
  // number of blocks unchanged.
  EXPECT_EQ(odcHeapUse().blocks, heap.blocks);
  EXPECT_EQ(odcHeapUse().bytes, heap.bytes);
}

} // namespace
