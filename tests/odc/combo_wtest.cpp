// The combo box and its drop-down list under Wine, in real windows: the size it takes at
// creation, its CB_ and item-record messages with their results, the current item through
// insertions and deletions, the list opened by mouse and by keys, Escape against Enter, a
// release outside, the wheel at both ends, the focus loss, the face's and the list's
// pixels, and no leaks over many combo boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/odc/item_controls_wtest.h"
#include "tests/odc/odc_wtest_support.h"
#include "tests/window/screen_capture.h"

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/object_counts.h"

using namespace odc_test;

namespace {

// A combo box made 100 pixels high in its client area (the height of face and list), with
// a 2-pixel edge on each side.
HWND createCombo(DWORD style = 0, DWORD exStyle = WS_EX_CLIENTEDGE) {
  // The pointer away from where the lists open: a real mouse move over an open list would
  // move its hot item (another test may have left the pointer there).
  SetCursorPos(1279, 1023);
  // 120 by 104 is the whole window. With the client edge that leaves 116 by 100 inside; callers
  // that pass exStyle 0 get the full 120 by 104, so their list may hold a different number of
  // rows.
  HWND combo = createControl(OdcComboClass, WS_VISIBLE | WS_TABSTOP | style, exStyle, 120, 104);
  // The font decides the row pitch, and with it the face height and the list's rows. That is why
  // the tests read the pitch from the control instead of writing a number.
  SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(testFont()), 0);
  return combo;
}

// Runs whatever was posted to this thread's windows until the queue is empty, without waiting.
// Sent messages need no pump; it is for effects that may arrive through the queue, before a test
// reads the state.
void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Reads the handle from the live record, so the combo box must still exist. Each opening has its
// own list window: fetch the handle again after a reopening instead of keeping the old one.
HWND dropList(HWND combo) { return recordOf(combo)->part.combo.listWindow; }

// CB_GETLBTEXT carries no buffer size, so test texts must stay below 100 units with their zero.
// The control writes UTF-16 even though the message goes through SendMessageA. A negative answer
// becomes "<err>", which matches none of the texts compared here.
std::u16string itemText(HWND combo, int index) {
  char16_t buffer[100] = {};
  LRESULT n = SendMessageA(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
  return n < 0 ? u"<err>" : std::u16string(buffer, size_t(n));
}

// The height given at creation covers face and list together; the window then shrinks to one row
// plus its edges. With a pitch of 16, for example, the frame becomes 20 high and the list gets
// (100 - 16 - 4) / 16 = 5 rows. The division rounds down, so a partial row is dropped.
TEST(ComboBox, TakesTheHeightOfItsFaceAndKeepsTheRestForTheList) {
  HWND combo = createControl(OdcComboClass, WS_VISIBLE, WS_EX_CLIENTEDGE, 120, 104);
  ASSERT_NE(combo, nullptr);
  ControlRecord* r = recordOf(combo);
  int pitch = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  RECT frame = {};
  GetWindowRect(combo, &frame);
  EXPECT_EQ(frame.bottom - frame.top, 4 + pitch);
  EXPECT_EQ(r->height, pitch);
  EXPECT_EQ(r->part.combo.dropItems, (100 - pitch - 4) / pitch);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  RECT list = {};
  // The answer is 0 although the rectangle is filled in, so a caller can't take the result as a
  // sign of failure. The rectangle is available while the list is closed.
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list)), 0);
  EXPECT_EQ(list.left, frame.left);
  EXPECT_EQ(list.top, frame.bottom + 2);
  EXPECT_EQ(list.bottom - list.top, r->part.combo.dropItems * pitch);
  DestroyWindow(combo);
}

