// Tooltips and the status bar of a real dialog: tools from a table, their texts read back
// through the wide messages, margins and tip width, parts, texts and icons; the one-line
// wrappers.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/runtime/startup.h"
#include "lib/window/control_helpers.h"
#include "lib/window/dialog.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"
#include "tests/window/test_dialog.h"

using namespace testdialog;

namespace {

// Opens a real dialog for each test, drives the tooltip, status bar and small control helpers, and
// reads the results back from the controls by message. openDialog does the library start-up on its
// first call only, and the dialog procedure passes everything to dialogDispatch with this empty
// map, whose one zero entry is the end mark, so each test makes its own set-up calls. Tooltip
// texts go in as counted strings and come back through toolText as terminated ones; status bar
// texts are terminated both ways. A tooltip from createWindowTooltip goes with the dialog, while
// the tests destroy one from createTooltip themselves.
const MessageMapEntry noMap[] = {{0, 0, nullptr}};

INT_PTR CALLBACK dialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return dialogDispatch(w, m, wp, lp, noMap);
}

HWND openDialog() {
  static bool started = false;
  if (!started) {
    libraryStartup(GetModuleHandleA(nullptr));
    controlsStartup(GetModuleHandleA(nullptr));
    saneMenuHeight();
    started = true;
  }
  TemplateBuilder b = standardTemplate(L"Helpers", WS_POPUP | WS_CAPTION | WS_SYSMENU);
  return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), b.data(), nullptr, dialogProc, 0);
}

// The text of the tool (owner, id) as the tooltip holds it.
std::wstring toolText(HWND tooltip, HWND owner, UINT_PTR id) {
  // Zeroed, so a tool that is missing or has no text reads as an empty string.
  wchar_t buffer[600] = {};
  TOOLINFOW info = {};
  // The size without the trailing reserved pointer, the form that older common controls also
  // accept.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = owner;
  info.uId = id;
  info.lpszText = buffer;
  SendMessageW(tooltip, TTM_GETTEXTW, 600, LPARAM(&info));
  return buffer;
}

// Whether the tooltip has the tool, with its flags and rectangle.
bool toolInfo(HWND tooltip, HWND owner, UINT_PTR id, TOOLINFOW* info) {
  *info = TOOLINFOW{};
  info->cbSize = TTTOOLINFOW_V2_SIZE;
  info->hwnd = owner;
  info->uId = id;
  // lpszText is still null from the reset, so only the flags and the rectangle come back.
  return SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, LPARAM(info)) != 0;
}

// String slots as the string tables fill them.
const std::u16string buttonTip = counted(u"Pr\u00FCfen \u2192 \u691C\u67FB");
const std::u16string rectTip = counted(u"Rectangle tool");
const std::u16string editTip = counted(u"Edit tip");
// The tool rows hold the addresses of these pointers rather than the strings, so the slots have to
// outlive the calls that read the table.
const char16_t* buttonSlot = buttonTip.data();
const char16_t* rectSlot = rectTip.data();
const char16_t* editSlot = editTip.data();

TEST(Tooltips, TableOfControlAndRectangleTools) {
  HWND d = openDialog();
  RECT area = {5, 6, 55, 26};
  // A row without a rectangle names a control of the dialog; one with a rectangle covers that area
  // under its own id. The row with id 0 ends the table.
  ToolRow tools[] = {
      {IdButton, nullptr, &buttonSlot},
      {4242, &area, &rectSlot}, // no control 4242: a rectangle tool all the same
      {IdEdit, nullptr, &editSlot},
      {0, nullptr, nullptr},
  };
  HWND tip = createWindowTooltip(d, tools);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip, windowTooltip(d));
  EXPECT_EQ(3, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  HWND button = GetDlgItem(d, IdButton);
  // A control's tool is filed under its window handle, not its dialog id, as TTF_IDISHWND below
  // confirms; a rectangle tool keeps the plain id, 4242 here.
  EXPECT_EQ(L"Pr\u00FCfen \u2192 \u691C\u67FB", toolText(tip, d, UINT_PTR(button)));
  EXPECT_EQ(L"Rectangle tool", toolText(tip, d, 4242));
  EXPECT_EQ(L"Edit tip", toolText(tip, d, UINT_PTR(GetDlgItem(d, IdEdit))));
  TOOLINFOW info;
  ASSERT_TRUE(toolInfo(tip, d, UINT_PTR(button), &info));
  EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
  EXPECT_FALSE(info.uFlags & TTF_SUBCLASS); // the controls relay their mouse messages
  ASSERT_TRUE(toolInfo(tip, d, 4242, &info));
  EXPECT_FALSE(info.uFlags & TTF_IDISHWND);
  EXPECT_EQ(5, info.rect.left);
  EXPECT_EQ(26, info.rect.bottom);
  // Margins of 2 on every side; tips wrap at the dialog's window width.
  RECT margins = {};
  SendMessageW(tip, TTM_GETMARGIN, 0, LPARAM(&margins));
  EXPECT_EQ(2, margins.left);
  EXPECT_EQ(2, margins.top);
  EXPECT_EQ(2, margins.right);
  EXPECT_EQ(2, margins.bottom);
  RECT bounds;
  GetWindowRect(d, &bounds);
  // The limit is the full window width, frame included, not the client width.
  EXPECT_EQ(bounds.right - bounds.left, SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0));
  // The tooltip belongs to the dialog and goes with its record.
  EXPECT_EQ(d, GetWindow(tip, GW_OWNER));
  DestroyWindow(d);
  EXPECT_FALSE(IsWindow(tip));
}

