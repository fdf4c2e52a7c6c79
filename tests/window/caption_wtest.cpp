// The test dialog as a person sees it: the library-drawn caption over the frame (pixels in
// the caption text colour, clipped before the caption buttons, inactive colours), a
// screenshot of it, and the dialog opened and closed many times with the library's object
// counts back where they were.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lib/runtime/object_counts.h"
#include "lib/runtime/startup.h"
#include "lib/window/control_helpers.h"
#include "lib/window/dialog.h"
#include "lib/window/frame_metrics.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"
#include "tests/window/screen_capture.h"
#include "tests/window/test_dialog.h"

using namespace testdialog;

namespace {

const std::u16string captionText = counted(u"Velmora \u2013 caption drawn by the library");
const std::u16string tipText = counted(u"Button tip");
const char16_t* tipSlot = tipText.data();
const char16_t* statusText = u"Char count: 95 Glyph count: 230 cmap: 4";
const char16_t* caption = captionText.data();

ToolRow tools[] = {{IdButton, nullptr, &tipSlot}, {0, nullptr, nullptr}};
ControlRow controls[] = {{IdButton, 0, nullptr}, {IdEdit, 0, nullptr}, {IdLabel, 0, nullptr},
                         {IdList, ControlNoSubclass, nullptr}, {0, 0, nullptr}};
ColorRecord faceColors = {0x80000000u | COLOR_BTNFACE, 0x80000000u | COLOR_BTNTEXT, nullptr};
ColorRecord labelColors = {RGB(0xFF, 0xF4, 0xD0), RGB(0x80, 0x20, 0x00), nullptr};
ColorRow colors[] = {{IdButton, &faceColors}, {IdEdit, &faceColors}, {IdLabel, &labelColors},
                     {0, nullptr}};

// The full set-up of a library dialog, in the order its WM_INITDIALOG does it.
MsgResult onInit(HWND d, uint32_t, MsgWParam, MsgLParam) {
  setWindowLanguage(d, 0x04E40409);
  setOwnerDrawMenus(d, true);
  buildFrameFonts(d);
  setCaptionText(d, caption);
  createWindowTooltip(d, tools);
  attachControls(d, controls);
  applyControlColors(d, colors);
  int32_t edge[] = {-1};
  intptr_t texts[] = {intptr_t(statusText), -1};
  setStatusParts(GetDlgItem(d, IdStatus), 1, edge, texts, nullptr);
  return TRUE;
}

MsgResult onClose(HWND d, uint32_t, MsgWParam, MsgLParam) {
  DestroyWindow(d);
  return 1;
}

const MessageMapEntry dialogMap[] = {
    {WM_INITDIALOG, 0, onInit},
    {WM_CLOSE, 0, onClose},
    {0, 0, nullptr},
};

INT_PTR CALLBACK dialogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return dialogDispatch(w, m, wp, lp, dialogMap);
}

HWND openDialog(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                DWORD exStyle = 0) {
  static bool started = false;
  if (!started) {
    libraryStartup(GetModuleHandleA(nullptr));
    controlsStartup(GetModuleHandleA(nullptr));
    saneMenuHeight();
    started = true;
  }
  // The template's own title is a blank: the platform paints the frame from it.
  TemplateBuilder b = standardTemplate(L" ", style | WS_VISIBLE, exStyle);
  HWND d = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), b.data(), nullptr,
                                      dialogProc, 0);
  SetForegroundWindow(d);
  SetActiveWindow(d);
  pump();
  return d;
}

void repaintFrame(HWND d) {
  RedrawWindow(d, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
}

// Where the caption text goes, from the window's styles and the system metrics.
CaptionRect textRectOf(HWND d) {
  RECT r;
  GetWindowRect(d, &r);
  LONG style = GetWindowLongA(d, GWL_STYLE);
  CaptionGeometry g = {};
  g.windowWidth = r.right - r.left;
  g.dlgFrameX = GetSystemMetrics(SM_CXDLGFRAME);
  g.dlgFrameY = GetSystemMetrics(SM_CYDLGFRAME);
  g.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  g.smallButtonWidth = GetSystemMetrics(SM_CXSMSIZE);
  g.smallIconWidth = GetSystemMetrics(SM_CXSMICON);
  g.captionFontHeight = windowRecordOf(d)->captionFontHeight;
  g.minMaxBox = style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  g.contextHelp = GetWindowLongA(d, GWL_EXSTYLE) & WS_EX_CONTEXTHELP;
  g.systemMenu = style & WS_SYSMENU;
  return captionTextRect(&g);
}

int countColor(const capture::Pixels& p, const CaptionRect& r, uint32_t rgb) {
  int n = 0;
  for (int y = std::max(0, r.top); y < std::min(p.height, r.bottom); ++y)
    for (int x = std::max(0, r.left); x < std::min(p.width, r.right); ++x) n += p.at(x, y) == rgb;
  return n;
}

TEST(Caption, DrawnOverTheFrameInTheActiveColour) {
  HWND d = openDialog();
  ASSERT_NE(d, nullptr);
  SendMessageA(d, WM_NCACTIVATE, TRUE, 0);
  repaintFrame(d);
  capture::Pixels with = capture::ofWindow(d);
  EXPECT_TRUE(capture::writePng(with, "caption_dialog.png"));
  CaptionRect r = textRectOf(d);
  uint32_t active = capture::rgbOf(GetSysColor(COLOR_CAPTIONTEXT));
  EXPECT_GT(countColor(with, r, active), 20) << "no caption text over the frame";

  // Without the library caption only the blank title of the template is painted.
  setCaptionText(d, nullptr);
  repaintFrame(d);
  capture::Pixels without = capture::ofWindow(d);
  EXPECT_EQ(0, countColor(without, r, active));
  // Nothing outside the caption text rectangle was touched.
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      if (!inside && with.at(x, y) != without.at(x, y)) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed outside the caption text";
        y = with.height;
        break;
      }
    }
  // The platform's own caption of the same text, for a person to compare with.
  SetWindowTextW(d, L"Velmora \u2013 caption drawn by the library");
  repaintFrame(d);
  capture::writePng(capture::ofWindow(d), "caption_dialog_platform.png");
  SendMessageA(d, WM_CLOSE, 0, 0);
}

