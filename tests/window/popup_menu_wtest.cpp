// Owner-drawn popup menus on the platform: items laid out in the owner's menu font, drawn
// onto a memory context and read back pixel by pixel, and menus tracked for real in a
// dialog run by the library's dispatcher, driven with keys while they are open.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "lib/graphics/bitmaps.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/message_map.h"
#include "lib/window/popup_menu.h"
#include "lib/window/window_record.h"
#include "tests/window/popup_menu_driver.h"

namespace {

HMODULE module() { return GetModuleHandleA(nullptr); }

// Runs while CreateDialogIndirectParamA is still at work in SetUp(), so language, owner-draw flag
// and fonts are in place before SetUp() asks for windowMenuFont(owner).
MsgResult onInitDialog(HWND window, uint32_t, MsgWParam, MsgLParam) {
  setWindowLanguage(window, 0x0409);
  setOwnerDrawMenus(window, true);
  buildFrameFonts(window);
  return TRUE;
}

const MessageMapEntry dialogMap[] = {{WM_INITDIALOG, 0, onInitDialog}, {0, 0, nullptr}};

INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogDispatch(window, message, wParam, lParam, dialogMap);
}

// DLGTEMPLATE is packed to two-byte alignment, so the three words follow it directly, as the
// platform expects in a template held in memory. Left at zero they mean no menu, the standard
// dialog class and an empty title.
struct EmptyTemplate {
  DLGTEMPLATE head;
  WORD menu, windowClass, title;
};

// Puts the length plus one in front of the text and a zero behind it: u"Edit" becomes 5, 'E', 'd',
// 'i', 't', 0.
std::u16string counted(const std::u16string& text) {
  std::u16string out(1, char16_t(text.size() + 1));
  out += text;
  out.push_back(0);
  return out;
}

// A top-down 32-bit surface selected into a memory context.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  // Points into the memory of the bitmap itself, so it is good only as long as the bitmap lives
  // and is never freed on its own.
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;

  Surface(int w, int h) : width(w), height(h) {
    BITMAPINFO info = {};
    // The negative height puts the top row first, and at 32 bits a pixel the rows have no padding.
    // Together these make pixels[y * width + x] the pixel at (x, y).
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint32_t*>(bits);
    previous = SelectObject(dc, bitmap);
    fill(0x00ABCDEF);
  }
  ~Surface() {
    // The order matters: a bitmap still selected into a context cannot be deleted, so it is
    // swapped out first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void fill(uint32_t value) {
    // GDI may hold drawing calls back in a batch. Flushing finishes them before the memory is
    // touched directly, otherwise a late call could land on top of the new values.
    GdiFlush();
    for (int i = 0; i < width * height; ++i) pixels[i] = value;
  }
  // The pixel as a COLORREF.
  COLORREF at(int x, int y) const {
    GdiFlush();
    // The bitmap keeps a pixel as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are
    // taken apart and put together again: 0x00ABCDEF is returned as 0x00EFCDAB. The top byte is
    // dropped, so alpha written by blending does not upset a comparison.
    uint32_t p = pixels[y * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Right and bottom are exclusive: colorsIn(0, 0, 16, 16) reads columns and rows 0 to 15. An
  // empty rectangle gives an empty set. at() does not check its arguments, so the rectangle has to
  // lie within the surface.
  std::set<COLORREF> colorsIn(int left, int top, int right, int bottom) const {
    std::set<COLORREF> colors;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) colors.insert(at(x, y));
    return colors;
  }
};

class PopupMenuTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { menu_driver::repairMenuHeight(); }

  void SetUp() override {
    EmptyTemplate t = {};
    t.head.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.head.cx = 200;
    t.head.cy = 100;
    owner = CreateDialogIndirectParamA(module(), &t.head, nullptr, dialogProc, 0);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(windowMenuFont(owner), nullptr);
    // A 16 x 16 picture: opaque red, with one half-transparent pixel at (3, 3).
    uint32_t* bits = nullptr;
    pictureBitmap = createPixelBitmap(16, 16, &bits);
    for (int i = 0; i < 256; ++i) bits[i] = 0xFFFF0000u; // premultiplied BGRA: red
    // Row 3 from the top is row 12 in bottom-up storage, so the index is 12 * 16 + 3 = 195. Alpha
    // 0x80 with red 0x80 is full red at half strength, because the colour is already multiplied by
    // its alpha.
    bits[(15 - 3) * 16 + 3] = 0x80800000u;               // bottom-up rows
    picture = {pictureBitmap, 0, 0, 16, 16};
  }
  void TearDown() override {
    DestroyWindow(owner);
    DeleteObject(pictureBitmap);
  }

  // An item laid out in a font (null: the owner's menu font).
  MenuItemRecord laidOut(const char16_t* text, uint16_t options, const PictureRecord* pic,
                         HFONT font = nullptr) {
    MenuItemRecord item;
    memset(&item, 0, sizeof(item));
    item.command = 7;
    item.options = options;
    item.picture = pic;
    std::u16string copy = text;
    // Two bytes a unit and one unit more for the closing zero, so u"Cut" copies 8 bytes. The text
    // has to fit item.text.
    memcpy(item.text, copy.c_str(), 2 * (copy.size() + 1));
    layoutMenuItem(font ? font : windowMenuFont(owner), &item);
    return item;
  }

  // Fills the structure the platform would send with WM_DRAWITEM and calls drawMenuItem directly,
  // so no menu has to be open. The item covers the whole surface, so positions follow from the
  // surface size.
  Status draw(Surface* surface, const MenuItemRecord* item, UINT state,
              UINT action = ODA_DRAWENTIRE) {
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_MENU;
    d.itemAction = action;
    d.itemState = state;
    d.hDC = surface->dc;
    d.rcItem = {0, 0, surface->width, surface->height};
    d.itemData = reinterpret_cast<ULONG_PTR>(item);
    return drawMenuItem(owner, &d);
  }

  HWND owner = nullptr;
  HBITMAP pictureBitmap = nullptr;
  PictureRecord picture = {};
};

// ---- Laying out and measuring ----------------------------------------------------------

TEST_F(PopupMenuTest, LabelAndShortcutAreLaidOutSeparately) {
  // The two halves are also laid out alone and serve as the reference, so the test needs no fixed
  // widths and holds for whatever menu font the owner has.
  MenuItemRecord both = laidOut(u"Copy(C)\tCtl+C", 0, nullptr);
  MenuItemRecord label = laidOut(u"Copy(C)", 0, nullptr);
  MenuItemRecord shortcut = laidOut(u"Ctl+C", 0, nullptr);
  EXPECT_EQ(both.labelLayout.size, TextLayoutSize);
  EXPECT_EQ(both.shortcutLayout.size, TextLayoutSize);
  EXPECT_EQ(both.labelLayout.width, label.labelLayout.width);
  EXPECT_EQ(both.shortcutLayout.width, shortcut.labelLayout.width);
  EXPECT_GT(both.labelLayout.width, both.shortcutLayout.width);
  // Without a TAB there is no shortcut layout; an empty text has no layouts at all.
  EXPECT_EQ(label.shortcutLayout.size, 0u);
  MenuItemRecord empty = laidOut(u"", 0, nullptr);
  EXPECT_EQ(empty.labelLayout.size, 0u);
  EXPECT_EQ(empty.shortcutLayout.size, 0u);
  releaseLayout(&both.labelLayout);
  releaseLayout(&both.shortcutLayout);
}

TEST_F(PopupMenuTest, ALayoutThatFailsIsLeftEmpty) {
  MenuItemRecord item;
  memset(&item, 0, sizeof(item));
  memcpy(item.text, u"Cut\tDel", 16);
  layoutMenuItem(nullptr, &item); // no font: the layout refuses
  EXPECT_EQ(item.labelLayout.size, 0u);
  EXPECT_EQ(item.labelLayout.width, 0);
  EXPECT_EQ(item.shortcutLayout.size, 0u);
  // Both widths are zero, so only the fixed part of an ordinary item is left: the blank and 36
  // pixels.
  EXPECT_EQ(menuItemWidth(&item, windowMenuBlankWidth(owner)),
            windowMenuBlankWidth(owner) + 36);
}

