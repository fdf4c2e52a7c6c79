// The list view helpers on a real report-style list view in a dialog run by the library's
// dispatcher (which answers WM_NOTIFYFORMAT with Unicode): columns, rows with their
// sub-items read back through the wide messages, colours and font.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/window/list_view.h"
#include "lib/window/message_map.h"

namespace {

HMODULE module() { return GetModuleHandleA(nullptr); }

// The dialog's creation parameter is unused, so these two globals link open() with the
// WM_INITDIALOG handler: the style goes in, the new list's handle comes out.
DWORD listStyle = LVS_REPORT;
HWND list = nullptr;

// Runs inside CreateDialogIndirectParamA, so the list already exists when open() gets the dialog's
// handle back.
MsgResult onInitDialog(HWND window, uint32_t, MsgWParam, MsgLParam) {
  list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | listStyle, 0, 0, 400,
                         200, window, HMENU(100), module(), nullptr);
  return TRUE;
}

const MessageMapEntry dialogMap[] = {{WM_INITDIALOG, 0, onInitDialog}, {0, 0, nullptr}};

INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogDispatch(window, message, wParam, lParam, dialogMap);
}

// The system reads three variable-length fields straight after the header. A zero word in each
// means no menu, the standard dialog class and an empty title. The header's item count stays 0,
// because the list is created in code and not by the template.
struct EmptyTemplate {
  DLGTEMPLATE head;
  WORD menu, windowClass, title;
};

// Each test gets a new dialog with an empty list. The static helpers read the control back with
// plain messages through the global handle, so the library's functions are checked against the
// control's own state.
class ListViewTest : public ::testing::Test {
protected:
  // Registers the list view window class. Creating the list would fail without it.
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
  }
  // May be called again within a test to change the style. The old dialog goes first and takes its
  // child list with it.
  void open(DWORD style) {
    if (dialog) DestroyWindow(dialog);
    // Has to be set before the dialog is created, because the handler reads it during that call.
    listStyle = style;
    EmptyTemplate t = {};
    t.head.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.head.cx = 300;
    t.head.cy = 160;
    dialog = CreateDialogIndirectParamA(module(), &t.head, nullptr, dialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(list, nullptr);
  }
  void SetUp() override { open(LVS_REPORT); }
  // A test may already have destroyed the dialog and cleared the handle. DestroyWindow then gets
  // null and merely fails.
  void TearDown() override {
    DestroyWindow(dialog);
    dialog = nullptr;
    list = nullptr;
  }

  // The buffer starts zeroed, so a column that does not exist reads as an empty title.
  static std::u16string columnTitle(int index) {
    wchar_t buffer[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    column.pszText = buffer;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, index, LPARAM(&column));
    // wchar_t is 16 bits wide on Windows, so the same units can be compared with char16_t text.
    return reinterpret_cast<const char16_t*>(buffer);
  }

  static LVCOLUMNW columnInfo(int index) {
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    SendMessageW(list, LVM_GETCOLUMNW, index, LPARAM(&column));
    return column;
  }

  // This message takes the row in wParam and the sub-item from the structure, unlike LVM_GETITEMW
  // below, which takes the row from the structure.
  static std::u16string cell(int row, int subItem) {
    wchar_t buffer[64] = {};
    LVITEMW item = {};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, row, LPARAM(&item));
    return reinterpret_cast<const char16_t*>(buffer);
  }

  static LVITEMW itemInfo(int row) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM | LVIF_IMAGE | LVIF_INDENT | LVIF_STATE;
    // The control reports just the state bits named in this mask, so all of them are asked for.
    item.stateMask = 0xFFFFFFFFu;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
    return item;
  }

  // The list view has no message for its column count, so the header control inside it is asked.
  static int columnCount() { return headerItemCount(listHeader(list)); }

  HWND dialog = nullptr;
};

// The third title mixes accented Latin, Cyrillic and a character outside the basic plane, which
// takes two UTF-16 units, so a detour through an ANSI code page would damage it. The null title
// ends the table.
const ListColumn threeColumns[] = {
    {u"Block", 120}, {u"#", 40}, {u"Caract\u00E8res \u0416\U0001D11E", 90}, {nullptr, 0}};

TEST_F(ListViewTest, ColumnsFromTheTableInWideText) {
  ASSERT_EQ(setListColumns(list, threeColumns), 0);
  ASSERT_EQ(columnCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(columnTitle(i), threeColumns[i].title);
    LVCOLUMNW info = columnInfo(i);
    EXPECT_EQ(info.cx, threeColumns[i].width);
    // The sub-item number ties a column to the row texts it shows, so it has to follow the table's
    // order.
    EXPECT_EQ(info.iSubItem, i);
    EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  }
}

