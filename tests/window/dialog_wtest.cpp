// Dialogs on the real platform: the control table and the subclassed controls' behaviour,
// the colour table, the modeless loop, and a test dialog opened and closed many times with
// the library's object counts back where they were.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/runtime/object_counts.h"
#include "lib/runtime/startup.h"
#include "lib/window/control_helpers.h"
#include "lib/window/dialog.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"
#include "tests/window/test_dialog.h"

using namespace testdialog;

namespace {

// An address that faults when read: a page with no access.
void* unreadable() {
  static void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  return page;
}

// What the test dialog's WM_INITDIALOG sets up.
struct DialogSetup {
  bool tooltipFirst = false; // the tooltip before the control table
  ControlRow* controls = nullptr;
  const ColorRow* colors = nullptr;
  const ToolRow* tools = nullptr;
  const char16_t* caption = nullptr;
};
DialogSetup setup;
Status attachResult;

MsgResult onInit(HWND d, uint32_t, MsgWParam, MsgLParam) {
  setWindowLanguage(d, 0x04E40409);
  setOwnerDrawMenus(d, true);
  buildFrameFonts(d);
  if (setup.caption) setCaptionText(d, setup.caption);
  if (setup.tooltipFirst) createWindowTooltip(d, setup.tools);
  if (setup.controls) attachResult = attachControls(d, setup.controls);
  if (setup.colors) applyControlColors(d, setup.colors);
  return TRUE;
}

const MessageMapEntry dialogMap[] = {
    {WM_INITDIALOG, 0, onInit},
    {0, 0, nullptr},
};

INT_PTR CALLBACK dialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return dialogDispatch(w, m, wp, lp, dialogMap);
}

// A dialog procedure that uses no dispatcher: its dialogs have no WindowRecord.
INT_PTR CALLBACK plainProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

HWND openDialog(DLGPROC proc = dialogProc, const wchar_t* title = L"Test dialog") {
  static bool started = false;
  if (!started) {
    libraryStartup(GetModuleHandleA(nullptr)); // the platform family, for the font check
    controlsStartup(GetModuleHandleA(nullptr));
    saneMenuHeight();
    started = true;
  }
  TemplateBuilder b = standardTemplate(title, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), b.data(), nullptr, proc, 0);
}

LONG procOf(HWND w) { return GetWindowLongA(w, GWL_WNDPROC); }
LONG subclassProc() { return LONG(reinterpret_cast<LONG_PTR>(&childSubclassProc)); }

class Dialogs : public testing::Test {
 protected:
  void SetUp() override {
    setup = DialogSetup();
    attachResult = 0xDEAD;
  }
};

TEST_F(Dialogs, ControlTableFillsHandlesAndSubclasses) {
  HWND stray = reinterpret_cast<HWND>(0x1234);
  ControlRow rows[] = {
      {IdButton, 0, stray},
      {77, 0, stray},                   // no such control: null, and the rows go on
      {IdEdit, ControlNoSubclass, stray}, // looked up only
      {IdLabel, 0x0006, stray},         // other option bits are kept
      {0, 0, nullptr},
  };
  setup.controls = rows;
  HWND d = openDialog();
  ASSERT_EQ(StatusOk, attachResult);
  EXPECT_EQ(GetDlgItem(d, IdButton), rows[0].window);
  EXPECT_EQ(nullptr, rows[1].window);
  EXPECT_EQ(GetDlgItem(d, IdEdit), rows[2].window);
  EXPECT_EQ(GetDlgItem(d, IdLabel), rows[3].window);

  EXPECT_EQ(subclassProc(), procOf(rows[0].window));
  EXPECT_NE(subclassProc(), procOf(rows[2].window));
  EXPECT_EQ(nullptr, childRecordOf(rows[2].window));
  ChildRecord* label = childRecordOf(rows[3].window);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(0x0006u, label->options);
  EXPECT_EQ(ColorKeep, label->textColor);
  EXPECT_EQ(ColorKeep, label->backColor);
  EXPECT_EQ(nullptr, label->tooltip); // the tooltip came after the table
  // The previous procedure still does the control's work.
  wchar_t text[32];
  EXPECT_EQ(10, GetWindowTextW(rows[3].window, text, 32));
  EXPECT_STREQ(L"Label text", text);
  DestroyWindow(d);
}