TEST_F(PopupMenuTest, MeasuredWidthAndHeightFromTheOwner) {
  struct Case {
    const char* name;
    const char16_t* text;
    uint16_t options;
    bool shortcut;
    bool extras;
  } cases[] = {
      {"label and shortcut", u"Paste(V)\tCtl+V", 0, true, true},
      {"no TAB: label, blank and 36", u"Select All", 0, false, true},
      {"title item: the label alone", u"Edit", MenuItemTitle, false, false},
  };
  ASSERT_GT(windowMenuBlankWidth(owner), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuItemRecord item = laidOut(c.text, c.options, nullptr);
    MEASUREITEMSTRUCT m = {ODT_MENU, 0, 7, 0, 0, reinterpret_cast<ULONG_PTR>(&item)};
    measureMenuItem(owner, &m);
    // The expected width is built from parts. With a label of 50, a blank of 4 and a shortcut of
    // 30 an ordinary item makes 50 + 4 + 36 + 30 = 120, while a title of 50 stays at 50.
    int expected = item.labelLayout.width;
    if (c.extras) expected += windowMenuBlankWidth(owner) + 36;
    if (c.shortcut) expected += item.shortcutLayout.width;
    EXPECT_EQ(int(m.itemWidth), expected);
    EXPECT_EQ(int(m.itemHeight), windowMenuItemHeight(owner));
    EXPECT_GE(m.itemHeight, 18u);
  }
}

// ---- Drawing ---------------------------------------------------------------------------

TEST_F(PopupMenuTest, ColoursOfOrdinaryItems) {
  const COLORREF menu = GetSysColor(COLOR_MENU);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF menuText = GetSysColor(COLOR_MENUTEXT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const COLORREF grayText = GetSysColor(COLOR_GRAYTEXT);
  struct Case {
    const char* name;
    UINT state;
    COLORREF background;
    COLORREF text;
  } cases[] = {
      {"plain", 0, menu, menuText},
      {"selected", ODS_SELECTED, highlight, highlightText},
      {"greyed", ODS_GRAYED, menu, grayText},
      {"greyed and selected", ODS_GRAYED | ODS_SELECTED, highlight, grayText},
  };
  // A TrueType face, whose drawn text ends where its measured extent says.
  HFONT tahoma = CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  MenuItemRecord item = laidOut(u"MMMM\tHHHH", 0, nullptr, tahoma);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The geometry checked here: columns 0 to 19 belong to the picture, the label starts at 20,
    // and the shortcut ends at 200 - 16 = 184. A shortcut 30 pixels wide would start at 154.
    Surface s(200, 19);
    ASSERT_EQ(draw(&s, &item, c.state), StatusOk);
    // The picture column keeps the menu colour; the rest takes the background.
    EXPECT_EQ(s.at(5, 1), menu);
    EXPECT_EQ(s.at(19, 18), menu);
    EXPECT_EQ(s.at(20, 0), c.background);
    EXPECT_EQ(s.at(199, 18), c.background);
    EXPECT_EQ(s.at(190, 9), c.background); // right of the shortcut's 16-pixel margin
    // Label and shortcut in the text colour; no other text colour shows.
    std::set<COLORREF> label = s.colorsIn(20, 0, 20 + item.labelLayout.width, 19);
    int shortcutLeft = 200 - 16 - item.shortcutLayout.width;
    std::set<COLORREF> shortcut = s.colorsIn(shortcutLeft, 0, 200 - 16, 19);
    EXPECT_TRUE(label.count(c.text));
    EXPECT_TRUE(shortcut.count(c.text));
    for (COLORREF other : {menuText, highlightText, grayText}) {
      // System colours may coincide, for example highlighted text and the menu background both
      // white. A colour that is rightly there cannot be used as proof of a mistake.
      if (other == c.text || other == c.background) continue;
      EXPECT_FALSE(label.count(other)) << std::hex << other;
    }
    // Nothing between the label's end and the shortcut.
    EXPECT_EQ(s.colorsIn(20 + item.labelLayout.width + 2, 0, shortcutLeft - 2, 19),
              std::set<COLORREF>{c.background});
  }
  releaseLayout(&item.labelLayout);
  DeleteObject(tahoma);
}

