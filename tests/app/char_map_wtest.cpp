// The character map window on the real platform: hosted in a test window with the status
// bar, the text box, the scroll bar and the exit button of the dialog, a fixture font
// loaded privately, the grid read back from the monochrome bitmap bit by bit.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/char_map.h"
#include "app/char_table_win.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/control_helpers.h"

namespace {

// The first unit of each tip is its length with the terminator: 5 for "Exit", 0x13 = 19 for the 18
// characters of the other. It stands in a literal of its own because "\x05E" would take the E as a
// hex digit. The tooltip shows the text without it.
const char16_t exitTip[] = u"\x05" u"Exit";
const char16_t exitMapTip[] = u"\x13" u"Exit character map";

// Z: is the drive where Wine maps the Unix root, so an absolute source directory becomes a Windows
// path. An unset variable counts as an empty root, since a null pointer must not reach
// std::string.
std::string fixturePath(const char* file) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::string path = std::string("Z:") + (root ? root : "") + "/tests/fixtures/fonts/" + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// A window that notes the relayed mouse messages that reach it in place of a tooltip.
std::vector<MSG> relayed;
LRESULT CALLBACK spyProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  // The MSG is copied because lParam points into the sender's memory, which need not outlast the
  // call.
  if (message == TTM_RELAYEVENT) relayed.push_back(*reinterpret_cast<const MSG*>(lp));
  return DefWindowProcA(w, message, wp, lp);
}

// One set of windows serves the whole suite, so texts and positions carry over from test to test;
// useFont clears the text box and the relayed messages before each use.
struct Host {
  HWND window, status, textBox, scrollBar, exitButton, map, tooltip, spy;
};
Host host;

HWND child(const char* cls, DWORD style, int x, int y, int cx, int cy, int id) {
  // For a child window the HMENU argument carries the control id. host.window must exist before
  // the first call.
  return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, host.window,
                         HMENU(intptr_t(id)), GetModuleHandleA(nullptr), nullptr);
}

// The parts of the dialog that the map reaches, laid out as the dialog does.
void createHost() {
  HINSTANCE module = GetModuleHandleA(nullptr);
  // Loading the library registers RichEdit20W; without it the text box below could not be created.
  LoadLibraryA("riched20.dll");
  INITCOMMONCONTROLSEX cc = {sizeof cc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&cc);
  WNDCLASSEXA hostClass = {};
  hostClass.cbSize = sizeof hostClass;
  hostClass.lpfnWndProc = DefWindowProcA;
  hostClass.hInstance = module;
  hostClass.lpszClassName = "char_map_test_host";
  RegisterClassExA(&hostClass);
  WNDCLASSEXA spyClass = hostClass;
  spyClass.lpfnWndProc = spyProc;
  spyClass.lpszClassName = "char_map_test_spy";
  RegisterClassExA(&spyClass);
  WNDCLASSEXA mapClass = {};
  mapClass.cbSize = sizeof mapClass;
  // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK for real clicks. The tests send that
  // message directly and would not notice its absence.
  mapClass.style = CS_DBLCLKS | CS_PARENTDC | CS_BYTEALIGNWINDOW;
  mapClass.lpfnWndProc = reinterpret_cast<WNDPROC>(mapWindowProc);
  mapClass.hInstance = module;
  mapClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  mapClass.lpszClassName = "cmmap_window";
  ATOM atom = RegisterClassExA(&mapClass);
  ASSERT_NE(atom, 0);
  host.window = CreateWindowExA(0, "char_map_test_host", "map", WS_POPUP | WS_VISIBLE, 0, 0,
                                560, 420, nullptr, nullptr, module, nullptr);
  host.status = child(STATUSCLASSNAMEA, CCS_BOTTOM, 0, 0, 0, 0, MapStatusBarId);
  host.textBox = CreateWindowExW(0, L"RichEdit20W", L"", WS_CHILD | WS_VISIBLE, 8, 300, 500, 20,
                                 host.window, HMENU(intptr_t(MapTextBoxId)), module, nullptr);
  host.scrollBar = child("SCROLLBAR", SBS_VERT, 522, 40, 16, 260, MapScrollBarId);
  host.exitButton = child("BUTTON", 0, 522, 10, 24, 24, MapExitButtonId);
  // The size is 16 columns by 8 rows of 32-pixel cells. WS_VISIBLE is left out on purpose:
  // PaintingCopiesTheBitmap asserts that the window becomes visible without it.
  host.map = CreateWindowExA(WS_EX_STATICEDGE | WS_EX_NOPARENTNOTIFY, MAKEINTATOM(atom), nullptr,
                             WS_CHILD | WS_BORDER, 8, 40, 512, 256, host.window,
                             HMENU(intptr_t(MapWindowId)), module, nullptr);
  host.tooltip = createTooltip(host.window);
  // The owner window and the button's handle together identify the tool; exitButtonTip has to ask
  // with the same pair.
  addTooltip(host.tooltip, host.window, uintptr_t(host.exitButton), nullptr, u"Exit");
  // Never shown. It takes the place of app.tooltip in the relay test, after the real tooltip has
  // received its text.
  host.spy = CreateWindowExA(0, "char_map_test_spy", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             module, nullptr);
}

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