// The steps build on each other, so a step added or removed shifts the indexes expected by later
// ones. CB_ERR and CB_ERRSPACE are different answers: refused insertions give the second, bad
// indexes the first.
TEST(ComboBox, ItemMessagesAndTheCurrentItem) {
  HWND combo = createCombo();
  // After the five insertions the items are a, ab, b, c, d with c current at 3. Inserting "0" in
  // front moves it to 4, deleting "a" moves it back to 3, and deleting "d" behind it changes
  // nothing. Deleting c itself leaves 0, ab, b and no current item. The search for "a" from 2 then
  // starts behind b, wraps and finds "ab" at 1, since a prefix is enough.
  runSteps(combo, {
      {"add a", CB_ADDSTRING, 0, text(u"a"), 0},
      {"add b", CB_ADDSTRING, 0, text(u"b"), 1},
      {"add c", CB_ADDSTRING, 0, text(u"c"), 2},
      {"insert answers the index", CB_INSERTSTRING, 1, text(u"ab"), 1},
      {"insert at the count", CB_INSERTSTRING, 4, text(u"x"), CB_ERRSPACE},
      {"insert -1 appends", CB_INSERTSTRING, WPARAM(-1), text(u"d"), 4},
      {"add a null text", CB_ADDSTRING, 0, 0, CB_ERRSPACE},
      {"set current past the end", CB_SETCURSEL, 5, 0, CB_ERR},
      {"set current c", CB_SETCURSEL, 3, 0, 3},
      {"insert before it", CB_INSERTSTRING, 0, text(u"0"), 0},
      {"current moved with c", CB_GETCURSEL, 0, 0, 4},
      {"delete before it", CB_DELETESTRING, 1, 0, 5},
      {"current moved back", CB_GETCURSEL, 0, 0, 3},
      {"delete after it", CB_DELETESTRING, 4, 0, 4},
      {"current stays", CB_GETCURSEL, 0, 0, 3},
      {"delete it", CB_DELETESTRING, 3, 0, 3},
      {"no current item", CB_GETCURSEL, 0, 0, CB_ERR},
      {"delete past the end", CB_DELETESTRING, 3, 0, CB_ERR},
      {"find b from 2 wraps", CB_FINDSTRING, 2, text(u"a"), 1},
      {"select string b", CB_SELECTSTRING, WPARAM(-1), text(u"b"), 2},
      {"b current", CB_GETCURSEL, 0, 0, 2},
      {"select missing", CB_SELECTSTRING, 0, text(u"z"), CB_ERR},
      {"text length", CB_GETLBTEXTLEN, 1, 0, 2},
      {"text into an absent buffer", CB_GETLBTEXT, 1, 0, CB_ERR},
      {"item data", CB_SETITEMDATA, 0, 9, 0},
      {"find data", CB_FINDSTRINGEXACT, WPARAM(-1), 9, 0},
      {"item data past the end", CB_GETITEMDATA, 3, 0, CB_ERR},
      {"set current -1", CB_SETCURSEL, WPARAM(-1), 0, CB_ERR},
      {"dropped width is the width", CB_SETDROPPEDWIDTH, 300, 0, 120 - 4},
      {"and stays", CB_GETDROPPEDWIDTH, 0, 0, 120 - 4},
      {"top index does nothing", CB_SETTOPINDEX, 2, 0, 0},
      {"top index", CB_GETTOPINDEX, 0, 0, 0},
      {"extended interface off", CB_GETEXTENDEDUI, 0, 0, 0},
      {"extended interface on", CB_SETEXTENDEDUI, 1, 0, 0},
      {"extended interface", CB_GETEXTENDEDUI, 0, 0, 1},
      {"item height 0", CB_SETITEMHEIGHT, 0, 0, CB_ERR},
      {"closed", CB_GETDROPPEDSTATE, 0, 0, 0},
  });
  // Confirms the three items left by the steps: 0, ab, b. The second table relies on index 2 being
  // valid.
  EXPECT_EQ(itemText(combo, 0), u"0");
  EXPECT_EQ(itemText(combo, 2), u"b");
  // CB_INITSTORAGE answers the requested 10 but also empties the box: the count is 0 and the
  // current item is gone right after it. CB_RESETCONTENT likewise takes the current item with the
  // items.
  runSteps(combo, {
      {"current b", CB_SETCURSEL, 2, 0, 2},
      {"storage", CB_INITSTORAGE, 10, 0, 10},
      {"no items", CB_GETCOUNT, 0, 0, 0},
      {"no current item", CB_GETCURSEL, 0, 0, CB_ERR},
      {"set current of an empty box", CB_SETCURSEL, WPARAM(-1), 0, CB_ERR},
      {"add", CB_ADDSTRING, 0, text(u"x"), 0},
      {"current", CB_SETCURSEL, 0, 0, 0},
      {"reset", CB_RESETCONTENT, 0, 0, 0},
      {"none", CB_GETCURSEL, 0, 0, CB_ERR},
  });
  DestroyWindow(combo);
}

