// The list view helpers on the platform's list view, in its wide-character messages.
#include <windows.h>
#include <commctrl.h>

#include "lib/runtime/status.h"
#include "lib/window/list_view.h"

namespace {

constexpr UINT RowMask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE | LVIF_NORECOMPUTE; // 0x80D
static_assert(RowMask == 0x80D, "the row mask of text, item data, state, no recompute");
constexpr UINT ColumnMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM; // 15

LPWSTR wide(const char16_t* text) {
  return reinterpret_cast<LPWSTR>(const_cast<char16_t*>(text));
}

void setSubItems(HWND list, int32_t index, const char16_t* const* subItems) {
  // Sub-item 0 is the row's own text, set at insertion, so the first entry of the array goes to
  // sub-item 1.
  for (int32_t k = 1; subItems[k - 1] != nullptr; ++k) {
    // This message takes the row from wParam and needs just the sub-item and text from the
    // structure, so mask and iItem stay 0.
    LVITEMW item = {};
    item.iSubItem = k;
    item.pszText = wide(subItems[k - 1]);
    SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&item));
  }
}

} // namespace

HWND listHeader(HWND list) {
  return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
}

int32_t headerItemCount(HWND header) {
  return int32_t(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

int32_t setListColumns(HWND list, const ListColumn* table) {
  int32_t existing = headerItemCount(listHeader(list));
  // Deleting column 0 moves the rest down by one, so repeating it empties the list. A count of -1
  // skips the loop.
  for (int32_t k = 0; k < existing; ++k) SendMessageW(list, LVM_DELETECOLUMN, 0, 0);
  // Tested after the deletion: an absent table leaves the list without columns and counts as
  // success.
  if (isAbsent(table)) return 0;
  for (int32_t i = 0; table[i].title != nullptr; ++i) {
    LVCOLUMNW column = {};
    column.mask = ColumnMask;
    column.fmt = LVCFMT_LEFT;
    column.cx = table[i].width;
    column.pszText = wide(table[i].title);
    column.iSubItem = i;
    int32_t result = int32_t(SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(i), LPARAM(&column)));
    if (result < 0) return result;
  }
  return 0;
}

int32_t insertListRow(HWND list, int32_t index, const ListRow* row,
                      const char16_t* const* subItems) {
  if (isAbsent(row)) return -1;
  // Indexes start at 0, so the row count is the position after the last row: with 5 rows the new
  // one is asked for at 5.
  if (index == ListAppend) index = listRowCount(list);
  LVITEMW item = {};
  item.mask = RowMask;
  item.iItem = index;
  // All state bits are covered while state stays 0, so the row starts neither selected nor
  // focused.
  item.stateMask = 0xFFFFFFFFu;
  item.pszText = wide(row->text);
  item.lParam = LPARAM(row->itemData);
  // The image and indent fields count only when their mask bits are set, so -1 and 0 leave them
  // out of the request.
  if (row->image != -1) {
    item.mask |= LVIF_IMAGE;
    item.iImage = row->image;
  }
  if (row->indent != 0) {
    item.mask |= LVIF_INDENT;
    item.iIndent = row->indent;
  }
  int32_t result = int32_t(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
  if (result == -1 || isAbsent(subItems)) return result;
  // The row the control made, which is not the asked index in a sorted list or when the
  // index lies past the end.
  setSubItems(list, result, subItems);
  return result;
}

int32_t deleteAllListRows(HWND list) {
  return int32_t(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
}

int32_t listRowCount(HWND list) {
  return int32_t(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

void setListColorsAndFont(HWND list, uint32_t textColor, uint32_t backColor, intptr_t font) {
  if (font != ListKeepFont) SendMessageW(list, WM_SETFONT, WPARAM(font), TRUE);
  if (textColor != ListKeepColor) SendMessageW(list, LVM_SETTEXTCOLOR, 0, LPARAM(textColor));
  // Both background messages below depend on this one value, so keeping it skips them together.
  if (backColor == ListKeepColor) return;
  SendMessageW(list, LVM_SETBKCOLOR, 0, LPARAM(backColor));
  // The list paints behind its texts in a separate colour; without this message they would keep
  // their old background.
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, LPARAM(backColor));
}