std::u16string statusPart(int part) {
  wchar_t text[64] = {};
  // SB_GETTEXTW is given no buffer size, so the array must hold the longest text. The longest
  // expected here, "U+000041 LATIN CAPITAL LETTER A", has 31 units.
  SendMessageW(host.status, SB_GETTEXTW, part, LPARAM(text));
  return std::u16string(reinterpret_cast<const char16_t*>(text));
}

int statusPartCount() { return int(SendMessageW(host.status, SB_GETPARTS, 0, 0)); }

std::u16string exitButtonTip() {
  wchar_t text[80] = {};
  TOOLINFOW info = {};
  // The V2 size leaves out the structure's last field, which common controls before version 6 do
  // not accept.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = host.window;
  info.uId = uintptr_t(host.exitButton);
  info.lpszText = text;
  SendMessageW(host.tooltip, TTM_GETTEXTW, 80, LPARAM(&info));
  return std::u16string(reinterpret_cast<const char16_t*>(text));
}

std::u16string textBoxText() {
  wchar_t text[64] = {};
  GetWindowTextW(host.textBox, text, 64);
  return std::u16string(reinterpret_cast<const char16_t*>(text));
}

// The grid's bits: 64 bytes a row, bit 7 of a byte its leftmost pixel, 1 white.
struct Grid {
  // 512 pixels at 8 to a byte make 64 bytes a row, for 256 rows. The initial zeros count as black,
  // so an unread grid is black all over.
  std::vector<uint8_t> bits = std::vector<uint8_t>(64 * 256);
  // Pixel (10, 2) is in byte 2 * 64 + 1 = 129 under the mask 0x80 >> 2 = 0x20.
  bool black(int x, int y) const { return !(bits[y * 64 + x / 8] & (0x80 >> (x % 8))); }
  // The right and bottom bounds are exclusive.
  int blackIn(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += black(x, y);
    return n;
  }
  // k counts cells from the top left of the visible grid, not entries of the table; the two agree
  // only while firstVisible is 0. Cell 34 is column 2 of row 2, so its corner is (64, 64).
  int blackInCell(uint32_t k) const {
    int x = int(k % 16 * 32), y = int(k / 16 * 32);
    return blackIn(x, y, x + 32, y + 32);
  }
};

Grid grid() {
  Grid g;
  // GetBitmapBits pads rows to 16 bits, which adds nothing to 64 bytes, so a full read returns
  // exactly 16384.
  EXPECT_EQ(GetBitmapBits(app.mapBitmap, LONG(g.bits.size()), g.bits.data()), LONG(g.bits.size()));
  return g;
}

// Five pixels inside the cell, clear of its edges: cell 34 gives (69, 69).
LPARAM cellPosition(uint32_t k) { return MAKELPARAM(k % 16 * 32 + 5, k / 16 * 32 + 5); }

// Packed as in WM_VSCROLL, the code in the low word and the thumb position in the high one, but
// handed straight to scrollCharMap.
void scroll(uint32_t code, uint32_t thumb = 0) { scrollCharMap(MAKEWPARAM(code, thumb)); }