// The item record of the messages numbered like the extended combo box's.
struct ItemRecordArg {
  // Says which fields count: 0x1 the text, 0x2 the picture, 0x10 the indent, 0x20 the item data.
  // When an item is changed, fields outside the mask keep their old values.
  uint32_t mask;
  // -1 appends when inserting and means the current item when reading. The control reads the
  // record by its layout, so the order and widths of the fields must not change.
  int32_t index;
  char16_t* text;
  // Capacity of the text buffer in UTF-16 units, counting the zero, when reading. Inserting and
  // changing pass 0 here and still take the whole zero-terminated text.
  int32_t textSize;
  // The item hands back this same address later, so the picture record has to outlive the item.
  const PictureRecord* picture;
  const PictureRecord* selectedPicture;
  uint32_t unused;
  int32_t indent;
  uint32_t itemData;
};

// Insert, read and change go through WM_USER + 1, + 4 and + 5, each with its own failure value:
// insert and change answer -1, read answers 0. Success is the index for an insert, 1 for a read
// and 0 for a change.
TEST(ComboBox, ItemRecordsAndFaceOptions) {
  HWND combo = createCombo();
  HBITMAP bitmap = createPixelBitmap(8, 8, nullptr);
  PictureRecord picture = {bitmap, 0, 0, 8, 8};
  char16_t hello[] = u"hello";
  ItemRecordArg insert = {0x1 | 0x2 | 0x10 | 0x20, -1, hello, 0, &picture, &picture, 0, 5, 42};
  EXPECT_EQ(SendMessageA(combo, WM_USER + 1, 0, reinterpret_cast<LPARAM>(&insert)), 0);
  // A picture alone does not make an item: without the text bit the insert is refused and the box
  // keeps its single item.
  ItemRecordArg noText = {0x2, -1, nullptr, 0, &picture, nullptr, 0, 0, 0};
  EXPECT_EQ(SendMessageA(combo, WM_USER + 1, 0, reinterpret_cast<LPARAM>(&noText)), -1);
  // A small number in place of a record address is answered with -1 too.
  EXPECT_EQ(SendMessageA(combo, WM_USER + 1, 0, 0x20), -1);
  // The selected picture was not in the mask: cleared.
  EXPECT_EQ(SendMessageA(combo, ODCM_GETITEMPICTURE, 0, 1), 0);
  // wParam is the item and lParam picks the picture: 0 the normal one, 1 the selected one. The
  // same address comes back as was put in.
  EXPECT_EQ(SendMessageA(combo, ODCM_GETITEMPICTURE, 0, 0), reinterpret_cast<LRESULT>(&picture));
  EXPECT_EQ(SendMessageA(combo, ODCM_GETITEMINDENT, 0, 0), 5);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), 42);

  // Filled with question marks so that the closing zero is known to be written by the control.
  // With room for 4 units, "hello" comes back as "hel" and the zero.
  char16_t buffer[4] = {u'?', u'?', u'?', u'?'};
  ItemRecordArg get = {0x1 | 0x10 | 0x20, 0, buffer, 4, nullptr, nullptr, 0, 0, 0};
  EXPECT_EQ(SendMessageA(combo, WM_USER + 4, 0, reinterpret_cast<LPARAM>(&get)), 1);
  EXPECT_EQ(std::u16string(buffer), u"hel"); // size - 1 units and the zero
  EXPECT_EQ(get.indent, 5);
  EXPECT_EQ(get.itemData, 42u);
  get.index = -1; // the current item: none
  EXPECT_EQ(SendMessageA(combo, WM_USER + 4, 0, reinterpret_cast<LPARAM>(&get)), 0);
  // The box holds one item, so index 3 is past the end and answers 0 just like the missing current
  // item.
  get.index = 3;
  EXPECT_EQ(SendMessageA(combo, WM_USER + 4, 0, reinterpret_cast<LPARAM>(&get)), 0);

  char16_t bye[] = u"bye";
  // Mask 0x1 | 0x10 replaces text and indent only. The null picture in the record is ignored, as
  // the unchanged picture address below shows.
  ItemRecordArg set = {0x1 | 0x10, 0, bye, 0, nullptr, nullptr, 0, 1, 0};
  EXPECT_EQ(SendMessageA(combo, WM_USER + 5, 0, reinterpret_cast<LPARAM>(&set)), 0);
  EXPECT_EQ(itemText(combo, 0), u"bye");
  EXPECT_EQ(SendMessageA(combo, ODCM_GETITEMINDENT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(combo, ODCM_GETITEMPICTURE, 0, 0), reinterpret_cast<LRESULT>(&picture));
  // An index equal to the count is refused; changing an item never appends one.
  set.index = 1;
  EXPECT_EQ(SendMessageA(combo, WM_USER + 5, 0, reinterpret_cast<LPARAM>(&set)), -1);

  // WM_USER + 9 reads the face options. WM_USER + 14 takes a mask in wParam and values in lParam
  // and answers the options from before the change: 0 first, then 1, ending at 1 | 2 = 3.
  EXPECT_EQ(SendMessageA(combo, WM_USER + 9, 0, 0), 0);
  EXPECT_EQ(SendMessageA(combo, WM_USER + 14, 1, 1), 0); // hides the picture on the face
  EXPECT_EQ(SendMessageA(combo, WM_USER + 9, 0, 0), 1);
  EXPECT_EQ(SendMessageA(combo, WM_USER + 14, 2, 3), 1); // only bit 1 under the mask
  EXPECT_EQ(SendMessageA(combo, WM_USER + 9, 0, 0), 3);
  // The combo box goes first, because its item still points to the picture that uses this bitmap.
  DestroyWindow(combo);
  DeleteObject(bitmap);
}

