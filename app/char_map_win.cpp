// The character map window and its operations on the dialog: the grid drawn into the
// monochrome bitmap, painting by one copy, scrolling, selection and insertion, the tooltip.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "app/app_state.h"
#include "app/char_map.h"
#include "app/char_map_keys.h"
#include "app/char_table_win.h"
#include "app/text_caret.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/graphics/device_context.h"
#include "lib/runtime/memory.h"
#include "lib/window/control_helpers.h"
#include "lib/window/rich_edit.h"

namespace {

HWND dialogItem(uint32_t id) { return GetDlgItem(app.dialog, int(id)); }

void setScrollBar(int32_t position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = mapScrollMaximum(app.charTableCount);
  info.nPage = MapRows;
  info.nPos = position;
  SetScrollInfo(dialogItem(MapScrollBarId), SB_CTL, &info, TRUE);
}

void setScrollPosition(int32_t position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(dialogItem(MapScrollBarId), SB_CTL, &info, TRUE);
}

// A drag reports only 16 bits of the thumb; during a real drag the bar's 32-bit track
// position agrees with them and is taken, so that more than 65,535 rows stay reachable.
uint32_t thumbPosition(MsgWParam wParam) {
  uint32_t thumb = HIWORD(wParam);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  if (GetScrollInfo(dialogItem(MapScrollBarId), SB_CTL, &info) &&
      (uint32_t(info.nTrackPos) & 0xFFFF) == thumb && info.nTrackPos > 0xFFFF)
    return uint32_t(info.nTrackPos);
  return thumb;
}

void drawCell(HDC dc, uint32_t k, int32_t top) {
  const CharEntry& e = app.charTable[app.firstVisible + k];
  int32_t x, y;
  mapCellOrigin(k, &x, &y);
  bool selected = e.codePoint == app.selectedCodePoint;
  if (selected) {
    RECT cell = {x, y, x + int32_t(MapCellPixels), y + int32_t(MapCellPixels)};
    FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(dc, RGB(255, 255, 255));
  }
  // Glyph indices: the platform maps no characters and substitutes no fonts here.
  WORD glyph = e.glyph;
  ExtTextOutW(dc, mapGlyphLeft(x, e.advance), y + top, ETO_GLYPH_INDEX, nullptr,
              reinterpret_cast<LPCWSTR>(&glyph), 1, nullptr);
  if (selected) SetTextColor(dc, RGB(0, 0, 0));
}

void relayToTooltip(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam) {
  if (app.tooltip == nullptr) return;
  MSG relayed = {};
  relayed.hwnd = window;
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  SendMessageW(app.tooltip, TTM_RELAYEVENT, 0, LPARAM(&relayed));
}

// Status part 0 ends at 140 pixels, or further where the bar's font needs more room for the
// widest range text.
int32_t rangePartEdge(HWND bar) {
  HDC dc = GetDC(bar);
  if (!dc) return 140;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(bar, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SIZE size = {};
  GetTextExtentPoint32W(dc, L"U+10FFFF-U+10FFFF", 17, &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(bar, dc);
  int32_t edge = size.cx + 12 + 4 * GetSystemMetrics(SM_CXEDGE);
  return edge > 140 ? edge : 140;
}

void selectAt(MsgLParam lParam) {
  app.selectedCodePoint = hitTestMap(lParam);
  renderMap();
}

// Mouse moves and right clicks: the tooltip sees them.
MsgResult onRelay(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam) {
  relayToTooltip(window, message, wParam, lParam);
  return 0;
}

// Click: selects the character under the mouse (none beyond the last one).
MsgResult onClick(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam) {
  SetFocus(window); // the keys move the selection from here on
  selectAt(lParam);
  updateMapStatus();
  relayToTooltip(window, message, wParam, lParam);
  InvalidateRect(window, nullptr, FALSE);
  return 0;
}

// Double click: selects and inserts the character at the text box's caret.
MsgResult onDoubleClick(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam) {
  selectAt(lParam);
  relayToTooltip(window, message, wParam, lParam);
  updateMapStatus();
  InvalidateRect(window, nullptr, FALSE);
  insertMapSelection();
  return 0;
}

// Paint: one copy of the bitmap, in the paint DC's text and background colours.
MsgResult onPaint(HWND window, uint32_t, MsgWParam, MsgLParam) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  DcState memory = {};
  if (dc && app.mapBitmap && createMemoryDc(dc, &memory) == StatusOk) {
    SelectObject(memory.dc, app.mapBitmap);
    BitBlt(dc, 0, 0, MapWidth, MapHeight, memory.dc, 0, 0, SRCCOPY);
    releaseMemoryDc(&memory);
  }
  EndPaint(window, &paint);
  return 1;
}

// The bitmap covers the window: nothing to erase.
MsgResult onEraseBackground(HWND, uint32_t, MsgWParam, MsgLParam) { return 1; }

// Created hidden; shown at once (the dialog hides it again by mode).
MsgResult onCreate(HWND window, uint32_t, MsgWParam, MsgLParam) {
  ShowWindow(window, SW_SHOWNORMAL);
  return 1;
}

const MessageMapEntry mapWindowMap[] = {
    {WM_MOUSEMOVE, 0, onRelay},
    {WM_RBUTTONDOWN, 0, onRelay},
    {WM_LBUTTONDOWN, 0, onClick},
    {WM_LBUTTONDBLCLK, 0, onDoubleClick},
    {WM_PAINT, 0, onPaint},
    {WM_ERASEBKGND, 0, onEraseBackground},
    {WM_CREATE, 0, onCreate},
    {WM_GETDLGCODE, 0, onMapGetDialogCode},
    {WM_KEYDOWN, 0, onMapKeyDown},
    {WM_MOUSEWHEEL, 0, onMapWheel},
    {0, 0, nullptr},
};

} // namespace

MsgResult __stdcall mapWindowProc(HWND window, uint32_t message, MsgWParam wParam,
                                  MsgLParam lParam) {
  return windowDispatch(window, message, wParam, lParam, mapWindowMap);
}

// The selection is collapsed to the caret first, so the character is added at the caret,
// not put in place of selected text. A rich-edit box takes a selection of -1, -1 as a move
// to the end of its text, which would append the character wherever the caret is; and it
// reports a selection by its ends only, so the caret is the one the dialog followed.
void insertMapSelection() {
  char16_t units[3];
  if (mapInsertionText(app.selectedCodePoint, units) == 0) return;
  HWND box = dialogItem(MapTextBoxId);
  CHARRANGE range = {};
  SendMessageW(box, EM_EXGETSEL, 0, LPARAM(&range));
  range.cpMin = range.cpMax = caretWithin(&textBoxCaret, range.cpMin, range.cpMax);
  SendMessageW(box, EM_EXSETSEL, 0, LPARAM(&range));
  setTextBoxText(box, units, ST_SELECTION, CodePageUtf16);
}

void renderMap() {
  DcState memory = {};
  if (app.mapBitmap == nullptr || createMemoryDc(nullptr, &memory) != StatusOk) return;
  SelectObject(memory.dc, app.mapBitmap);
  if (app.currentFont) SelectObject(memory.dc, app.currentFont);
  SetTextColor(memory.dc, RGB(0, 0, 0));
  SetBkMode(memory.dc, TRANSPARENT);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(memory.dc, &metrics);
  int32_t top = mapGlyphTop(metrics.tmHeight);
  PatBlt(memory.dc, 0, 0, MapWidth, MapHeight, WHITENESS);
  uint32_t shown = app.charTable ? mapVisibleCount(app.charTableCount, app.firstVisible) : 0;
  measureShownAdvances(app.firstVisible, shown); // the table leaves them to the cells shown
  for (uint32_t k = 0; k < shown; ++k) drawCell(memory.dc, k, top);
  releaseMemoryDc(&memory);
}

void updateMapStatus() {
  HWND bar = dialogItem(MapStatusBarId);
  char16_t range[MapRangeTextUnits];
  char16_t selection[MapSelectionTextUnits];
  writeMapRange(app.charTable, app.charTableCount, app.firstVisible, range);
  writeMapSelection(app.selectedCodePoint, &app.characterNames, selection);
  setStatusText(bar, 0, range);
  setStatusText(bar, 1, selection);
}

uint32_t hitTestMap(MsgLParam position) {
  return mapCodePointAt(app.charTable, app.charTableCount, app.firstVisible, uint32_t(position));
}

void enterCharMap(const char16_t* exitMapTip) {
  app.charTable = nullptr;
  app.charTableCount = 0;
  app.firstVisible = 0;
  // A count whose table size wraps 32 bits gets no table: a short block would be overrun.
  uint32_t bytes = mapTableBytes(app.charCount);
  if (bytes != 0)
    app.charTable = static_cast<CharEntry*>(memAlloc(AllocProcessHeap, 0, bytes));
  if (app.charTable) fillCharCells(app.charCount);
  renderMap();
  setScrollBar(0);
  app.mode = ModeCharMap;
  const int32_t edges[2] = {rangePartEdge(dialogItem(MapStatusBarId)), -1};
  setStatusParts(dialogItem(MapStatusBarId), 2, edges, nullptr, nullptr);
  updateMapStatus();
  updateTooltipText(app.dialog, app.tooltip, uintptr_t(dialogItem(MapExitButtonId)), exitMapTip);
}

void leaveCharMap(const char16_t* exitTip) {
  CharEntry* table = app.charTable;
  app.charTable = nullptr;
  app.charTableCount = 0;
  memFree(AllocProcessHeap, table);
  app.mode = ModeList;
  static const int32_t edge[1] = {-1};
  HWND bar = dialogItem(MapStatusBarId);
  setStatusParts(bar, 1, edge, nullptr, nullptr);
  setStatusText(bar, 0, app.statusText);
  updateTooltipText(app.dialog, app.tooltip, uintptr_t(dialogItem(MapExitButtonId)), exitTip);
}

MsgResult scrollCharMap(MsgWParam wParam) {
  uint32_t code = LOWORD(wParam);
  int32_t position = int32_t(app.firstVisible / MapColumns);
  uint32_t thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? thumbPosition(wParam) : 0;
  int32_t moved;
  if (!mapScrollPosition(code, position, thumb, mapScrollMaximum(app.charTableCount),
                         int32_t(MapRows), &moved))
    return 1;
  scrollMapTo(moved);
  return 1;
}

void scrollMapTo(int32_t position) {
  setScrollPosition(position);
  app.firstVisible = uint32_t(position) * MapColumns;
  renderMap();
  InvalidateRect(app.mapWindow, nullptr, FALSE);
  updateMapStatus();
}