class CharMap : public testing::Test {
protected:
  static void SetUpTestSuite() {
    // Runs once, before the first test. FR_PRIVATE keeps the fixture fonts to this process.
    createHost();
    AddFontResourceExA(fixturePath("char_map_grid.ttf").c_str(), FR_PRIVATE, nullptr);
    AddFontResourceExA(fixturePath("char_map_eight.ttf").c_str(), FR_PRIVATE, nullptr);
  }

  // The state that start-up, the dialog and a successful font load leave.
  void useFont(const char* family) {
    // The order matters: the font must be selected into the memory DC before openFontTables reads
    // through it, and the tables must be open before countCharacters.
    app.dialog = host.window;
    app.mapWindow = host.map;
    app.tooltip = host.tooltip;
    app.memoryDc = CreateCompatibleDC(nullptr);
    // A negative height asks for the em, not the line, to be 32 pixels; the pixel positions
    // checked below depend on it.
    app.currentFont = CreateFontA(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                                  OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, family);
    previousFont = SelectObject(app.memoryDc, app.currentFont);
    // GDI silently substitutes another font when the family is missing. Comparing the face name
    // stops the test before it measures the wrong glyphs.
    char face[LF_FACESIZE] = {};
    GetTextFaceA(app.memoryDc, LF_FACESIZE, face);
    ASSERT_STREQ(face, family);
    ASSERT_EQ(openFontTables(app.memoryDc, &app.fontTables), 0u);
    ASSERT_EQ(countCharacters(&app.fontTables, &app.blockCounts, &app.charCount), 0u);
    // Without initial bits the contents are undefined, so a grid means something only after
    // enterCharMap has drawn it.
    app.mapBitmap = CreateBitmap(MapWidth, MapHeight, 1, 1, nullptr);
    app.mode = ModeList;
    app.selectedCodePoint = 0;
    const char16_t line[] = u"Char count: 200";
    // Copies 16 units, the terminator included. This is the line leaveCharMap puts back into the
    // status bar.
    std::copy(line, line + sizeof line / 2, app.statusText);
    SetWindowTextW(host.textBox, L"");
    relayed.clear();
  }

  void TearDown() override {
    // Leaving comes first, while the font, the bitmap and the tables still exist. The old font
    // then goes back into the DC, because a font that is still selected cannot be properly
    // deleted.
    if (app.mode == ModeCharMap) leaveCharMap(exitTip);
    SelectObject(app.memoryDc, previousFont);
    DeleteDC(app.memoryDc);
    DeleteObject(app.currentFont);
    DeleteObject(app.mapBitmap);
    releaseFontTables(&app.fontTables);
    memFree(AllocProcessHeap, app.blockCounts);
    // Clears the pointers and handles just released, so that the next test starts from a blank
    // state.
    app = AppState();
  }

  HGDIOBJ previousFont = nullptr;
};

// Cells 34 ("A", the square) and 56 ("W", the bar reaching into cells 55 and 57) have
// outlines; every other glyph of the first 128 is empty.
constexpr uint32_t CellA = 34, CellW = 56;

TEST_F(CharMap, EnteringShowsTheFirstRowsAndTheirRange) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  EXPECT_EQ(app.mode, uint32_t(ModeCharMap));
  ASSERT_NE(app.charTable, nullptr);
  EXPECT_EQ(app.charTableCount, 200u);
  EXPECT_EQ(app.firstVisible, 0u);
  EXPECT_EQ(statusPartCount(), 2);
  int edges[2] = {};
  SendMessageW(host.status, SB_GETPARTS, 2, LPARAM(edges));
  EXPECT_EQ(edges[0], 140);
  EXPECT_EQ(statusPart(0), u"U+000000-U+00009E"); // entries 0..127: U+0000, U+0020..U+009E
  EXPECT_EQ(statusPart(1), u"");
  EXPECT_EQ(exitButtonTip(), u"Exit character map");
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(host.scrollBar, SB_CTL, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 12); // 13 rows
  // The last position a scroll bar allows is nMax - nPage + 1, here 12 - 8 + 1 = 5, which puts the
  // final row at the bottom of the window.
  EXPECT_EQ(info.nPage, 8u);
  EXPECT_EQ(info.nPos, 0);
}

