// The rich-edit text box helpers and the boxes' context menu on a real "RichEdit20W" box in
// a dialog run by the library's dispatcher: character format, text in and out, and the menu
// opened by a right-click, inspected while it is tracked and driven with keys.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/runtime/object_counts.h"
#include "lib/text/string_tables.h"
#include "lib/window/context_menu.h"
#include "lib/window/message_map.h"
#include "lib/window/rich_edit.h"
#include "lib/window/window_record.h"
#include "tests/window/popup_menu_driver.h"

namespace {

constexpr LocaleSelector French = 0x040C;
constexpr LocaleSelector English = 0x0409;

HMODULE module() { return GetModuleHandleA(nullptr); }

// The test dialog: a text box and a list view, its language chosen before it is made.
struct TestDialog {
  HWND dialog = nullptr;
  HWND box = nullptr;
  HWND list = nullptr;
};

TestDialog dialogState;
// Has to be set before the dialog is created, since onInitDialog reads it while
// CreateDialogIndirectParamA is still running.
LocaleSelector dialogLanguage = English;
int menusOpened = 0; // WM_INITMENUPOPUP seen by the dialog
PictureRecord menuPictures[MenuPictureCount];
// Holds the address of the handle variable, not the handle, so the list follows when the next test
// creates another box. The null pointer ends it.
HWND* const boxList[] = {&dialogState.box, nullptr};

// Fills dialogState during the creation of the dialog. A control that could not be made leaves a
// null handle; openDialog asserts the one of the box.
MsgResult onInitDialog(HWND window, uint32_t, MsgWParam, MsgLParam) {
  setWindowLanguage(window, dialogLanguage);
  setOwnerDrawMenus(window, true);
  buildFrameFonts(window);
  dialogState.box = CreateWindowExA(WS_EX_CLIENTEDGE, "RichEdit20W", "",
                                    WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 300, 100,
                                    window, HMENU(100), module(), nullptr);
  // Never part of boxList, so it serves as the window on which a right-click must open nothing.
  dialogState.list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                     10, 120, 300, 100, window, HMENU(101), module(), nullptr);
  return TRUE;
}

// wParam is the window that was clicked and lParam the screen position, x in the low word and y in
// the high one.
MsgResult onContextMenu(HWND window, uint32_t, MsgWParam wParam, MsgLParam lParam) {
  textBoxContextMenu(module(), window, reinterpret_cast<HWND>(wParam), uint32_t(lParam),
                     boxList, menuPictures);
  return TRUE;
}

MsgResult onInitMenuPopup(HWND, uint32_t, MsgWParam, MsgLParam) {
  ++menusOpened;
  return 0;
}

const MessageMapEntry dialogMap[] = {
    {WM_INITDIALOG, 0, onInitDialog},
    {WM_CONTEXTMENU, 0, onContextMenu},
    {WM_INITMENUPOPUP, 0, onInitMenuPopup},
    {0, 0, nullptr},
};

INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogDispatch(window, message, wParam, lParam, dialogMap);
}

// An in-memory template: a captioned popup dialog without controls (they are made in
// WM_INITDIALOG).
struct EmptyTemplate {
  DLGTEMPLATE head;
  WORD menu, windowClass, title;
};

class TextBoxTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    menu_driver::repairMenuHeight();
    ASSERT_LT(GetSystemMetrics(SM_CYMENU), 100);
    // Loading the library registers the class RichEdit20W. Without it CreateWindowExA in
    // onInitDialog would return null.
    LoadLibraryA("riched20.dll");
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Loaded once and shared by all tests of the suite through menuPictures; TearDownTestSuite()
    // releases them.
    ASSERT_EQ(loadMenuPictures(module(), MenuStripEdit, menuPictures), StatusOk);
  }
  static void TearDownTestSuite() { releaseMenuPictures(menuPictures); }

  void openDialog(LocaleSelector language) {
    dialogLanguage = language;
    EmptyTemplate t = {};
    t.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    t.head.cx = 220;
    t.head.cy = 160;
    t.head.x = 10;
    t.head.y = 10;
    HWND dialog = CreateDialogIndirectParamA(module(), &t.head, nullptr, dialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialogState.box, nullptr);
    dialogState.dialog = dialog;
    pump();
  }

  void SetUp() override {
    openDialog(English);
    // The clipboard belongs to the whole session and outlives a test, so each test of this fixture
    // starts with an empty one.
    emptyClipboard();
  }
  void TearDown() override {
    DestroyWindow(dialogState.dialog);
    dialogState = TestDialog();
  }

  // Handles what is already queued and returns without waiting for more.
  static void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  static void emptyClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
  }

  static void putOnClipboard(const std::u16string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes movable global memory. u"clip" needs 2 * (4 + 1) = 10 bytes with its
    // closing zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2 * (text.size() + 1));
    memcpy(GlobalLock(block), text.c_str(), 2 * (text.size() + 1));
    GlobalUnlock(block);
    // From here on the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
  }

  static std::u16string clipboardText() {
    std::u16string text;
    // An answer no test expects, so that a clipboard that cannot be opened is not mistaken for an
    // empty one.
    if (!OpenClipboard(nullptr)) return u"<no clipboard>";
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
      // The block stays the clipboard's property: the text is copied out before CloseClipboard and
      // the handle is not freed.
      text = static_cast<const char16_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  HWND box() const { return dialogState.box; }

  std::u16string boxText() const {
    char16_t buffer[256] = {};
    int32_t length = textLength(box());
    EXPECT_LT(length, 255);
    getTextBoxRange(box(), buffer, length);
    return buffer;
  }

  // Order matters: setting the text may itself leave something to undo, so the undo buffer is
  // emptied after it, and the selection comes last because new text moves it. The tests that
  // expect Undo greyed depend on this.
  void setBox(const std::u16string& text, int32_t start, int32_t end) {
    ASSERT_EQ(setTextBoxText(box(), text.c_str(), ST_DEFAULT, CodePageUtf16), StatusOk);
    SendMessageW(box(), EM_EMPTYUNDOBUFFER, 0, 0);
    select(start, end);
  }

  // Positions count from 0 and end is exclusive: 0, 5 selects Hello in Hello world. Equal values
  // only place the caret.
  void select(int32_t start, int32_t end) const {
    CHARRANGE range = {start, end};
    SendMessageW(box(), EM_EXSETSEL, 0, LPARAM(&range));
  }

  CHARRANGE selection() const {
    CHARRANGE range = {};
    SendMessageW(box(), EM_EXGETSEL, 0, LPARAM(&range));
    return range;
  }

  // The position of a right-click in the middle of the box, screen coordinates.
  LPARAM middleOfBox() const {
    RECT rect;
    GetWindowRect(box(), &rect);
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }

  // A right-click on the box: the button messages of the box, whose default handling asks
  // its parent for the context menu.
  void rightClickBox(menu_driver::Script* script) {
    // The button-up message does not return until the menu has closed, so the script has to supply
    // the keys while the call is still pending.
    menu_driver::run(script, [&] {
      SendMessageW(box(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 20));
      SendMessageW(box(), WM_RBUTTONUP, 0, MAKELPARAM(50, 20));
    });
  }
};

// What the tracked menu showed: each item's type, state, record and text.
struct ShownItem {
  UINT type;
  UINT state;
  UINT id;
  const MenuItemRecord* record;
  std::u16string text;
  // Copied while the menu is open, so they still tell what was laid out then after the menu has
  // gone.
  uint32_t labelLayoutSize;
  int32_t labelWidth;
};

std::vector<ShownItem> itemsOf(HMENU menu) {
  std::vector<ShownItem> items;
  int count = GetMenuItemCount(menu);
  for (int k = 0; k < count; ++k) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    GetMenuItemInfoW(menu, UINT(k), TRUE, &info);
    ShownItem item = {info.fType, info.fState, info.wID,
                      reinterpret_cast<const MenuItemRecord*>(info.dwItemData), u"", 0, 0};
    // A separator may come without a record; its text stays empty and its sizes zero.
    if (item.record != nullptr) {
      item.text = item.record->text;
      item.labelLayoutSize = item.record->labelLayout.size;
      item.labelWidth = item.record->labelLayout.width;
    }
    items.push_back(item);
  }
  return items;
}

