// The built-in tables of windows, dialogs and subclassed controls on real windows: which map
// handler runs for each message, in which order, with which result, and what the library's
// rows do on their own (records, colours, caption text, menus, background, cursor).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/graphics/bitmaps.h"
#include "lib/runtime/object_counts.h"
#include "lib/runtime/startup.h"
#include "lib/window/dialog.h"
#include "lib/window/message_map.h"
#include "lib/window/popup_menu.h"
#include "lib/window/window_record.h"
#include "tests/window/test_dialog.h"

using namespace testdialog;

namespace {

// One call of a map handler. Comparing whole vectors of these checks the order, the parameters and
// the absence of further calls together.
struct Event {
  std::string who;
  UINT message;
  WPARAM wParam;
  bool hadRecord; // whether the window had its WindowRecord when the handler ran
  bool operator==(const Event& o) const {
    return who == o.who && message == o.message && wParam == o.wParam &&
           hadRecord == o.hadRecord;
  }
};

// Lets a failed comparison print readable events. The stream is set back to decimal for whatever
// is written after it.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.who << ", 0x" << std::hex << e.message << ", 0x" << e.wParam << std::dec
            << ", " << (e.hadRecord ? "record" : "no record") << "}";
}

// Shared by all windows of a test, so messages sent while windows are being made land here too.
// Tests that look only at later messages clear it first.
std::vector<Event> events;
MsgResult userResult; // what the WM_APP row answers

// The answer 0 means "not handled": a window goes on to the default procedure, and a dialog
// reports the message as not processed. The record is looked up at the time of the call, which is
// how the tests see when it appears and goes.
MsgResult note(const char* who, HWND w, UINT m, WPARAM wp) {
  events.push_back({who, m, wp, windowRecordOf(w) != nullptr});
  return 0;
}

MsgResult mapCreate(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("create", w, m, wp); }
MsgResult mapInit(HWND w, uint32_t m, MsgWParam, MsgLParam) {
  note("init", w, m, 0); // wParam is the control that gets the focus
  return TRUE;
}
MsgResult mapDestroy(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("destroy", w, m, wp); }
MsgResult mapAny10(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("any10", w, m, wp); }
MsgResult mapCode1Of10(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("code1of10", w, m, wp); }
MsgResult mapClick14(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("click14", w, m, wp); }
MsgResult mapSetting(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("setting", w, m, wp); }
MsgResult mapNotifyFormat(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("notifyformat", w, m, wp); }
MsgResult mapSysColor(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("syscolor", w, m, wp); }
MsgResult mapGetText(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("gettext", w, m, wp); }
MsgResult mapMenuChar(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("menuchar", w, m, wp); }
MsgResult mapMeasure(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("measure", w, m, wp); }
MsgResult mapDraw(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("draw", w, m, wp); }
MsgResult mapErase(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("erase", w, m, wp); }
MsgResult mapCursor(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("cursor", w, m, wp); }
MsgResult mapColor(HWND w, uint32_t m, MsgWParam wp, MsgLParam) { return note("color", w, m, wp); }
// SetUp does not clear this one. The test that uses it clears it just before the message it is
// interested in.
std::vector<int> notifyCodes;
MsgResult mapNotify(HWND, uint32_t, MsgWParam, MsgLParam lp) {
  notifyCodes.push_back(reinterpret_cast<const NMHDR*>(lp)->code);
  return 0;
}
// Stores 77 in the dialog's result slot whatever it returns, so a test can tell a result taken
// from the slot from one taken from the return value. In a plain window the same index 0 is the
// class's own data.
MsgResult mapUser(HWND w, uint32_t m, MsgWParam wp, MsgLParam) {
  note("user", w, m, wp);
  SetWindowLongA(w, DWLP_MSGRESULT, 77);
  return userResult;
}

// Rows are tried from the top and the first match runs. For WM_COMMAND the low word is the
// control's identifier and the high word its notification code, with 0xFFFF taking any code.
// Identifier 10 with code 1 therefore ends in the any-code row, and the narrower row below it
// never runs. The row for 14 takes code 0 alone. A zero row ends the table.
const MessageMapEntry testMap[] = {
    {WM_CREATE, 0, mapCreate},
    {WM_INITDIALOG, 0, mapInit},
    {WM_DESTROY, 0, mapDestroy},
    {WM_COMMAND, 0xFFFF000A, mapAny10},
    {WM_COMMAND, 0x0001000A, mapCode1Of10},
    {WM_COMMAND, 14, mapClick14},
    {WM_SETTINGCHANGE, 0, mapSetting},
    {WM_NOTIFYFORMAT, 0, mapNotifyFormat},
    {WM_SYSCOLORCHANGE, 0, mapSysColor},
    {WM_GETTEXT, 0, mapGetText},
    {WM_MENUCHAR, 0, mapMenuChar},
    {WM_MEASUREITEM, 0, mapMeasure},
    {WM_DRAWITEM, 0, mapDraw},
    {WM_ERASEBKGND, 0, mapErase},
    {WM_SETCURSOR, 0, mapCursor},
    {WM_CTLCOLORSTATIC, 0, mapColor},
    {WM_APP, 0, mapUser},
    {WM_NOTIFY, 0, mapNotify},
    {0, 0, nullptr},
};