// The cases share one list and depend on their order: each starts with the columns that the case
// before it left, going 3, 2, 0 and back to 3.
TEST_F(ListViewTest, ANewTableReplacesEveryColumn) {
  const ListColumn two[] = {{u"Code point", 80}, {u"Char", 50}, {nullptr, 0}};
  const ListColumn none[] = {{nullptr, 0}};
  struct Case {
    const char* name;
    const ListColumn* table;
    std::vector<std::u16string> titles;
  } cases[] = {
      {"three columns", threeColumns, {u"Block", u"#", threeColumns[2].title}},
      {"three become two", two, {u"Code point", u"Char"}},
      {"the end row alone removes all", none, {}},
      {"from none to three", threeColumns, {u"Block", u"#", threeColumns[2].title}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(setListColumns(list, c.table), 0);
    ASSERT_EQ(columnCount(), int(c.titles.size()));
    for (size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(columnTitle(int(i)), c.titles[i]);
  }
}

TEST_F(ListViewTest, RowsAppendWithTheirSubItems) {
  setListColumns(list, threeColumns);
  // These texts fill sub-items 1 and up. Sub-item 0 comes from the row's own text, so the array is
  // one shorter than the columns before its closing null.
  const char16_t* firstCells[] = {u"12", u"\u0416\U0001D11E", nullptr};
  const char16_t* secondCells[] = {u"7", nullptr};
  ListRow first = {u"Latin", 0x12345678u, -1, 0};
  ListRow second = {u"Cyrillic", 42, -1, 0};
  EXPECT_EQ(insertListRow(list, ListAppend, &first, firstCells), 0);
  EXPECT_EQ(insertListRow(list, ListAppend, &second, secondCells), 1);
  EXPECT_EQ(listRowCount(list), 2);
  EXPECT_EQ(cell(0, 0), u"Latin");
  EXPECT_EQ(cell(0, 1), u"12");
  EXPECT_EQ(cell(0, 2), u"\u0416\U0001D11E");
  EXPECT_EQ(cell(1, 0), u"Cyrillic");
  EXPECT_EQ(cell(1, 1), u"7");
  EXPECT_EQ(cell(1, 2), u""); // the null pointer ends the texts
  EXPECT_EQ(itemInfo(0).lParam, LPARAM(0x12345678u));
  EXPECT_EQ(itemInfo(1).lParam, 42);
}

TEST_F(ListViewTest, RowsAtAnIndexAndWithoutSubItems) {
  setListColumns(list, threeColumns);
  ListRow a = {u"a", 1, -1, 0};
  ListRow b = {u"b", 2, -1, 0};
  ListRow c = {u"c", 3, -1, 0};
  const char16_t* cells[] = {u"c1", nullptr};
  EXPECT_EQ(insertListRow(list, ListAppend, &a, nullptr), 0);
  EXPECT_EQ(insertListRow(list, ListAppend, &b, nullptr), 1);
  EXPECT_EQ(insertListRow(list, 0, &c, cells), 0); // in front
  EXPECT_EQ(cell(0, 0), u"c");
  EXPECT_EQ(cell(0, 1), u"c1");
  EXPECT_EQ(cell(1, 0), u"a");
  EXPECT_EQ(cell(1, 1), u"");
}

// The sub-items belong on the row the control made, which is not the index asked for when
// that lies past the end or when the list sorts its rows.
TEST_F(ListViewTest, SubItemsGoToTheRowThatWasMade) {
  // With "m" and "n" already there, index 50 lands at 2, the end. In the sorted list "a" goes in
  // front of both and gets 0, although an append was asked for.
  struct Case {
    const char* name;
    DWORD style;
    int32_t index;
    int32_t expectedIndex;
  } cases[] = {
      {"index past the end", LVS_REPORT, 50, 2},
      {"sorted list", LVS_REPORT | LVS_SORTASCENDING, ListAppend, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Sorting is a window style given at creation, so each case needs its own list.
    open(k.style);
    setListColumns(list, threeColumns);
    ListRow m = {u"m", 1, -1, 0};
    ListRow n = {u"n", 2, -1, 0};
    const char16_t* mCells[] = {u"of m", nullptr};
    const char16_t* nCells[] = {u"of n", nullptr};
    insertListRow(list, ListAppend, &m, mCells);
    insertListRow(list, ListAppend, &n, nCells);
    ListRow a = {u"a", 3, -1, 0};
    const char16_t* aCells[] = {u"of a", u"more", nullptr};
    int32_t index = insertListRow(list, k.index, &a, aCells);
    ASSERT_EQ(index, k.expectedIndex);
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      // The expected sub-item is derived from the name found in the row, so the check holds in
      // whatever order the rows stand. A text written to the wrong row breaks the pair.
      std::u16string name = cell(row, 0);
      EXPECT_EQ(cell(row, 1), u"of " + name);
    }
    EXPECT_EQ(cell(index, 2), u"more");
  }
}

TEST_F(ListViewTest, AFailedInsertionSetsNoSubItems) {
  setListColumns(list, threeColumns);
  ListRow a = {u"a", 1, -1, 0};
  // An existing row gives a stray sub-item text somewhere to land, which the last check would
  // notice.
  insertListRow(list, ListAppend, &a, nullptr);
  ListRow bad = {u"bad", 2, -1, 0};
  const char16_t* cells[] = {u"would overwrite", nullptr};
  EXPECT_EQ(insertListRow(list, -5, &bad, cells), -1);
  EXPECT_EQ(listRowCount(list), 1);
  EXPECT_EQ(cell(0, 1), u"");
}

TEST_F(ListViewTest, ImageAndIndentOnlyWhenGiven) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 4, 0);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images));
  setListColumns(list, threeColumns);
  // Image 0 is a valid index, so "none" has to be -1. For the indent 0 is the plain value.
  struct Case {
    const char* name;
    int32_t image;
    int32_t indent;
    int expectedImage;
    int expectedIndent;
  } cases[] = {
      {"image 2 and indent 3", 2, 3, 2, 3},
      {"image 0 is an image", 0, 0, 0, 0},
      {"indent without image", -1, 1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListRow row = {u"r", 0, c.image, c.indent};
    int32_t index = insertListRow(list, ListAppend, &row, nullptr);
    ASSERT_GE(index, 0);
    LVITEMW info = itemInfo(index);
    // An expected image of -1 means that the row asked for none, and this loop then leaves the
    // image unchecked.
    if (c.expectedImage >= 0) {
      EXPECT_EQ(info.iImage, c.expectedImage);
    }
    EXPECT_EQ(info.iIndent, c.expectedIndent);
    // With the overlay and state image bits masked out, what remains are flags such as selected or
    // focused, and a new row must have none.
    EXPECT_EQ(info.state & ~LVIS_OVERLAYMASK & ~LVIS_STATEIMAGEMASK, 0u);
  }
  // A text-only row: image -1 and indent 0 ask for neither, so a row made without them
  // reads back the same as one made by the control with text alone.
  LVITEMW plain = {};
  // The control's own answer for a row without an image serves as the reference, so no default
  // value is assumed here.
  plain.mask = LVIF_TEXT;
  plain.iItem = listRowCount(list);
  plain.pszText = const_cast<wchar_t*>(L"plain");
  int plainIndex = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&plain)));
  ListRow textOnly = {u"t", 0, -1, 0};
  int32_t index = insertListRow(list, ListAppend, &textOnly, nullptr);
  EXPECT_EQ(itemInfo(index).iImage, itemInfo(plainIndex).iImage);
  EXPECT_EQ(itemInfo(index).iIndent, 0);
  DestroyWindow(dialog);
  dialog = nullptr;
  ImageList_Destroy(images);
}

