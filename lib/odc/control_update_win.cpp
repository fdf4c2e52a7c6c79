// The rendering pipeline and the operations that change what a control shows: colours,
// font, opacity and redraw, plus the notifications, focus and colour services.
#include <windows.h>

#include "lib/odc/control_style.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/odc_list.h"
#include "lib/odc/surface.h"
#include "lib/runtime/guard.h"

namespace {

// The parent's repaint erases because the area beneath a see-through control must be fresh, and
// RDW_ALLCHILDREN brings the control itself along. The control's own repaint leaves out RDW_ERASE
// and adds RDW_FRAME, so its border is redrawn too. RDW_UPDATENOW makes both finish painting
// before RedrawWindow returns.
const UINT RepaintBeneath = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
const UINT RepaintSelf = RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

const uint32_t KindMaskFont = KindMaskText | kindBit(KindList) | kindBit(KindCombo);

void repaint(HWND window, const ControlRecord* record) {
  if (!(record->flags & FlagTransparent)) {
    RedrawWindow(window, nullptr, nullptr, RepaintSelf);
    return;
  }
  // What lies beneath shows through, so the parent paints that area first.
  HWND parent = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  RECT area = {};
  GetClientRect(window, &area);
  // The two corners of the rectangle are mapped as two points: a 100 by 30 client area at (10, 20)
  // in the parent becomes 10, 20, 110, 50.
  MapWindowPoints(window, parent, reinterpret_cast<POINT*>(&area), 2);
  RedrawWindow(parent, &area, nullptr, RepaintBeneath);
}

struct ColorsCall {
  HWND window;
  uint32_t text;
  uint32_t back;
};

// Stores one colour value unless it is -1. 87 when invalid; *stored when it was stored.
Status storeColor(uint32_t value, uint32_t* field, bool* stored) {
  if (value == ColorValueKeep) return StatusOk;
  // The keep value has been dealt with above, so getting it back here can only mean a rejected
  // value: 0x01FFFFFF is refused, while 0x00FFFFFF and 0x80000005 are stored.
  if (validateColor(value) == ColorValueKeep) return StatusInvalidParameter;
  *field = value;
  *stored = true;
  return StatusOk;
}

uint32_t colorsBody(void* context) {
  ColorsCall* call = static_cast<ColorsCall*>(context);
  ControlRecord* r = controlRecord(call->window, KindMaskAll & ~kindBit(KindUnused));
  if (!r) return StatusInvalidHandle;
  bool stored = false;
  // In this order: a rejected background leaves a new text colour stored, not yet shown.
  Status s = storeColor(call->text, &r->textColor, &stored);
  if (s == StatusOk) s = storeColor(call->back, &r->backColor, &stored);
  if (s != StatusOk) return s;
  // One update covers both colours, and a call that keeps both redraws nothing.
  if (stored) controlUpdate(call->window, r);
  return StatusOk;
}

struct FontCall {
  HWND window;
  HFONT font;
};

// The record owns a copy, so the caller keeps its own font. An unsuitable window or a failed copy
// also answers StatusOk and leaves the present font in place.
uint32_t fontBody(void* context) {
  FontCall* call = static_cast<FontCall*>(context);
  ControlRecord* r = controlRecord(call->window, KindMaskFont);
  if (!r) return StatusOk;
  HFONT copy = copyFont(call->font);
  if (!copy) return StatusOk;
  // The old font goes only after the copy exists, so a failed copy cannot leave the record without
  // one.
  deleteFont(&r->font);
  r->font = copy;
  if (ItemStore* store = itemStoreOf(r)) itemsLayOutAll(r, store);
  // A new font changes the measurements, so they are redone before the update draws from them:
  // items for the list and the combo box, caption lines for kinds 2 to 7.
  if (KindMaskText & kindBit(r->kind)) {
    textBlockMetrics(call->window, r);
    textBlockLayout(r);
  }
  controlUpdate(call->window, r);
  return StatusOk;
}

} // namespace

// Draws the control's present state into its surface and has the window repainted. With
// FlagNoRedraw set it does nothing at all; the changes stay in the record until odcSetRedraw turns
// rendering on again.
void controlUpdate(HWND window, ControlRecord* record) {
  if (record->flags & FlagNoRedraw) return;
  // The scrolling kinds bring their metrics and scroll bars up to date first.
  if (record->kind == KindList) listRefresh(window, record);
  if (record->kind == KindView) viewUpdate(window, record);
  const KindFunctions* kind = kindFunctions(record->kind);
  if (record->surface && kind && kind->render) kind->render(record);
  repaint(window, record);
}

