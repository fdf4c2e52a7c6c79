// The message handlers that several kinds' tables share. Each finds the record itself and
// answers 0 (or its documented result) doing nothing when there is none.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/odc/control_style.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/surface.h"

namespace {

const uint32_t KindMaskFocus = KindMaskPushButtons | KindMaskBoxButtons | kindBit(KindView) |
                               kindBit(KindList) | kindBit(KindCombo);
const uint32_t KindMaskKillFocus = KindMaskFocus & ~kindBit(KindCombo);

ControlRecord* anyRecord(HWND window) { return controlRecord(window, KindMaskAll); }

void composite(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, const ControlRecord* r) {
  if (r->surface) drawAlpha(dc, x, y, w, h, r->surface, 0, 0, w, h, r->opacity);
}

} // namespace

// Composites the surface onto the paint context. 0.
MsgResult odcOnPaint(HWND window, MsgWParam, MsgLParam) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  ControlRecord* r = anyRecord(window);
  if (dc && r) composite(dc, 0, 0, r->width, r->height, r);
  EndPaint(window, &paint);
  return 0;
}

// Composites the surface onto the given context for PRF_CLIENT. 0.
MsgResult odcOnPrintClient(HWND window, MsgWParam wParam, MsgLParam lParam) {
  ControlRecord* r = anyRecord(window);
  if (!r || !(lParam & PRF_CLIENT)) return 0;
  RECT client = {};
  GetClientRect(window, &client);
  composite(reinterpret_cast<HDC>(wParam), client.left, client.top, client.right - client.left,
            client.bottom - client.top, r);
  return 0;
}

// The surface covers everything: nothing to erase. 1.
MsgResult odcOnEraseBkgnd(HWND, MsgWParam, MsgLParam) { return 1; }

MsgResult odcOnGetDlgCode(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = anyRecord(window);
  return r ? dialogCodeOfKind(r->kind, r->flags) : 0;
}

// A new surface of the new client size, rendered at once. 0.
MsgResult odcOnSize(HWND window, MsgWParam, MsgLParam lParam) {
  ControlRecord* r = anyRecord(window);
  if (!r) return 0;
  r->width = LOWORD(lParam);
  r->height = HIWORD(lParam);
  // The list's rows that fit follow the size also while rendering is off.
  if (r->kind == KindList) itemStoreArea(&r->part.list, r->width, r->height);
  deleteSurface(&r->surface);
  r->surface = createSurface(r->width, r->height);
  controlUpdate(window, r);
  return 0;
}

MsgResult odcOnSetRedraw(HWND window, MsgWParam wParam, MsgLParam) {
  return odcSetRedraw(window, static_cast<uint32_t>(wParam));
}

MsgResult odcOnSetOpacity(HWND window, MsgWParam wParam, MsgLParam) {
  return odcSetOpacity(window, static_cast<int32_t>(wParam));
}

// Frees everything the control owns, then the record. 1.
MsgResult odcOnNcDestroy(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = anyRecord(window);
  if (!r) return 1;
  deleteSurface(&r->surface);
  deleteFont(&r->font);
  if (KindMaskText & kindBit(r->kind)) textBlockFree(r);
  if (ItemStore* store = itemStoreOf(r)) itemsFree(store);
  if (r->kind == KindCombo) comboRelease(r);
  SetWindowLongA(window, ControlRecordSlot, 0);
  odcHeapFree(r);
  return 1;
}

MsgResult odcOnStyleChanged(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = anyRecord(window);
  if (!r) return 0;
  applyStyle(window, r);
  controlUpdate(window, r);
  return 0;
}

MsgResult odcOnSysColorChange(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = anyRecord(window);
  if (r && (isSystemColor(r->textColor) || isSystemColor(r->backColor)))
    controlUpdate(window, r);
  return 0;
}

// Only the flag: a hidden control keeps its surface. 0.
MsgResult odcOnShowWindow(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = anyRecord(window);
  if (!r) return 0;
  if (wParam) r->flags |= FlagVisible;
  else r->flags &= ~FlagVisible;
  return 0;
}

MsgResult odcOnSetColors(HWND window, MsgWParam wParam, MsgLParam lParam) {
  return odcSetColors(window, static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
}

// The redraw flag in lParam is ignored: the control always renders again. 0.
MsgResult odcOnSetFont(HWND window, MsgWParam wParam, MsgLParam) {
  return odcSetFont(window, reinterpret_cast<HFONT>(wParam));
}

// Only exactly 1 enables. 0.
MsgResult odcOnEnable(HWND window, MsgWParam wParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskFocus);
  if (!r) return 0;
  if (enableLeavesEnabled(wParam)) r->flags &= ~FlagDisabled;
  else r->flags |= FlagDisabled;
  controlUpdate(window, r);
  return 0;
}

MsgResult odcOnSetFocus(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskFocus);
  if (!r) return 0;
  r->flags |= FlagFocused;
  controlUpdate(window, r);
  FocusCodes codes = focusCodesOfKind(r->kind);
  if (codes.setFocus != 0xFFFF) notifyIfAsked(window, r, codes.setFocus);
  return 0;
}

MsgResult odcOnKillFocus(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskKillFocus);
  if (!r) return 0;
  if (r->flags & FlagCaptured) {
    ReleaseCapture();
    r->flags &= ~FlagCaptured;
  }
  r->flags &= ~FlagFocused;
  controlUpdate(window, r);
  FocusCodes codes = focusCodesOfKind(r->kind);
  if (codes.killFocus != 0xFFFF) notifyIfAsked(window, r, codes.killFocus);
  return 0;
}
