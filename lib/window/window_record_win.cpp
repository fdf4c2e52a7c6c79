// The per-window and per-control records on the platform: attaching and freeing them,
// the accessors, the frame fonts and the library-drawn caption.
#include <windows.h>

#include "lib/graphics/device_context.h"
#include "lib/graphics/font_create.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/frame_metrics.h"
#include "lib/window/window_record.h"

// Keeps one zero-filled heap record for each window, attached to it as a window property, so every
// accessor starts from the handle and quietly does nothing, or answers null or 0, when no record
// is attached. createWindowRecord has to come first, and destroyWindowRecord detaches and frees
// what the record owns. buildFrameFonts makes the two frame fonts and measures them;
// setCaptionText lays its text out in the caption font, and drawCaption draws that layout into the
// window's frame. Because the layout borrows the font, rebuilding the fonts also lays the kept
// text out again.
WindowRecord* windowRecordOf(HWND window) {
  if (!window) return nullptr;
  void* value = GetPropA(window, WindowRecordProperty);
  return isAbsent(value) ? nullptr : static_cast<WindowRecord*>(value);
}

ChildRecord* childRecordOf(HWND control) {
  if (!control) return nullptr;
  // Controls use the same property name as windows, and the cast checks nothing, so the caller
  // must know that this handle carries a ChildRecord.
  void* value = GetPropA(control, WindowRecordProperty);
  return isAbsent(value) ? nullptr : static_cast<ChildRecord*>(value);
}

// A second call returns the record already attached; null means that the allocation or the
// attaching failed. The zero fill matters: null fonts and a layout size of 0 are how the cleanup
// functions recognise that there is nothing to release.
WindowRecord* createWindowRecord(HWND window) {
  WindowRecord* existing = windowRecordOf(window);
  if (existing) return existing;
  void* block = memAlloc(AllocProcessHeap, HeapZeroMemory, sizeof(WindowRecord));
  if (!block) return nullptr;
  WindowRecord* record = static_cast<WindowRecord*>(block);
  // From here on the property is the only holder of the block, so when attaching fails it has to
  // be freed at once.
  if (!SetPropA(window, WindowRecordProperty, record)) {
    memFree(AllocProcessHeap, record);
    return nullptr;
  }
  // For a top-level window this value is the owner, for a child window it is the parent.
  record->owner = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  return record;
}

// Balances the count made in createFrameFont. Clearing the handle lets the function run again on
// the same field without deleting or counting twice.
static void deleteFont(HFONT* font) {
  if (!*font) return;
  DeleteObject(*font);
  countObjectDeleted(ObjectFont);
  *font = nullptr;
}

// The size field doubles as the mark of a live layout: TextLayoutSize means there is something to
// release, 0 means none. Code that makes a layout sets the mark first and puts it back to 0 if
// layoutText fails.
static void releaseCaptionLayout(WindowRecord* record) {
  if (record->captionLayout.size == TextLayoutSize) releaseLayout(&record->captionLayout);
  record->captionLayout.size = 0;
}

void destroyWindowRecord(HWND window) {
  // Removing the property first means that messages sent during the cleanup below find no record
  // through windowRecordOf, and that a second call returns at the next line.
  WindowRecord* record = static_cast<WindowRecord*>(RemovePropA(window, WindowRecordProperty));
  if (isAbsent(record)) return;
  if (record->tooltip) DestroyWindow(record->tooltip);
  deleteFont(&record->menuFont);
  deleteFont(&record->captionFont);
  releaseCaptionLayout(record);
  // The flag is copied out because the record no longer exists when the quit message is posted.
  bool quit = (record->flags & FlagQuitOnDestroy) != 0;
  memFree(AllocProcessHeap, record);
  if (quit) PostQuitMessage(0);
}

void setWindowAppData(HWND window, void* data) {
  if (WindowRecord* record = windowRecordOf(window)) record->appData = data;
}

void* windowAppData(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->appData : nullptr;
}

static void setFlag(HWND window, uint32_t flag, bool on) {
  WindowRecord* record = windowRecordOf(window);
  if (!record) return;
  record->flags = on ? (record->flags | flag) : (record->flags & ~flag);
}

void setQuitOnDestroy(HWND window, bool on) { setFlag(window, FlagQuitOnDestroy, on); }

void setOwnerDrawMenus(HWND window, bool on) { setFlag(window, FlagOwnerDrawMenus, on); }

// Hands the previous bitmap back without deleting it, and destroyWindowRecord does not delete the
// current one either: bitmaps stay the caller's. Null means no earlier picture or no record.
HBITMAP setBackgroundPicture(HWND window, HBITMAP bitmap) {
  WindowRecord* record = windowRecordOf(window);
  if (!record) return nullptr;
  HBITMAP previous = record->backgroundPicture;
  record->backgroundPicture = bitmap;
  setFlag(window, FlagBackgroundPicture, bitmap != nullptr);
  return previous;
}