// ---- Character format, text in and out ------------------------------------------------

TEST_F(TextBoxTest, FontHeightInTwipsFaceAndEffects) {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The expected heights are worked out for 96 dots per inch, where a pixel is 1440 / 96 = 15
  // twips: a height of -13 gives 13 * 15 = 195.
  ASSERT_EQ(dpi, 96);
  struct Case {
    int height;
    int weight;
    BYTE italic, underline, strikeOut;
    LONG twips;
    DWORD effects;
  } cases[] = {
      {-16, 400, 0, 0, 0, 240, 0}, // 12 points at 96 dots per inch
      {-13, 400, 0, 0, 0, 195, 0},
      {-11, 400, 0, 0, 0, 165, 0}, // 11 x 1440 / 96 = 165
      {-15, 700, 0, 0, 0, 225, CFE_BOLD},
      {-15, 600, 0, 0, 0, 225, 0}, // below 700 is not bold
      {-15, 400, 1, 1, 1, 225, CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    HFONT font = CreateFontA(c.height, 0, 0, 0, c.weight, c.italic, c.underline, c.strikeOut,
                             DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    EXPECT_NE(setTextBoxFont(box(), font), 0);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    SendMessageW(box(), EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
    EXPECT_EQ(format.yHeight, c.twips);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(format.szFaceName)), u"Tahoma");
    // dwEffects holds other bits too, such as the automatic colour, so only the four in question
    // are compared.
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT),
              c.effects);
    DeleteObject(font);
  }
}

