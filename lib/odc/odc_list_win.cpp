// The list (odclist_class): its message table, its defaults, and the refresh of its area
// and scroll bars that every re-render of it starts with.
#include <windows.h>

#include "lib/odc/control_style.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/odc_list.h"
#include "lib/odc/scroll_bars.h"
#include "lib/odc/surface.h"

// Routes each window message a list handles to its function through rows of message and handler,
// ended by the {0, nullptr} row. initList hangs this table on a new record and fills in the
// starting font, colours, items and sort order. The handlers then reach the items through
// listStore, and listRefresh brings the metrics and scroll bars in line with the record's size.
const ControlMessageRow listMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {WM_LBUTTONDOWN, listOnLButtonDown},
    {WM_LBUTTONDBLCLK, listOnLButtonDblClk},
    {WM_KEYDOWN, listOnKeyDown},
    {WM_MOUSEACTIVATE, scrollOnMouseActivate},
    {WM_MOUSEWHEEL, listOnMouseWheel},
    {WM_NCLBUTTONDOWN, scrollOnNcLButtonDown},
    {WM_VSCROLL, listOnVScroll},
    {WM_HSCROLL, listOnHScroll},
    {WM_SETFOCUS, odcOnSetFocus},
    {WM_KILLFOCUS, odcOnKillFocus},
    {WM_SHOWWINDOW, odcOnShowWindow},
    {WM_ENABLE, odcOnEnable},
    {ODCM_SETCOLORS, odcOnSetColors},
    {WM_SETFONT, odcOnSetFont},
    {WM_STYLECHANGED, odcOnStyleChanged},
    {WM_SYSCOLORCHANGE, odcOnSysColorChange},
    {LB_ADDSTRING, listOnAddString},
    {LB_INSERTSTRING, listOnInsertString},
    {LB_DELETESTRING, listOnDeleteString},
    {LB_RESETCONTENT, listOnResetContent},
    {LB_INITSTORAGE, listOnInitStorage},
    {LB_GETCOUNT, listOnGetCount},
    {LB_GETTEXT, listOnGetText},
    {LB_GETTEXTLEN, listOnGetTextLen},
    {LB_GETITEMDATA, listOnGetItemData},
    {LB_SETITEMDATA, listOnSetItemData},
    {LB_FINDSTRING, listOnFindString},
    {LB_FINDSTRINGEXACT, listOnFindStringExact},
    {LB_SELECTSTRING, listOnSelectString},
    {LB_SETCURSEL, listOnSetCurSel},
    {LB_GETCURSEL, listOnGetCurSel},
    {LB_SETSEL, listOnSetSel},
    {LB_GETSEL, listOnGetSel},
    {LB_GETSELCOUNT, listOnGetSelCount},
    {LB_GETSELITEMS, listOnGetSelItems},
    {LB_SELITEMRANGEEX, listOnSelItemRangeEx},
    {LB_GETTOPINDEX, listOnGetTopIndex},
    {LB_SETTOPINDEX, listOnSetTopIndex},
    {LB_GETITEMHEIGHT, listOnGetItemHeight},
    {LB_SETITEMHEIGHT, listOnSetItemHeight},
    {LB_GETITEMRECT, listOnGetItemRect},
    {LB_GETLOCALE, listOnGetLocale},
    {LB_SETLOCALE, listOnSetLocale},
    ODC_ITEM_ROWS,
    {0, nullptr},
};

// Writes *record on both paths, null for a window that is not a list, so a caller may test either
// result. The items are a part of the record itself, so the pointer is good only as long as the
// record is.
ItemStore* listStore(HWND window, ControlRecord** record) {
  *record = controlRecord(window, kindBit(KindList));
  return *record ? &(*record)->part.list : nullptr;
}

void initList(HWND window, ControlRecord* record) {
  record->messageTable = listMessages;
  record->font = copyFont(static_cast<HFONT>(GetStockObject(DEVICE_DEFAULT_FONT)));
  record->textColor = 0x80000008;
  record->backColor = 0x80000005;
  itemsInitialise(window, record, &record->part.list);
  // The sort order is taken from the window's style as it stands now, and is set after
  // itemsInitialise has prepared the store it lives in.
  uint32_t style = uint32_t(GetWindowLongA(window, GWL_STYLE));
  record->part.list.sortOrder = sortOrderOfStyle(ClassList, style);
}

void listRefresh(HWND window, ControlRecord* record) {
  ItemStore* store = &record->part.list;
  // The area comes first because v and h below copy the metrics; built earlier, they would give
  // the scroll bars the figures of the previous size.
  itemStoreArea(store, record->width, record->height);
  const ListMetrics& m = store->metrics;
  VerticalScroll v = {m.count, m.first, m.visible};
  HorizontalScroll h = {m.scrollX, m.widest, m.areaWidth};
  refreshScrollBars(window, listBars(record), &v, &h);
}