// Walks one opening from the message to Escape and shows that the hot item and the current item
// are separate: the pointer moves the first to 2 while the second stays at 1.
TEST(ComboDropDown, OpensBelowTheComboWithItsItemsAndClosesWithEscapeWithoutCommitting) {
  HWND combo = createCombo();
  for (const char16_t* t : {u"one", u"two", u"three"}) SendMessageA(combo, CB_ADDSTRING, 0, text(t));
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  ControlRecord* r = recordOf(combo);
  int pitch = r->part.combo.store.metrics.pitch;
  SetFocus(combo);
  // Cleared after the focus change, so that the log holds only what opening and closing send.
  parentLog().commands.clear();
  EXPECT_EQ(SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0), 1);
  HWND list = dropList(combo);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  EXPECT_TRUE(IsWindowVisible(list));
  char name[32] = {};
  GetClassNameA(list, name, sizeof(name));
  EXPECT_STREQ(name, "odccbl_class");
  RECT frame = {}, listFrame = {}, client = {};
  GetWindowRect(combo, &frame);
  GetWindowRect(list, &listFrame);
  GetClientRect(list, &client);
  EXPECT_EQ(listFrame.left, frame.left);
  // The window opens one pixel below the frame, while CB_GETDROPPEDCONTROLRECT names a top two
  // pixels below it. The two values are checked separately.
  EXPECT_EQ(listFrame.top, frame.bottom + 1);
  EXPECT_EQ(client.bottom, 3 * pitch); // three items, fewer than the drop items
  EXPECT_EQ(r->part.combo.hotItem, 1);   // the current item is hot
  // The hot row on the highlight across the list's width, the others on the background.
  auto opaque = [](DWORD c) {
    // Turns a COLORREF (0x00BBGGRR) into the surface's 0xAARRGGBB with full alpha. For example
    // 0x00123456 becomes 0xFF563412: red and blue change places, green stays.
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  };
  int32_t w = 0, h = 0;
  // GDI may batch its drawing. The pixels are read straight from memory below, so the batch has to
  // be finished first.
  GdiFlush();
  uint32_t* px = pixelBitmapMemory(r->part.combo.listSurface, &w, &h);
  ASSERT_NE(px, nullptr);
  // The surface is stored bottom row first, so row y from the top lies at h - 1 - y: with a height
  // of 48, the top row is row 47 in memory.
  auto listPixel = [&](int x, int y) { return px[size_t(h - 1 - y) * size_t(w) + size_t(x)]; };
  // The last column is sampled to stay clear of the text at the left. Row pitch + 1 falls in item
  // 1, row 1 in item 0.
  EXPECT_EQ(listPixel(w - 1, pitch + 1), opaque(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(listPixel(w - 1, 1), opaque(GetSysColor(COLOR_WINDOW)));
  saveSurfacePng("combo-list-open.png", r->part.combo.listSurface);
  // A click must not activate the list, or the combo box would lose the focus, and losing the
  // focus closes the list.
  EXPECT_EQ(SendMessageA(list, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);

  // A row is found by dividing by the pitch: y = 2 * pitch + 1 lies just inside item 2.
  SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 2 * pitch + 1));
  EXPECT_EQ(r->part.combo.hotItem, 2);
  SendMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1); // not committed
  // Exactly these two codes: a cancelled list sends neither CBN_SELCHANGE nor CBN_SELENDOK.
  EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP}));
  EXPECT_EQ(GetFocus(), combo);
  EXPECT_EQ(r->flags & (FlagChecked | FlagPressed), 0u);
  SetFocus(parentWindow());
  DestroyWindow(combo);
}