TEST_F(TextBoxTest, APositiveCellHeightGivesTheCharacterHeightNotAWrappedNumber) {
  // A positive height is that of the cell, which includes the internal leading; the box wants the
  // height of the characters. With a leading of 3 the result is (20 - 3) * 15 = 255 twips, below
  // the 300 of the full cell.
  HFONT font = CreateFontA(20, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICA metrics;
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  setTextBoxFont(box(), font);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof(format);
  SendMessageW(box(), EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
  EXPECT_EQ(format.yHeight, (metrics.tmHeight - metrics.tmInternalLeading) * 15);
  EXPECT_GT(format.yHeight, 0);
  EXPECT_LT(format.yHeight, 20 * 15);
  DeleteObject(font);
}

TEST_F(TextBoxTest, AFaceNameOutsideAsciiReachesTheBoxUnchanged) {
  // Code page 1252 has the German letters but not the Cyrillic one, 1251 the reverse, so the name
  // survives only if it is read and passed on as UTF-16.
  const wchar_t face[] = L"\u00DCber Gr\u00F6\u00DFe \u0416";
  HFONT font = CreateFontW(-16, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  setTextBoxFont(box(), font);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof(format);
  SendMessageW(box(), EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
  EXPECT_STREQ(format.szFaceName, face);
  DeleteObject(font);
}

TEST_F(TextBoxTest, NoFontChangesNothing) {
  EXPECT_EQ(setTextBoxFont(box(), nullptr), 0);
}

TEST_F(TextBoxTest, ColoursFromValuesAndSystemIndices) {
  // The high bit marks the rest as a system colour index, while the text colour is a plain
  // COLORREF.
  EXPECT_NE(setTextBoxColors(box(), 0x00123456, 0x80000000u | COLOR_INFOBK), 0);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof(format);
  SendMessageW(box(), EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
  EXPECT_EQ(format.crTextColor, 0x00123456u);
  // EM_SETBKGNDCOLOR answers the colour it replaces.
  COLORREF background = COLORREF(SendMessageW(box(), EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3)));
  EXPECT_EQ(background, GetSysColor(COLOR_INFOBK));
  // -1 keeps both.
  setTextBoxColors(box(), TextBoxKeepColor, TextBoxKeepColor);
  SendMessageW(box(), EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
  EXPECT_EQ(format.crTextColor, 0x00123456u);
  // The only way used here to read the background is to replace it. The earlier reading left
  // RGB(1, 2, 3) behind, and that is what must still be there after the call that keeps both
  // colours.
  EXPECT_EQ(COLORREF(SendMessageW(box(), EM_SETBKGNDCOLOR, 0, RGB(4, 5, 6))), RGB(1, 2, 3));
}

TEST_F(TextBoxTest, PrepareGivesPlainTextModeColoursAndFont) {
  // The text mode can only change while the box is empty.
  setBox(u"", 0, 0);
  HFONT font = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  prepareTextBoxes(boxList, RGB(200, 0, 0), RGB(0, 0, 90), font, TM_PLAINTEXT);
  EXPECT_EQ(SendMessageW(box(), EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, TM_PLAINTEXT);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof(format);
  SendMessageW(box(), EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
  EXPECT_EQ(format.crTextColor, RGB(200, 0, 0));
  EXPECT_EQ(format.yHeight, 240);
  EXPECT_EQ(COLORREF(SendMessageW(box(), EM_SETBKGNDCOLOR, 0, 0)), RGB(0, 0, 90));
  DeleteObject(font);
}

TEST_F(TextBoxTest, TextInAndOutAsUtf16) {
  // Outside the ANSI code page, with a surrogate pair: the wide messages keep every unit.
  const std::u16string text = u"Caf\u00E9 \u0416\u4E2D \U0001D11E end";
  ASSERT_EQ(setTextBoxText(box(), text.c_str(), ST_DEFAULT, CodePageUtf16), StatusOk);
  // The length is in UTF-16 units: 14 here, with the surrogate pair counted as two.
  EXPECT_EQ(textLength(box()), int32_t(text.size()));
  char16_t buffer[64];
  // Every unit starts as 0x5555, so a missing closing zero or a write past it can be seen.
  memset(buffer, 0x55, sizeof(buffer));
  EXPECT_EQ(getTextBoxRange(box(), buffer, int32_t(text.size())), text.size());
  EXPECT_EQ(std::u16string(buffer), text);
  // The range starts at 0 and ends where asked.
  memset(buffer, 0x55, sizeof(buffer));
  // Units 0 to 3 are text, unit 4 is the zero and unit 5 must still hold its filling.
  EXPECT_EQ(getTextBoxRange(box(), buffer, 4), 4u);
  EXPECT_EQ(std::u16string(buffer), u"Caf\u00E9");
  EXPECT_EQ(buffer[5], 0x5555); // nothing past the zero
}

TEST_F(TextBoxTest, ANegativeEndReadsNothing) {
  setBox(u"some text that would not fit", 0, 0);
  char16_t buffer[4];
  memset(buffer, 0x55, sizeof(buffer));
  // For the box itself an end of -1 means up to the end of the text, which here would be far more
  // than the four units of the buffer. The helper therefore has to turn it down before asking.
  EXPECT_EQ(getTextBoxRange(box(), buffer, -1), 0u);
  EXPECT_EQ(buffer[1], 0x5555);
}

TEST_F(TextBoxTest, EventMaskBitsAreAdded) {
  SendMessageW(box(), EM_SETEVENTMASK, 0, ENM_SELCHANGE);
  // The answer is the mask as it was before. EM_SETEVENTMASK replaces the whole mask, so the new
  // bit has to be combined with the old ones.
  EXPECT_EQ(addTextBoxEvents(box(), ENM_CHANGE), uint32_t(ENM_SELCHANGE));
  EXPECT_EQ(SendMessageW(box(), EM_GETEVENTMASK, 0, 0), ENM_SELCHANGE | ENM_CHANGE);
}

TEST_F(TextBoxTest, WindowTextOfAnyWindowInUtf16) {
  EXPECT_NE(setWindowText(dialogState.list, u"\u0416x"), 0);
  EXPECT_EQ(textLength(dialogState.list), 2);
  wchar_t buffer[8] = {};
  GetWindowTextW(dialogState.list, buffer, 8);
  EXPECT_STREQ(buffer, L"\u0416x");
}

// Twips are pixels * 1440 / dpi: 16 * 1440 / 120 = 192. The last two cases overflow 32 bits on the
// way: 3000000 * 1440 is 4320000000, which would wrap to 25032704. The result is held at
// 0x7FFFFFFF instead, and a dpi of 0 gives 0 rather than a division.
TEST(TextBoxTwips, ArithmeticOfTheHeight) {
  struct Case {
    uint32_t pixels, dpi, twips;
  } cases[] = {
      {16, 96, 240}, {16, 120, 192}, {1, 96, 15}, {7, 72, 140}, {13, 96, 195},
      {10, 0, 0},                          // no device resolution
      {0xFFFFFFFFu, 96, 0x7FFFFFFFu},      // past the format's signed field: its largest
      {3000000, 1, 0x7FFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    EXPECT_EQ(twipsOfPixels(c.pixels, c.dpi), c.twips);
  }
  // A negative height is the character height with its sign turned; zero and positive ones take
  // the measured value. INT32_MIN has no positive int32_t counterpart, so its size is only right
  // as an unsigned number, 0x80000000.
  struct Height {
    int32_t logHeight;
    uint32_t measured, pixels;
  } heights[] = {
      {-16, 99, 16},   // a character height is taken as it is
      {20, 17, 17},    // a cell height: the measured character height
      {0, 13, 13},     // the default size: measured
      {INT32_MIN, 5, 0x80000000u},
  };
  for (const Height& h : heights) {
    SCOPED_TRACE(h.logHeight);
    EXPECT_EQ(characterPixelsOfHeight(h.logHeight, h.measured), h.pixels);
  }
}

// ---- The context menu ------------------------------------------------------------------

TEST_F(TextBoxTest, MenuPicturesComeFromTheEditStrip) {
  ASSERT_NE(menuPictures[20].bitmap, nullptr);
  for (uint32_t i = 0; i < MenuPictureCount; ++i) {
    SCOPED_TRACE(i);
    // The edit strip fills places 20 to 39 from a single shared bitmap, 16 pixels a picture: place
    // 23 starts at (23 - 20) * 16 = 48.
    bool inStrip = i >= 20 && i < 40;
    if (!inStrip) {
      EXPECT_EQ(menuPictures[i].bitmap, nullptr);
      continue;
    }
    EXPECT_EQ(menuPictures[i].bitmap, menuPictures[20].bitmap);
    EXPECT_EQ(menuPictures[i].sourceX, int32_t(i - 20) * 16);
    EXPECT_EQ(menuPictures[i].sourceY, 0);
    EXPECT_EQ(menuPictures[i].width, 16);
    EXPECT_EQ(menuPictures[i].height, 16);
  }
}

TEST_F(TextBoxTest, FrenchMenuWithNothingSelectedAndAnEmptyClipboard) {
  // SetUp() has already opened an English dialog. It is closed first so that only one exists and
  // dialogState describes the French one.
  TearDown();
  openDialog(French);
  // A caret without a selection greys Cut, Copy and Delete, the clipboard emptied in SetUp() greys
  // Paste, and the undo buffer emptied by setBox() greys Undo. Only Select All is left.
  setBox(u"Bonjour le monde", 3, 3);
  std::vector<ShownItem> items;
  menu_driver::Script script;
  script.keys = {{WM_KEYDOWN, VK_ESCAPE}};
  script.inspect = [&](HWND window, HMENU menu) {
    items = itemsOf(menu);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = menu_driver::grabWindow(window, &w, &h);
    EXPECT_TRUE(menu_driver::savePng("context_menu_fr.png", w, h, pixels));
  };
  rightClickBox(&script);
  ASSERT_TRUE(script.sawMenu);
  struct Expected {
    UINT type;
    UINT id;
    bool greyed;
    const char16_t* text;
    // Index into menuPictures, -1 for none.
    int picture;
  } expected[] = {
      {MFT_OWNERDRAW, 1, true, u"Annuler(Z)\tCtl+Z", 23},
      {MFT_SEPARATOR, 0xFFFFFFFFu, false, u"", -1},
      {MFT_OWNERDRAW, 2, true, u"Couper(X)\tCtl+X", 20},
      {MFT_OWNERDRAW, 3, true, u"Copier(C)\tCtl+C", 21},
      {MFT_OWNERDRAW, 4, true, u"Coller(V)\tCtl+V", 22},
      {MFT_OWNERDRAW, 5, true, u"Supprimer(D)\tDel", 39},
      {MFT_SEPARATOR, 0xFFFFFFFFu, false, u"", -1},
      {MFT_OWNERDRAW, 6, false, u"Tout s\u00E9lectionner(A)\tCtl+A", -1},
  };
  ASSERT_EQ(items.size(), 8u);
  for (size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(items[k].type & (MFT_OWNERDRAW | MFT_SEPARATOR), expected[k].type);
    EXPECT_EQ(items[k].id, expected[k].id);
    EXPECT_EQ((items[k].state & MFS_GRAYED) != 0, expected[k].greyed);
    if (expected[k].type != MFT_OWNERDRAW) continue;
    ASSERT_NE(items[k].record, nullptr);
    EXPECT_EQ(items[k].text, expected[k].text);
    EXPECT_EQ(items[k].labelLayoutSize, TextLayoutSize); // laid out while shown
    EXPECT_GT(items[k].labelWidth, 0);
    const PictureRecord* picture =
        expected[k].picture < 0 ? nullptr : &menuPictures[expected[k].picture];
    EXPECT_EQ(items[k].record->picture, picture);
  }
  EXPECT_EQ(boxText(), u"Bonjour le monde"); // dismissed: nothing done
}

TEST_F(TextBoxTest, WithASelectionAndTextOnTheClipboardEverythingButUndoIsEnabled) {
  setBox(u"Hello world", 0, 5);
  putOnClipboard(u"clip");
  std::vector<ShownItem> items;
  menu_driver::Script script;
  // Down past the greyed Undo and the separator to Cut, for a screenshot with a highlight.
  script.keys = {{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_DOWN}};
  script.inspect = [&](HWND, HMENU menu) { items = itemsOf(menu); };
  script.inspectLater = [&](HWND window, HMENU) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = menu_driver::grabWindow(window, &w, &h);
    EXPECT_TRUE(menu_driver::savePng("context_menu_en_cut.png", w, h, pixels));
  };
  script.laterKeys = {{WM_KEYDOWN, VK_ESCAPE}};
  rightClickBox(&script);
  EXPECT_EQ(boxText(), u"Hello world");
  ASSERT_EQ(items.size(), 8u);
  // In menu order: Undo, separator, Cut, Copy, Paste, Delete, separator, Select All.
  const bool greyed[] = {true, false, false, false, false, false, false, false};
  for (size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ((items[k].state & MFS_GRAYED) != 0, greyed[k]);
  }
  EXPECT_EQ(items[0].text, u"Undo(Z)\tCtl+Z");
}

TEST_F(TextBoxTest, AReadOnlyBoxGreysCutAndDelete) {
  setBox(u"Hello world", 0, 5);
  putOnClipboard(u"clip");
  // ECOOP_OR adds the read-only option and leaves the box's others as they are.
  SendMessageW(box(), EM_SETOPTIONS, ECOOP_OR, ECO_READONLY);
  std::vector<ShownItem> items;
  menu_driver::Script script;
  script.keys = {{WM_CHAR, 'X'}}; // Cut, greyed: chooses nothing
  script.inspect = [&](HWND, HMENU menu) { items = itemsOf(menu); };
  rightClickBox(&script);
  ASSERT_EQ(items.size(), 8u);
  EXPECT_TRUE(items[2].state & MFS_GRAYED);  // Cut
  EXPECT_FALSE(items[3].state & MFS_GRAYED); // Copy
  EXPECT_TRUE(items[5].state & MFS_GRAYED);  // Delete
  EXPECT_EQ(boxText(), u"Hello world");
  // Had Cut run in spite of being greyed, Hello would have replaced this.
  EXPECT_EQ(clipboardText(), u"clip");
}

// Each command chosen from the keyboard does what it says to the box and the clipboard.
TEST_F(TextBoxTest, EveryCommandChosenByItsMnemonic) {
  struct Case {
    const char* name;
    std::vector<menu_driver::Key> keys;
    int32_t start, end;            // selection before
    const char16_t* clipboardBefore; // null: empty
    const char16_t* textAfter;
    const char16_t* clipboardAfter;
    CHARRANGE selectionAfter;
  } cases[] = {
      {"Cut", {{WM_CHAR, 'X'}}, 0, 6, nullptr, u"world", u"Hello ", {0, 0}},
      {"Copy", {{WM_CHAR, 'C'}}, 6, 11, nullptr, u"Hello world", u"world", {6, 11}},
      {"Paste over the selection", {{WM_CHAR, 'V'}}, 0, 5, u"Bye", u"Bye world", u"Bye", {3, 3}},
      {"Delete", {{WM_CHAR, 'D'}}, 5, 11, u"keep", u"Hello", u"keep", {5, 5}},
      // A multi-line box selects its final paragraph mark too.
      {"Select All", {{WM_CHAR, 'A'}}, 2, 2, nullptr, u"Hello world", u"", {0, 12}},
      {"lower-case x chooses nothing", {{WM_CHAR, 'x'}, {WM_KEYDOWN, VK_ESCAPE}}, 0, 5,
       nullptr, u"Hello world", u"", {0, 5}},
      {"Cut greyed without a selection", {{WM_CHAR, 'X'}, {WM_KEYDOWN, VK_ESCAPE}}, 3, 3,
       nullptr, u"Hello world", u"", {3, 3}},
      {"Undo greyed with nothing to undo", {{WM_CHAR, 'Z'}, {WM_KEYDOWN, VK_ESCAPE}}, 0, 5,
       nullptr, u"Hello world", u"", {0, 5}},
      {"Escape", {{WM_KEYDOWN, VK_ESCAPE}}, 0, 5, u"keep", u"Hello world", u"keep", {0, 5}},
      {"arrows and Enter: down to Undo, down past the separator to Cut",
       {{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_DOWN}, {WM_CHAR, '\r'}}, 0, 6, nullptr,
       u"world", u"Hello ", {0, 0}},
  };
  // Box and clipboard are set afresh for each case, so no case depends on the one before. Pasting
  // Bye over 0 to 5, for example, turns Hello world into Bye world and leaves the caret at 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setBox(u"Hello world", c.start, c.end);
    if (c.clipboardBefore) putOnClipboard(c.clipboardBefore);
    else emptyClipboard();
    menu_driver::Script script;
    script.keys = c.keys;
    rightClickBox(&script);
    EXPECT_TRUE(script.sawMenu);
    EXPECT_EQ(boxText(), c.textAfter);
    EXPECT_EQ(clipboardText(), c.clipboardAfter);
    CHARRANGE after = selection();
    EXPECT_EQ(after.cpMin, c.selectionAfter.cpMin);
    EXPECT_EQ(after.cpMax, c.selectionAfter.cpMax);
  }
}

TEST_F(TextBoxTest, DeleteCanBeUndoneFromTheMenu) {
  // setBox() empties the undo buffer, so the deletion is the single step that Undo can take back.
  setBox(u"Hello world", 5, 11);
  menu_driver::Script deleting;
  deleting.keys = {{WM_CHAR, 'D'}};
  rightClickBox(&deleting);
  ASSERT_EQ(boxText(), u"Hello");
  std::vector<ShownItem> items;
  menu_driver::Script undoing;
  undoing.keys = {{WM_CHAR, 'Z'}};
  undoing.inspect = [&](HWND, HMENU menu) { items = itemsOf(menu); };
  rightClickBox(&undoing);
  ASSERT_EQ(items.size(), 8u);
  EXPECT_FALSE(items[0].state & MFS_GRAYED); // something to undo now
  EXPECT_EQ(boxText(), u"Hello world");
}

TEST_F(TextBoxTest, ARightClickOutsideTheListedBoxesOpensNothing) {
  setBox(u"Hello world", 0, 5);
  // The counter runs on through all the tests, so only the difference counts.
  int before = menusOpened;
  menu_driver::Script script;
  script.keys = {{WM_KEYDOWN, VK_ESCAPE}};
  menu_driver::run(&script, [&] {
    // All three messages carry a point in the middle of the box. Only the window in wParam
    // differs, so it must be the window and not the position that decides.
    SendMessageW(dialogState.dialog, WM_CONTEXTMENU, WPARAM(dialogState.list), middleOfBox());
    SendMessageW(dialogState.dialog, WM_CONTEXTMENU, WPARAM(dialogState.dialog), middleOfBox());
    SendMessageW(dialogState.dialog, WM_CONTEXTMENU, 0, middleOfBox());
  });
  EXPECT_FALSE(script.sawMenu);
  EXPECT_EQ(menusOpened, before);
  // The box itself opens it, once.
  menu_driver::Script inside;
  inside.keys = {{WM_KEYDOWN, VK_ESCAPE}};
  rightClickBox(&inside);
  EXPECT_TRUE(inside.sawMenu);
  EXPECT_EQ(menusOpened, before + 1);
}

TEST_F(TextBoxTest, OpeningAndClosingManyTimesLeavesNothingBehind) {
  setBox(u"Hello world", 0, 5);
  putOnClipboard(u"clip");
  int32_t before[ObjectKindCount];
  // Taken with the dialog open and the text set, so what they hold is in both readings. A loss of
  // one object per menu would show as a difference of 40.
  for (uint32_t kind = 0; kind < ObjectKindCount; ++kind) before[kind] = liveObjectCount(kind);
  std::vector<HMENU> menus;
  for (int k = 0; k < 40; ++k) {
    menu_driver::Script script;
    script.keys = {{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_ESCAPE}};
    script.inspect = [&](HWND, HMENU menu) { menus.push_back(menu); };
    rightClickBox(&script);
    ASSERT_TRUE(script.sawMenu) << k;
  }
  for (uint32_t kind = 0; kind < ObjectKindCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(liveObjectCount(kind), before[kind]);
  }
  for (HMENU menu : menus) EXPECT_FALSE(IsMenu(menu)); // every menu destroyed
  EXPECT_EQ(boxText(), u"Hello world");
}

TEST(MenuPictures, AbsentArrayAndMissingStrip) {
  EXPECT_EQ(loadMenuPictures(GetModuleHandleA(nullptr), MenuStripEdit, nullptr),
            StatusInvalidParameter);
  PictureRecord pictures[MenuPictureCount];
  // Filling with 0x55 shows that the loader itself clears the records of strips it was not asked
  // for or could not load.
  memset(pictures, 0x55, sizeof(pictures));
  // The program has no resource 20003: the loader's error, the strips before it filled.
  Status status = loadMenuPictures(GetModuleHandleA(nullptr),
                                   MenuStripEdit | MenuStripThird, pictures);
  EXPECT_NE(status, StatusOk);
  // The failed call still leaves the edit strip loaded, so the pictures have to be released after
  // an error too.
  EXPECT_NE(pictures[20].bitmap, nullptr);
  EXPECT_EQ(pictures[40].bitmap, nullptr);
  EXPECT_EQ(pictures[0].bitmap, nullptr);
  releaseMenuPictures(pictures);
  // Releasing also clears the bitmap handles, so a released array holds none that could be used or
  // deleted again.
  for (const PictureRecord& record : pictures) EXPECT_EQ(record.bitmap, nullptr);
}

TEST(MenuPictures, LargeFirstStrip) {
  PictureRecord pictures[MenuPictureCount];
  ASSERT_EQ(loadMenuPictures(GetModuleHandleA(nullptr), MenuStripFirst | MenuStripLarge,
                             pictures),
            StatusOk);
  // Large pictures are 24 pixels wide, so the last of the first strip starts at 456 and the twenty
  // together make the bitmap 480 wide.
  EXPECT_EQ(pictures[19].sourceX, 19 * 24);
  EXPECT_EQ(pictures[19].width, 24);
  EXPECT_EQ(pictures[20].bitmap, nullptr);
  int32_t w = 0, h = 0;
  pixelBitmapMemory(pictures[0].bitmap, &w, &h);
  EXPECT_EQ(w, 480);
  releaseMenuPictures(pictures);
}

} // namespace