// A selectedCodePoint of 0 means both "nothing" and U+0000, so a font that has U+0000 shows that
// cell inverted from the start.
TEST_F(CharMap, NothingSelectedDrawsUPlus0000AsSelected) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  Grid g = grid();
  EXPECT_EQ(g.blackInCell(0), 32 * 32); // U+0000's empty glyph on a black cell
  for (uint32_t k = 1; k < 128; ++k) {
    // The neighbours of "W" are skipped along with it, as its bar puts black pixels into them.
    if (k == CellA || k == CellW || k == CellW - 1 || k == CellW + 1) continue;
    SCOPED_TRACE(k);
    EXPECT_EQ(g.blackInCell(k), 0);
  }
}

TEST_F(CharMap, GlyphsAreCentredOnTheirCellsAndWideOnesOverflow) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  Grid g = grid();
  // "A": a 16 x 16 square (500 units at 32 pixels per em), centred: columns 72..87.
  EXPECT_EQ(g.blackIn(64, 64, 72, 96), 0);
  EXPECT_EQ(g.blackIn(88, 64, 96, 96), 0);
  // 16 x 16 = 256 pixels; the tolerance of 32 allows for two rows or columns of rasteriser
  // rounding.
  EXPECT_NEAR(g.blackInCell(CellA), 256, 32);
  for (int x = 73; x < 87; ++x) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(g.black(x, 64 + 18));
  }
  // "W": a bar of 48 pixels on a 32-pixel cell starts 8 pixels left of it and ends 8 right.
  int barRow = -1;
  for (int y = 96; y < 128 && barRow < 0; ++y)
    if (g.black(256 + 16, y)) barRow = y;
  ASSERT_GE(barRow, 0);
  // The bar should cover columns 248 to 295. Columns 249 and 294 are probed inside it and 246 and
  // 297 outside, which leaves a pixel of slack at either end.
  EXPECT_TRUE(g.black(256 - 7, barRow)); // in cell 55
  EXPECT_TRUE(g.black(256 + 32 + 6, barRow)); // in cell 57
  EXPECT_FALSE(g.black(256 - 10, barRow));
  EXPECT_FALSE(g.black(256 + 32 + 9, barRow));
}

TEST_F(CharMap, AClickSelectsAndInvertsTheCell) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  // Counted while the cell is unselected; inverted, it must hold exactly the other pixels of the
  // 1024.
  int squareBlack = grid().blackInCell(CellA);
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(CellA));
  EXPECT_EQ(app.selectedCodePoint, 0x41u);
  EXPECT_EQ(statusPart(1), u"U+000041"); // no names loaded: the code point alone
  // With the program's name resource the name follows the code point.
  ASSERT_EQ(loadCharacterNames(&app.characterNames), StatusOk);
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(CellA));
  EXPECT_EQ(statusPart(1), u"U+000041 LATIN CAPITAL LETTER A");
  // Back to no names, as in the other tests; the clicks below need only the code points.
  app.characterNames = NameTable();
  Grid g = grid();
  EXPECT_EQ(g.blackInCell(CellA), 32 * 32 - squareBlack); // the square white on black
  EXPECT_EQ(g.blackInCell(0), 0); // U+0000 is no longer the selection
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(1));
  EXPECT_EQ(app.selectedCodePoint, 0x20u);
  EXPECT_EQ(grid().blackInCell(1), 32 * 32);
  EXPECT_EQ(grid().blackInCell(CellA), squareBlack);
}

TEST_F(CharMap, AClickBeyondTheLastCharacterClearsTheSelection) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(CellA));
  scroll(SB_PAGEDOWN); // position 5: entries 80..199, the last row holds 8
  ASSERT_EQ(app.firstVisible, 80u);
  // Cell 122 on this page would be entry 80 + 122 = 202, past the last entry, 199. The filled part
  // of the row ends at cell 119.
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(7 * 16 + 10));
  EXPECT_EQ(app.selectedCodePoint, 0u);
  EXPECT_EQ(statusPart(1), u"");
  Grid g = grid();
  EXPECT_EQ(g.blackIn(0, 0, 512, 256) > 0, true); // the last rows' square U+1F600
  // The highlight follows the code point, not the cell: with U+0000 scrolled out of view no cell
  // is inverted.
  EXPECT_EQ(g.blackInCell(0), 0); // entry 80 is not U+0000
}

