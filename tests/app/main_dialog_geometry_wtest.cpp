// The main dialog's geometry at the screen resolution the prefix has (CTest runs this
// program at 96, 120 and 144 dots per inch): every control inside the client area and none
// over another, every cell of the character map and every part of its scroll bar reachable
// by the mouse, the list's columns within the list, texts not cut, and the default size.
#include "tests/app/main_dialog_driver.h"
#include "tests/app/window_png.h"

#include "app/char_map.h"

using namespace dialogdriver;

namespace {

int screenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

std::string shotName(const char* what) {
  return "screenshots/geometry_" + std::to_string(screenDpi()) + "_" + what + ".png";
}

// A control's window rectangle in the dialog's client coordinates.
RECT placeOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, app.dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

struct Placed {
  int id;
  RECT r;
};

BOOL CALLBACK collect(HWND child, LPARAM context) {
  if (GetParent(child) == app.dialog && IsWindowVisible(child))
    reinterpret_cast<std::vector<Placed>*>(context)->push_back({GetDlgCtrlID(child), placeOf(child)});
  return TRUE;
}

// Every shown control lies inside the client area, and no two overlap.
void expectTidy(const char* mode) {
  SCOPED_TRACE(mode);
  std::vector<Placed> shownControls;
  EnumChildWindows(app.dialog, collect, reinterpret_cast<LPARAM>(&shownControls));
  RECT client;
  GetClientRect(app.dialog, &client);
  for (const Placed& p : shownControls) {
    EXPECT_TRUE(p.r.left >= 0 && p.r.top >= 0 && p.r.right <= client.right &&
                p.r.bottom <= client.bottom)
        << "control " << p.id << " leaves the client area";
  }
  for (size_t i = 0; i < shownControls.size(); ++i)
    for (size_t j = i + 1; j < shownControls.size(); ++j) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &shownControls[i].r, &shownControls[j].r))
          << "controls " << shownControls[i].id << " and " << shownControls[j].id << " overlap";
    }
}

// The control the mouse meets at a client point of the dialog.
HWND hitAt(POINT p) {
  return ChildWindowFromPointEx(app.dialog, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

POINT inDialog(HWND window, int x, int y) {
  POINT p = {x, y};
  MapWindowPoints(window, app.dialog, &p, 1);
  return p;
}

// A real click at a client point of a window: the cursor goes there and the button goes
// down and up.
void clickAt(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  SetCursorPos(p.x, p.y);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
  for (int i = 0; i < 10; ++i) {
    Sleep(15);
    pump();
  }
}

int textWidth(HWND window, const std::u16string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.c_str()), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

class MainDialogGeometry : public ::testing::Test {
protected:
  void TearDown() override { closeDialog(); }
};

TEST_F(MainDialogGeometry, TheDefaultFontIsTwelvePoints) {
  ASSERT_NE(nullptr, openDialog());
  EXPECT_EQ(-MulDiv(12, screenDpi(), 72), app.chosenFont.lfHeight);
  LOGFONTA made = {};
  GetObjectA(dialogResources.colors.font, sizeof made, &made);
  EXPECT_EQ(-MulDiv(12, screenDpi(), 72), made.lfHeight);
}

TEST_F(MainDialogGeometry, InListModeEveryControlIsInsideAndNoneCoversAnother) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"AB");
  expectTidy("list");
  windowpng::saveWindow(app.dialog, shotName("list"));
}

