// The shared window procedure: every message of a control with a record goes through its
// kind's message table; WM_CREATE makes the record, WM_NCDESTROY (a common row) frees it.
#include <windows.h>

#include "lib/odc/control_proc.h"
#include "lib/odc/control_style.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/surface.h"
#include "lib/runtime/guard.h"

namespace {

struct RecordCall {
  HWND window;
  uint32_t kindMask;
  ControlRecord* record;
};

// Reads the candidate record under the guard: a slot may hold anything.
uint32_t recordBody(void* context) {
  RecordCall* call = static_cast<RecordCall*>(context);
  ControlRecord* r =
      reinterpret_cast<ControlRecord*>(GetWindowLongA(call->window, ControlRecordSlot));
  if (r && r->magic == ControlRecordMagic && r->kind < 32 &&
      (call->kindMask & kindBit(r->kind)) != 0)
    call->record = r;
  return StatusOk;
}

// Creation on WM_CREATE. False when no record could be had: the window is not created.
bool createControl(HWND window, const CREATESTRUCTA* create) {
  ControlRecord* r = static_cast<ControlRecord*>(odcHeapAlloc(sizeof(ControlRecord)));
  if (!r) return false;
  r->magic = ControlRecordMagic;
  SetWindowLongA(window, ControlRecordSlot, reinterpret_cast<LONG>(r));
  r->kind = static_cast<uint16_t>(kindOfClass(controlClassOf(window), create->style));
  RECT client = {};
  GetClientRect(window, &client);
  r->width = client.right;
  r->height = client.bottom;
  r->notifyWindow = reinterpret_cast<HWND>(GetWindowLongA(window, GWL_HWNDPARENT));
  r->surface = createSurface(r->width, r->height);
  r->controlId = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(create->hMenu));
  r->opacity = 255;
  const KindFunctions* kind = kindFunctions(r->kind);
  if (kind && kind->initialise) kind->initialise(window, r);
  applyStyle(window, r);
  return true;
}

} // namespace

ControlRecord* controlRecord(HWND window, uint32_t kindMask) {
  RecordCall call = {window, kindMask, nullptr};
  return guardedCall(recordBody, &call) == StatusOk ? call.record : nullptr;
}

LRESULT CALLBACK controlWindowProc(HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  ControlRecord* record = controlRecord(window, KindMaskAll);
  if (record) {
    for (const ControlMessageRow* row = record->messageTable; row && row->message; ++row)
      if (row->message == message) return row->handler(window, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (message == WM_CREATE &&
      !createControl(window, reinterpret_cast<const CREATESTRUCTA*>(lParam)))
    return -1;
  return DefWindowProcA(window, message, wParam, lParam);
}