void applyStyle(HWND window, ControlRecord* record) {
  const KindFunctions* kind = kindFunctions(record->kind);
  if (!kind || !kind->style) return;
  uint32_t style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
  uint32_t exStyle = static_cast<uint32_t>(GetWindowLongA(window, GWL_EXSTYLE));
  // The present flags are passed in because a style function replaces just the bits it owns; state
  // such as FlagFocused or FlagPressed survives a style change. Nothing is redrawn here.
  record->flags = kind->style(record->flags, style, exStyle);
}

Status odcSetColors(HWND window, uint32_t textColor, uint32_t backColor) {
  ColorsCall call = {window, textColor, backColor};
  return guardedCall(colorsBody, &call);
}

Status odcSetFont(HWND window, HFONT font) {
  FontCall call = {window, font};
  guardedCall(fontBody, &call); // a fault inside also answers 0
  return StatusOk;
}

int32_t odcSetOpacity(HWND window, int32_t opacity) {
  ControlRecord* r = controlRecord(window, KindMaskAll);
  // Returns -1 without changing anything for a value outside 0..255; otherwise the answer is the
  // opacity that was replaced.
  if (!r || opacity < 0 || opacity > 255) return -1;
  int32_t previous = static_cast<int32_t>(r->opacity);
  r->opacity = static_cast<uint32_t>(opacity);
  controlUpdate(window, r);
  return previous;
}

Status odcSetRedraw(HWND window, uint32_t on) {
  ControlRecord* r = controlRecord(window, KindMaskAll);
  if (!r) return StatusOk;
  if (on) r->flags &= ~FlagNoRedraw;
  else r->flags |= FlagNoRedraw;
  // This must follow the clearing of the flag, since controlUpdate returns at once while it is
  // set.
  if (on) controlUpdate(window, r);
  return StatusOk;
}

int32_t odcFontHeight(HWND window, const ControlRecord* record) {
  // Zeroed first, so the height comes back as 0 when no device context can be had.
  TEXTMETRICA metrics = {};
  HDC dc = GetDC(window);
  if (dc) {
    HGDIOBJ previous = record->font ? SelectObject(dc, record->font) : nullptr;
    GetTextMetricsA(dc, &metrics);
    // The device context gets its earlier font back before release, so the record's font is not
    // left selected in it and can be deleted later.
    if (previous) SelectObject(dc, previous);
    ReleaseDC(window, dc);
  }
  return metrics.tmHeight;
}

uint32_t resolveColor(uint32_t value) {
  // The low byte is the index, so 0x80000005 asks for system colour 5. The lookup happens on each
  // call and therefore follows a change of the system's colours.
  return isSystemColor(value) ? GetSysColor(static_cast<int>(value & 0xFF)) : value;
}

void notifyParent(HWND window, const ControlRecord* record, uint32_t code) {
  // The identifier travels in the low word and the code in the high word, as for the standard
  // controls. SendMessageA returns only after the receiver has handled the message.
  SendMessageA(record->notifyWindow, WM_COMMAND, MAKEWPARAM(record->controlId, code),
               reinterpret_cast<LPARAM>(window));
}

void notifyIfAsked(HWND window, const ControlRecord* record, uint32_t code) {
  if (record->flags & FlagNotify) notifyParent(window, record, code);
}

void takeFocus(HWND window, const ControlRecord* record) {
  if (record->flags & FlagFocused) return;
  HWND parent = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  // The nonzero last argument says that wParam is a window handle. A dialog then moves its default
  // button along with the focus; SetFocus covers a parent that does not handle the message.
  SendMessageA(parent, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), 1);
  SetFocus(window);
}

// Returns 1 when the focus was moved and 0 when the key is not a navigation key or no target
// exists, so the caller can tell whether the key was used up.
uint32_t tabNavigate(HWND window, uint32_t key) {
  BOOL previous;
  if (key == VK_TAB) previous = GetKeyState(VK_SHIFT) < 0;
  else if (key == VK_RIGHT) previous = FALSE;
  else if (key == VK_LEFT) previous = TRUE;
  else return 0;
  HWND parent = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  HWND next = GetNextDlgTabItem(parent, window, previous);
  if (!next) return 0;
  SetFocus(next);
  return 1;
}