// Enter on the open list takes the hot item as the current one, closes the list and then notifies.
// The expected order matters to a parent: the selection change comes before the close.
TEST(ComboDropDown, EnterCommitsTheHotItemEvenWhenItIsTheCurrentOne) {
  HWND combo = createCombo(0, 0);
  for (const char16_t* t : {u"one", u"two", u"three"}) SendMessageA(combo, CB_ADDSTRING, 0, text(t));
  ControlRecord* r = recordOf(combo);
  int pitch = r->part.combo.store.metrics.pitch;
  SetFocus(combo);
  SendMessageA(combo, WM_KEYDOWN, VK_F4, 0); // F4 opens (no extended interface)
  HWND list = dropList(combo);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(r->part.combo.hotItem, 0); // no current item: the first
  SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 2 * pitch + 1));
  parentLog().commands.clear();
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(IsWindow(list));
  // The item under the last mouse move is committed, not item 0 that was hot at the opening.
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(codes(), (std::vector<int>{CBN_SELCHANGE, CBN_CLOSEUP, CBN_SELENDOK}));
  EXPECT_EQ(GetFocus(), combo);
  // The same item again: both notifications once more.
  SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0);
  parentLog().commands.clear();
  // The list reopens with the current item 2 hot, so Enter commits it without any move. No
  // comparison with the old value suppresses the notifications.
  SendMessageA(dropList(combo), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(codes(), (std::vector<int>{CBN_SELCHANGE, CBN_CLOSEUP, CBN_SELENDOK}));
  SetFocus(parentWindow());
  DestroyWindow(combo);
}

