// The list under Wine, in real windows: sequences of item messages with their results and
// the notifications the parent records, bad input that changes nothing, sorting in two
// locales, selection by message and by mouse (with Ctrl), scrolling by bar, key and wheel,
// the rows' pixels, a font change, and no leaks over many lists.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/odc/item_controls_wtest.h"
#include "tests/odc/odc_wtest_support.h"

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/object_counts.h"

using namespace odc_test;

namespace {

// A list of the style, 100 x 60, identifier 100, in the tests' font.
HWND createList(DWORD style, int width = 100, int height = 60) {
  // WS_VISIBLE is added here, so callers pass just the list styles under test. The tall lists are
  // sized through the parameters, because the number of rows that fit follows from the height.
  HWND list = createControl(OdcListClass, WS_VISIBLE | style, 0, width, height);
  // The font goes in before the caller adds an item, so the item widths a test compares are
  // measured in one font. The last argument 0 asks for no repaint.
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(testFont()), 0);
  return list;
}

// The text comes back as UTF-16 although the message is sent with SendMessageA, and its length is
// taken from the answer. The buffer has a fixed 300 units and the message carries no size, so test
// texts must stay shorter than that. A negative answer becomes "<err>", which a comparison can
// tell from an empty item.
std::u16string itemText(HWND list, int index) {
  char16_t buffer[300] = {};
  LRESULT n = SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
  return n < 0 ? u"<err>" : std::u16string(buffer, size_t(n));
}

// A negative count ends the loop before its first turn, so an error here shows as an empty vector.
std::vector<std::u16string> texts(HWND list) {
  std::vector<std::u16string> out;
  LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) out.push_back(itemText(list, i));
  return out;
}

// A page of memory that cannot be read.
const char16_t* unreadableText() {
  // Reserved but never committed, so reading and writing both fault. That lets one address serve
  // as a bad source text and as a bad destination buffer. It is static, so the page is reserved
  // once for the whole run.
  static void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_NOACCESS);
  return static_cast<const char16_t*>(page);
}

TEST(ListItems, AddInsertDeleteFindAndTheirErrors) {
  HWND list = createList(0);
  ASSERT_NE(list, nullptr);
  // The steps share one list and run in order, so each expected index rests on the steps before
  // it. After the inserts the items are first, ab, ac, b, last. A search for "a" from 2 tests item
  // 2 itself and finds ac; from 3 it passes b and last, wraps past first and finds ab at 1.
  // LB_FINDSTRINGEXACT compares the item data here, not the text, which is why 7 finds item 3.
  runSteps(list, {
      {"add ab", LB_ADDSTRING, 0, text(u"ab"), 0},
      {"add ac", LB_ADDSTRING, 0, text(u"ac"), 1},
      {"add b", LB_ADDSTRING, 0, text(u"b"), 2},
      {"insert at 0 answers the new count", LB_INSERTSTRING, 0, text(u"first"), 4},
      {"insert at the count", LB_INSERTSTRING, 4, text(u"x"), LB_ERRSPACE},
      {"insert -1 appends", LB_INSERTSTRING, WPARAM(-1), text(u"last"), 5},
      {"insert a null text", LB_INSERTSTRING, 0, 0, LB_ERRSPACE},
      {"add an absent text", LB_ADDSTRING, 0, 0xFFFF, LB_ERRSPACE},
      {"add an unreadable text", LB_ADDSTRING, 0, text(unreadableText()), LB_ERRSPACE},
      {"count", LB_GETCOUNT, 0, 0, 5},
      {"text length", LB_GETTEXTLEN, 1, 0, 2},
      {"text length past the end", LB_GETTEXTLEN, 5, 0, LB_ERR},
      {"text into an absent buffer", LB_GETTEXT, 1, 0x10, LB_ERR},
      {"text into an unwritable buffer", LB_GETTEXT, 1, text(unreadableText()), LB_ERR},
      {"find a from 2: the start item itself", LB_FINDSTRING, 2, text(u"a"), 2},
      {"find a from 3 wraps", LB_FINDSTRING, 3, text(u"a"), 1},
      {"find a from -1", LB_FINDSTRING, WPARAM(-1), text(u"a"), 1},
      {"find is exact in case", LB_FINDSTRING, 0, text(u"A"), LB_ERR},
      {"find a longer text", LB_FINDSTRING, 0, text(u"abc"), LB_ERR},
      {"find a null text", LB_FINDSTRING, 0, 0, LB_ERR},
      {"set item data", LB_SETITEMDATA, 3, 7, 0},
      {"set item data past the end", LB_SETITEMDATA, 5, 7, LB_ERR},
      {"find data 7", LB_FINDSTRINGEXACT, WPARAM(-1), 7, 3},
      {"find data 7 from 4 wraps", LB_FINDSTRINGEXACT, 4, 7, 3},
      {"item data", LB_GETITEMDATA, 3, 0, 7},
      {"delete past the end", LB_DELETESTRING, 5, 0, LB_ERR},
      {"delete 0 answers the new count", LB_DELETESTRING, 0, 0, 4},
  });
  // Just "first" is gone. The refused inserts and deletes above must not have left a trace in the
  // order or the texts.
  EXPECT_EQ(texts(list), (std::vector<std::u16string>{u"ab", u"ac", u"b", u"last"}));
  // A storage that cannot be had leaves the items.
  EXPECT_EQ(SendMessageA(list, LB_INITSTORAGE, 0x7FFFFFFF, 0), LB_ERRSPACE);
  // The same refusal with all 32 bits set: the count must neither wrap to a small size nor be
  // taken as -1.
  EXPECT_EQ(SendMessageA(list, LB_INITSTORAGE, 0xFFFFFFFF, 0), LB_ERRSPACE);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  // A request that succeeds answers the count asked for and also empties the list: the 4 items are
  // gone, and the next add gets index 0.
  EXPECT_EQ(SendMessageA(list, LB_INITSTORAGE, 40, 0), 40);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, text(u"again")), 0);
  EXPECT_EQ(SendMessageA(list, LB_RESETCONTENT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 0, 0), LB_ERR); // empty
  DestroyWindow(list);
}