LRESULT CALLBACK testWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return windowDispatch(w, m, wp, lp, testMap);
}

INT_PTR CALLBACK testDialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return dialogDispatch(w, m, wp, lp, testMap);
}

// Children that note WM_SYSCOLORCHANGE.
std::vector<HWND> sysColorSeen;
// Notes the receiver and still passes the message on, so the order in the vector is the order of
// arrival.
LRESULT CALLBACK childNoteProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SYSCOLORCHANGE) sysColorSeen.push_back(w);
  return DefWindowProcA(w, m, wp, lp);
}

// Both window makers call this, so the preparation is done before the first window, and once per
// process because registering a class name twice fails.
void registerClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  controlsStartup(GetModuleHandleA(nullptr));
  saneMenuHeight();
  WNDCLASSA c = {};
  c.lpfnWndProc = testWindowProc;
  c.hInstance = GetModuleHandleA(nullptr);
  c.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
  c.lpszClassName = "velmora_map_window";
  c.cbWndExtra = 8; // its own data at index 0, which the library must leave alone
  RegisterClassA(&c);
  // The structure is used again for the child class, so the extra bytes of the first class have to
  // be taken back.
  c.lpfnWndProc = childNoteProc;
  c.cbWndExtra = 0;
  c.lpszClassName = "velmora_note_child";
  RegisterClassA(&c);
}

// WM_CREATE is sent inside the call, so its event is already recorded when the handle comes back.
HWND makeWindow(HWND owner, const char* title = "Map window") {
  registerClasses();
  return CreateWindowExA(0, "velmora_map_window", title, WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                         owner, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND makeDialog(const wchar_t* title = L"Map dialog", DWORD style = WS_POPUP | WS_CAPTION |
                                                                     WS_SYSMENU | DS_MODALFRAME,
                DWORD exStyle = 0) {
  registerClasses();
  // The builder owns the template's memory and has to live until the dialog is created. The system
  // does not need it afterwards.
  TemplateBuilder b = standardTemplate(title, style, exStyle);
  return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), b.data(), nullptr,
                                    testDialogProc, 0);
}

class MessageMaps : public testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    userResult = 0;
  }
};

TEST_F(MessageMaps, WindowProcedureSequence) {
  HWND owner = makeWindow(nullptr, "Owner");
  // Drops the owner's own WM_CREATE, so the expected list starts with the second window's.
  events.clear();
  HWND w = makeWindow(owner);
  ASSERT_NE(w, nullptr);
  WindowRecord* record = windowRecordOf(w);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->owner, owner);
  SetWindowLongA(w, 0, 0x12345678); // the class's own data

  // Each step pairs the answer of the map's WM_APP handler with the result the sender must see.
  // Steps that stop before the map, or that match no row, leave no entry in the expected list: of
  // nine steps, six appear there.
  struct Step {
    UINT message;
    WPARAM wParam;
    MsgResult mapAnswer;
    LRESULT expectResult;
  } steps[] = {
      {WM_COMMAND, MAKEWPARAM(10, 0), 0, 0},
      {WM_COMMAND, MAKEWPARAM(10, 1), 0, 0},  // the any-code row comes first
      {WM_COMMAND, MAKEWPARAM(14, 0), 0, 0},
      {WM_COMMAND, MAKEWPARAM(14, 1), 0, 0},  // no row takes code 1 of 14
      {WM_SETTINGCHANGE, 0, 0, 1},            // stops in the built-in row
      {WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0, 1},
      {WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0, 0},
      {WM_APP, 0, 5, 5},                     // the map's own answer
      {WM_APP, 0, 0, 0},                     // 0: the default procedure's (0)
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << s.message << " wParam 0x"
                                    << s.wParam);
    userResult = s.mapAnswer;
    EXPECT_EQ(s.expectResult, SendMessageA(w, s.message, s.wParam, 0));
  }
  DestroyWindow(w);
  DestroyWindow(owner);
  // Compared after both windows are gone, so that the WM_DESTROY events belong to the sequence
  // too.
  std::vector<Event> expected = {
      {"create", WM_CREATE, 0, true},
      {"any10", WM_COMMAND, MAKEWPARAM(10, 0), true},
      {"any10", WM_COMMAND, MAKEWPARAM(10, 1), true},
      {"click14", WM_COMMAND, MAKEWPARAM(14, 0), true},
      {"setting", WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, true},
      {"user", WM_APP, 0, true},
      {"user", WM_APP, 0, true},
      {"destroy", WM_DESTROY, 0, false}, // the record is gone before the map sees it
      {"destroy", WM_DESTROY, 0, false}, // the owner's
  };
  EXPECT_EQ(expected, events);
}