// Follows a whole click sequence: press on the face opens, release on the face leaves the list
// open, press and release on a row commits it.
TEST(ComboDropDown, MouseOpensTracksCommitsAndAReleaseOutsideCloses) {
  HWND combo = createCombo();
  for (const char16_t* t : {u"one", u"two", u"three"}) SendMessageA(combo, CB_ADDSTRING, 0, text(t));
  ControlRecord* r = recordOf(combo);
  int pitch = r->part.combo.store.metrics.pitch;
  // The focus starts elsewhere so that the press on the face has to fetch it, which is why
  // CBN_SETFOCUS leads the codes below.
  SetFocus(parentWindow());
  parentLog().commands.clear();
  SendMessageA(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  HWND list = dropList(combo);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(GetFocus(), combo); // the click gave it the focus
  EXPECT_NE(r->flags & FlagPressed, 0u);
  SendMessageA(combo, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  EXPECT_EQ(r->flags & FlagPressed, 0u);
  // The open list holds the mouse capture, so it also hears of releases outside its own area.
  EXPECT_EQ(GetCapture(), list);
  // y = pitch + 2 lies in the second row, so item 1 becomes current on the release.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, pitch + 2));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, pitch + 2));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(codes(), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP,
                                       CBN_SELENDOK}));
  EXPECT_NE(GetCapture(), list);
  // A release outside the list closes it and keeps the current item.
  SendMessageA(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  SendMessageA(combo, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  list = dropList(combo);
  ASSERT_NE(list, nullptr);
  // Makes item 0 hot first. If the release outside committed the hot item, the current item would
  // become 0 instead of staying 1.
  SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 2));
  // The -30 travels as a 16-bit word and must be read back as signed; read as unsigned it would be
  // 65506, a point far below the list instead of above it.
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, -30));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  SetFocus(parentWindow());
  DestroyWindow(combo);
}