TEST_F(Dialogs, ControlTableArgumentsAndDialogsWithoutRecord) {
  HWND d = openDialog();
  EXPECT_EQ(StatusInvalidParameter, attachControls(d, nullptr));
  EXPECT_EQ(StatusInvalidParameter, attachControls(d, reinterpret_cast<ControlRow*>(0xFFFF)));
  // A table the caller cannot read: the guarded section answers with the exception.
  EXPECT_EQ(0xC0000005u, attachControls(d, static_cast<ControlRow*>(unreadable())));
  DestroyWindow(d);
  HWND plain = openDialog(plainProc);
  HWND stray = reinterpret_cast<HWND>(0x1234);
  ControlRow rows[] = {{IdButton, 0, stray}, {0, 0, nullptr}};
  EXPECT_EQ(StatusOk, attachControls(plain, rows));
  EXPECT_EQ(stray, rows[0].window); // nothing done, nothing filled
  EXPECT_NE(subclassProc(), procOf(GetDlgItem(plain, IdButton)));
  DestroyWindow(plain);
}

TEST_F(Dialogs, AttachingTwiceKeepsOneRecord) {
  ControlRow rows[] = {{IdButton, 0, nullptr}, {0, 0, nullptr}};
  setup.controls = rows;
  HWND d = openDialog();
  ChildRecord* first = childRecordOf(rows[0].window);
  ASSERT_EQ(StatusOk, attachControls(d, rows));
  EXPECT_EQ(first, childRecordOf(rows[0].window));
  EXPECT_NE(subclassProc(), LONG(reinterpret_cast<LONG_PTR>(first->previousProc)));
  // Still answers (a control that were its own previous procedure would recurse).
  EXPECT_EQ(6, SendMessageA(rows[0].window, WM_GETTEXTLENGTH, 0, 0));
  DestroyWindow(d);
}

