// The list's renderer and the combo box's drop-down list renderer: each visible item is
// drawn into a line bitmap of one pitch (its background, its picture, its text) and copied
// into the surface row by row. The line bitmap is as wide as the area shown and the items
// are drawn shifted by the horizontal position, so a row's background always spans the
// whole width, however narrow the items are.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/render.h"
#include "lib/odc/surface_pixels.h"

namespace {

const uint32_t SysLight = 0x80000016;         // COLOR_3DLIGHT
const uint32_t SysHighlight = 0x8000000D;     // COLOR_HIGHLIGHT
const uint32_t SysHighlightText = 0x8000000E; // COLOR_HIGHLIGHTTEXT

// The colours and picture of one row.
struct RowLook {
  uint32_t text; // COLORREF
  uint32_t fill; // fill value of the line bitmap
  const PictureRecord* picture;
};

// Where a row's parts go: the line's width, its pitch, the text's top, the shift.
struct RowFrame {
  int32_t width;
  int32_t pitch;
  int32_t textY;
  int32_t shiftX;
};

uint32_t itemText(const ControlRecord* r, const ItemRecord* item) {
  return item->textColor == ItemColorControl ? resolveColor(r->textColor) : item->textColor;
}

uint32_t itemFill(const ControlRecord* r, const ItemRecord* item) {
  return item->backColor == ItemColorControl ? backgroundFill(r) : item->backColor;
}

RowLook listRowLook(const ControlRecord* r, const ItemRecord* item) {
  RowLook look = {itemText(r, item), itemFill(r, item), item->picture};
  bool selected = (item->state & ItemSelected) != 0;
  if (selected && item->selectedPicture) look.picture = item->selectedPicture;
  if (!selected || (r->flags & (FlagNoHighlight | FlagNoSelect))) return look;
  look.fill = resolveColor(SysLight);
  if (r->flags & FlagFocused) {
    look.text = resolveColor(SysHighlightText);
    look.fill = resolveColor(SysHighlight);
  }
  return look;
}

RowLook dropRowLook(const ControlRecord* r, const ItemRecord* item, bool hot) {
  if (hot) {
    const PictureRecord* p = item->selectedPicture ? item->selectedPicture : item->picture;
    return {resolveColor(SysHighlightText), resolveColor(SysHighlight), p};
  }
  uint32_t fill = item->backColor == ItemColorControl ? resolveColor(r->backColor) : item->backColor;
  return {itemText(r, item), fill, item->picture};
}

// Draws one item into the line bitmap selected in dc. No result.
void drawRow(HDC dc, HBITMAP line, const ItemRecord* item, const RowLook& look,
             const RowFrame& frame) {
  GdiFlush();
  fillPixels(line, look.fill);
  int32_t x = item->indent + 2 - frame.shiftX;
  if (look.picture) {
    const PictureRecord* p = look.picture;
    int32_t y = frame.pitch >= p->height ? (frame.pitch - p->height) / 2 : 0;
    blendBitmap(p->bitmap, p->sourceX, p->sourceY, line, x, y, p->width, p->height, 255);
    x += p->width + 4;
  }
  if (!item->layout || !layoutDrawable(item->layout)) return;
  SetTextColor(dc, look.text);
  RECT clip = {0, 0, frame.width, frame.pitch};
  drawLayout(dc, x, frame.textY, ETO_CLIPPED, &clip, item->layout);
}

// A line bitmap of width x pitch selected into a second memory context. False when either
// cannot be had.
bool openLine(int32_t width, int32_t pitch, DcState* state, HBITMAP* line) {
  *line = createPixelBitmap(width > 0 ? width : 1, pitch > 0 ? pitch : 1, nullptr);
  if (!*line) return false;
  *state = DcState{};
  if (createMemoryDc(nullptr, state) != StatusOk) {
    DeleteObject(*line);
    return false;
  }
  SelectObject(state->dc, *line);
  SetBkMode(state->dc, TRANSPARENT);
  return true;
}

void closeLine(DcState* state, HBITMAP line) {
  GdiFlush();
  releaseMemoryDc(state);
  DeleteObject(line);
}

uint32_t rowsShown(const ListMetrics& m) {
  uint32_t rest = m.count > m.first ? m.count - m.first : 0;
  uint32_t visible = uint32_t(m.visible > 0 ? m.visible : 1);
  return rest < visible ? rest : visible;
}

} // namespace

void renderList(ControlRecord* record) {
  DcState surface;
  if (!beginRender(record, &surface)) return;
  fillPixels(record->surface, backgroundFill(record));
  const ItemStore* store = &record->part.list;
  const ListMetrics& m = store->metrics;
  DcState lineState;
  HBITMAP line = nullptr;
  uint32_t n = rowsShown(m);
  if (n && openLine(record->width, m.pitch, &lineState, &line)) {
    int32_t textY = m.pitch - m.tallest >= 0 ? (m.pitch - m.tallest) / 2 : 0;
    RowFrame frame = {record->width, m.pitch, textY, m.scrollX};
    for (uint32_t k = 0; k < n; ++k) {
      const ItemRecord* item = &store->items[m.first + k];
      drawRow(lineState.dc, line, item, listRowLook(record, item), frame);
      BitBlt(surface.dc, 0, int32_t(k) * m.pitch, record->width, m.pitch, lineState.dc, 0, 0,
             SRCCOPY);
    }
    closeLine(&lineState, line);
  }
  endRender(&surface);
  finaliseAlpha(record->surface);
}

void renderDropList(ControlRecord* record) {
  ComboPart* combo = &record->part.combo;
  if (!combo->listSurface) return;
  int32_t width = 0, height = 0;
  pixelBitmapMemory(combo->listSurface, &width, &height);
  GdiFlush();
  uint32_t opaque = resolveColor(record->backColor) | 0xFF000000u;
  fillPixels(combo->listSurface, (record->flags & FlagTransparent) ? 0 : opaque);
  const ListMetrics& m = combo->store.metrics;
  uint32_t n = rowsShown(m);
  if (n == 0) return;
  DcState surface = {};
  if (createMemoryDc(nullptr, &surface) != StatusOk) return;
  SelectObject(surface.dc, combo->listSurface);
  DcState lineState;
  HBITMAP line = nullptr;
  if (openLine(combo->listWidth, m.pitch, &lineState, &line)) {
    const TextLayout* firstLayout = combo->store.items[m.first].layout;
    int32_t offset = firstLayout ? (m.pitch - int32_t(firstLayout->height)) / 2 : 0;
    RowFrame frame = {combo->listWidth, m.pitch, offset > 0 ? offset : 0, 0};
    for (uint32_t k = 0; k < n; ++k) {
      uint32_t index = m.first + k;
      const ItemRecord* item = &combo->store.items[index];
      bool hot = int32_t(index) == combo->hotItem;
      drawRow(lineState.dc, line, item, dropRowLook(record, item, hot), frame);
      GdiFlush();
      finaliseAlpha(line);
      BitBlt(surface.dc, 0, int32_t(k) * m.pitch, combo->listWidth, m.pitch, lineState.dc, 0, 0,
             SRCCOPY);
    }
    closeLine(&lineState, line);
  }
  GdiFlush();
  releaseMemoryDc(&surface);
}
