// Modeless dialogs and their message loop, the control table and the colour table.
#include <windows.h>

#include "lib/runtime/error_text.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"
#include "lib/window/dialog.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"

#include <type_traits>

static_assert(std::is_same<DialogProc, DLGPROC>::value, "DialogProc is the platform's DLGPROC");

static const OwnerDrawnBinding* ownerDrawn = nullptr;

void setOwnerDrawnBinding(const OwnerDrawnBinding* binding) { ownerDrawn = binding; }

static HWND createModeless(HINSTANCE module, HWND owner, const void* dialogTemplate,
                           DialogProc procedure, intptr_t parameter) {
  DLGPROC proc = procedure;
  if (isAbsent(dialogTemplate)) {
    LPCSTR name = MAKEINTRESOURCEA(reinterpret_cast<uintptr_t>(dialogTemplate));
    return CreateDialogParamA(module, name, owner, proc, parameter);
  }
  return CreateDialogIndirectParamA(module, static_cast<LPCDLGTEMPLATEA>(dialogTemplate),
                                    owner, proc, parameter);
}

intptr_t runModelessDialog(HINSTANCE module, HWND owner, const void* dialogTemplate,
                           DialogProc procedure, intptr_t parameter, HACCEL accelerators) {
  HWND dialog = createModeless(module, owner, dialogTemplate, procedure, parameter);
  if (!dialog) return -1;
  MSG message = {};
  // Only WM_QUIT ends the loop: the dialog's destruction does not. GetMessageA fails (-1)
  // only for arguments this loop never passes.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (accelerators && TranslateAcceleratorA(dialog, accelerators, &message)) continue;
    if (IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<intptr_t>(message.wParam);
}

// Read through the call of the control's kind: the ANSI call on a Unicode control answers a
// stand-in for the procedure, never the procedure itself.
static bool isSubclassed(HWND control) {
  LONG procedure = IsWindowUnicode(control) ? GetWindowLongW(control, GWL_WNDPROC)
                                            : GetWindowLongA(control, GWL_WNDPROC);
  return procedure == LONG(reinterpret_cast<LONG_PTR>(&childSubclassProc));
}

// Gives one control its ChildRecord and puts childSubclassProc in front of it.
static Status subclassControl(HWND control, HWND tooltip, uint16_t options) {
  // A control attached before keeps its record: subclassing it twice would make it call
  // itself as its own previous procedure.
  if (isSubclassed(control) && childRecordOf(control)) return StatusOk;
  void* block = memAlloc(AllocProcessHeap, HeapZeroMemory, sizeof(ChildRecord));
  if (!block) return allocationFailureStatus();
  ChildRecord* record = static_cast<ChildRecord*>(block);
  if (!SetPropA(control, WindowRecordProperty, record)) {
    memFree(AllocProcessHeap, record);
    return allocationFailureStatus();
  }
  record->textColor = ColorKeep;
  record->backColor = ColorKeep;
  record->tooltip = tooltip;
  record->options = options;
  // A Unicode control stays one: subclassing it through the ANSI call would turn every
  // text message to it into the code page's (typed text outside it would arrive as '?').
  LONG procedure = LONG(reinterpret_cast<LONG_PTR>(&childSubclassProc));
  LONG previous = IsWindowUnicode(control) ? SetWindowLongW(control, GWL_WNDPROC, procedure)
                                           : SetWindowLongA(control, GWL_WNDPROC, procedure);
  record->previousProc = reinterpret_cast<void*>(static_cast<LONG_PTR>(previous));
  return StatusOk;
}

struct AttachCall {
  HWND dialog;
  ControlRow* table;
};

static uint32_t attachBody(void* context) {
  AttachCall* call = static_cast<AttachCall*>(context);
  WindowRecord* dialogRecord = windowRecordOf(call->dialog);
  if (!dialogRecord) return StatusOk;
  HWND tooltip = dialogRecord->tooltip;
  for (ControlRow* row = call->table; row->id != 0; ++row) {
    row->window = GetDlgItem(call->dialog, row->id);
    if (!row->window || (row->options & ControlNoSubclass)) continue;
    Status status = subclassControl(row->window, tooltip, row->options);
    if (status != StatusOk) return status;
  }
  return StatusOk;
}

Status attachControls(HWND dialog, ControlRow* table) {
  if (isAbsent(table)) return StatusInvalidParameter;
  AttachCall call = {dialog, table};
  return guardedCall(attachBody, &call);
}

static bool isOwnerDrawn(HWND control) {
  return ownerDrawn && ownerDrawn->className && ownerDrawn->className(control) != nullptr;
}

// The colours and font of one row for a subclassed control.
static void colorChild(HWND control, ChildRecord* record, const ColorRecord* colors) {
  bool changed = false;
  if (colors->textColor != ColorKeep && colors->textColor != record->textColor) {
    record->textColor = colors->textColor;
    changed = true;
  }
  if (colors->backColor != ColorKeep && colors->backColor != record->backColor) {
    record->backColor = colors->backColor;
    changed = true;
  }
  if (colors->font && colors->font != record->font && isFontObject(colors->font)) {
    // The new font repaints the control, the new colours with it.
    SendMessageA(control, WM_SETFONT, WPARAM(colors->font), TRUE);
    changed = false;
  }
  if (changed) InvalidateRect(control, nullptr, TRUE);
}

struct ColorCall {
  HWND dialog;
  const ColorRow* table;
  bool finished;
};

static uint32_t applyColorsBody(void* context) {
  ColorCall* call = static_cast<ColorCall*>(context);
  for (const ColorRow* row = call->table; row->id != 0; ++row) {
    HWND control = GetDlgItem(call->dialog, int(row->id));
    if (!control || isAbsent(row->colors)) continue;
    if (isOwnerDrawn(control)) {
      if (ownerDrawn->setColors)
        ownerDrawn->setColors(control, row->colors->textColor, row->colors->backColor);
      if (ownerDrawn->setFont) ownerDrawn->setFont(control, row->colors->font);
      continue;
    }
    if (ChildRecord* record = childRecordOf(control)) colorChild(control, record, row->colors);
  }
  call->finished = true;
  return StatusOk;
}

Status applyControlColors(HWND dialog, const ColorRow* table) {
  if (isAbsent(table)) return StatusInvalidParameter;
  ColorCall call = {dialog, table, false};
  guardedCall(applyColorsBody, &call);
  // An exception is reported as 1, whatever its code.
  return call.finished ? StatusOk : 1;
}