TEST_F(Dialogs, AttachingAUnicodeControlTwiceKeepsItsOwnPreviousProcedure) {
  ControlRow rows[] = {{78, 0, nullptr}, {0, 0, nullptr}};
  HWND d = openDialog();
  HWND box = CreateWindowExW(0, L"EDIT", L"wide", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, d,
                             reinterpret_cast<HMENU>(78), GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(IsWindowUnicode(box));
  ASSERT_EQ(StatusOk, attachControls(d, rows));
  ChildRecord* first = childRecordOf(box);
  ASSERT_NE(nullptr, first);
  void* previous = first->previousProc;
  ASSERT_EQ(StatusOk, attachControls(d, rows));
  EXPECT_EQ(first, childRecordOf(box));
  EXPECT_EQ(previous, childRecordOf(box)->previousProc);
  EXPECT_NE(subclassProc(), LONG(reinterpret_cast<LONG_PTR>(childRecordOf(box)->previousProc)));
  EXPECT_EQ(4, SendMessageW(box, WM_GETTEXTLENGTH, 0, 0)) << "a control of its own procedure would recurse";
  DestroyWindow(d);
}

TEST_F(Dialogs, SubclassedControlSequence) {
  ControlRow rows[] = {{IdButton, 0, nullptr}, {0, 0, nullptr}};
  setup.controls = rows;
  setup.tooltipFirst = true;
  HWND d = openDialog();
  HWND button = GetDlgItem(d, IdButton);
  ChildRecord* record = childRecordOf(button);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->tooltip, nullptr);
  EXPECT_EQ(windowTooltip(d), record->tooltip);
  // Spies: under the button (what its own procedure gets) and on the tooltip.
  Spy below, tip;
  plantSpyBelow(&below, button, &record->previousProc);
  plantSpy(&tip, record->tooltip);

  HFONT font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  SendMessageA(button, WM_SETFONT, WPARAM(font), FALSE);
  EXPECT_EQ(font, record->font);
  EXPECT_EQ(1, countOf(below, WM_SETFONT)); // the control still sets it
  EXPECT_EQ(font, HFONT(SendMessageA(button, WM_GETFONT, 0, 0)));

  struct Mouse {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } mice[] = {{WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)},
              {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)},
              {WM_LBUTTONUP, 0, MAKELPARAM(5, 6)},
              {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8)},
              {WM_RBUTTONUP, 0, MAKELPARAM(7, 8)}};
  for (const Mouse& m : mice) {
    SCOPED_TRACE(m.message);
    tip.seen.clear();
    below.seen.clear();
    SendMessageA(button, m.message, m.wParam, m.lParam);
    EXPECT_EQ(1, countOf(tip, TTM_RELAYEVENT));
    EXPECT_EQ(1, countOf(below, m.message)); // and the control handles it still
  }
  // WM_SETCURSOR: the record's cursor over the client area only, consumed.
  HCURSOR cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515));
  setControlCursor(button, cross);
  EXPECT_EQ(cross, record->cursor);
  below.seen.clear();
  EXPECT_EQ(1, SendMessageA(button, WM_SETCURSOR, WPARAM(button), MAKELPARAM(HTCLIENT, 0)));
  EXPECT_EQ(0, countOf(below, WM_SETCURSOR));
  SendMessageA(button, WM_SETCURSOR, WPARAM(button), MAKELPARAM(HTBORDER, 0));
  EXPECT_EQ(1, countOf(below, WM_SETCURSOR));

  // WM_DESTROY: the previous procedure is back and the record gone before it hears of it.
  DestroyWindow(button);
  EXPECT_TRUE(below.destroyed);
  EXPECT_TRUE(below.spyProcAtDestroy);
  EXPECT_TRUE(below.propertyGoneAtDestroy);
  removeSpy(&below);
  removeSpy(&tip);
  DestroyWindow(d);
  DeleteObject(font);
}

TEST_F(Dialogs, RelayedMessageCarriesTheControlsMessage) {
  ControlRow rows[] = {{IdLabel, 0, nullptr}, {0, 0, nullptr}};
  setup.controls = rows;
  setup.tooltipFirst = true;
  HWND d = openDialog();
  HWND label = GetDlgItem(d, IdLabel);
  // A tooltip stand-in that copies what it is given to relay.
  static MSG relayed;
  relayed = MSG{};
  HWND standIn = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  struct Local {
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
      if (m == TTM_RELAYEVENT) relayed = *reinterpret_cast<const MSG*>(lp);
      return DefWindowProcA(w, m, wp, lp);
    }
  };
  SetWindowLongA(standIn, GWL_WNDPROC, LONG(reinterpret_cast<LONG_PTR>(Local::proc)));
  childRecordOf(label)->tooltip = standIn;
  SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 2));
  EXPECT_EQ(label, relayed.hwnd);
  EXPECT_EQ(UINT(WM_LBUTTONDOWN), relayed.message);
  EXPECT_EQ(WPARAM(MK_LBUTTON), relayed.wParam);
  EXPECT_EQ(MAKELPARAM(9, 2), relayed.lParam);
  DestroyWindow(standIn);
  DestroyWindow(d);
}

TEST_F(Dialogs, ControlWithoutRecordUnderSubclassProcAnswersZero) {
  HWND d = openDialog();
  HWND label = GetDlgItem(d, IdLabel);
  LONG original = SetWindowLongA(label, GWL_WNDPROC, subclassProc());
  EXPECT_EQ(0, SendMessageA(label, WM_GETTEXTLENGTH, 0, 0));
  EXPECT_EQ(0, SendMessageA(label, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, 0)));
  SetWindowLongA(label, GWL_WNDPROC, original);
  EXPECT_EQ(10, SendMessageA(label, WM_GETTEXTLENGTH, 0, 0));
  DestroyWindow(d);
}