TEST_F(MessageMaps, WindowMapZeroLeadsToTheDefaultProcedure) {
  HWND w = makeWindow(nullptr, "Default title");
  // The map sees the request and declines it, yet the sender still gets the 13 characters of the
  // title.
  char text[64] = {};
  // The map's WM_GETTEXT row answers 0: the default procedure copies the title.
  EXPECT_EQ(13, GetWindowTextA(w, text, sizeof text));
  EXPECT_STREQ("Default title", text);
  ASSERT_EQ(2u, events.size()); // WM_CREATE's, then WM_GETTEXT's
  EXPECT_EQ("gettext", events.back().who);
  DestroyWindow(w);
}

TEST_F(MessageMaps, DialogProcedureSequence) {
  HWND d = makeDialog();
  ASSERT_NE(d, nullptr);
  // The map's answer has another meaning here than in a window: it only says whether the message
  // was processed, and the sender's result then comes from the dialog's slot. The handler stores
  // 77 both times, but 77 is seen only with answer 1. A setting change that the library keeps to
  // itself answers 0 here, where a window answers 1.
  struct Step {
    UINT message;
    WPARAM wParam;
    MsgResult mapAnswer;
    LRESULT expectResult;
  } steps[] = {
      {WM_NOTIFYFORMAT, 0, 0, NFR_UNICODE},  // answered by the library, never by the map
      {WM_NOTIFYFORMAT, NF_QUERY, 0, NFR_UNICODE},
      {WM_COMMAND, MAKEWPARAM(10, 0x300), 0, 0},
      {WM_COMMAND, MAKEWPARAM(14, 1), 0, 0},
      {WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, 0},
      {WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0, 0},
      {WM_APP, 0, 0, 0},   // not processed: DWL_MSGRESULT is not the answer
      {WM_APP, 0, 1, 77},  // processed: the answer is DWL_MSGRESULT
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << s.message << " wParam 0x"
                                    << s.wParam);
    userResult = s.mapAnswer;
    EXPECT_EQ(s.expectResult, SendMessageA(d, s.message, s.wParam, 0));
  }
  DestroyWindow(d);
  std::vector<Event> expected = {
      {"init", WM_INITDIALOG, 0, true}, // the record is there before the map's handler
      {"any10", WM_COMMAND, MAKEWPARAM(10, 0x300), true},
      {"setting", WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, true},
      {"user", WM_APP, 0, true},
      {"user", WM_APP, 0, true},
      {"destroy", WM_DESTROY, 0, false},
  };
  // The status bar asks for the notification format while the dialog is made: the map
  // never hears of that either.
  EXPECT_EQ(expected, events);
}

TEST_F(MessageMaps, DialogControlsNotifyInTheWideForm) {
  HWND d = makeDialog();
  // A list view asks its parent for the format when it is made, then asks for the texts of
  // call-back items with the wide notification.
  HWND list = CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | LVS_REPORT, 0, 0, 100, 50,
                              d, HMENU(30), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  LVCOLUMNW column = {};
  column.mask = LVCF_WIDTH;
  column.cx = 50;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, LPARAM(&column));
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  // The control stores no text for such an item and asks its parent with a notification whenever
  // the text is needed.
  item.pszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
  // Creating the list and inserting the item may have sent notifications already. Only those
  // caused by the read below count.
  notifyCodes.clear();
  wchar_t buffer[16];
  LVITEMW get = {};
  get.pszText = buffer;
  get.cchTextMax = 16;
  SendMessageW(list, LVM_GETITEMTEXTW, 0, LPARAM(&get));
  bool wide = false, narrow = false;
  // The vector holds plain int, so the unsigned notification constants are cast before they are
  // compared.
  for (int code : notifyCodes) {
    wide |= code == int(LVN_GETDISPINFOW);
    narrow |= code == int(LVN_GETDISPINFOA);
  }
  EXPECT_TRUE(wide);
  EXPECT_FALSE(narrow);
  DestroyWindow(d);
}

