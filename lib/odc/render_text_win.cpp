// Drawing a text block: its visible lines one under the other, each in its pitch, aligned
// by the control's flags, selected lines on the selection colours.
#include <windows.h>

#include "lib/graphics/text_layout.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/render.h"
#include "lib/odc/render_geometry.h"

namespace {

struct LineColors {
  uint32_t options;
  uint32_t text; // colour values
  uint32_t back;
};

LineColors colorsOfLine(const ControlRecord* r, uint32_t index) {
  if (!lineSelected(&r->part.text, index)) return {ETO_CLIPPED, r->textColor, r->backColor};
  if (r->flags & FlagFocused) return {ETO_CLIPPED | ETO_OPAQUE, 0x8000000E, 0x8000000D};
  return {ETO_CLIPPED | ETO_OPAQUE, r->textColor, 0x80000016};
}

// The units of one line in the store: its count, then the units.
const char16_t* nextLine(const char16_t* line) { return line + 1 + line[0]; }

} // namespace

bool layoutDrawable(const TextLayout* layout) {
  if (layout->size != TextLayoutSize) return false;
  return layout->kind == LayoutKindSingle ? layout->text != nullptr : layout->runCount != 0;
}

void drawTextBlock(HDC dc, const ControlRecord* record, const RECT* rect) {
  const TextBlock* t = &record->part.text;
  if (record->flags & FlagTransparent) SetBkMode(dc, TRANSPARENT);
  int32_t available = rect->right - rect->left;
  if (!t->lineStore || !t->lineLayouts) return;
  const char16_t* line = t->lineStore;
  for (uint32_t i = 0; i < t->firstLine && i < t->lineCount; ++i) line = nextLine(line);
  uint32_t n = linesToDraw(t);
  int32_t y = 0;
  for (uint32_t k = 0; k < n; ++k, line = nextLine(line), y += t->linePitch) {
    if (y >= rect->bottom) break;
    uint32_t index = t->firstLine + k;
    const TextLayout* layout = &t->lineLayouts[index];
    if (line[0] == 0 || !layoutDrawable(layout)) continue; // empty or failed: only advance
    LineOffset o = textLineOffset(t->linePitch, static_cast<int32_t>(layout->height),
                                  available, layout->width, record->flags);
    LineColors c = colorsOfLine(record, index);
    SetTextColor(dc, resolveColor(c.text));
    SetBkColor(dc, resolveColor(c.back));
    RECT clip = {rect->left, rect->top + y, rect->right, rect->top + y + t->linePitch};
    drawLayout(dc, rect->left + o.x, rect->top + y + o.y, c.options, &clip, layout);
  }
}