// The colour answer of the dialog for a control: brush, and the context's colours and font.
struct ColorAnswer {
  HBRUSH brush;
  COLORREF text;
  COLORREF back;
  HGDIOBJ font;
};

ColorAnswer askColors(HWND d, UINT message, HWND control) {
  HDC dc = GetDC(control);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  ColorAnswer a;
  a.brush = HBRUSH(SendMessageA(d, message, WPARAM(dc), LPARAM(control)));
  a.text = GetTextColor(dc);
  a.back = GetBkColor(dc);
  a.font = GetCurrentObject(dc, OBJ_FONT);
  ReleaseDC(control, dc);
  return a;
}

COLORREF brushColor(HBRUSH brush) {
  LOGBRUSH lb = {};
  GetObjectA(brush, sizeof lb, &lb);
  return lb.lbColor;
}

TEST_F(Dialogs, ControlColoursFromTheChildRecordWithOneBrush) {
  ControlRow rows[] = {{IdButton, 0, nullptr}, {IdEdit, 0, nullptr}, {IdLabel, 0, nullptr},
                       {IdList, 0, nullptr},   {0, 0, nullptr}};
  setup.controls = rows;
  HWND d = openDialog();
  int32_t brushes = liveObjectCount(ObjectBrush);
  HFONT font = CreateFontA(-13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  ColorRecord label = {RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xEF), font};
  ColorRecord system = {0x80000000u | COLOR_HIGHLIGHT, 0x80000000u | COLOR_HIGHLIGHTTEXT, nullptr};
  ColorRecord textOnly = {ColorKeep, RGB(9, 8, 7), nullptr};
  ColorRow colors[] = {{IdLabel, &label}, {IdEdit, &system}, {IdButton, &textOnly},
                       {0, nullptr}};
  ASSERT_EQ(StatusOk, applyControlColors(d, colors));
  struct Case {
    const char* name;
    UINT message;
    WORD id;
    bool brush;
    COLORREF text, back;
    HGDIOBJ font; // null: whatever the context had
  } cases[] = {
      {"label", WM_CTLCOLORSTATIC, IdLabel, true, RGB(0xAB, 0xCD, 0xEF), RGB(0x12, 0x34, 0x56),
       font},
      {"edit: system colours", WM_CTLCOLOREDIT, IdEdit, true, GetSysColor(COLOR_HIGHLIGHTTEXT),
       GetSysColor(COLOR_HIGHLIGHT), nullptr},
      {"button: text only, no brush", WM_CTLCOLORBTN, IdButton, false, 0, 0, nullptr},
      {"list: record but colours kept", WM_CTLCOLORLISTBOX, IdList, false, 0, 0, nullptr},
  };
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " round " << round);
      ColorAnswer a = askColors(d, c.message, GetDlgItem(d, c.id));
      if (!c.brush) {
        // Passed on: 0 stored, and the dialog manager's default colouring answers.
        EXPECT_EQ(0, GetWindowLongA(d, DWLP_MSGRESULT));
        continue;
      }
      ASSERT_NE(nullptr, a.brush);
      EXPECT_EQ(c.back, brushColor(a.brush));
      EXPECT_EQ(LONG_PTR(a.brush), GetWindowLongA(d, DWLP_MSGRESULT));
      EXPECT_EQ(c.text, a.text);
      EXPECT_EQ(c.back, a.back);
      if (c.font) {
        EXPECT_EQ(c.font, a.font);
      }
    }
  }
  // Three rounds of four messages made two brushes, one per coloured control.
  EXPECT_EQ(brushes + 2, liveObjectCount(ObjectBrush));
  // A new colour replaces the control's brush rather than adding one.
  ColorRecord newBack = {RGB(0x65, 0x43, 0x21), ColorKeep, nullptr};
  ColorRow again[] = {{IdLabel, &newBack}, {0, nullptr}};
  applyControlColors(d, again);
  ColorAnswer a = askColors(d, WM_CTLCOLORSTATIC, GetDlgItem(d, IdLabel));
  EXPECT_EQ(RGB(0x65, 0x43, 0x21), brushColor(a.brush));
  EXPECT_EQ(RGB(0xAB, 0xCD, 0xEF), a.text); // kept
  EXPECT_EQ(brushes + 2, liveObjectCount(ObjectBrush));
  // A control without a record: no brush, 0 stored, and the dialog manager's default.
  HWND status = GetDlgItem(d, IdStatus);
  SetWindowLongA(d, DWLP_MSGRESULT, 5);
  HDC dc = GetDC(status);
  SendMessageA(d, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(status));
  ReleaseDC(status, dc);
  EXPECT_EQ(0, GetWindowLongA(d, DWLP_MSGRESULT));
  DestroyWindow(d);
  EXPECT_EQ(brushes, liveObjectCount(ObjectBrush)); // deleted with the records
  DeleteObject(font);
}