// The 16 x 16 square holds one thing at a time. A picture wins over the check mark, and
// MenuItemNoPicture takes the picture out of the running, so the same record shows its check mark,
// or nothing when unchecked.
TEST_F(PopupMenuTest, PicturesAndCheckMarks) {
  const COLORREF menu = GetSysColor(COLOR_MENU);
  const COLORREF menuText = GetSysColor(COLOR_MENUTEXT);
  const COLORREF red = RGB(255, 0, 0);
  struct Case {
    const char* name;
    UINT state;
    uint16_t options;
    bool withPicture;
    bool red;   // the square shows the picture
    bool check; // the square shows the check mark
  } cases[] = {
      {"picture", 0, 0, true, true, false},
      {"check mark", ODS_CHECKED, 0, false, false, true},
      {"picture over the check mark", ODS_CHECKED, 0, true, true, false},
      {"no-picture option: the check mark", ODS_CHECKED, MenuItemNoPicture, true, false, true},
      {"no-picture option, unchecked: empty", 0, MenuItemNoPicture, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuItemRecord item = laidOut(u"Bold", c.options, c.withPicture ? &picture : nullptr);
    Surface s(120, 19);
    ASSERT_EQ(draw(&s, &item, c.state), StatusOk);
    std::set<COLORREF> square = s.colorsIn(0, 0, 16, 16);
    EXPECT_EQ(square.count(red) != 0, c.red);
    if (c.red) {
      EXPECT_EQ(s.at(0, 0), red);
    }
    EXPECT_EQ(square.count(menuText) != 0, c.check);
    if (!c.red && !c.check) {
      EXPECT_EQ(square, std::set<COLORREF>{menu});
    }
    releaseLayout(&item.labelLayout);
  }
}

TEST_F(PopupMenuTest, APictureWithSoftEdgesLooksTheSameWhenDrawnAgain) {
  MenuItemRecord item = laidOut(u"Cut", 0, &picture);
  Surface s(120, 19);
  ASSERT_EQ(draw(&s, &item, 0), StatusOk);
  COLORREF once = s.at(3, 3);
  EXPECT_NE(once, RGB(255, 0, 0)); // blended with what is under it
  // The surface is not refilled between the three drawings, so the square must be repainted before
  // each blend. Without that the half-transparent pixel would drift: green over a menu colour of
  // 200 would go to about 100, then 50, then 25.
  ASSERT_EQ(draw(&s, &item, ODS_SELECTED, ODA_SELECT), StatusOk);
  ASSERT_EQ(draw(&s, &item, 0, ODA_SELECT), StatusOk);
  EXPECT_EQ(s.at(3, 3), once);
}

// Builds a path on drive Z:, which has to show the source tree. Without the environment variable
// the root is a dot, so the path starts from the current directory of that drive.
std::string fixturePath(const char* file) {
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::string path = std::string("Z:") + (root ? root : ".") + "/tests/fixtures/fonts/" + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// A label in runs of two fonts is drawn run by run: each run must stay visible, so the
// background is not laid down again by a later run.
TEST_F(PopupMenuTest, ALabelOfSeveralRunsShowsEveryRun) {
  ASSERT_GT(AddFontResourceExA(fixturePath("layout_cjk.ttf").c_str(), FR_PRIVATE, nullptr), 0);
  HFONT tahoma = CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  MenuItemRecord item = laidOut(u"HH\u4E00\u4E01HH\tDel", 0, nullptr, tahoma);
  ASSERT_EQ(item.labelLayout.size, TextLayoutSize);
  ASSERT_EQ(item.labelLayout.kind, LayoutKindRuns);
  ASSERT_EQ(item.labelLayout.runCount, 3u);
  for (UINT state : {0u, UINT(ODS_SELECTED)}) {
    SCOPED_TRACE(state);
    COLORREF background = GetSysColor(state ? COLOR_HIGHLIGHT : COLOR_MENU);
    Surface s(240, 19);
    ASSERT_EQ(draw(&s, &item, state), StatusOk);
    int x = 20;
    // visualOrder gives the run that stands k-th from the left, so adding up the widths gives each
    // run's left edge. Runs 14, 26 and 14 wide would start at 20, 34 and 60.
    for (uint32_t k = 0; k < item.labelLayout.runCount; ++k) {
      SCOPED_TRACE(k);
      const LayoutRun& run = item.labelLayout.runList[item.labelLayout.visualOrder[k]];
      std::set<COLORREF> colors = s.colorsIn(x, 0, x + run.width, 19);
      EXPECT_GT(colors.size(), 1u); // ink besides the background
      EXPECT_TRUE(colors.count(background));
      x += run.width;
    }
  }
  releaseLayout(&item.labelLayout);
  releaseLayout(&item.shortcutLayout);
  DeleteObject(tahoma);
  RemoveFontResourceExA(fixturePath("layout_cjk.ttf").c_str(), FR_PRIVATE, nullptr);
}

TEST_F(PopupMenuTest, TitleItemsAreCentredAndPressedWhenSelected) {
  const COLORREF menu = GetSysColor(COLOR_MENU);
  MenuItemRecord item = laidOut(u"Edit", MenuItemTitle, &picture);
  Surface plain(200, 19);
  ASSERT_EQ(draw(&plain, &item, 0), StatusOk);
  EXPECT_EQ(plain.colorsIn(0, 0, 16, 16).count(RGB(255, 0, 0)), 0u); // no picture
  EXPECT_EQ(plain.at(0, 0), menu);
  EXPECT_EQ(plain.at(199, 18), menu);
  // The label's ink lies centred: as much room on either side, within a pixel.
  int left = 200, right = -1;
  // Finds the leftmost and rightmost column with anything but the menu colour. The start values
  // 200 and -1 are out of order, so a title without ink fails the ASSERT_LT that follows.
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 200; ++x)
      if (plain.at(x, y) != menu) {
        left = x < left ? x : left;
        right = x > right ? x : right;
      }
  ASSERT_LT(left, right);
  int expectedLeft = (200 - item.labelLayout.width) / 2;
  EXPECT_GE(left, expectedLeft);
  EXPECT_LE(right, expectedLeft + item.labelLayout.width);
  // Ink does not fill the measured width evenly, so the two margins may differ by a third of the
  // label plus 2 pixels: 10 for a label of 24.
  EXPECT_LE(abs((left - 0) - (199 - right)), item.labelLayout.width / 3 + 2);

  Surface pressed(200, 19);
  ASSERT_EQ(draw(&pressed, &item, ODS_SELECTED), StatusOk);
  EXPECT_EQ(pressed.at(0, 0), GetSysColor(COLOR_BTNSHADOW)); // sunken edge
  EXPECT_EQ(pressed.at(199, 18), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pressed.at(10, 9), menu); // inside: the menu colour, not the highlight
  releaseLayout(&item.labelLayout);
}

TEST_F(PopupMenuTest, NothingIsDrawnForFocusOnlyOrWithoutARecord) {
  MenuItemRecord item = laidOut(u"Cut", 0, &picture);
  Surface s(60, 19);
  EXPECT_EQ(draw(&s, &item, 0, ODA_FOCUS), StatusInvalidParameter);
  EXPECT_EQ(draw(&s, nullptr, 0), StatusInvalidParameter);
  EXPECT_EQ(s.colorsIn(0, 0, 60, 19), std::set<COLORREF>{RGB(0xAB, 0xCD, 0xEF)});
}

TEST_F(PopupMenuTest, TheContextIsPutBackAfterDrawing) {
  MenuItemRecord item = laidOut(u"Paste\tCtl+V", 0, &picture);
  Surface s(120, 19);
  HFONT font = CreateFontA(-9, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  SelectObject(s.dc, font);
  SetTextColor(s.dc, RGB(1, 2, 3));
  SetBkColor(s.dc, RGB(4, 5, 6));
  SetBkMode(s.dc, OPAQUE);
  ASSERT_EQ(draw(&s, &item, ODS_SELECTED | ODS_CHECKED), StatusOk);
  EXPECT_EQ(GetCurrentObject(s.dc, OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(s.dc, OBJ_BITMAP), s.bitmap);
  EXPECT_EQ(GetTextColor(s.dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkColor(s.dc), RGB(4, 5, 6));
  EXPECT_EQ(GetBkMode(s.dc), OPAQUE);
  // The surface's destructor puts back only the bitmap. The font is taken out here because one
  // that is still selected should not be deleted.
  SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  releaseLayout(&item.labelLayout);
}

// ---- Tracking --------------------------------------------------------------------------

// A menu of a title, a checked item with a picture, a separator, a greyed item and an item
// with a lower-case mnemonic.
struct TestMenu {
  // The labels own the text. The slots point at the labels and the rows at the slots, so the menu
  // must stay where it was built: a copy's rows would still point into the first one.
  std::u16string labels[4] = {counted(u"Edit"), counted(u"Bold\tCtl+B"), counted(u"Greyed"),
                              counted(u"quiet")};
  const char16_t* slots[4];
  MenuItemRecord items[5];
  // One row more than there are items: the row of null pointers marks the end for showPopupMenu,
  // which gets no count.
  MenuDescriptor rows[6];
  uint32_t states[5] = {0, MFS_CHECKED, 0, MFS_GRAYED, 0};

  explicit TestMenu(const PictureRecord* picture) {
    memset(items, 0, sizeof(items));
    const struct {
      uint16_t command, options;
      char mnemonic;
      int label;
    } heads[5] = {{10, MenuItemTitle, 'E', 0}, {11, 0, 'B', 1}, {0xFFFF, 0, 0, -1},
                  {12, 0, 'G', 2},             {13, 0, 'q', 3}};
    for (int k = 0; k < 5; ++k) {
      items[k].command = heads[k].command;
      items[k].options = heads[k].options;
      items[k].mnemonic = uint8_t(heads[k].mnemonic);
      items[k].menuCharAction = heads[k].label < 0 ? 0 : 2;
      rows[k] = {&items[k], nullptr, nullptr};
      if (heads[k].label < 0) continue;
      slots[heads[k].label] = labels[heads[k].label].c_str();
      rows[k].label = &slots[heads[k].label];
    }
    items[1].picture = picture;
    rows[5] = {nullptr, nullptr, nullptr};
  }
};

// Mnemonics are matched by exact case. The cases whose first key chooses nothing finish with
// Escape and expect 0, the result for a menu closed without a choice.
TEST_F(PopupMenuTest, ChoosingByKeysAndTheResult) {
  struct Case {
    const char* name;
    std::vector<menu_driver::Key> keys;
    uint32_t result;
  } cases[] = {
      {"mnemonic B", {{WM_CHAR, 'B'}}, 11},
      {"mnemonic of the title", {{WM_CHAR, 'E'}}, 10},
      {"lower-case mnemonic q", {{WM_CHAR, 'q'}}, 13},
      {"Q is not q", {{WM_CHAR, 'Q'}, {WM_KEYDOWN, VK_ESCAPE}}, 0},
      {"b is not B", {{WM_CHAR, 'b'}, {WM_KEYDOWN, VK_ESCAPE}}, 0},
      {"the greyed item cannot be chosen", {{WM_CHAR, 'G'}, {WM_KEYDOWN, VK_ESCAPE}}, 0},
      {"dismissed", {{WM_KEYDOWN, VK_ESCAPE}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMenu menu(&picture);
    menu_driver::Script script;
    script.keys = c.keys;
    HMENU shown = nullptr;
    script.inspect = [&](HWND, HMENU m) { shown = m; };
    // Not a command of this menu and not 0, so a call that never happened cannot pass for a
    // dismissed menu.
    uint32_t result = 0xDEAD;
    menu_driver::run(&script, [&] {
      result = showPopupMenu(owner, menu.rows, MAKELONG(300, 200), menu.states, TPM_RETURNCMD);
    });
    ASSERT_TRUE(script.sawMenu);
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(IsMenu(shown)); // destroyed after tracking
    for (const MenuItemRecord& item : menu.items) {
      EXPECT_EQ(item.labelLayout.size, 0u); // released after tracking
      EXPECT_EQ(item.shortcutLayout.size, 0u);
    }
  }
}

TEST_F(PopupMenuTest, TheShownMenuHasItsItemsStatesAndPosition) {
  struct Case {
    const char* name;
    int16_t x, y;
    bool clampedLeft; // a point left of the screen is kept on it by the platform
  } cases[] = {
      {"at the point", 300, 200, false},
      {"negative x is a point left of the screen, not far right", -10, 150, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMenu menu(&picture);
    menu_driver::Script script;
    script.keys = {{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_DOWN}}; // past the title to Bold
    RECT window = {};
    std::vector<MENUITEMINFOW> infos;
    script.inspect = [&](HWND w, HMENU m) {
      GetWindowRect(w, &window);
      for (int k = 0; k < GetMenuItemCount(m); ++k) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
        GetMenuItemInfoW(m, UINT(k), TRUE, &info);
        infos.push_back(info);
      }
    };
    script.inspectLater = [&](HWND w, HMENU) {
      if (c.clampedLeft) return;
      int width = 0, height = 0;
      std::vector<uint32_t> pixels = menu_driver::grabWindow(w, &width, &height);
      EXPECT_TRUE(menu_driver::savePng("popup_menu_title_check_grey.png", width, height, pixels));
    };
    script.laterKeys = {{WM_KEYDOWN, VK_ESCAPE}};
    // Each coordinate is cut to 16 bits before packing. For x = -10 and y = 150 the words are
    // 0xFFF6 and 0x0096, together 0x0096FFF6. Without the cut the sign bits of x would overwrite
    // y.
    uint32_t position = uint32_t(uint16_t(c.x)) | (uint32_t(uint16_t(c.y)) << 16);
    menu_driver::run(&script, [&] {
      showPopupMenu(owner, menu.rows, position, menu.states, TPM_RETURNCMD);
    });
    ASSERT_TRUE(script.sawMenu);
    if (c.clampedLeft) {
      EXPECT_EQ(window.left, 0);
    } else {
      EXPECT_EQ(window.left, c.x);
    }
    EXPECT_EQ(window.top, c.y);
    ASSERT_EQ(infos.size(), 5u);
    const UINT ids[] = {10, 11, 0xFFFFFFFFu, 12, 13};
    for (size_t k = 0; k < infos.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(infos[k].wID, ids[k]);
      if (k == 2) {
        EXPECT_TRUE(infos[k].fType & MFT_SEPARATOR);
        continue;
      }
      EXPECT_TRUE(infos[k].fType & MFT_OWNERDRAW);
      // The menu carries the address of the test's own record, not a copy. The records therefore
      // have to outlive the tracking.
      EXPECT_EQ(infos[k].dwItemData, reinterpret_cast<ULONG_PTR>(&menu.items[k]));
      // Masked because the platform adds bits of its own, such as the highlight.
      EXPECT_EQ(infos[k].fState & (MFS_CHECKED | MFS_GRAYED), menu.states[k]);
    }
  }
}

TEST_F(PopupMenuTest, ShowingManyTimesLeavesNothingBehind) {
  // Counted after SetUp(), so the owner and its fonts are in both readings and cancel out.
  int32_t before[ObjectKindCount];
  for (uint32_t kind = 0; kind < ObjectKindCount; ++kind) before[kind] = liveObjectCount(kind);
  for (int k = 0; k < 30; ++k) {
    TestMenu menu(&picture);
    menu_driver::Script script;
    script.keys = {{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_ESCAPE}};
    menu_driver::run(&script, [&] {
      showPopupMenu(owner, menu.rows, MAKELONG(100, 100), menu.states, TPM_RETURNCMD);
    });
    ASSERT_TRUE(script.sawMenu) << k;
  }
  for (uint32_t kind = 0; kind < ObjectKindCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(liveObjectCount(kind), before[kind]);
  }
}

} // namespace