TEST_F(CharMap, ScrollCodesStopAtTheLastPageAndAtTheTop) {
  useFont("Velmora Map Grid"); // 13 rows: positions 0..5
  enterCharMap(exitMapTip);
  // Each step starts where the one before it stopped, so the order is part of the test. From 1 a
  // page down would pass the end and stops at 5; from 5 a page up would pass the top and stops at
  // 0.
  struct Step {
    uint32_t code, thumb;
    uint32_t position;
    const char16_t* range;
  } steps[] = {
      {SB_LINEDOWN, 0, 1, u"U+00002F-U+0000AE"}, // entries 16..143
      {SB_PAGEDOWN, 0, 5, u"U+00006F-U+01F608"}, // entries 80..199
      {SB_LINEDOWN, 0, 5, u"U+00006F-U+01F608"},
      {SB_PAGEDOWN, 0, 5, u"U+00006F-U+01F608"},
      {SB_BOTTOM, 0, 5, u"U+00006F-U+01F608"},   // no change
      {SB_LINEUP, 0, 4, u"U+00005F-U+01F600"}, // entries 64..191
      {SB_THUMBTRACK, 2, 2, u"U+00003F-U+0000BE"},
      {SB_THUMBPOSITION, 300, 5, u"U+00006F-U+01F608"},
      {SB_PAGEUP, 0, 0, u"U+000000-U+00009E"},
      {SB_LINEUP, 0, 0, u"U+000000-U+00009E"},
      {SB_THUMBTRACK, 3, 3, u"U+00004F-U+0000CE"},
      {SB_ENDSCROLL, 0, 3, u"U+00004F-U+0000CE"},
      {SB_TOP, 0, 0, u"U+000000-U+00009E"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "code " << s.code << " thumb " << s.thumb);
    scroll(s.code, s.thumb);
    // firstVisible counts entries while the scroll bar counts rows of 16, so position 5 is entry
    // 80.
    EXPECT_EQ(app.firstVisible, 16 * s.position);
    EXPECT_EQ(GetScrollPos(host.scrollBar, SB_CTL), int(s.position));
    EXPECT_EQ(statusPart(0), s.range);
  }
}

TEST_F(CharMap, EveryCellShownHasTheWidthTheWholeTableGives) {
  useFont("Velmora Map Grid");
  // The widths of every character, measured the way the report's table is.
  std::vector<CharEntry> whole(app.charCount);
  // The vector is lent to fillCharTable for the reference widths. The pointer is cleared again
  // before enterCharMap sets up its own table, so that app keeps no hold on memory owned by the
  // vector.
  app.charTable = whole.data();
  fillCharTable(app.charCount);
  app.charTable = nullptr;
  ASSERT_EQ(app.charTableCount, 200u);
  enterCharMap(exitMapTip);
  struct Step {
    const char* name;
    uint32_t code; // scroll before comparing; 0 for none
    uint32_t first, last; // entries shown
  } steps[] = {
      {"entering", 0, 0, 127},
      {"a page down", SB_PAGEDOWN, 80, 199},
      {"back to the top", SB_TOP, 0, 127},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // 0 can stand for "none" because it is SB_LINEUP, a code these steps do not use.
    if (step.code) scroll(step.code);
    // The comparison covers just the entries on screen after each scroll; nothing is asked of the
    // rest of the table.
    for (uint32_t i = step.first; i <= step.last; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(app.charTable[i].codePoint, whole[i].codePoint);
      EXPECT_EQ(app.charTable[i].advance, whole[i].advance);
    }
  }
}

TEST_F(CharMap, EightRowsShowEverythingWithTheScrollBarDisabled) {
  useFont("Velmora Map Eight"); // 120 characters and the final U+FFFF segment
  enterCharMap(exitMapTip);
  // 121 entries fill 7 rows and part of an eighth, exactly one page, so there is nowhere to
  // scroll.
  EXPECT_EQ(app.charTableCount, 121u);
  SCROLLBARINFO bar = {};
  bar.cbSize = sizeof bar;
  // OBJID_CLIENT is needed because the handle is itself a scroll bar control, not a window with a
  // standard bar. Element 0 of rgstate describes the bar as a whole.
  ASSERT_TRUE(GetScrollBarInfo(host.scrollBar, OBJID_CLIENT, &bar));
  EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(statusPart(0), u"U+000041-U+00FFFF");
  for (uint32_t code : {SB_LINEDOWN, SB_PAGEDOWN}) {
    scroll(code);
    EXPECT_EQ(app.firstVisible, 0u);
  }
  EXPECT_GT(grid().blackInCell(0), 200); // "A", not selected
}