// Two interfaces, opposite keys: F4 opens the plain one and Down does not, while in the extended
// one Down opens and F4 does not. The wheel follows Down in both.
TEST(ComboDropDown, KeysOpenItOnlyAsTheInterfaceSays) {
  HWND combo = createCombo();
  SendMessageA(combo, CB_ADDSTRING, 0, text(u"one"));
  SetFocus(combo);
  SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  SendMessageA(combo, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0); // the down key as well
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  SendMessageA(combo, CB_SETEXTENDEDUI, 1, 0);
  SendMessageA(combo, WM_KEYDOWN, VK_F4, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  // A key on the combo box while the list is open goes to the list: Escape closes it.
  SendMessageA(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  // The state is read only after the queue is drained, since the key on its way to the list may
  // have been posted.
  pump();
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  SendMessageA(combo, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  SendMessageA(combo, CB_SHOWDROPDOWN, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  SetFocus(parentWindow());
  DestroyWindow(combo);
}

// Scrolling moves the first visible row within 0 and count - visible. With 12 items and 5 visible
// rows, for example, the last position is 7.
TEST(ComboDropDown, TheWheelScrollsTheOpenListAndStopsAtBothEnds) {
  HWND combo = createCombo(0, 0);
  for (int i = 0; i < 12; ++i) SendMessageA(combo, CB_ADDSTRING, 0, text(u"item"));
  ControlRecord* r = recordOf(combo);
  SetFocus(combo);
  SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0);
  ASSERT_NE(dropList(combo), nullptr);
  // A reference into the live record: m.first changes as the list scrolls and stays readable only
  // while the combo box exists.
  const ListMetrics& m = r->part.combo.store.metrics;
  int visible = m.visible;
  // With all 12 items in view there would be nothing to scroll, and the end positions below would
  // be meaningless.
  ASSERT_LT(visible, 12);
  // Sends the wheel to the combo box, not to the list, and answers the first visible row after the
  // queue is drained. A delta of 120 is one notch up, -120 one notch down.
  auto wheel = [&](int delta) {
    SendMessageA(combo, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
    pump();
    return int(m.first);
  };
  EXPECT_EQ(wheel(120), 0); // at the top
  EXPECT_EQ(wheel(-120), 1);
  for (int i = 0; i < 20; ++i) wheel(-120);
  EXPECT_EQ(int(m.first), 12 - visible); // at the end
  // Three notches at once must not run past the end either.
  EXPECT_EQ(wheel(-360), 12 - visible);
  EXPECT_EQ(wheel(120), 12 - visible - 1);
  // The platform's scroll bar has to follow the list's own position. Its maximum is the last
  // item's index, 11, not the last scroll position.
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(dropList(combo), SB_VERT, &info);
  EXPECT_EQ(info.nPos, 12 - visible - 1);
  EXPECT_EQ(info.nMax, 11);
  // Its scroll bar: page down and the thumb.
  SendMessageA(dropList(combo), WM_VSCROLL, SB_TOP, 0);
  SendMessageA(dropList(combo), WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page is the number of visible rows, limited to the last position: 5 visible rows move to 5,
  // but 7 visible rows only to 12 - 7 = 5.
  EXPECT_EQ(int(m.first), visible < 12 - visible ? visible : 12 - visible);
  // The thumb position travels in the high word and becomes the first row directly.
  SendMessageA(dropList(combo), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
  EXPECT_EQ(int(m.first), 2);
  SendMessageA(dropList(combo), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(int(m.first), 0);
  EXPECT_EQ(r->part.combo.hotItem, 0); // keys move the list, not the hot item
  // Losing the focus closes the list and clears the focus flag.
  SetFocus(parentWindow());
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(r->flags & FlagFocused, 0u);
  DestroyWindow(combo);
}

// On the screen: the platform's border and scroll bar around the list's composited rows.
TEST(ComboDropDown, TheOpenListOnTheScreenWithItsBorderAndScrollBar) {
  HWND combo = createCombo(0, 0);
  for (int i = 0; i < 12; ++i) SendMessageA(combo, CB_ADDSTRING, 0, text(u"item"));
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  ControlRecord* r = recordOf(combo);
  SetFocus(combo);
  SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0);
  HWND list = dropList(combo);
  ASSERT_NE(list, nullptr);
  pump();
  // A stray mouse move would put the highlight on another row and make the pixel checks below fail
  // for the wrong reason.
  ASSERT_EQ(r->part.combo.hotItem, 1); // no mouse moved it
  // Paints the list at once instead of waiting for a WM_PAINT from the queue, so that the capture
  // shows finished rows.
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  GdiFlush();
  capture::Pixels shot = capture::ofWindow(list);
  RECT frame = {}, client = {};
  GetWindowRect(list, &frame);
  GetClientRect(list, &client);
  POINT origin = {0, 0};
  ClientToScreen(list, &origin);
  // The capture covers the whole window with its border, so client points need this offset: a
  // border of 1 pixel puts client (0, 0) at (1, 1) in the shot.
  int x0 = origin.x - frame.left, y0 = origin.y - frame.top;
  int pitch = r->part.combo.store.metrics.pitch;
  const uint32_t highlight = capture::rgbOf(GetSysColor(COLOR_HIGHLIGHT));
  const uint32_t window = capture::rgbOf(GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(shot.at(x0 + client.right - 1, y0 + pitch + 1), highlight); // the current item
  EXPECT_EQ(shot.at(x0 + client.right - 1, y0 + 1), window);
  EXPECT_NE(shot.at(0, 0), window); // the border
  // The bar right of the rows, as wide as the system says.
  EXPECT_GE(shot.width - x0 - client.right, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_NE(shot.at(x0 + client.right + 2, y0 + client.bottom / 2), window);
  // Fails harmlessly when the directory exists. The picture is for looking at; no check depends on
  // it.
  CreateDirectoryA("odc_pictures", nullptr);
  capture::writePng(shot, "odc_pictures\\combo-list-screen.png");
  SendMessageA(combo, CB_SHOWDROPDOWN, 0, 0);
  SetFocus(parentWindow());
  DestroyWindow(combo);
}

// Without items the height can't follow the count, so the list takes the full drop height instead
// of collapsing to nothing.
TEST(ComboDropDown, AnEmptyComboOpensAListOfDropItemsHeight) {
  HWND combo = createCombo();
  ControlRecord* r = recordOf(combo);
  SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0);
  HWND list = dropList(combo);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  RECT client = {};
  GetClientRect(list, &client);
  EXPECT_EQ(client.bottom, r->part.combo.dropItems * r->part.combo.store.metrics.pitch);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0); // nothing to commit: closes
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  DestroyWindow(combo);
}

// The face's background shows the focus: window colour without it, highlight with it, even though
// the list is closed.
TEST(ComboFace, FocusedHighlightAndTheArrowAtTheRight) {
  HWND combo = createCombo(0, 0);
  SendMessageA(combo, CB_ADDSTRING, 0, text(u"face"));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  ControlRecord* r = recordOf(combo);
  auto opaque = [](DWORD c) {
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  };
  EXPECT_EQ(pixelAt(r, 0, 0), opaque(GetSysColor(COLOR_WINDOW)));
  SetFocus(combo);
  EXPECT_EQ(pixelAt(r, 0, 0), opaque(GetSysColor(COLOR_HIGHLIGHT)));
  const ArrowBitmap* arrow = odcArrowBitmap(0);
  // The arrow's column differs from the face where the bitmap has its frame.
  bool arrowDrawn = false;
  // One differing pixel in the last column is enough, as parts of the arrow picture may share the
  // face's colour.
  for (int y = 0; y < r->height; ++y)
    if (pixelAt(r, r->width - 1, y) != opaque(GetSysColor(COLOR_HIGHLIGHT))) arrowDrawn = true;
  EXPECT_TRUE(arrowDrawn);
  // The column just left of the arrow still has the highlight: for a face 120 wide and an arrow 16
  // wide that is column 103.
  EXPECT_EQ(pixelAt(r, r->width - arrow->width - 1, 0), opaque(GetSysColor(COLOR_HIGHLIGHT)));
  saveSurfacePng("combo-face-focused.png", r->surface);
  SetFocus(parentWindow());
  DestroyWindow(combo);
}

// Compares heap blocks, heap bytes, fonts and bitmaps before and after 40 rounds, so a single
// object lost per round would show up as a difference of 40.
TEST(ComboLifecycle, ManyCombosOpenedClosedAndDestroyedLeaveNothing) {
  // Called before the counts are taken, so that whatever the shared parent window needs belongs to
  // the starting values.
  parentWindow();
  OdcHeapUse before = odcHeapUse();
  int32_t fonts = liveObjectCount(ObjectFont);
  int32_t bitmaps = liveObjectCount(ObjectBitmap);
  for (int round = 0; round < 40; ++round) {
    HWND combo = createCombo(CBS_SORT);
    // Ten equal texts of each kind in mixed order make the sorted box insert in the middle and
    // among duplicates.
    for (int i = 0; i < 20; ++i) SendMessageA(combo, CB_ADDSTRING, 0, text(i % 2 ? u"b" : u"a"));
    SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0);
    // Odd rounds close the list first. In even rounds it is still open while the items are reset,
    // one is added and the combo box is destroyed, so the destruction has to release the list as
    // well.
    if (round % 2) SendMessageA(combo, CB_SHOWDROPDOWN, 0, 0); // else destroyed while open
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, text(u"last"));
    DestroyWindow(combo);
  }
  EXPECT_EQ(odcHeapUse().blocks, before.blocks);
  EXPECT_EQ(odcHeapUse().bytes, before.bytes);
  EXPECT_EQ(liveObjectCount(ObjectFont), fonts);
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
}

} // namespace