TEST(Tooltips, MissingControlStopsWith87KeepingEarlierTools) {
  HWND d = openDialog();
  HWND tip = createTooltip(d);
  ASSERT_NE(tip, nullptr);
  ToolRow tools[] = {
      {IdButton, nullptr, &buttonSlot},
      {77, nullptr, &editSlot}, // no such control
      {IdEdit, nullptr, &editSlot},
      {0, nullptr, nullptr},
  };
  // Rows are added in order and nothing is rolled back: the button is in, row 77 stops the call,
  // and the edit control is not reached, which leaves one tool.
  EXPECT_EQ(StatusInvalidParameter, addTooltips(tip, d, tools));
  EXPECT_EQ(1, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  EXPECT_EQ(StatusInvalidParameter, addTooltips(nullptr, d, tools));
  EXPECT_EQ(StatusInvalidParameter, addTooltips(tip, nullptr, tools));
  EXPECT_EQ(StatusInvalidParameter, addTooltips(tip, d, nullptr));
  DestroyWindow(tip);
  DestroyWindow(d);
}

TEST(Tooltips, TextsOfOddCountedStrings) {
  HWND d = openDialog();
  HWND tip = createTooltip(d);
  // A string missing from its block has count 0: the units after it are the next
  // string's and must not become this tool's text.
  const char16_t missingThenNext[] = {0, 5, u'N', u'e', u'x', u't', 0};
  const char16_t* missingSlot = missingThenNext;
  const char16_t* nullSlot = nullptr;
  std::u16string longText(700, u'w');
  std::u16string longCounted = counted(longText);
  const char16_t* longSlot = longCounted.data();
  // Rectangle tools need no controls, so three odd strings can be tried with made-up ids.
  RECT r1 = {0, 0, 1, 1}, r2 = {1, 1, 2, 2}, r3 = {2, 2, 3, 3};
  ToolRow tools[] = {{1, &r1, &missingSlot}, {2, &r2, &nullSlot}, {3, &r3, &longSlot},
                     {0, nullptr, nullptr}};
  EXPECT_EQ(StatusOk, addTooltips(tip, d, tools));
  EXPECT_EQ(L"", toolText(tip, d, 1));
  EXPECT_EQ(L"", toolText(tip, d, 2));
  // toolText has room for 600 units and the string has 700 letters, so a result of 511 shows the
  // helper's limit and not the reader's.
  EXPECT_EQ(std::wstring(511, L'w'), toolText(tip, d, 3)); // cut to the helper's room
  DestroyWindow(tip);
  DestroyWindow(d);
}

TEST(Tooltips, UpdateTextAndActivate) {
  HWND d = openDialog();
  ToolRow tools[] = {{IdButton, nullptr, &buttonSlot}, {0, nullptr, nullptr}};
  HWND tip = createWindowTooltip(d, tools);
  HWND button = GetDlgItem(d, IdButton);
  std::u16string next = counted(u"\u65B0\u3057\u3044 tip");
  // Takes the counted string itself, not a slot, and finds the tool by the button's handle, the id
  // it was added under.
  updateTooltipText(d, tip, UINT_PTR(button), next.data());
  EXPECT_EQ(L"\u65B0\u3057\u3044 tip", toolText(tip, d, UINT_PTR(button)));
  activateTooltip(tip, false);
  activateTooltip(tip, true);
  DestroyWindow(d);
}

TEST(Tooltips, ControlsAttachedAfterTheTooltipRelayToIt) {
  HWND d = openDialog();
  // A null table is allowed here and gives a tooltip without tools, whereas addTooltips refuses
  // one.
  HWND tip = createWindowTooltip(d, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(0, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  ControlRow rows[] = {{IdButton, 0, nullptr}, {0, 0, nullptr}};
  ASSERT_EQ(StatusOk, attachControls(d, rows));
  // attachControls writes the control's handle into its row, and the child record must have picked
  // up the dialog's existing tooltip although no tool was added for the button.
  EXPECT_EQ(tip, childRecordOf(rows[0].window)->tooltip);
  DestroyWindow(d);
}

std::wstring partText(HWND bar, int part) {
  // SB_GETTEXTW takes no buffer size, so the texts set in these tests must stay below 128 units.
  wchar_t buffer[128] = {};
  SendMessageW(bar, SB_GETTEXTW, part, LPARAM(buffer));
  return buffer;
}

TEST(StatusBar, PartsTextsAndIcons) {
  HWND d = openDialog();
  HWND bar = GetDlgItem(d, IdStatus);
  ASSERT_NE(bar, nullptr);
  // Each number is the right edge of a part; -1 stretches the last one to the end of the bar.
  int32_t edges[] = {100, 200, -1};
  setStatusParts(bar, 3, edges, nullptr, nullptr);
  // Set beforehand so that the 0 entry in the second call has a text to leave alone.
  ASSERT_EQ(1, setStatusText(bar, 1, u"kept"));
  const char16_t* one = u"Char count: 12 \u2013 \u00E9";
  const char16_t* three = u"\u6587\u5B57";
  // The entries are string pointers stored as integers: 0 skips a part and -1 ends the list.
  intptr_t texts[] = {intptr_t(one), 0, intptr_t(three), -1};
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION
  // An icon entry is the address of a handle, not the handle, one step more than a text entry.
  // Here part 0 is skipped and part 1 gets the icon.
  intptr_t icons[] = {0, intptr_t(&icon), -1};
  setStatusParts(bar, 3, edges, texts, icons);
  int got[4] = {};
  EXPECT_EQ(3, SendMessageW(bar, SB_GETPARTS, 4, LPARAM(got)));
  EXPECT_EQ(100, got[0]);
  EXPECT_EQ(200, got[1]);
  EXPECT_EQ(-1, got[2]);
  EXPECT_EQ(L"Char count: 12 \u2013 \u00E9", partText(bar, 0));
  EXPECT_EQ(L"kept", partText(bar, 1)); // a 0 entry leaves the part alone
  EXPECT_EQ(L"\u6587\u5B57", partText(bar, 2));
  EXPECT_EQ(nullptr, HICON(SendMessageW(bar, SB_GETICON, 0, 0)));
  EXPECT_EQ(icon, HICON(SendMessageW(bar, SB_GETICON, 1, 0)));
  DestroyWindow(d);
}

TEST(StatusBar, NegativeFirstEntryAndMainDialogShape) {
  HWND d = openDialog();
  HWND bar = GetDlgItem(d, IdStatus);
  int32_t edge[] = {-1};
  // With -1 first the list ends before any part is touched, so the text set beforehand must
  // survive.
  intptr_t none[] = {-1};
  setStatusText(bar, 0, u"before");
  setStatusParts(bar, 1, edge, none, none);
  int got[2] = {};
  EXPECT_EQ(1, SendMessageW(bar, SB_GETPARTS, 2, LPARAM(got)));
  EXPECT_EQ(-1, got[0]);
  EXPECT_EQ(L"before", partText(bar, 0));
  setStatusParts(bar, 1, edge, nullptr, nullptr);
  EXPECT_EQ(1, setStatusText(bar, 0, u"after"));
  EXPECT_EQ(L"after", partText(bar, 0));
  // Drawing flags ride in the part argument.
  setStatusText(bar, SBT_NOBORDERS | 0, u"flat");
  // The low word of the answer is the text length and the high word the drawing flags.
  EXPECT_EQ(SBT_NOBORDERS, HIWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0)));
  DestroyWindow(d);
}

TEST(StatusBar, PartsThatCannotBeSetStopEverything) {
  HWND d = openDialog();
  HWND bar = GetDlgItem(d, IdStatus);
  setStatusText(bar, 0, u"unchanged");
  intptr_t texts[] = {intptr_t(u"new"), -1};
  // A valid new text is passed along, so the old one surviving shows that the helper gave up
  // before the texts.
  setStatusParts(bar, 0, nullptr, texts, nullptr); // no parts: SB_SETPARTS fails
  EXPECT_EQ(L"unchanged", partText(bar, 0));
  DestroyWindow(d);
}

TEST(ControlWrappers, ShowInvalidateFontAndImage) {
  HWND d = openDialog();
  HWND label = GetDlgItem(d, IdLabel);
  showControl(label, false);
  // Tests the label's own style bit; IsWindowVisible would also depend on whether the dialog is
  // shown.
  EXPECT_FALSE(GetWindowLongA(label, GWL_STYLE) & WS_VISIBLE);
  showControl(label, true);
  EXPECT_TRUE(GetWindowLongA(label, GWL_STYLE) & WS_VISIBLE);
  HFONT font = CreateFontA(-15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  setWindowFont(label, font);
  EXPECT_EQ(font, HFONT(SendMessageW(label, WM_GETFONT, 0, 0)));
  EXPECT_NE(0, invalidateWindow(label));
  HWND image = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_ICON, 0, 0, 32, 32, d, nullptr,
                               nullptr, nullptr);
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
  // The control was created without an image, so the first call has no previous one to return.
  EXPECT_EQ(0, setStaticImage(image, IMAGE_ICON, icon));
  EXPECT_EQ(intptr_t(icon), setStaticImage(image, IMAGE_ICON, icon)); // the previous one
  // The label uses the font without owning it, so the dialog goes first and the font is deleted
  // after.
  DestroyWindow(d);
  DeleteObject(font);
}

}  // namespace