TEST_F(CharMap, ADoubleClickInsertsAtTheCaret) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  SetWindowTextW(host.textBox, L"xy");
  // Equal ends make a caret, here between "x" and "y".
  SendMessageW(host.textBox, EM_SETSEL, 1, 1);
  SendMessageA(host.map, WM_LBUTTONDBLCLK, MK_LBUTTON, cellPosition(CellA));
  EXPECT_EQ(app.selectedCodePoint, 0x41u);
  EXPECT_EQ(textBoxText(), u"xAy");
  // U+1F600 is entry 191: cell 111 once the last page is shown.
  scroll(SB_PAGEDOWN);
  // The page starts at entry 80, and 191 - 80 = 111.
  SendMessageA(host.map, WM_LBUTTONDBLCLK, MK_LBUTTON, cellPosition(111));
  EXPECT_EQ(app.selectedCodePoint, 0x1F600u);
  EXPECT_EQ(statusPart(1), u"U+01F600");
  // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
  // give 0xDE00. It lands after the "A" because the first insertion moved the caret on.
  EXPECT_EQ(textBoxText(), std::u16string(u"xA") + char16_t(0xD83D) + char16_t(0xDE00) + u"y");
  // Beyond the last character: nothing selected, nothing inserted.
  SendMessageA(host.map, WM_LBUTTONDBLCLK, MK_LBUTTON, cellPosition(127));
  EXPECT_EQ(app.selectedCodePoint, 0u);
  // Five units: "x", "A", the two surrogates and "y".
  EXPECT_EQ(textBoxText().size(), 5u);
}

TEST_F(CharMap, ADoubleClickKeepsTheSelectedText) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  SetWindowTextW(host.textBox, L"xy");
  SendMessageW(host.textBox, EM_SETSEL, 0, 2);
  SendMessageA(host.map, WM_LBUTTONDBLCLK, MK_LBUTTON, cellPosition(CellA));
  EXPECT_EQ(textBoxText(), u"xyA"); // added after the selection, not in its place
  // A caret before the end stays where it was: not moved to the end of the text.
  SetWindowTextW(host.textBox, L"xyz");
  // In the case above the end of the selection is also the end of the text; selecting only "x"
  // tells the two apart.
  SendMessageW(host.textBox, EM_SETSEL, 0, 1);
  SendMessageA(host.map, WM_LBUTTONDBLCLK, MK_LBUTTON, cellPosition(CellA));
  EXPECT_EQ(textBoxText(), u"xAyz");
}

TEST_F(CharMap, MouseMessagesAreRelayedToTheTooltip) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  // Swapped after entering, since entering sets the exit button's tip in the real tooltip.
  app.tooltip = host.spy;
  struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } sent[] = {
      {WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)},
      {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 50)},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10)},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(7, 200)},
  };
  // These messages are sent, not posted, so they have been handled and any relay recorded by the
  // time the loop ends.
  for (const Sent& s : sent) SendMessageA(host.map, s.message, s.wParam, s.lParam);
  ASSERT_EQ(relayed.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The relayed MSG must name the map window and carry the parameters unchanged, the position
    // still in the map's client coordinates.
    EXPECT_EQ(relayed[i].hwnd, host.map);
    EXPECT_EQ(relayed[i].message, sent[i].message);
    EXPECT_EQ(relayed[i].wParam, sent[i].wParam);
    EXPECT_EQ(relayed[i].lParam, sent[i].lParam);
    EXPECT_EQ(relayed[i].time, 0u);
  }
  relayed.clear();
  app.tooltip = nullptr; // no tooltip: nothing is relayed, nothing fails
  SendMessageA(host.map, WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(relayed.empty());
}