TEST_F(MessageMaps, SettingChangeRebuildsFrameFontsOnlyForNonClientMetrics) {
  HWND d = makeDialog();
  ASSERT_EQ(StatusOk, buildFrameFonts(d));
  // The baseline includes this dialog's menu and caption fonts, so an unchanged count after the
  // rebuild means that two were made and two released.
  int32_t fonts = liveObjectCount(ObjectFont);
  ASSERT_NE(windowMenuFont(d), nullptr);
  WindowRecord* record = windowRecordOf(d);
  // No real height is negative, so -1 survives only if nothing was recalculated.
  record->menuItemHeight = -1; // so that a rebuild shows
  SendMessageA(d, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(-1, record->menuItemHeight);
  SendMessageA(d, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  // 18 is the smallest item height there is, so this bound holds for any menu font.
  EXPECT_GE(record->menuItemHeight, 18);
  EXPECT_NE(windowMenuFont(d), nullptr);
  EXPECT_NE(windowCaptionFont(d), nullptr);
  EXPECT_EQ(fonts, liveObjectCount(ObjectFont)); // the old fonts went
  DestroyWindow(d);
  // Destroying the window releases its two frame fonts, which brings the count below the baseline
  // by exactly 2.
  EXPECT_EQ(fonts - 2, liveObjectCount(ObjectFont));
}

// The message is sent to the top window alone. The children can only hear of it because the
// library passes it down.
TEST_F(MessageMaps, SysColorChangeReachesEveryDescendantAndTheMap) {
  HWND w = makeWindow(nullptr);
  HWND child = CreateWindowExA(0, "velmora_note_child", "", WS_CHILD, 0, 0, 10, 10, w, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND grandchild = CreateWindowExA(0, "velmora_note_child", "", WS_CHILD, 0, 0, 5, 5, child,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  sysColorSeen.clear();
  events.clear();
  SendMessageA(w, WM_SYSCOLORCHANGE, 0, 0);
  // Comparing the whole vector also fixes that the parent comes before its own child and that
  // neither is told twice.
  EXPECT_EQ((std::vector<HWND>{child, grandchild}), sysColorSeen);
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ("syscolor", events[0].who);
  DestroyWindow(w);
}

TEST_F(MessageMaps, WindowWithoutRecordGetsNoLibraryBehaviour) {
  HWND d = makeDialog();
  // Takes the record away from a live window, so the built-in rows run with nothing to work on.
  destroyWindowRecord(d); // as if it could not be allocated
  ASSERT_EQ(nullptr, windowRecordOf(d));
  events.clear();
  // Every record-dependent row passes the message on to the map.
  SendMessageA(d, WM_SETCURSOR, WPARAM(d), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  SendMessageA(d, WM_MENUCHAR, 'A', 0);
  HDC dc = GetDC(d);
  SendMessageA(d, WM_ERASEBKGND, WPARAM(dc), 0);
  ReleaseDC(d, dc);
  char text[16];
  GetWindowTextA(d, text, sizeof text);
  // Only the names are compared, because the wParam values are handles that differ from run to
  // run.
  std::vector<std::string> who;
  for (const Event& e : events) who.push_back(e.who);
  EXPECT_EQ((std::vector<std::string>{"cursor", "menuchar", "erase", "gettext"}), who);
  EXPECT_EQ(nullptr, windowMenuFont(d));
  // Without a record there is nowhere to keep the fonts, so the build reports the window as
  // invalid.
  EXPECT_EQ(StatusInvalidHandle, buildFrameFonts(d));
  DestroyWindow(d);
}

TEST_F(MessageMaps, DialogCaptionTextInAnsiAndBlankWhileFramePainting) {
  HWND d = makeDialog(L" ");
  buildFrameFonts(d);
  std::u16string caption = counted(u"Gr\u00F6\u00DFe \u2013 \u65E5");
  ASSERT_EQ(StatusOk, setCaptionText(d, caption.data()));
  events.clear();
  // The caption has 9 characters and becomes 9 bytes, so 10 is the smallest capacity that holds it
  // with its zero. At 9 the answer is an empty string and not the first 8 bytes. The expected
  // literal is split after the sharp s, because the following "e" would otherwise be read as part
  // of the hex escape.
  struct Case {
    const char* name;
    int capacity;
    bool inFramePaint;
    LRESULT result;
    const char* text;
  } cases[] = {
      // Code page 1252: o-umlaut and sharp s are single bytes, the dash 0x96, the CJK
      // character has none and becomes '?'.
      {"whole caption", 64, false, 9, "Gr\xF6\xDF" "e \x96 ?"},
      {"exactly fits", 10, false, 9, "Gr\xF6\xDF" "e \x96 ?"},
      {"one byte short: nothing, and no cut copy", 9, false, 0, ""},
      {"frame painting: a blank", 64, true, 1, " "},
      {"frame painting, room for the blank only", 2, true, 1, " "},
      {"frame painting, room for the zero only", 1, true, 0, ""},
      {"no room at all: nothing, the buffer untouched", 0, false, 0, nullptr},
      {"frame painting, no room at all", 0, true, 0, nullptr},
  };
  WindowRecord* record = windowRecordOf(d);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[80];
    // The fill shows where writing stopped: the byte at index capacity must still be 'x', and with
    // capacity 0 that is the very first byte.
    memset(buffer, 'x', sizeof buffer);
    // No frame is being painted here, so the flag that marks it is set by hand for this one
    // message.
    if (c.inFramePaint) record->flags |= FlagInFramePaint;
    LRESULT result = SendMessageA(d, WM_GETTEXT, c.capacity, LPARAM(buffer));
    // Cleared before any check, so that a failing case cannot change the next one.
    record->flags &= ~FlagInFramePaint;
    EXPECT_EQ(c.result, result);
    // A null text marks the cases without room for even a zero, where the buffer holds no string
    // to compare.
    if (c.text) EXPECT_STREQ(c.text, buffer);
    EXPECT_EQ('x', buffer[c.capacity]) << "wrote past the buffer";
  }
  EXPECT_TRUE(events.empty()) << "the map saw WM_GETTEXT";
  // After a frame paint the flag is clear again and the caption reads as before.
  SendMessageA(d, WM_NCPAINT, 1, 0);
  EXPECT_EQ(0u, record->flags & FlagInFramePaint);
  char text[64];
  // The 9 bytes come back and not the single blank, so painting the frame has left the normal
  // answer in place.
  EXPECT_EQ(9, GetWindowTextA(d, text, sizeof text));
  DestroyWindow(d);
}

TEST_F(MessageMaps, CaptionTextEdgeCases) {
  HWND d = makeDialog(L"Own title");
  buildFrameFonts(d);
  WindowRecord* record = windowRecordOf(d);
  std::u16string hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(char16_t('a' + i % 26));
  // The count in front says 101, but the window keeps 78 characters.
  ASSERT_EQ(StatusOk, setCaptionText(d, counted(hundred).data()));
  char text[128] = {};
  EXPECT_EQ(78, GetWindowTextA(d, text, sizeof text));
  EXPECT_EQ(std::string(hundred.begin(), hundred.begin() + 78), text);
  // The size field is filled when a layout exists and is 0 when there is none, as in the empty
  // case below.
  EXPECT_EQ(TextLayoutSize, record->captionLayout.size);

  // Count 1: an empty library caption, nothing laid out or drawn.
  const char16_t empty[] = {1, 0};
  ASSERT_EQ(StatusOk, setCaptionText(d, empty));
  // An empty caption still counts as the library's own. The flag stays set, and the text therefore
  // reads as empty and not as "Own title".
  EXPECT_TRUE(record->flags & FlagOwnCaption);
  EXPECT_EQ(0u, record->captionLayout.size);
  EXPECT_EQ(0, GetWindowTextA(d, text, sizeof text));
  EXPECT_EQ(StatusOk, drawCaption(d, true));

  // Null: the window's own caption comes back.
  ASSERT_EQ(StatusOk, setCaptionText(d, nullptr));
  // With the flag clear, WM_GETTEXT goes back to the text the window was created with, 9
  // characters long.
  EXPECT_FALSE(record->flags & FlagOwnCaption);
  EXPECT_EQ(9, GetWindowTextA(d, text, sizeof text));
  EXPECT_STREQ("Own title", text);
  DestroyWindow(d);
}

TEST_F(MessageMaps, CaptionLayoutFollowsRebuiltFonts) {
  HWND d = makeDialog(L" ");
  buildFrameFonts(d);
  ASSERT_EQ(StatusOk, setCaptionText(d, counted(u"Caption").data()));
  WindowRecord* record = windowRecordOf(d);
  ASSERT_EQ(TextLayoutSize, record->captionLayout.size);
  ASSERT_EQ(LayoutKindSingle, record->captionLayout.kind);
  // The rebuild replaces the caption font that the finished layout refers to, so the layout has to
  // be made again in the same step.
  buildFrameFonts(d);
  // Never left with the font that the rebuild deleted.
  EXPECT_EQ(TextLayoutSize, record->captionLayout.size);
  EXPECT_EQ(record->captionFont, record->captionLayout.font);
  DestroyWindow(d);
}

TEST_F(MessageMaps, FrameFontMetrics) {
  HWND d = makeDialog();
  // Set before the fonts are built, and read back at the end to show that the build leaves it
  // alone.
  setWindowLanguage(d, 0x04E40409);
  ASSERT_EQ(StatusOk, buildFrameFonts(d));
  HFONT menu = windowMenuFont(d);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(windowCaptionFont(d), nullptr);
  HDC dc = GetWindowDC(d);
  // The expected numbers are measured again here with the window's own fonts, so the test does not
  // depend on the desktop's settings.
  HGDIOBJ old = SelectObject(dc, menu);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  ABC abc = {};
  // GetCharABCWidthsA succeeds only for TrueType fonts, which the precision checked below asks
  // for.
  ASSERT_TRUE(GetCharABCWidthsA(dc, ' ', ' ', &abc));
  LOGFONTA lf;
  GetObjectA(menu, sizeof lf, &lf);
  SelectObject(dc, windowCaptionFont(d));
  TEXTMETRICA ctm;
  GetTextMetricsA(dc, &ctm);
  // Deselects the window's fonts before the context is released, so that they can be deleted
  // later.
  SelectObject(dc, old);
  ReleaseDC(d, dc);
  // The same rule as menuItemHeightOf: a text height of 17 gives 19, and 16 or less gives 18.
  EXPECT_EQ(std::max<int32_t>(18, tm.tmHeight + 2), windowMenuItemHeight(d));
  // The full advance of a blank is the sum of the three parts. The middle one is unsigned and is
  // cast, since the outer two may be negative.
  EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, windowMenuBlankWidth(d));
  EXPECT_GT(windowMenuBlankWidth(d), 0);
  EXPECT_EQ(ctm.tmHeight, windowRecordOf(d)->captionFontHeight);
  // A positive lfHeight asks for the height of the whole character cell, so a system menu height
  // of 20 would give a font of cell height 18.
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU) - 2, lf.lfHeight);
  EXPECT_EQ(OUT_TT_ONLY_PRECIS, lf.lfOutPrecision);
  NONCLIENTMETRICSA metrics = {};
  // 340 bytes is the size of the structure without its last member, iPaddedBorderWidth, which came
  // with Windows Vista. Older systems refuse the larger size.
  metrics.cbSize = 340;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &metrics, 0);
  EXPECT_EQ(metrics.lfMenuFont.lfWeight, lf.lfWeight);
  GetObjectA(windowCaptionFont(d), sizeof lf, &lf);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION) - 2, lf.lfHeight);
  EXPECT_EQ(metrics.lfCaptionFont.lfWeight, lf.lfWeight);
  EXPECT_EQ(0x04E40409u, windowLanguage(d));
  DestroyWindow(d);
}

