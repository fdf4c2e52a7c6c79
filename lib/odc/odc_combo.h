// The combo box (odccombo_class) and its drop-down list (odccbl_class): the message
// handlers by topic (odc_combo_*_win.cpp), opening, closing and committing the list
// (odc_dropdown_win.cpp). Target only.
#pragma once
#include "lib/odc/control_record.h"

// Face options (ComboPart::faceOptions).
constexpr uint32_t ComboFaceNoPicture = 1u; // no picture on the face
constexpr uint32_t ComboFaceNoIndent = 2u;  // the text starts after the indent only

// The combo box's notification codes.
enum : uint32_t {
  ComboSelectionChanged = 1, // CBN_SELCHANGE
  ComboDroppedDown = 7,      // CBN_DROPDOWN
  ComboClosedUp = 8,         // CBN_CLOSEUP
  ComboSelectionEndOk = 9,   // CBN_SELENDOK
};

// The internal message that ends a commit: focus flag, re-render, CBN_SELENDOK.
constexpr uint32_t ComboCommitted = 0x400 + 112;

extern const ControlMessageRow comboMessages[];

// The combo box part of the window when it is a combo box, with its record in *record;
// else null.
ComboPart* comboPart(HWND window, ControlRecord** record);

// Message table and defaults of a new combo box; sizes the window to its face. No result.
void initCombo(HWND window, ControlRecord* record);

// Releases what a combo box owns beyond the common record: the open list and the list
// surface. No result.
void comboRelease(ControlRecord* record);

// Opens the drop-down list below the combo box (nothing when it is open). No result.
void comboOpen(HWND window, ControlRecord* record);

// Closes the open list (CBN_CLOSEUP first); the combo box takes the focus back when
// refocus is set. No result.
void comboClose(HWND window, ControlRecord* record, bool refocus);

// A change of the item count at index (+1 inserted, -1 deleted) moves the current item
// with its item; a deleted current item leaves none. No result.
void comboItemsMoved(ControlRecord* record, int32_t index, int32_t change);

// CB_ messages (odc_combo_items_win.cpp).
MsgResult comboOnAddString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnInsertString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnDeleteString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnResetContent(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnInitStorage(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetCount(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetLbText(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetLbTextLen(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetItemData(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetItemData(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnFindString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnFindStringExact(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSelectString(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetCurSel(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetCurSel(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetLocale(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetLocale(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnShowDropDown(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetDroppedState(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetDroppedControlRect(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnDroppedWidth(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetExtendedUi(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetExtendedUi(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetItemHeight(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetItemHeight(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetTopIndex(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetTopIndex(HWND window, MsgWParam wParam, MsgLParam lParam);

// The item messages numbered like the extended combo box's (odc_combo_ext_win.cpp).
MsgResult comboOnInsertItem(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetItem(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetItem(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnGetFaceOptions(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnSetFaceOptions(HWND window, MsgWParam wParam, MsgLParam lParam);
MsgResult comboOnCommitted(HWND window, MsgWParam wParam, MsgLParam lParam);