TEST_F(CharMap, LeavingRestoresTheStatusLineAndTheTipAndKeepsTheSelection) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(CellA));
  scroll(SB_PAGEDOWN);
  leaveCharMap(exitTip);
  EXPECT_EQ(app.mode, uint32_t(ModeList));
  EXPECT_EQ(app.charTable, nullptr);
  EXPECT_EQ(statusPartCount(), 1);
  EXPECT_EQ(statusPart(0), u"Char count: 200");
  EXPECT_EQ(exitButtonTip(), u"Exit");
  enterCharMap(exitMapTip);
  // The selection outlives the table, which is released on leaving and built anew on entering; the
  // scroll position starts again at the top.
  EXPECT_EQ(app.selectedCodePoint, 0x41u);
  EXPECT_EQ(app.firstVisible, 0u);
  EXPECT_EQ(GetScrollPos(host.scrollBar, SB_CTL), 0);
  EXPECT_EQ(statusPart(1), u"U+000041");
}

TEST_F(CharMap, PaintingCopiesTheBitmap) {
  useFont("Velmora Map Grid");
  enterCharMap(exitMapTip);
  ASSERT_TRUE(IsWindowVisible(host.map)); // the window shows itself when created
  InvalidateRect(host.map, nullptr, TRUE);
  // Forces the paint now instead of when the queue runs empty, so the pixels below are read after
  // it.
  UpdateWindow(host.map);
  pump();
  HDC dc = GetDC(host.map);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));         // U+0000's cell, drawn as selected
  EXPECT_EQ(GetPixel(dc, 40, 5), RGB(255, 255, 255));  // an empty glyph's cell
  EXPECT_EQ(GetPixel(dc, 80, 64 + 18), RGB(0, 0, 0));  // inside the square of "A"
  ReleaseDC(host.map, dc);
}

TEST_F(CharMap, NoMemoryForTheTableGivesAnEmptyGrid) {
  useFont("Velmora Map Grid");
  app.charCount = 0x20000000; // 8 bytes each would wrap the size to 0
  enterCharMap(exitMapTip);
  EXPECT_EQ(app.charTable, nullptr);
  EXPECT_EQ(app.charTableCount, 0u);
  EXPECT_EQ(statusPart(0), u"");
  // Not even cell 0 is black: with no entries, the selected U+0000 has no cell to be drawn in.
  EXPECT_EQ(grid().blackIn(0, 0, 512, 256), 0);
  SCROLLBARINFO bar = {};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(host.scrollBar, OBJID_CLIENT, &bar));
  EXPECT_TRUE(bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  // Scrolling, clicking and leaving must all cope with the null table.
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(app.firstVisible, 0u);
  SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(0));
  EXPECT_EQ(app.selectedCodePoint, 0u);
  leaveCharMap(exitTip);
  app.charCount = 200;
}

TEST_F(CharMap, EnteringAndLeavingManyTimesKeepsTheObjectCounts) {
  useFont("Velmora Map Eight");
  int32_t before[ObjectKindCount];
  for (uint32_t kind = 0; kind < ObjectKindCount; ++kind) before[kind] = liveObjectCount(kind);
  PROCESS_HEAP_ENTRY entry = {};
  // Counts the allocated blocks of the process heap. The entry is declared outside so that the
  // walk needs no memory of its own, and a null lpData starts it from the beginning; the lock
  // keeps other threads from changing the heap meanwhile.
  auto busyBlocks = [&entry]() {
    size_t n = 0;
    entry.lpData = nullptr;
    HeapLock(GetProcessHeap());
    while (HeapWalk(GetProcessHeap(), &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++n;
    HeapUnlock(GetProcessHeap());
    return n;
  };
  // Some rounds go first so that one-time allocations, such as caches, are already in the
  // baseline.
  for (int i = 0; i < 20; ++i) {
    enterCharMap(exitMapTip);
    leaveCharMap(exitTip);
  }
  size_t blocks = busyBlocks();
  for (int i = 0; i < 500; ++i) {
    enterCharMap(exitMapTip);
    scroll(SB_PAGEDOWN);
    SendMessageA(host.map, WM_LBUTTONDOWN, MK_LBUTTON, cellPosition(3));
    leaveCharMap(exitTip);
  }
  // Compared exactly: a single block lost per round would add 500.
  EXPECT_EQ(busyBlocks(), blocks);
  for (uint32_t kind = 0; kind < ObjectKindCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(liveObjectCount(kind), before[kind]);
  }
}

} // namespace
