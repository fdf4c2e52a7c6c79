// odcSetText: a caption for the text-bearing kinds, split into lines in one allocation of
// the private heap (the layout records first, the line store behind them) and laid out.
#include <windows.h>

#include "lib/odc/control_text.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/text_block.h"
#include "lib/runtime/guard.h"

namespace {

struct SplitCall {
  const char16_t* text;
  uint32_t length;
  TextBlock* block;
  void* allocation; // kept here so that a fault while copying still frees it
};

// Both passes read the caller's units, which may not be readable: they run guarded.
uint32_t splitBody(void* context) {
  SplitCall* call = static_cast<SplitCall*>(context);
  TextLineCount count = countTextLines(call->text, call->length);
  call->block->lineCount = count.lines;
  if (count.lines == 0) return StatusInvalidData;
  uint32_t bytes = textBlockBytes(count);
  call->allocation = bytes ? odcHeapAlloc(bytes) : nullptr;
  if (!call->allocation) return StatusNotEnoughMemory;
  TextLayout* layouts = static_cast<TextLayout*>(call->allocation);
  char16_t* store = reinterpret_cast<char16_t*>(layouts + count.lines);
  copyTextLines(call->text, call->length, count, store);
  call->block->lineLayouts = layouts;
  call->block->lineStore = store;
  return StatusOk;
}

} // namespace

uint32_t odcSetText(HWND window, uint32_t length, const char16_t* text) {
  if (length == 0 || isAbsent(text)) return 0;
  ControlRecord* record = controlRecord(window, KindMaskText);
  if (!record) return 0;
  TextBlock* block = &record->part.text;
  textBlockFree(record);
  block->maxLineWidth = 0;
  block->selectionStart = 0;
  block->selectionEnd = 0;
  SplitCall call = {text, length, block, nullptr};
  if (guardedCall(splitBody, &call) != StatusOk) {
    block->lineLayouts = nullptr;
    block->lineStore = nullptr;
    block->lineCount = 0;
    odcHeapFree(call.allocation);
    return 0;
  }
  textBlockLayout(record);
  controlUpdate(window, record);
  return 1;
}

MsgResult controlOnSetText(HWND window, MsgWParam wParam, MsgLParam lParam) {
  return odcSetText(window, uint32_t(wParam), reinterpret_cast<const char16_t*>(lParam));
}