TEST(Caption, InactiveColourOnDeactivationAndLaterFramePaints) {
  HWND d = openDialog();
  SendMessageA(d, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(d, WM_NCACTIVATE, FALSE, 0);
  CaptionRect r = textRectOf(d);
  uint32_t inactive = capture::rgbOf(GetSysColor(COLOR_INACTIVECAPTIONTEXT));
  uint32_t active = capture::rgbOf(GetSysColor(COLOR_CAPTIONTEXT));
  ASSERT_NE(active, inactive);
  capture::Pixels p = capture::ofWindow(d);
  capture::writePng(p, "caption_dialog_inactive.png");
  EXPECT_GT(countColor(p, r, inactive), 20);
  EXPECT_EQ(0, countColor(p, r, active));
  // A later frame paint of the inactive window keeps the inactive colour.
  repaintFrame(d);
  p = capture::ofWindow(d);
  EXPECT_GT(countColor(p, r, inactive), 20);
  EXPECT_EQ(0, countColor(p, r, active));
  SendMessageA(d, WM_CLOSE, 0, 0);
}

TEST(Caption, TextStopsBeforeTheCaptionButtons) {
  std::u16string wide(78, u'W');
  std::u16string longCaption = counted(wide);
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    int buttons;
  } cases[] = {
      {"close box only", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 1},
      {"help button", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_CONTEXTHELP, 2},
      {"minimise box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME, 0,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND d = openDialog(c.style, c.exStyle);
    setCaptionText(d, nullptr);
    repaintFrame(d);
    capture::Pixels plain = capture::ofWindow(d);
    setCaptionText(d, longCaption.data());
    repaintFrame(d);
    capture::Pixels drawn = capture::ofWindow(d);
    RECT bounds;
    GetWindowRect(d, &bounds);
    int right = (bounds.right - bounds.left) - GetSystemMetrics(SM_CXDLGFRAME) -
                c.buttons * GetSystemMetrics(SM_CXSMSIZE);
    int rightmost = -1;
    for (int y = 0; y < GetSystemMetrics(SM_CYCAPTION) + 4; ++y)
      for (int x = 0; x < drawn.width; ++x)
        if (drawn.at(x, y) != plain.at(x, y)) rightmost = std::max(rightmost, x);
    EXPECT_LT(rightmost, right);             // clipped before the buttons
    EXPECT_GE(rightmost, right - 12);        // and the long text runs up to there
    SendMessageA(d, WM_CLOSE, 0, 0);
  }
}

TEST(Caption, OpenedAndClosedManyTimesLeavesNoObjects) {
  int32_t before[ObjectKindCount];
  for (uint32_t k = 0; k < ObjectKindCount; ++k) before[k] = liveObjectCount(k);
  for (int round = 0; round < 150; ++round) {
    HWND d = openDialog();
    ASSERT_NE(d, nullptr);
    if (round == 0) {
      // The dialog does hold library objects while it is open.
      EXPECT_EQ(before[ObjectFont] + 2, liveObjectCount(ObjectFont));
    }
    // Colour messages as painting sends them, over and over.
    for (WORD id : {IdButton, IdEdit, IdLabel}) {
      HWND control = GetDlgItem(d, id);
      HDC dc = GetDC(control);
      for (int i = 0; i < 5; ++i)
        SendMessageA(d, id == IdEdit ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, WPARAM(dc),
                     LPARAM(control));
      ReleaseDC(control, dc);
    }
    if (round == 0) {
      EXPECT_EQ(before[ObjectBrush] + 3, liveObjectCount(ObjectBrush));
    }
    SendMessageA(d, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    SendMessageA(d, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(d));
  }
  for (uint32_t k = 0; k < ObjectKindCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(before[k], liveObjectCount(k));
  }
}

}  // namespace