TEST(ListItems, ThirtyThirdItemGrowsTheArray) {
  HWND list = createList(0);
  for (int i = 0; i < 32; ++i) SendMessageA(list, LB_ADDSTRING, 0, text(u"i"));
  ControlRecord* r = recordOf(list);
  // Still 32 with 32 items, so the array grows when an item finds no room, not when the last place
  // is filled. The next add doubles it to 64.
  EXPECT_EQ(r->part.list.capacity, 32u);
  SendMessageA(list, LB_ADDSTRING, 0, text(u"i"));
  EXPECT_EQ(r->part.list.capacity, 64u);
  DestroyWindow(list);
}

TEST(ListItems, SortedListsInEnglishAndSwedishOrder) {
  struct Case {
    const char* name;
    DWORD style;
    // Windows packs the same two parts into a language identifier as sublanguage << 10 | primary:
    // 0x00010009 corresponds to 0x0409 and 0x0001001D to 0x041D.
    WPARAM locale; // split: primary language low, sublanguage high
    std::vector<std::u16string> expected;
  };
  // The a with two dots tells the locales apart: English files it beside a, Swedish after z.
  // Adding 0x20 to LBS_SORT turns the English order round.
  const Case cases[] = {
      {"English ascending", LBS_SORT, 0x00010009, {u"a", u"\u00e4", u"b", u"z"}},
      {"Swedish ascending", LBS_SORT, 0x0001001D, {u"a", u"b", u"z", u"\u00e4"}},
      {"English descending", LBS_SORT | 0x20, 0x00010009, {u"z", u"b", u"\u00e4", u"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND list = createList(c.style);
    // Set while the list is still empty, so each add below is placed by this locale.
    SendMessageA(list, LB_SETLOCALE, c.locale, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETLOCALE, 0, 0), LRESULT(c.locale));
    for (const char16_t* t : {u"b", u"\u00e4", u"z", u"a"}) {
      // In Swedish order the four adds answer 0, 1, 1, 0: z goes between b and the dotted a, which
      // moves up to 2, and a then goes in front of them.
      LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, text(t));
      EXPECT_EQ(itemText(list, int(index)), t); // the answer is where the item went
    }
    EXPECT_EQ(texts(list), c.expected);
    DestroyWindow(list);
  }
  // b, a, c in a sorted list: the add of c answers 2.
  HWND list = createList(LBS_SORT);
  SendMessageA(list, LB_ADDSTRING, 0, text(u"b"));
  SendMessageA(list, LB_ADDSTRING, 0, text(u"a"));
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, text(u"c")), 2);
  // An insert never sorts; a new sort order sorts at once.
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, text(u"d")), 4);
  // The items are now d, a, b, c: the insert kept the place it was given although the list has
  // LBS_SORT.
  EXPECT_EQ(itemText(list, 0), u"d");
  // -1 asks for descending order. The d that stood out of place is sorted along with the rest.
  SendMessageA(list, ODCM_SETSORTORDER, WPARAM(-1), 0);
  EXPECT_EQ(texts(list), (std::vector<std::u16string>{u"d", u"c", u"b", u"a"}));
  SendMessageA(list, ODCM_SETSORTORDER, 5, 0); // ignored
  // One item is enough to check: had the 5 been taken as ascending, a would stand first.
  EXPECT_EQ(itemText(list, 0), u"d");
  // The locale 0 and a locale that is not installed are the user's default.
  LRESULT previous = SendMessageA(list, LB_SETLOCALE, 0x0001001D, 0);
  // LB_SETLOCALE answers the locale it replaces, so this gives back the Swedish one, and
  // `previous` holds what the new list started with. The next line shows that 0 leads back to that
  // same value.
  EXPECT_EQ(SendMessageA(list, LB_SETLOCALE, 0, 0), 0x0001001D);
  EXPECT_EQ(SendMessageA(list, LB_GETLOCALE, 0, 0), previous);
  DestroyWindow(list);
}