TEST_F(ListViewTest, DeleteAllRows) {
  ListRow a = {u"a", 1, -1, 0};
  insertListRow(list, ListAppend, &a, nullptr);
  // The same record may be inserted twice: two rows result, and no columns are needed for that.
  insertListRow(list, ListAppend, &a, nullptr);
  EXPECT_NE(deleteAllListRows(list), 0);
  EXPECT_EQ(listRowCount(list), 0);
  EXPECT_EQ(insertListRow(list, ListAppend, &a, nullptr), 0); // appending starts at 0 again
}

TEST_F(ListViewTest, ColoursAndFont) {
  HFONT font = CreateFontA(-20, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  setListColorsAndFont(list, RGB(10, 20, 30), RGB(200, 210, 220), intptr_t(font));
  EXPECT_EQ(HFONT(SendMessageW(list, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(COLORREF(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)), RGB(10, 20, 30));
  EXPECT_EQ(COLORREF(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), RGB(200, 210, 220));
  // One background argument sets two colours of the control: the area behind the rows and the one
  // behind the text.
  EXPECT_EQ(COLORREF(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)), RGB(200, 210, 220));
  // -1 keeps the font and both colours.
  setListColorsAndFont(list, ListKeepColor, ListKeepColor, ListKeepFont);
  EXPECT_EQ(HFONT(SendMessageW(list, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(COLORREF(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)), RGB(10, 20, 30));
  EXPECT_EQ(COLORREF(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), RGB(200, 210, 220));
  // 0 is a request too: the system font.
  setListColorsAndFont(list, ListKeepColor, ListKeepColor, 0);
  EXPECT_NE(HFONT(SendMessageW(list, WM_GETFONT, 0, 0)), font);
  // The windows go before the font is deleted, so no control is left holding a dead handle. The
  // null then keeps TearDown from destroying the dialog a second time.
  DestroyWindow(dialog);
  dialog = nullptr;
  DeleteObject(font);
}

} // namespace