// Only stores the choice; the frame fonts follow it at the next buildFrameFonts.
void setWindowLanguage(HWND window, LocaleSelector language) {
  if (WindowRecord* record = windowRecordOf(window)) record->language = language;
}

LocaleSelector windowLanguage(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->language : 0;
}

// The handle is borrowed: buildFrameFonts deletes and replaces it, so callers should ask again
// rather than keep it.
HFONT windowMenuFont(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->menuFont : nullptr;
}

HFONT windowCaptionFont(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->captionFont : nullptr;
}

// Stays 0 until buildFrameFonts has measured the menu font.
int32_t windowMenuItemHeight(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->menuItemHeight : 0;
}

int32_t windowMenuBlankWidth(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->menuBlankWidth : 0;
}

HWND windowTooltip(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  return record ? record->tooltip : nullptr;
}

// The record takes the tooltip over: destroyWindowRecord destroys it, and buildFrameFonts sends it
// each new menu font.
void setWindowTooltip(HWND window, HWND tooltip) {
  if (WindowRecord* record = windowRecordOf(window)) record->tooltip = tooltip;
}

// Shows the cursor now, or the window's class cursor for none.
static void showCursorOf(HWND window, HCURSOR cursor) {
  if (!cursor) cursor = reinterpret_cast<HCURSOR>(GetClassLongA(window, GCL_HCURSOR));
  SetCursor(cursor);
}

// Storing alone would leave the old cursor on screen until the platform next asks for one, so it
// is also shown right away.
void setWindowCursor(HWND window, HCURSOR cursor) {
  WindowRecord* record = windowRecordOf(window);
  if (!record) return;
  record->cursor = cursor;
  showCursorOf(window, cursor);
}

void setControlCursor(HWND control, HCURSOR cursor) {
  ChildRecord* record = childRecordOf(control);
  if (!record) return;
  record->cursor = cursor;
  showCursorOf(control, cursor);
}

// A frame font of the given height, weight and family from the metrics' font, counted.
static HFONT createFrameFont(HDC dc, int32_t height, const LOGFONTA* metricsFont,
                             LocaleSelector language) {
  LOGFONTA font = {};
  font.lfHeight = height;
  font.lfWeight = metricsFont->lfWeight;
  font.lfPitchAndFamily = metricsFont->lfPitchAndFamily;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  HFONT made = createFont(dc, 0, language, &font);
  // Only a font that was really made is counted, since deleteFont skips null handles.
  if (made) countObjectCreated(ObjectFont);
  return made;
}

// tmHeight of the context's current font after selecting font (when there is one).
static int32_t fontHeightIn(HDC dc, HFONT font) {
  // The font stays selected on return. buildFrameFonts relies on this to measure the blank in the
  // menu font, and restores the earlier font itself.
  if (font) SelectObject(dc, font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  return metrics.tmHeight;
}

// The non-client metrics as the platform's first layout has them (340 bytes).
static void readNonClientMetrics(NONCLIENTMETRICSA* metrics) {
  *metrics = NONCLIENTMETRICSA{};
  // Later headers append a field to the structure, and systems from before it refuse the larger
  // size, so sizeof is not used. If the call fails, the zeroed structure gives weight and family
  // 0.
  metrics->cbSize = 340;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, metrics, 0);
}

Status buildFrameFonts(HWND window) {
  WindowRecord* record = windowRecordOf(window);
  if (!record) return StatusInvalidHandle;
  deleteFont(&record->captionFont);
  deleteFont(&record->menuFont);
  HDC dc = GetWindowDC(window);
  NONCLIENTMETRICSA metrics;
  readNonClientMetrics(&metrics);
  // A positive height in a LOGFONT means the whole cell, not just the characters: a caption 19
  // pixels high asks for a cell of 17.
  record->captionFont = createFrameFont(dc, GetSystemMetrics(SM_CYCAPTION) - 2,
                                        &metrics.lfCaptionFont, record->language);
  record->menuFont = createFrameFont(dc, GetSystemMetrics(SM_CYMENU) - 2,
                                     &metrics.lfMenuFont, record->language);
  // Taken before any frame font is selected and put back before the release, because a font still
  // selected into a context cannot be deleted properly by the next rebuild.
  HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
  int32_t menuHeight = fontHeightIn(dc, record->menuFont);
  ABC blank = {};
  GetCharABCWidthsA(dc, ' ', ' ', &blank);
  // The blank's full advance: A 0, B 1 and C 3 give 4. B is unsigned, so the cast keeps the sum
  // signed when A or C is negative. A failed query leaves 0.
  record->menuBlankWidth = blank.abcA + static_cast<int32_t>(blank.abcB) + blank.abcC;
  record->menuItemHeight = menuItemHeightOf(menuHeight);
  record->captionFontHeight = fontHeightIn(dc, record->captionFont);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  // The tooltip may still hold the menu font deleted above, so it gets the new one.
  if (record->tooltip) SendMessageA(record->tooltip, WM_SETFONT, WPARAM(record->menuFont), TRUE);
  // The caption's layout borrows the caption font: lay it out again in the new one rather
  // than leave it drawing with a deleted font.
  if ((record->flags & FlagOwnCaption) && record->captionText[0] != 0) {
    releaseCaptionLayout(record);
    record->captionLayout.size = TextLayoutSize;
    uint32_t length = 0;
    while (record->captionText[length] != 0) ++length;
    // A failure here does not change the returned status; the caption is then just not drawn.
    if (layoutText(0, record->captionFont, record->captionText, length,
                   &record->captionLayout) != StatusOk)
      record->captionLayout.size = 0;
  }
  return StatusOk;
}