TEST_F(Dialogs, ColourTableEdgeCases) {
  ControlRow rows[] = {{IdButton, 0, nullptr}, {IdEdit, ControlNoSubclass, nullptr},
                       {IdLabel, 0, nullptr}, {0, 0, nullptr}};
  setup.controls = rows;
  HWND d = openDialog();
  ShowWindow(d, SW_SHOWNA);
  UpdateWindow(d);
  HWND label = GetDlgItem(d, IdLabel);
  HWND edit = GetDlgItem(d, IdEdit);
  ChildRecord* record = childRecordOf(label);
  Spy spy;
  plantSpyBelow(&spy, label, &record->previousProc);
  HFONT font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  HBRUSH notAFont = CreateSolidBrush(RGB(1, 1, 1));
  auto updatePending = [](HWND w) {
    RECT r;
    return GetUpdateRect(w, &r, FALSE) != 0;
  };

  // -1, -1 and font 0: nothing changes, nothing repaints.
  ColorRecord keep = {ColorKeep, ColorKeep, nullptr};
  ColorRow keepRow[] = {{IdLabel, &keep}, {0, nullptr}};
  ValidateRect(label, nullptr);
  ASSERT_EQ(StatusOk, applyControlColors(d, keepRow));
  EXPECT_FALSE(updatePending(label));
  EXPECT_EQ(ColorKeep, record->textColor);
  EXPECT_EQ(0, countOf(spy, WM_SETFONT));

  // New colours: stored, and a repaint.
  ColorRecord red = {RGB(255, 0, 0), RGB(0, 0, 255), nullptr};
  ColorRow redRow[] = {{IdLabel, &red}, {0, nullptr}};
  ValidateRect(label, nullptr);
  applyControlColors(d, redRow);
  EXPECT_EQ(RGB(255, 0, 0), record->backColor);
  EXPECT_EQ(RGB(0, 0, 255), record->textColor);
  EXPECT_TRUE(updatePending(label));

  // The same colours again: no repaint.
  ValidateRect(label, nullptr);
  applyControlColors(d, redRow);
  EXPECT_FALSE(updatePending(label));

  // The same colours with a new font: WM_SETFONT only, once.
  ColorRecord redFont = {RGB(255, 0, 0), RGB(0, 0, 255), font};
  ColorRow redFontRow[] = {{IdLabel, &redFont}, {0, nullptr}};
  spy.seen.clear();
  applyControlColors(d, redFontRow);
  EXPECT_EQ(1, countOf(spy, WM_SETFONT));
  EXPECT_EQ(font, record->font);
  // That font again: it is the control's already.
  spy.seen.clear();
  applyControlColors(d, redFontRow);
  EXPECT_EQ(0, countOf(spy, WM_SETFONT));

  // A handle that is not a font is ignored; the colours still apply.
  ColorRecord green = {RGB(0, 255, 0), ColorKeep, HFONT(notAFont)};
  ColorRow greenRow[] = {{IdLabel, &green}, {0, nullptr}};
  spy.seen.clear();
  applyControlColors(d, greenRow);
  EXPECT_EQ(0, countOf(spy, WM_SETFONT));
  EXPECT_EQ(RGB(0, 255, 0), record->backColor);
  EXPECT_EQ(font, record->font);

  // A looked-up-only control has no record: its row does nothing; missing controls and
  // absent colour records are passed over and the rows after them still apply.
  ColorRecord blue = {RGB(0, 0, 200), RGB(200, 0, 0), font};
  ColorRow mixed[] = {{IdEdit, &blue},
                      {99, &blue},
                      {IdButton, reinterpret_cast<const ColorRecord*>(0x40)},
                      {IdLabel, &blue},
                      {0, nullptr}};
  HFONT editFont = HFONT(SendMessageA(edit, WM_GETFONT, 0, 0));
  ASSERT_EQ(StatusOk, applyControlColors(d, mixed));
  EXPECT_EQ(editFont, HFONT(SendMessageA(edit, WM_GETFONT, 0, 0)));
  EXPECT_EQ(nullptr, childRecordOf(edit));
  EXPECT_EQ(ColorKeep, childRecordOf(GetDlgItem(d, IdButton))->backColor);
  EXPECT_EQ(RGB(0, 0, 200), record->backColor);

  // Arguments and faults.
  EXPECT_EQ(StatusInvalidParameter, applyControlColors(d, nullptr));
  EXPECT_EQ(StatusInvalidParameter, applyControlColors(d, reinterpret_cast<ColorRow*>(0x8000)));
  ColorRow faulting[] = {{IdLabel, static_cast<const ColorRecord*>(unreadable())},
                           {0, nullptr}};
  EXPECT_EQ(1u, applyControlColors(d, faulting));
  removeSpy(&spy);
  DestroyWindow(d);
  DeleteObject(font);
  DeleteObject(notAFont);
}