// Owner-drawn items with records whose leading fields say the mnemonic and its action.
struct TestMenu {
  HMENU menu;
  MenuItemHead items[5];
};

void appendItem(HMENU menu, UINT type, const MenuItemHead* data, UINT position) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  // The string flag is given for text items alone. The other types keep just their type,
  // identifier and data pointer, and the text set below is ignored.
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA | (type == MFT_STRING ? MIIM_STRING : 0);
  info.fType = type;
  info.wID = 100 + position;
  info.dwItemData = ULONG_PTR(data);
  info.dwTypeData = const_cast<char*>("Item");
  InsertMenuItemA(menu, position, TRUE, &info);
}

TEST_F(MessageMaps, MenuCharFindsTheFirstOwnerDrawnItemWithTheMnemonic) {
  // All five records carry the mnemonic 'C', so only the item's type and its data pointer can rule
  // one out. The last has action 1 instead of 2, which would show in the result if a later match
  // won over an earlier one.
  TestMenu m = {CreatePopupMenu(),
                {{1, 0, 'C', 2}, {2, 0, 'C', 2}, {0xFFFF, 0, 'C', 2}, {3, 0, 'C', 2},
                 {4, 0, 'C', 1}}};
  appendItem(m.menu, MFT_STRING, &m.items[0], 0);    // not owner-drawn: passed over
  appendItem(m.menu, MFT_OWNERDRAW, nullptr, 1);      // no record
  appendItem(m.menu, MFT_SEPARATOR, &m.items[2], 2);  // a separator
  appendItem(m.menu, MFT_OWNERDRAW, &m.items[3], 3);  // the first that counts
  appendItem(m.menu, MFT_OWNERDRAW, &m.items[4], 4);
  HWND d = makeDialog();
  HWND w = makeWindow(nullptr);
  // Index 0 is also where a dialog keeps its message result. In a plain window the answer must be
  // returned directly, since storing it there would destroy this value.
  SetWindowLongA(w, 0, 0x12345678); // the class's own data
  // The expected result holds the action in the high word and the item's position in the low word,
  // so 0x00020003 is action 2 on item 3. An expectation of -1 means that the result is not
  // checked, only that the map was reached.
  struct Case {
    const char* name;
    HWND window;
    bool flag;
    WPARAM wParam;
    LRESULT expect;
    bool mapRan;
  } cases[] = {
      {"dialog: action 2, position 3", d, true, MAKEWPARAM('C', MF_POPUP), 0x00020003, false},
      {"dialog: lower case does not choose it", d, true, MAKEWPARAM('c', MF_POPUP), -1, true},
      {"dialog: flag clear", d, false, MAKEWPARAM('C', MF_POPUP), -1, true},
      {"window: the answer is the result", w, true, MAKEWPARAM('C', MF_POPUP), 0x00020003,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setOwnerDrawMenus(c.window, c.flag);
    events.clear();
    LRESULT result = SendMessageA(c.window, WM_MENUCHAR, c.wParam, LPARAM(m.menu));
    if (c.expect != -1) {
      EXPECT_EQ(c.expect, result);
    }
    EXPECT_EQ(c.mapRan, !events.empty());
  }
  // SetWindowLongA returns the previous value, so one call both reads the data and replaces it.
  EXPECT_EQ(0x12345678, SetWindowLongA(w, 0, 0)) << "the window's own data was overwritten";
  DestroyWindow(d);
  DestroyWindow(w);
  DestroyMenu(m.menu);
}

TEST_F(MessageMaps, MeasureAndDrawItemOnlyForMenus) {
  HWND d = makeDialog();
  buildFrameFonts(d);
  setOwnerDrawMenus(d, true);
  MenuItemRecord item = {};
  item.command = 5;
  MEASUREITEMSTRUCT mis = {};
  mis.CtlType = ODT_MENU;
  mis.itemData = ULONG_PTR(&item);
  events.clear();
  // wParam 0 marks a menu's request. The library answers it, fills in the height and keeps it from
  // the map.
  EXPECT_EQ(1, SendMessageA(d, WM_MEASUREITEM, 0, LPARAM(&mis)));
  EXPECT_EQ(UINT(windowMenuItemHeight(d)), mis.itemHeight);
  EXPECT_TRUE(events.empty());
  // A control's item (wParam is its identifier) goes to the map.
  SendMessageA(d, WM_MEASUREITEM, IdList, LPARAM(&mis));
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ("measure", events[0].who);
  // A button's WM_DRAWITEM goes to the map with DWL_MSGRESULT 0.
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ODT_BUTTON;
  // A leftover value shows that the slot is reset before the map's handler runs: 99 must have
  // become 0.
  SetWindowLongA(d, DWLP_MSGRESULT, 99);
  events.clear();
  SendMessageA(d, WM_DRAWITEM, IdButton, LPARAM(&dis));
  EXPECT_EQ(0, GetWindowLongA(d, DWLP_MSGRESULT));
  ASSERT_EQ(1u, events.size());
  EXPECT_EQ("draw", events[0].who);
  // The flag clear: menus are the map's too.
  setOwnerDrawMenus(d, false);
  events.clear();
  SendMessageA(d, WM_MEASUREITEM, 0, LPARAM(&mis));
  EXPECT_EQ(1u, events.size());
  DestroyWindow(d);
}

TEST_F(MessageMaps, BackgroundPictureAtOneToOne) {
  HWND d = makeDialog();
  uint32_t* pixels = nullptr;
  HBITMAP picture = createPixelBitmap(2, 2, &pixels);
  // This argument has red in its lowest byte, while a pixel in memory has blue there, so
  // 0xFF0000FF is read back as 0xFFFF0000.
  fillPixels(picture, 0xFF0000FFu); // opaque red
  DcState memory = {};
  ASSERT_EQ(StatusOk, createMemoryDc(nullptr, &memory));
  uint32_t* target = nullptr;
  HBITMAP surface = createPixelBitmap(4, 4, &target);
  SelectObject(memory.dc, surface);
  fillPixels(surface, 0xFF00FF00u); // green
  // The call hands back the previous picture, and a new dialog has none.
  EXPECT_EQ(nullptr, setBackgroundPicture(d, picture));
  events.clear();
  EXPECT_EQ(1, SendMessageA(d, WM_ERASEBKGND, WPARAM(memory.dc), 0));
  EXPECT_TRUE(events.empty());
  // GDI may hold drawing calls back in a batch. They have to be finished before the pixels are
  // read directly from memory.
  GdiFlush();
  // Rows bottom-up: the top two rows are 2 and 3 in memory; columns 0 and 1 are red.
  EXPECT_EQ(0xFFFF0000u, target[3 * 4 + 0] | 0xFF000000u);
  EXPECT_EQ(0xFFFF0000u, target[2 * 4 + 1] | 0xFF000000u);
  EXPECT_EQ(0xFF00FF00u, target[3 * 4 + 2] | 0xFF000000u);
  EXPECT_EQ(0xFF00FF00u, target[1 * 4 + 0] | 0xFF000000u);
  // The flag without a picture: nothing drawn, "not erased", still consumed.
  windowRecordOf(d)->backgroundPicture = nullptr;
  EXPECT_EQ(0, SendMessageA(d, WM_ERASEBKGND, WPARAM(memory.dc), 0));
  EXPECT_TRUE(events.empty());
  // Cleared: the map sees it.
  EXPECT_EQ(nullptr, setBackgroundPicture(d, nullptr));
  SendMessageA(d, WM_ERASEBKGND, WPARAM(memory.dc), 0);
  EXPECT_EQ(1u, events.size());
  // A bitmap cannot be deleted while it is selected into a context, so the context goes before the
  // surface.
  releaseMemoryDc(&memory);
  DeleteObject(surface);
  DeleteObject(picture);
  DestroyWindow(d);
}

TEST_F(MessageMaps, CursorOverTheClientAreaOnly) {
  HWND d = makeDialog();
  HCURSOR cross = LoadCursorA(nullptr, MAKEINTRESOURCEA(32515)); // IDC_CROSS
  setWindowCursor(d, cross);
  EXPECT_EQ(cross, GetCursor());
  // Removes the cursor that setWindowCursor has just shown, so that finding the cross again proves
  // that the message put it there.
  SetCursor(nullptr);
  events.clear();
  EXPECT_EQ(1, SendMessageA(d, WM_SETCURSOR, WPARAM(d), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(cross, GetCursor());
  EXPECT_TRUE(events.empty());
  // Over the caption the library steps aside although a cursor is set, and the map receives the
  // message.
  SendMessageA(d, WM_SETCURSOR, WPARAM(d), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_EQ(1u, events.size());
  // Null: the class cursor at once, and the map has the message again.
  setWindowCursor(d, nullptr);
  EXPECT_EQ(HCURSOR(GetClassLongA(d, GCL_HCURSOR)), GetCursor());
  events.clear();
  SendMessageA(d, WM_SETCURSOR, WPARAM(d), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(1u, events.size());
  DestroyWindow(d);
}

TEST_F(MessageMaps, AccessorsOfAWindowWithoutRecord) {
  // A STATIC control never passes through the library's dispatchers, so it has no record. The
  // setters must then do nothing, and the getters give null or 0.
  HWND plain = CreateWindowExA(0, "STATIC", "x", 0, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  int dummy;
  setWindowAppData(plain, &dummy);
  EXPECT_EQ(nullptr, windowAppData(plain));
  setQuitOnDestroy(plain, true);
  // Any nonzero handle serves as the picture here, because without a record it is not stored.
  EXPECT_EQ(nullptr, setBackgroundPicture(plain, HBITMAP(plain)));
  EXPECT_EQ(0u, windowLanguage(plain));
  EXPECT_EQ(0, windowMenuItemHeight(plain));
  // Setting a caption without a record is an error, while drawing one, in the next check, simply
  // has nothing to do and succeeds.
  EXPECT_EQ(StatusInvalidHandle, setCaptionText(plain, counted(u"x").data()));
  EXPECT_EQ(StatusOk, drawCaption(plain, true));
  // None of the calls above may have attached this property to the window as a side effect.
  EXPECT_EQ(nullptr, GetPropA(plain, "ORLUNEPROP"));
  DestroyWindow(plain);
  HWND d = makeDialog();
  setWindowAppData(d, &dummy);
  EXPECT_EQ(&dummy, windowAppData(d));
  DestroyWindow(d);
}

TEST_F(MessageMaps, QuitOnDestroyPostsQuitZero) {
  HWND d = makeDialog();
  setQuitOnDestroy(d, true);
  DestroyWindow(d);
  MSG m;
  // The filter lets only WM_QUIT through, and removing it keeps it from being found again in the
  // second half of the test.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(0u, m.wParam);
  HWND e = makeDialog();
  setQuitOnDestroy(e, true);
  // The last setting counts: a request taken back before the window goes must post nothing.
  setQuitOnDestroy(e, false);
  DestroyWindow(e);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