// An absent text gives the caption back to the platform by clearing FlagOwnCaption. An empty text
// keeps the flag but makes no layout, so nothing is drawn.
Status setCaptionText(HWND window, const char16_t* counted) {
  WindowRecord* record = windowRecordOf(window);
  if (!record) return StatusInvalidHandle;
  releaseCaptionLayout(record);
  record->flags &= ~FlagOwnCaption;
  if (isAbsent(counted)) return StatusOk;
  record->flags |= FlagOwnCaption;
  uint32_t length = copyCaptionText(counted, record->captionText);
  Status status = StatusOk;
  if (length != 0) {
    record->captionLayout.size = TextLayoutSize;
    status = layoutText(0, record->captionFont, record->captionText, length,
                        &record->captionLayout);
    // A failed layout leaves an empty caption rather than a half-made record.
    if (status != StatusOk) record->captionLayout.size = 0;
  }
  // Moves and sizes nothing; SWP_FRAMECHANGED makes the platform recalculate and repaint the
  // frame. It also runs after a failed layout, so the old text does not stay on screen.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return status;
}

// Carries drawCaption's two arguments through the single context pointer of guardedCall.
struct DrawCaptionCall {
  HWND window;
  bool active;
};

CaptionRect captionRectOf(HWND window, const WindowRecord* record) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  CaptionGeometry g = {};
  // Drawing in a window context starts at the window's own corner, so the width is enough and the
  // screen position is dropped.
  g.windowWidth = bounds.right - bounds.left;
  g.dlgFrameX = GetSystemMetrics(SM_CXDLGFRAME);
  g.dlgFrameY = GetSystemMetrics(SM_CYDLGFRAME);
  g.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  g.smallButtonWidth = GetSystemMetrics(SM_CXSMSIZE);
  g.smallIconWidth = GetSystemMetrics(SM_CXSMICON);
  g.captionFontHeight = record->captionFontHeight;
  // Either style counts, because the platform shows both buttons as soon as one is asked for.
  g.minMaxBox = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
  g.contextHelp = (exStyle & WS_EX_CONTEXTHELP) != 0;
  g.systemMenu = (style & WS_SYSMENU) != 0;
  // The window is asked for its icon only when it has no system menu; the message runs the
  // window's own procedure.
  g.smallIcon = !g.systemMenu && SendMessageA(window, WM_GETICON, ICON_SMALL, 0) != 0;
  return captionTextRect(&g);
}

static uint32_t drawCaptionBody(void* context) {
  DrawCaptionCall* call = static_cast<DrawCaptionCall*>(context);
  WindowRecord* record = windowRecordOf(call->window);
  if (!record || record->captionLayout.size != TextLayoutSize) return StatusOk;
  CaptionRect r = captionRectOf(call->window, record);
  RECT clip = {r.left, r.top, r.right, r.bottom};
  HDC dc = GetWindowDC(call->window);
  if (!dc) return lastErrorStatus();
  DcState saved = {};
  saved.dc = dc;
  saveDcState(&saved);
  SetTextColor(dc, GetSysColor(call->active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // Keeps the title bar's background visible behind the letters.
  SetBkMode(dc, TRANSPARENT);
  Status status = drawLayout(dc, r.left, r.top, ETO_CLIPPED, &clip, &record->captionLayout);
  // The state has to be restored while the context is still held, before ReleaseDC.
  restoreDcState(&saved);
  ReleaseDC(call->window, dc);
  return status;
}

Status drawCaption(HWND window, bool active) {
  DrawCaptionCall call = {window, active};
  return guardedCall(drawCaptionBody, &call);
}
