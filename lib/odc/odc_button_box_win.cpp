// Radio buttons and check boxes: the check state, BM_SETCHECK, the radio click and the walk
// that unchecks the rest of an automatic radio button's group.
#include <windows.h>

#include "lib/odc/control_text.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_button.h"
#include "lib/odc/odc_button_handlers.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/guard.h"

namespace {

// More controls than any dialog holds: the walk stops even if the group never leads back.
constexpr uint32_t GroupWalkLimit = 4096;

// Sends BM_SETCHECK 0 to every other control of the window's group. The walk ends where it
// comes back to the control or to the first control it met: a hidden or disabled radio
// button is skipped by the platform's group walk and would never be met again.
void uncheckGroup(HWND window) {
  HWND parent = GetParent(window);
  HWND first = nullptr;
  HWND item = GetNextDlgGroupItem(parent, window, FALSE);
  for (uint32_t steps = 0; item && item != window && item != first && steps < GroupWalkLimit;
       ++steps) {
    if (!first) first = item;
    SendMessageA(item, BM_SETCHECK, 0, 0);
    item = GetNextDlgGroupItem(parent, item, FALSE);
  }
}

// BM_GETCHECK and WM_USER+0: 1 when checked, else 0.
MsgResult onGetCheck(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, KindMaskBoxButtons);
  return r && (r->flags & FlagChecked) ? 1 : 0;
}

struct SetCheckCall {
  HWND window;
  MsgWParam wParam;
};

// A checked box notifies its parent, whose answer may fault: the body runs guarded.
uint32_t setCheckBody(void* context) {
  SetCheckCall* call = static_cast<SetCheckCall*>(context);
  ControlRecord* r = controlRecord(call->window, KindMaskBoxButtons);
  if (!r) return StatusOk;
  bool checked = buttonCheckRequested(r->flags, call->wParam);
  if (checked == ((r->flags & FlagChecked) != 0)) return StatusOk;
  r->flags ^= FlagChecked;
  if (checked) notifyParent(call->window, r, ButtonClicked);
  controlUpdate(call->window, r);
  return StatusOk;
}

// BM_SETCHECK: the tested bit of wParam becomes the check state. 0, or an exception code.
MsgResult onSetCheck(HWND window, MsgWParam wParam, MsgLParam) {
  SetCheckCall call = {window, wParam};
  return guardedCall(setCheckBody, &call);
}

// BM_CLICK and WM_USER+5: the radio click; a check box does nothing. 0.
MsgResult onBoxClick(HWND window, MsgWParam, MsgLParam) {
  ControlRecord* r = controlRecord(window, kindBit(KindRadio));
  if (r) radioClick(window, r);
  return 0;
}

} // namespace

bool radioClick(HWND window, ControlRecord* record) {
  bool automatic = (record->flags & FlagAuto) != 0;
  if (automatic && (record->flags & FlagChecked)) return false; // stays checked
  record->flags ^= FlagChecked;
  controlUpdate(window, record);
  if (automatic && (record->flags & FlagChecked)) uncheckGroup(window);
  notifyParent(window, record, ButtonClicked);
  return true;
}

const ControlMessageRow boxButtonMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {WM_LBUTTONDOWN, buttonOnLButtonDown},
    {WM_LBUTTONUP, buttonOnLButtonUp},
    {WM_KEYDOWN, buttonOnKeyDown},
    {WM_KEYUP, buttonOnKeyUp},
    {WM_SETFOCUS, odcOnSetFocus},
    {WM_KILLFOCUS, odcOnKillFocus},
    {BM_GETCHECK, onGetCheck},
    {WM_USER + 0, onGetCheck},
    {BM_GETSTATE, buttonOnGetState},
    {BM_SETCHECK, onSetCheck},
    {BM_SETSTATE, buttonOnSetState},
    {BM_CLICK, onBoxClick},
    {WM_USER + 5, onBoxClick},
    {WM_SHOWWINDOW, odcOnShowWindow},
    {WM_ENABLE, odcOnEnable},
    ODC_TEXT_KINDS_ROWS,
    {0, nullptr},
};
