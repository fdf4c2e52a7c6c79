// The text view's renderer. Each shown line is drawn into a line bitmap first: the whole
// bitmap is filled once with the line's background and the line's runs are drawn over it
// transparently, so that a line laid out in several fonts keeps every run (an opaque run
// would wipe the ones before it). The line bitmap is then copied into the surface from the
// horizontal scroll position, as wide as the text area.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/render.h"
#include "lib/odc/render_geometry.h"
#include "lib/odc/surface_pixels.h"
#include "lib/odc/view_selection.h"
#include "lib/runtime/object_counts.h"

namespace {

struct LinePaint {
  uint32_t text; // COLORREF
  uint32_t fill; // fill value of the line bitmap
};

LinePaint paintOfLine(const ControlRecord* r, uint32_t index, uint32_t background) {
  uint32_t normal = resolveColor(r->textColor);
  if (!viewLineSelected(&r->part.text, index)) return {normal, background};
  if (r->flags & FlagFocused) return {resolveColor(0x8000000E), resolveColor(0x8000000D)};
  return {normal, resolveColor(0x80000016)}; // 3D light
}

struct LineBitmap {
  DcState state;
  HBITMAP bitmap;
  RECT area; // where a line's runs may draw
};

void closeLineBitmap(LineBitmap* line) {
  releaseMemoryDc(&line->state); // deselects the bitmap and the font; nothing when empty
  if (DeleteObject(line->bitmap)) countObjectDeleted(ObjectBitmap);
}

bool openLineBitmap(const ControlRecord* r, LineBitmap* line) {
  const TextBlock* t = &r->part.text;
  line->bitmap = createPixelBitmap(t->maxLineWidth + 2, t->linePitch + 2, nullptr);
  if (!line->bitmap) return false;
  countObjectCreated(ObjectBitmap);
  if (createMemoryDc(nullptr, &line->state) != StatusOk) {
    closeLineBitmap(line);
    return false;
  }
  SelectObject(line->state.dc, line->bitmap);
  if (r->font) SelectObject(line->state.dc, r->font);
  SetBkMode(line->state.dc, TRANSPARENT);
  line->area = {2, 2, t->maxLineWidth + 2, t->linePitch + 2};
  return true;
}

// Draws the shown lines one under the other into the surface's context.
void drawLines(HDC surface, const ControlRecord* r, LineBitmap* line, uint32_t background) {
  const TextBlock* t = &r->part.text;
  uint32_t n = linesToDraw(t);
  int32_t offset = (t->linePitch - t->maxLineHeight) / 2;
  int32_t y = 0;
  for (uint32_t k = 0; k < n; ++k, y += t->linePitch) {
    uint32_t index = t->firstLine + k;
    LinePaint paint = paintOfLine(r, index, background);
    SetTextColor(line->state.dc, paint.text);
    GdiFlush();
    fillPixels(line->bitmap, paint.fill);
    const TextLayout* layout = &t->lineLayouts[index];
    if (layoutDrawable(layout))
      drawLayout(line->state.dc, 2, offset, ETO_CLIPPED, &line->area, layout);
    BitBlt(surface, 0, y, t->areaWidth, t->linePitch, line->state.dc, t->scrollX, 0, SRCCOPY);
  }
}

} // namespace

void renderView(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  uint32_t background = backgroundFill(record);
  fillPixels(record->surface, background);
  LineBitmap line = {};
  const TextBlock* t = &record->part.text;
  if (t->lineCount && t->lineLayouts && openLineBitmap(record, &line)) {
    drawLines(state.dc, record, &line, background);
    closeLineBitmap(&line);
  }
  endRender(&state);
  finaliseAlpha(record->surface);
}
