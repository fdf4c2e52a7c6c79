// The list (odclist_class): its message handlers, defined by topic in odc_list_*_win.cpp,
// its initialiser and the refresh of its metrics and scroll bars. Target only.
#pragma once
#include "lib/odc/control_record.h"

// Message table and defaults of a new list. No result.
void initList(HWND window, ControlRecord* record);

// The list's area from its size and the scroll bars it was made with from its metrics.
// No result.
void listRefresh(HWND window, ControlRecord* record);

extern const ControlMessageRow listMessages[];

// The items of the window when it is a list, with its record in *record; else null.
ItemStore* listStore(HWND window, ControlRecord** record);

// Items (odc_list_items_win.cpp).
MsgResult listOnAddString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnInsertString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnDeleteString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnResetContent(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnInitStorage(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetCount(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetText(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetTextLen(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetItemData(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSetItemData(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnFindString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnFindStringExact(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetLocale(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSetLocale(HWND window, MsgWParam wParam, MsgLParam lParam);

// Selection, geometry and the mouse (odc_list_select_win.cpp).
MsgResult listOnSetCurSel(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetCurSel(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSetSel(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetSel(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSelectString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetSelCount(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetSelItems(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSelItemRangeEx(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetTopIndex(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSetTopIndex(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetItemHeight(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnSetItemHeight(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnGetItemRect(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnLButtonDown(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnLButtonDblClk(HWND window, MsgWParam wParam, MsgLParam lParam);

// The scroll bars the list was made with (ScrollBarsVertical, ScrollBarsHorizontal).
uint32_t listBars(const ControlRecord* record);

// Scrolling, keys and the wheel (odc_list_scroll_win.cpp).
MsgResult listOnVScroll(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnHScroll(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnKeyDown(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult listOnMouseWheel(HWND window, MsgWParam wParam, MsgLParam lParam);
