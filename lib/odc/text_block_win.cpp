// The text block's platform side: the metrics from the control's font, laying every line
// out with the text layout, and releasing the layouts with the block's allocation.
#include <windows.h>

#include <cstring>

#include "lib/graphics/text_layout.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/text_block.h"

void textBlockMetrics(HWND window, ControlRecord* record) {
  TextBlock* text = &record->part.text;
  text->linePitch = odcFontHeight(window, record) + 2;
  text->maxLineWidth = 0;
  text->maxLineHeight = 0;
  text->areaWidth = record->width;
  int32_t visible = record->height / text->linePitch;
  text->visibleLines = visible > 1 ? visible : 1;
}

void textBlockLayout(ControlRecord* record) {
  TextBlock* text = &record->part.text;
  text->maxLineWidth = 0;
  if (!text->lineLayouts || !text->lineStore) return;
  StoredLine line = firstStoredLine(text->lineStore);
  for (uint32_t i = 0; i < text->lineCount; ++i) {
    if (i > 0) line = nextStoredLine(line); // never past the last line: the store ends there
    TextLayout* layout = &text->lineLayouts[i];
    releaseLayout(layout);
    std::memset(layout, 0, sizeof(*layout));
    layout->size = TextLayoutSize;
    if (line.length == 0 || !record->font) continue;
    if (layoutText(LayoutKindSingle, record->font, line.units, line.length, layout) != StatusOk) {
      std::memset(layout, 0, sizeof(*layout)); // drawn as an empty line
      layout->size = TextLayoutSize;
      continue;
    }
    if (layout->width > text->maxLineWidth) text->maxLineWidth = layout->width;
    if (int32_t(layout->height) > text->maxLineHeight) text->maxLineHeight = layout->height;
  }
  // A text of empty lines keeps the pitch it had: a pitch of 0 would stack every line of a
  // later text and leave nothing to divide the control's height by.
  if (text->maxLineHeight > 0) text->linePitch = text->maxLineHeight;
}

void textBlockFree(ControlRecord* record) {
  TextBlock* text = &record->part.text;
  if (text->lineLayouts) {
    for (uint32_t i = 0; i < text->lineCount; ++i) releaseLayout(&text->lineLayouts[i]);
    odcHeapFree(text->lineLayouts);
  }
  text->lineLayouts = nullptr;
  text->lineStore = nullptr;
  text->lineCount = 0;
  text->firstLine = 0;
}
