/*
 * Saves and restores a context's drawing state, and makes and releases memory contexts, through
 * one record. Each public function checks the record pointer and then runs a body under
 * guardedCall. The create and release bodies call the save and restore bodies directly, so each
 * pair of steps shares one guarded call.
 */
#include <windows.h>

#include "lib/graphics/device_context.h"
#include "lib/runtime/guard.h"

namespace {

struct MemoryDcCall {
  HDC reference;
  DcState* state;
};

uint32_t saveBody(void* context) {
  DcState* state = static_cast<DcState*>(context);
  if (state->dc == nullptr) return StatusInvalidParameter;
  HDC dc = state->dc;
  state->textColor = GetTextColor(dc);
  state->backgroundColor = GetBkColor(dc);
  state->backgroundMode = static_cast<uint32_t>(GetBkMode(dc));
  state->font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  state->bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  state->brush = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
  state->pen = static_cast<HPEN>(GetCurrentObject(dc, OBJ_PEN));
  return StatusOk;
}

uint32_t restoreBody(void* context) {
  DcState* state = static_cast<DcState*>(context);
  if (state->dc == nullptr) return StatusInvalidParameter;
  HDC dc = state->dc;
  // Selecting the saved objects back frees whatever was selected since, so that its owner can
  // delete it.
  SelectObject(dc, state->pen);
  SelectObject(dc, state->brush);
  SelectObject(dc, state->bitmap);
  SelectObject(dc, state->font);
  SetBkMode(dc, static_cast<int>(state->backgroundMode));
  SetBkColor(dc, state->backgroundColor);
  SetTextColor(dc, state->textColor);
  return StatusOk;
}

uint32_t createBody(void* context) {
  MemoryDcCall* call = static_cast<MemoryDcCall*>(context);
  HDC dc = CreateCompatibleDC(call->reference);
  if (dc == nullptr) return StatusInvalidParameter;
  // The context goes into the record first, because saveBody reads it from there. If creation
  // failed, the record is left as it was.
  call->state->dc = dc;
  return saveBody(call->state);
}

uint32_t releaseBody(void* context) {
  DcState* state = static_cast<DcState*>(context);
  // Makes a second release harmless, since the first one sets the context to null.
  if (state->dc == nullptr) return StatusOk;
  Status restored = restoreBody(state);
  if (restored != StatusOk) return restored;
  // Deleted after the restore, so that no bitmap or font of the caller is still selected in it.
  DeleteDC(state->dc);
  state->dc = nullptr;
  return StatusOk;
}

} // namespace

Status saveDcState(DcState* state) {
  if (isAbsent(state)) return StatusInvalidParameter;
  return guardedCall(saveBody, state);
}

Status restoreDcState(DcState* state) {
  if (isAbsent(state)) return StatusInvalidParameter;
  return guardedCall(restoreBody, state);
}

Status createMemoryDc(HDC reference, DcState* state) {
  if (isAbsent(state)) return StatusInvalidParameter;
  MemoryDcCall call = {reference, state};
  return guardedCall(createBody, &call);
}

Status releaseMemoryDc(DcState* state) {
  if (isAbsent(state)) return StatusInvalidParameter;
  return guardedCall(releaseBody, state);
}