TEST_F(MainDialogGeometry, EveryCellOfTheMapAndItsWholeScrollBarAreReachable) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Format0")); // 256 characters: 16 rows
  press(IdCharMap);
  ASSERT_EQ(ModeCharMap, app.mode);
  expectTidy("character map");
  RECT client;
  GetClientRect(app.mapWindow, &client);
  EXPECT_EQ(int(MapWidth), client.right);
  EXPECT_EQ(int(MapHeight), client.bottom);
  for (uint32_t k = 0; k < MapCells; ++k) {
    int32_t x, y;
    mapCellOrigin(k, &x, &y);
    POINT corners[2] = {inDialog(app.mapWindow, x + 1, y + 1),
                        inDialog(app.mapWindow, x + 30, y + 30)};
    for (POINT p : corners) EXPECT_EQ(app.mapWindow, hitAt(p)) << "cell " << k;
  }
  // Real clicks on the four corner cells select their characters.
  for (uint32_t k : {0u, 15u, 112u, 127u}) {
    SCOPED_TRACE(k);
    int32_t x, y;
    mapCellOrigin(k, &x, &y);
    clickAt(app.mapWindow, x + 16, y + 16);
    EXPECT_EQ(app.charTable[k].codePoint, app.selectedCodePoint);
  }
  // The bar: both arrows, the thumb and the track answer the mouse.
  HWND bar = control(IdMapScrollBar);
  RECT barClient;
  GetClientRect(bar, &barClient);
  int arrow = GetSystemMetrics(SM_CYVSCROLL);
  ASSERT_GT(barClient.bottom, 3 * arrow);
  int middle = barClient.right / 2, height = barClient.bottom;
  for (int y : {2, arrow / 2, height / 2, height - arrow / 2, height - 2})
    EXPECT_EQ(bar, hitAt(inDialog(bar, middle, y))) << "bar at " << y;
  clickAt(bar, middle, barClient.bottom - arrow / 2);
  EXPECT_EQ(16u, app.firstVisible) << "the down arrow scrolls one row";
  clickAt(bar, middle, barClient.bottom - arrow - 2);
  EXPECT_EQ(128u, app.firstVisible) << "the track below the thumb scrolls a page";
  clickAt(bar, middle, arrow / 2);
  EXPECT_EQ(112u, app.firstVisible) << "the up arrow scrolls one row";
  windowpng::saveWindow(app.dialog, shotName("character_map"));
}

TEST_F(MainDialogGeometry, TheMapsStatusPartsHoldTheirTexts) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  press(IdCharMap);
  ASSERT_EQ(ModeCharMap, app.mode);
  HWND bar = control(IdStatusBar);
  RECT part = {};
  SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  // The widest range text the part can hold.
  EXPECT_GE(part.right - part.left, textWidth(bar, u"U+10FFFF-U+10FFFF") + 8);
}

// The list's columns of every analysis fit its client width, each wide enough for its
// header, and the list never needs a horizontal scroll bar.
TEST_F(MainDialogGeometry, TheListsColumnsFitTheListAndTheirHeaders) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"AB");
  HWND list = control(IdList);
  for (uint16_t button : {IdRangeCount, IdTextRanges, IdScan, IdLookup}) {
    SCOPED_TRACE(button);
    press(button);
    RECT client;
    GetClientRect(list, &client);
    int total = 0;
    for (const Column& column : listColumns()) {
      total += column.width;
      EXPECT_GE(column.width, textWidth(ListView_GetHeader(list), column.title) + 12)
          << narrow(column.title);
    }
    EXPECT_LE(total, client.right - GetSystemMetrics(SM_CXVSCROLL) + 1);
    EXPECT_GE(total, client.right * 3 / 4) << "the columns use the list's width";
    EXPECT_EQ(0, GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
  }
  windowpng::saveWindow(app.dialog, shotName("code_points"));
}

TEST_F(MainDialogGeometry, AHorizontalScrollDoesNotCarryOverToTheNextAnalysis) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"AB");
  HWND list = control(IdList);
  for (uint16_t next : {IdRangeCount, IdTextRanges}) {
    SCOPED_TRACE(next);
    press(IdRangeCount);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 2000); // the user widens a column
    SendMessageW(list, LVM_SCROLL, 300, 0);          // and scrolls to the right
    pump();
    ASSERT_GT(GetScrollPos(list, SB_HORZ), 0);
    press(next);
    EXPECT_EQ(0, GetScrollPos(list, SB_HORZ));
    EXPECT_EQ(0, GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
  }
}

} // namespace
