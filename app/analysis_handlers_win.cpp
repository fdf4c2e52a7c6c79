#include "app/analysis_handlers.h"

#include <windows.h>

#include "app/analysis_rows.h"
#include "app/app_state.h"
#include "app/main_dialog.h"
#include "app/scan_rows.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/odc.h"
#include "lib/runtime/memory.h"
#include "lib/window/list_view.h"
#include "lib/window/rich_edit.h"

namespace {

constexpr uint32_t MaxRowColumns = 8;

// A RowSink appending the row at the end of the list given as context, without image.
void appendRow(void* context, const char16_t* const* columns, uint32_t columnCount) {
  if (columnCount == 0) return;
  const char16_t* subItems[MaxRowColumns] = {};
  for (uint32_t i = 1; i < columnCount && i < MaxRowColumns; ++i) subItems[i - 1] = columns[i];
  ListRow row = {columns[0], 0, -1, 0};
  insertListRow(static_cast<HWND>(context), ListAppend, &row, subItems);
}

// Empties the list for an analysis and stops its drawing until finishListing: redrawn after
// every row, a few hundred rows took seconds.
HWND startListing(uint32_t layout) {
  HWND list = dialogControl(IdList);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  deleteAllListRows(list);
  setColumnLayout(layout);
  // A column the user widened and a horizontal scroll belong to the last analysis only.
  fitListColumns();
  return list;
}

void finishListing(HWND list) {
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The text box's text in a new heap block of length + 1 units, or null (empty or no memory).
char16_t* fetchText(uint32_t* length) {
  HWND box = dialogControl(IdTextBox);
  int32_t units = textLength(box);
  *length = units > 0 ? uint32_t(units) : 0;
  if (*length == 0) return nullptr;
  auto* text = static_cast<char16_t*>(
      memAlloc(AllocProcessHeap, 0, (*length + 1) * uint32_t(sizeof(char16_t))));
  if (text) *length = getTextBoxRange(box, text, int32_t(*length));
  return text;
}

} // namespace

MsgResult onRangeCount(HWND, uint32_t, MsgWParam, MsgLParam) {
  HWND list = startListing(1);
  BlockSet blocks = programBlockSet(app.blockNames);
  if (app.blockCounts) rangeCountRows(&blocks, app.blockCounts, appendRow, list);
  finishListing(list);
  return 1;
}

MsgResult onTextRanges(HWND, uint32_t, MsgWParam, MsgLParam) {
  HWND list = startListing(2);
  uint32_t length;
  char16_t* text = fetchText(&length);
  if (!text) {
    finishListing(list);
    return 1;
  }
  BlockSet blocks = programBlockSet(app.blockNames);
  if (length) textRangeRows(&blocks, text, length, appendRow, list);
  memFree(AllocProcessHeap, text);
  finishListing(list);
  return 1;
}

MsgResult onScan(HWND, uint32_t, MsgWParam, MsgLParam) {
  TextLayout layout = {};
  layout.size = TextLayoutSize;
  HWND list = startListing(3);
  uint32_t length;
  char16_t* text = fetchText(&length);
  if (!text) {
    finishListing(list);
    return 1;
  }
  if (length && layoutText(1, app.currentFont, text, length, &layout) == StatusOk) {
    scanRows(&layout, appendRow, list);
    releaseLayout(&layout);
    odcSetText(dialogControl(IdSample), length, text);
  }
  memFree(AllocProcessHeap, text);
  finishListing(list);
  return 1;
}

MsgResult onLookup(HWND, uint32_t, MsgWParam, MsgLParam) {
  HWND list = startListing(4);
  uint32_t length;
  char16_t* text = fetchText(&length);
  if (!text) {
    finishListing(list);
    return 1;
  }
  if (length) codePointRows(&app.characterNames, text, length, appendRow, list);
  memFree(AllocProcessHeap, text);
  finishListing(list);
  return 1;
}