// A stand-in for the owner-drawn controls' binding: the label counts as one.
HWND ownerDrawnLabel;
std::vector<std::string> ownerDrawnCalls;
const char* fakeClassName(HWND w) { return w == ownerDrawnLabel ? "odclabel_class" : nullptr; }
Status fakeSetColors(HWND, uint32_t text, uint32_t back) {
  ownerDrawnCalls.push_back("colors " + std::to_string(text) + " " + std::to_string(back));
  return 0;
}
Status fakeSetFont(HWND, HFONT font) {
  ownerDrawnCalls.push_back(font ? "font" : "font 0");
  return 0;
}
const OwnerDrawnBinding fakeBinding = {fakeClassName, fakeSetColors, fakeSetFont};

TEST_F(Dialogs, OwnerDrawnControlsTakeTheirColoursThroughTheBinding) {
  ControlRow rows[] = {{IdLabel, 0, nullptr}, {0, 0, nullptr}};
  setup.controls = rows;
  HWND d = openDialog();
  ownerDrawnLabel = GetDlgItem(d, IdLabel);
  ownerDrawnCalls.clear();
  setOwnerDrawnBinding(&fakeBinding);
  ColorRecord c = {5, 6, nullptr};
  ColorRow colors[] = {{IdLabel, &c}, {0, nullptr}};
  applyControlColors(d, colors);
  setOwnerDrawnBinding(nullptr);
  EXPECT_EQ((std::vector<std::string>{"colors 6 5", "font 0"}), ownerDrawnCalls);
  EXPECT_EQ(ColorKeep, childRecordOf(ownerDrawnLabel)->backColor); // nothing else for it
  DestroyWindow(d);
}

// Runs a modeless dialog whose map destroys it on a posted message and then has a helper
// window post the quit message: the loop outlives the dialog.
HWND helperWindow;
bool dialogGoneAtQuit;
HWND loopDialog;
std::vector<UINT> accelerated;