TEST(ListSelection, SingleSelectionByMessageAndPastTheEnd) {
  // LBS_NOTIFY is set so that the empty log at the end says something: the list may notify, yet
  // messages give it no cause to.
  HWND list = createList(LBS_NOTIFY);
  for (const char16_t* t : {u"a", u"b", u"c"}) SendMessageA(list, LB_ADDSTRING, 0, text(t));
  // Cleared after the adds, so the check at the end covers the selection steps alone.
  parentLog().commands.clear();
  // Each step starts from the selection the one before it left. A failed LB_SETCURSEL keeps the
  // old selection, so 1 survives the attempt at 3. With -1 the selection is cleared although the
  // answer is LB_ERR; the answer alone does not tell the two apart, hence the LB_GETCURSEL after
  // each.
  runSteps(list, {
      {"no selection", LB_GETCURSEL, 0, 0, LB_ERR},
      {"select 1", LB_SETCURSEL, 1, 0, 1},
      {"selected", LB_GETCURSEL, 0, 0, 1},
      {"select past the end", LB_SETCURSEL, 3, 0, LB_ERR},
      {"still 1", LB_GETCURSEL, 0, 0, 1},
      {"set the selection of 2: alone in a single list", LB_SETSEL, 1, 2, 0},
      {"2 selected", LB_GETSEL, 2, 0, 1},
      {"1 no longer", LB_GETSEL, 1, 0, 0},
      {"select string a", LB_SELECTSTRING, 0, text(u"a"), 0},
      {"a is the selection", LB_GETCURSEL, 0, 0, 0},
      {"c no longer", LB_GETSEL, 2, 0, 0},
      {"get selection past the end", LB_GETSEL, 3, 0, LB_ERR},
      {"selection count of a single list", LB_GETSELCOUNT, 0, 0, LB_ERR},
      {"range of a single list", LB_SELITEMRANGEEX, 0, 2, LB_ERR},
      {"-1 clears", LB_SETCURSEL, WPARAM(-1), 0, LB_ERR},
      {"nothing selected", LB_GETCURSEL, 0, 0, LB_ERR},
  });
  EXPECT_TRUE(codes().empty()); // messages notify nothing
  DestroyWindow(list);
}

TEST(ListSelection, MouseAndCtrlInBothKinds) {
  HWND single = createList(LBS_NOTIFY);
  // 200 high rather than 60, to give the clicks on rows as far down as item 5 more room.
  HWND multi = createList(LBS_NOTIFY | LBS_MULTIPLESEL, 100, 200);
  for (int i = 0; i < 8; ++i) {
    SendMessageA(single, LB_ADDSTRING, 0, text(u"item"));
    SendMessageA(multi, LB_ADDSTRING, 0, text(u"item"));
  }
  int pitch = int(SendMessageA(single, LB_GETITEMHEIGHT, 0, 0));
  // The clicks land one pixel below a row's top edge; a pitch above 2 keeps that pixel well inside
  // the row.
  ASSERT_GT(pitch, 2);
  // The focus must start outside both lists, otherwise the first click would have no LBN_SETFOCUS
  // to report.
  SetFocus(parentWindow());
  parentLog().commands.clear();
  SendMessageA(single, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, pitch * 2 + 1));
  EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), single);
  // The order matters: the list takes the focus first and reports the new selection after it.
  EXPECT_EQ(codes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
  parentLog().commands.clear();
  SendMessageA(single, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 59)); // the bottom row
  // The last pixel row may belong to an item that is only partly shown, and it can still be
  // clicked. At a pitch of 13, 59 / 13 is 4, and item 4 covers 52 to 64 in a list 60 high.
  EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), 59 / pitch);
  SendMessageA(single, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 1));
  // The log was not cleared in between: LBN_SELCHANGE comes from the click on the bottom row, and
  // the double click adds LBN_DBLCLK alone.
  EXPECT_EQ(codes(), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));

  // Multiple selection: clicks toggle; Ctrl also toggles the run above that matched.
  SendMessageA(multi, LB_SELITEMRANGEEX, 2, 5);
  // Both ends of the range count: 2, 3, 4 and 5.
  EXPECT_EQ(SendMessageA(multi, LB_GETSELCOUNT, 0, 0), 4);
  parentLog().commands.clear();
  // Item 5 is selected, and so are 4, 3 and 2 above it. The click turns all four off and stops at
  // item 1, whose state differs.
  SendMessageA(multi, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, pitch * 5 + 1));
  EXPECT_EQ(SendMessageA(multi, LB_GETSELCOUNT, 0, 0), 0); // items 2 to 5 deselected
  // LBN_KILLFOCUS is from the single list, which held the focus since its own click; the other two
  // are from the list clicked now.
  EXPECT_EQ(codes(), (std::vector<int>{LBN_KILLFOCUS, LBN_SETFOCUS, LBN_SELCHANGE}));
  SendMessageA(multi, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, pitch * 1 + 1));
  SendMessageA(multi, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, pitch * 3 + 1));
  int selected[8] = {};
  // The indexes are written in ascending order and the answer is how many were written. With room
  // for 1, as in the call further down, the answer is 1 although two items are selected.
  EXPECT_EQ(SendMessageA(multi, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(selected)), 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 3);
  EXPECT_EQ(SendMessageA(multi, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(selected)), 1);
  EXPECT_EQ(SendMessageA(multi, LB_GETSELITEMS, 8, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(multi, LB_GETCURSEL, 0, 0), LB_ERR); // single lists only
  EXPECT_EQ(SendMessageA(multi, LB_SETCURSEL, 1, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(multi, LB_SETSEL, 1, -1), 0); // all
  EXPECT_EQ(SendMessageA(multi, LB_GETSELCOUNT, 0, 0), 8);
  // A first index above the last means deselect. Items 1 to 6 are cleared, which leaves 0 and 7 of
  // the eight.
  EXPECT_EQ(SendMessageA(multi, LB_SELITEMRANGEEX, 6, 1), 0); // deselects 1 to 6
  EXPECT_EQ(SendMessageA(multi, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(multi, LB_SELITEMRANGEEX, 20, 30), LB_ERR);
  // The focus goes back to the parent while both lists still exist, so it does not have to leave a
  // list that is being destroyed.
  SetFocus(parentWindow());
  DestroyWindow(single);
  DestroyWindow(multi);
}

TEST(ListSelection, ClickBelowTheItemsSelectsAndReportsNothing) {
  HWND list = createList(LBS_NOTIFY);
  SendMessageA(list, LB_ADDSTRING, 0, text(u"only"));
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  // Focus is taken before the log is cleared; the click then has no focus change to report, and an
  // empty log means no selection change either.
  SetFocus(list);
  parentLog().commands.clear();
  // The single row ends well above y = 50, so the click hits no item and must leave the selection
  // on 0.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 50));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(codes().empty());
  HWND noSelect = createList(LBS_NOTIFY | LBS_NOSEL);
  SendMessageA(noSelect, LB_ADDSTRING, 0, text(u"only"));
  // This click does hit the item; with LBS_NOSEL neither it nor the double click may select.
  SendMessageA(noSelect, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
  SendMessageA(noSelect, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 1));
  EXPECT_EQ(SendMessageA(noSelect, LB_GETSEL, 0, 0), 0);
  SetFocus(parentWindow());
  DestroyWindow(list);
  DestroyWindow(noSelect);
}

// Reads the position from the platform's bar rather than from the list's record, so a test can see
// when the two drift apart. cbSize must be filled in before the call. The structure starts zeroed,
// so a window without a bar gives 0.
int barPosition(HWND list) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  return info.nPos;
}

TEST(ListScrolling, BarKeysAndWheelAtBothEnds) {
  HWND list = createList(WS_VSCROLL | LBS_NOTIFY, 100, 60);
  // Twenty rows are enough for the table below while at most 9 fit. With 9 the last top is 11 and
  // page down from 1 reaches 10; with 10 it would be cut short at the last top.
  for (int i = 0; i < 20; ++i) SendMessageA(list, LB_ADDSTRING, 0, text(u"row"));
  ControlRecord* r = recordOf(list);
  // Taken from the record because the number of rows that fit depends on the pitch, so the
  // expected tops are written in terms of it.
  int visible = r->part.list.metrics.visible;
  // With a single visible row a page and a line would be the same step and the table could not
  // tell them apart.
  ASSERT_GE(visible, 2);
  int last = 20 - visible;
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    int top;
  };
  // The cases run on one list, each from the top index the one before it left. With 4 rows visible
  // the last top is 16: the end key goes there, a wheel delta of 360, three notches, still moves
  // one line to 15, and the middle button makes the next turn a page, to 11. The wheel's delta
  // sits in the high word and the buttons in the low word.
  const Case cases[] = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, 1},
      {"line up", WM_VSCROLL, SB_LINEUP, 0},
      {"line up at the top stays", WM_VSCROLL, SB_LINEUP, 0},
      {"page down", WM_VSCROLL, SB_PAGEDOWN, visible},
      {"page up", WM_VSCROLL, SB_PAGEUP, 0},
      {"thumb", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 7), 7},
      {"thumb past the end is kept on the last page", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 99), last},
      {"line down at the end stays", WM_VSCROLL, SB_LINEDOWN, last},
      {"end scroll changes nothing", WM_VSCROLL, SB_ENDSCROLL, last},
      {"top", WM_VSCROLL, SB_TOP, 0},
      {"bottom", WM_VSCROLL, SB_BOTTOM, last},
      {"home key", WM_KEYDOWN, VK_HOME, 0},
      {"down key", WM_KEYDOWN, VK_DOWN, 1},
      {"page down key", WM_KEYDOWN, VK_NEXT, 1 + visible},
      {"end key", WM_KEYDOWN, VK_END, last},
      {"wheel down at the end", WM_MOUSEWHEEL, MAKEWPARAM(0, -360), last},
      {"wheel up, one line whatever the delta", WM_MOUSEWHEEL, MAKEWPARAM(0, 360), last - 1},
      {"wheel up with the middle button: a page", WM_MOUSEWHEEL, MAKEWPARAM(MK_MBUTTON, 120),
       last - 1 - visible},
      {"home", WM_KEYDOWN, VK_HOME, 0},
      {"wheel up at the top", WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0},
      {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 1},
  };
  parentLog().commands.clear();
  int keys = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendMessageA(list, c.message, c.wParam, 0), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), c.top);
    // The list's own top index and the platform bar must agree after each case, also where nothing
    // moved.
    EXPECT_EQ(barPosition(list), c.top);
    if (c.message != WM_VSCROLL) ++keys;
  }
  // Each key and wheel turn tells the parent EN_VSCROLL first; the bar itself does not.
  EXPECT_EQ(codes(), std::vector<int>(size_t(keys), 0x602));
  // A list made without scroll bars gets none and ignores the scrolling keys.
  HWND plain = createList(LBS_NOTIFY);
  // As many rows as before, so there is something to scroll; that the end key does nothing is due
  // to the missing bar.
  for (int i = 0; i < 20; ++i) SendMessageA(plain, LB_ADDSTRING, 0, text(u"row"));
  parentLog().commands.clear();
  SendMessageA(plain, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(SendMessageA(plain, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_TRUE(codes().empty());
  EXPECT_EQ(GetWindowLongA(plain, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  // One made with a bar keeps its keys while the items fit and the platform hides the bar.
  HWND fits = createList(WS_VSCROLL | LBS_NOTIFY);
  // One row fits, so the end key cannot move anything. The notification is the sign that the key
  // was still handled.
  SendMessageA(fits, LB_ADDSTRING, 0, text(u"row"));
  parentLog().commands.clear();
  SendMessageA(fits, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(codes(), std::vector<int>{0x602});
  DestroyWindow(fits);
  SendMessageA(plain, LB_SETTOPINDEX, 50, 0);
  // Scrolling by message needs no bar. 50 is beyond the 20 items and is brought back to the last
  // full page.
  EXPECT_EQ(SendMessageA(plain, LB_GETTOPINDEX, 0, 0), 20 - recordOf(plain)->part.list.metrics.visible);
  // MA_ACTIVATE lets the click that activates the window go on to the list.
  EXPECT_EQ(SendMessageA(plain, WM_MOUSEACTIVATE, 0, 0), MA_ACTIVATE);
  DestroyWindow(plain);
  DestroyWindow(list);
}

TEST(ListScrolling, HorizontalStepsAreAnEighthOfTheArea) {
  HWND list = createList(WS_HSCROLL, 80, 60);
  SendMessageA(list, LB_ADDSTRING, 0, text(u"a rather long item text that is wider than the list"));
  ControlRecord* r = recordOf(list);
  // A reference into the live record, so the checks below read the values as they stand after each
  // scroll.
  const ListMetrics& m = r->part.list.metrics;
  // Without an item wider than the area there would be no distance to scroll and the steps below
  // would prove nothing.
  ASSERT_GT(m.widest, m.areaWidth);
  SendMessageA(list, WM_HSCROLL, SB_LINELEFT, 0); // at 0: nothing
  EXPECT_EQ(m.scrollX, 0);
  SendMessageA(list, WM_HSCROLL, SB_LINERIGHT, 0);
  // An area 80 wide gives a step of 10.
  EXPECT_EQ(m.scrollX, m.areaWidth / 8);
  SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
  // At the far right the end of the widest item meets the edge of the area: with 250 on 80, the
  // offset is 170.
  EXPECT_EQ(m.scrollX, m.widest - m.areaWidth);
  SendMessageA(list, WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(m.scrollX, 0);
  DestroyWindow(list);
}

TEST(ListRows, ItemGeometryAndHeight) {
  HWND list = createList(0, 100, 60);
  for (int i = 0; i < 10; ++i) SendMessageA(list, LB_ADDSTRING, 0, text(u"row"));
  int pitch = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  int visible = recordOf(list)->part.list.metrics.visible;
  // Only whole rows count, as the division rounds down.
  EXPECT_EQ(visible, 60 / pitch);
  RECT rect = {};
  EXPECT_EQ(SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)), 0);
  EXPECT_EQ(rect.top, pitch);
  EXPECT_EQ(rect.right, recordOf(list)->width); // the client width, left of the bar
  EXPECT_EQ(rect.bottom, 2 * pitch);
  // One past the last visible item still has a rectangle; two past has none.
  EXPECT_EQ(SendMessageA(list, LB_GETITEMRECT, WPARAM(visible), reinterpret_cast<LPARAM>(&rect)), 0);
  // With 4 whole rows, item 4 can be partly in view and has a rectangle, while 5 has none. Both
  // are below the item count of 10, so the refusal is about the view and not about a missing item.
  EXPECT_EQ(SendMessageA(list, LB_GETITEMRECT, WPARAM(visible + 1), reinterpret_cast<LPARAM>(&rect)), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMRECT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETITEMHEIGHT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETITEMHEIGHT, 0, 20), 0);
  // A refused height of 0 changed nothing; the height of 20 gives 60 / 20 = 3.
  EXPECT_EQ(recordOf(list)->part.list.metrics.visible, 3);
  // A new size changes the rows that fit, also while rendering is off.
  SendMessageA(list, WM_SETREDRAW, 0, 0);
  // SWP_NOMOVE makes the two zeros for the position count for nothing. The pitch stays 20, so 100
  // / 20 = 5 rows fit.
  SetWindowPos(list, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(recordOf(list)->part.list.metrics.visible, 5);
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  DestroyWindow(list);
}

// The rows on the surface: background, the selected row light (unfocused) or highlight
// (focused) across the whole width, per-item colours, and the rows one pitch apart.
TEST(ListRows, SelectionColoursOnExactPixels) {
  HWND list = createList(0, 60, 60);
  for (const char16_t* t : {u"a", u"b", u"c"}) SendMessageA(list, LB_ADDSTRING, 0, text(t));
  ControlRecord* r = recordOf(list);
  // A fixed pitch of 12 makes the pixel rows known whatever the font: item 0 covers 0 to 11, item
  // 1 12 to 23, item 2 24 to 35, and the rest is empty.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, 12);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // GetSysColor gives blue, green, red from high byte to low; a surface pixel has alpha, red,
  // green, blue. Red and blue therefore change places and alpha becomes 255: 0x00D8E9EC turns into
  // 0xFFECE9D8.
  auto opaque = [](DWORD c) {
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
  };
  const uint32_t window = opaque(GetSysColor(COLOR_WINDOW));
  const uint32_t light = opaque(GetSysColor(COLOR_3DLIGHT));
  const uint32_t highlight = opaque(GetSysColor(COLOR_HIGHLIGHT));
  // The samples lie at the outermost columns, 0 and 59, away from the short texts, and on the
  // first and last line of the selected row.
  EXPECT_EQ(pixelAt(r, 59, 0), window);
  EXPECT_EQ(pixelAt(r, 59, 12), light);
  EXPECT_EQ(pixelAt(r, 0, 23), light);
  EXPECT_EQ(pixelAt(r, 59, 24), window);
  EXPECT_EQ(pixelAt(r, 59, 59), window); // below the items
  SetFocus(list);
  // No message is sent between the focus change and this read: taking the focus must itself bring
  // the surface up to date.
  EXPECT_EQ(pixelAt(r, 59, 12), highlight);
  EXPECT_EQ(pixelAt(r, 0, 23), highlight);
  EXPECT_EQ(pixelAt(r, 59, 11), window);
  saveSurfacePng("list-focused.png", r->surface);
  SetFocus(parentWindow());
  // An item's own background; a list without highlight shows selected rows plain.
  uint32_t colours[2] = {0x000000FF, 0x00FF0000}; // red text on blue
  SendMessageA(list, ODCM_SETITEMCOLORS, 2, reinterpret_cast<LPARAM>(colours));
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  EXPECT_EQ(pixelAt(r, 59, 30), 0xFF0000FFu); // blue, in blue-green-red-alpha order
  // Neither value is a plain colour, as the top byte is not zero.
  uint32_t invalid[2] = {0x01000000, 0xFFFFFFFF};
  SendMessageA(list, ODCM_SETITEMCOLORS, 2, reinterpret_cast<LPARAM>(invalid));
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  EXPECT_EQ(pixelAt(r, 59, 30), window); // the control's again; the text colour stayed red
  // Item 3 is one past the end. The next call has a valid item but no colours to read.
  EXPECT_EQ(SendMessageA(list, ODCM_SETITEMCOLORS, 3, reinterpret_cast<LPARAM>(colours)), LB_ERR);
  EXPECT_EQ(SendMessageA(list, ODCM_SETITEMCOLORS, 0, 0), LB_ERR);
  DestroyWindow(list);
  HWND plain = createList(0x40, 60, 60);
  SendMessageA(plain, LB_ADDSTRING, 0, text(u"a"));
  SendMessageA(plain, LB_SETCURSEL, 0, 0);
  // The row is selected, yet its right edge has the plain background where the first list showed
  // the light colour.
  EXPECT_EQ(pixelAt(recordOf(plain), 59, 1), window);
  DestroyWindow(plain);
}

TEST(ListItems, PicturesAndIndentWidenTheItems) {
  HWND list = createList(WS_HSCROLL);
  SendMessageA(list, LB_ADDSTRING, 0, text(u"w"));
  const ListMetrics& m = recordOf(list)->part.list.metrics;
  // Kept as a number, since `m` follows the record and will have changed by the time the two are
  // compared.
  int before = m.widest;
  EXPECT_EQ(SendMessageA(list, ODCM_SETITEMINDENT, 0, 10), 0);
  EXPECT_EQ(SendMessageA(list, ODCM_GETITEMINDENT, 0, 0), 10);
  EXPECT_EQ(m.widest, before + 10);
  HBITMAP bitmap = createPixelBitmap(8, 8, nullptr);
  PictureRecord picture = {bitmap, 0, 0, 8, 8};
  // Two picture pointers for one item, read back below by the index in lParam. The -1 in the
  // second place reads back as 0, no picture.
  const PictureRecord* pair[2] = {&picture, reinterpret_cast<const PictureRecord*>(-1)};
  EXPECT_EQ(SendMessageA(list, ODCM_SETITEMPICTURES, 0, reinterpret_cast<LPARAM>(pair)), 0);
  // The answer is the very address passed in, so the item refers to the caller's record; `picture`
  // has to live as long as the item uses it.
  EXPECT_EQ(SendMessageA(list, ODCM_GETITEMPICTURE, 0, 0), reinterpret_cast<LRESULT>(&picture));
  EXPECT_EQ(SendMessageA(list, ODCM_GETITEMPICTURE, 0, 1), 0);
  // The picture is 8 wide but the item grows by 12, so 4 more come with it.
  EXPECT_EQ(m.widest, before + 10 + 12);
  const PictureRecord* bad[2] = {reinterpret_cast<const PictureRecord*>(0x20), nullptr};
  EXPECT_EQ(SendMessageA(list, ODCM_SETITEMPICTURES, 0, reinterpret_cast<LPARAM>(bad)), LB_ERR);
  // The refused pair left the earlier picture in place: bad pointers are found before anything is
  // replaced.
  EXPECT_EQ(SendMessageA(list, ODCM_GETITEMPICTURE, 0, 0), reinterpret_cast<LRESULT>(&picture));
  EXPECT_EQ(SendMessageA(list, ODCM_SETITEMPICTURES, 1, reinterpret_cast<LPARAM>(pair)), LB_ERR);
  const PictureRecord* none[2] = {nullptr, nullptr};
  SendMessageA(list, ODCM_SETITEMPICTURES, 0, reinterpret_cast<LPARAM>(none));
  // Two null pointers take the picture away and the width shrinks again, leaving just the indent
  // of 10.
  EXPECT_EQ(m.widest, before + 10);
  EXPECT_EQ(SendMessageA(list, ODCM_GETITEMINDENT, 1, 0), LB_ERR);
  DestroyWindow(list);
  // The list and its item go first, as the item's picture still named this bitmap until it was
  // removed.
  DeleteObject(bitmap);
}

TEST(ListItems, AFontChangeLaysTheItemsOutAgainAndKeepsThePitch) {
  HWND list = createList(0);
  SendMessageA(list, LB_ADDSTRING, 0, text(u"WWWW"));
  ControlRecord* r = recordOf(list);
  // Width and pitch are copied as numbers. The layout is looked up again through the item after
  // the font change and not held by pointer, as the change may replace it.
  int32_t narrow = r->part.list.items[0].layout->width;
  int32_t pitch = r->part.list.metrics.pitch;
  LOGFONTA shape = {};
  // A negative height asks for characters 40 pixels tall, far larger than the row they are put in.
  shape.lfHeight = -40;
  lstrcpyA(shape.lfFaceName, "Tahoma");
  HFONT big = CreateFontIndirectA(&shape);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(big), 1);
  EXPECT_GT(r->part.list.items[0].layout->width, narrow);
  // The widest item is measured again with the new layout; the 4 is room beyond the text itself.
  EXPECT_EQ(r->part.list.metrics.widest, r->part.list.items[0].layout->width + 4);
  EXPECT_EQ(r->part.list.metrics.pitch, pitch);
  DestroyWindow(list);
  // WM_SETFONT does not hand the font over, so the test deletes it, after the window that used it
  // is gone.
  DeleteObject(big);
}

TEST(ListLifecycle, ManyListsFilledEmptiedAndDestroyedLeaveNothing) {
  // Started before the counts are taken, so what the family allocates once at startup is not
  // mistaken for a leak.
  parentWindow();
  OdcHeapUse before = odcHeapUse();
  int32_t fonts = liveObjectCount(ObjectFont);
  int32_t bitmaps = liveObjectCount(ObjectBitmap);
  for (int round = 0; round < 60; ++round) {
    HWND list = createList(LBS_SORT | WS_VSCROLL);
    // Forty items pass the first capacity of 32, so each round also grows the array. The two texts
    // repeat, so the sorted insert meets equal items as well.
    for (int i = 0; i < 40; ++i) SendMessageA(list, LB_ADDSTRING, 0, text(i % 2 ? u"odd" : u"even"));
    SendMessageA(list, LB_DELETESTRING, 3, 0);
    // The rounds end in three ways: emptied by a reset, emptied by a new storage, or, for
    // remainder 2, left full.
    if (round % 3 == 0) SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (round % 3 == 1) SendMessageA(list, LB_INITSTORAGE, 10, 0);
    // Adding once more shows that an emptied list can be used again, and leaves items for the
    // destruction to free in each round.
    SendMessageA(list, LB_ADDSTRING, 0, text(u"last"));
    DestroyWindow(list);
  }
  // Blocks and bytes are both compared: a block lost and another of the same size freed would hide
  // in neither alone if sizes differ.
  EXPECT_EQ(odcHeapUse().blocks, before.blocks);
  EXPECT_EQ(odcHeapUse().bytes, before.bytes);
  EXPECT_EQ(liveObjectCount(ObjectFont), fonts);
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
}

} // namespace