MsgResult loopInit(HWND d, uint32_t, MsgWParam, MsgLParam) {
  loopDialog = d;
  PostMessageA(d, WM_APP, 0, 0);
  return TRUE;
}
MsgResult loopCommand(HWND, uint32_t, MsgWParam wp, MsgLParam) {
  accelerated.push_back(UINT(wp));
  return 1;
}
MsgResult loopApp(HWND d, uint32_t, MsgWParam, MsgLParam) {
  // An accelerator key first, then the end of the dialog.
  PostMessageA(d, WM_KEYDOWN, 'K', 0);
  PostMessageA(d, WM_APP + 1, 0, 0);
  return 1;
}
MsgResult loopEnd(HWND d, uint32_t, MsgWParam, MsgLParam) {
  DestroyWindow(d);
  PostMessageA(helperWindow, WM_APP, 0, 0);
  return 1;
}
const MessageMapEntry loopMap[] = {
    {WM_INITDIALOG, 0, loopInit},  {WM_COMMAND, 0x000101F4, loopCommand},
    {WM_APP, 0, loopApp},          {WM_APP + 1, 0, loopEnd},
    {0, 0, nullptr},
};
INT_PTR CALLBACK loopProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return dialogDispatch(w, m, wp, lp, loopMap);
}
LRESULT CALLBACK helperProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_APP) {
    dialogGoneAtQuit = !IsWindow(loopDialog);
    PostQuitMessage(42);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(Dialogs, ModelessLoopEndsOnQuitOnlyAndTranslatesAccelerators) {
  openDialog(plainProc); // the common controls started
  WNDCLASSA c = {};
  c.lpfnWndProc = helperProc;
  c.hInstance = GetModuleHandleA(nullptr);
  c.lpszClassName = "velmora_loop_helper";
  RegisterClassA(&c);
  helperWindow = CreateWindowExA(0, c.lpszClassName, "", 0, 0, 0, 1, 1, nullptr, nullptr,
                                 c.hInstance, nullptr);
  ACCEL keys[] = {{FVIRTKEY, 'K', 500}};
  HACCEL table = CreateAcceleratorTableA(keys, 1);
  TemplateBuilder b = standardTemplate(L"Loop");
  accelerated.clear();
  intptr_t result = runModelessDialog(GetModuleHandleA(nullptr), nullptr, b.data(), loopProc,
                                      0, table);
  EXPECT_EQ(42, result);
  EXPECT_TRUE(dialogGoneAtQuit);
  EXPECT_EQ((std::vector<UINT>{MAKEWPARAM(500, 1)}), accelerated);
  DestroyAcceleratorTable(table);
  DestroyWindow(helperWindow);
}

TEST_F(Dialogs, ModelessDialogThatCannotBeMade) {
  // Resource 999 does not exist in the test program.
  EXPECT_EQ(-1, runModelessDialog(GetModuleHandleA(nullptr), nullptr,
                                  reinterpret_cast<const void*>(999), dialogProc, 0, nullptr));
}

TEST_F(Dialogs, QuitOnDestroyEndsTheLoopWithZero) {
  openDialog(plainProc);
  struct Local {
    static MsgResult init(HWND d, uint32_t, MsgWParam, MsgLParam) {
      setQuitOnDestroy(d, true);
      PostMessageA(d, WM_CLOSE, 0, 0);
      return TRUE;
    }
    static MsgResult close(HWND d, uint32_t, MsgWParam, MsgLParam) {
      DestroyWindow(d);
      return 1;
    }
    static INT_PTR CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
      static const MessageMapEntry map[] = {
          {WM_INITDIALOG, 0, init}, {WM_CLOSE, 0, close}, {0, 0, nullptr}};
      return dialogDispatch(w, m, wp, lp, map);
    }
  };
  TemplateBuilder b = standardTemplate(L"Quit");
  EXPECT_EQ(0, runModelessDialog(GetModuleHandleA(nullptr), nullptr, b.data(), Local::proc, 0,
                                 nullptr));
}

}  // namespace
