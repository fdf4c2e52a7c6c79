// The shape's renderer: the background, then the figure with a pen and a brush made for
// this drawing from the properties, both deselected and deleted before the context closes.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_shape.h"
#include "lib/odc/render.h"
#include "lib/runtime/object_counts.h"

namespace {

HBRUSH makeBrush(const ShapePart* s) {
  LOGBRUSH shape = {};
  int32_t hatch = s->properties[ShapeFillHatch];
  // A hatch of 0 means a solid brush, for which GDI ignores lbHatch; any other value is passed on
  // as the hatch style.
  shape.lbStyle = hatch ? BS_HATCHED : BS_SOLID;
  shape.lbColor = resolveColor(uint32_t(s->properties[ShapeFillColor]));
  shape.lbHatch = ULONG_PTR(hatch);
  HBRUSH brush = CreateBrushIndirect(&shape);
  // Counted only on success, to pair with the count made when renderShape deletes the brush.
  if (brush) countObjectCreated(ObjectBrush);
  return brush;
}

HPEN makePen(const ShapePart* s) {
  HPEN pen = CreatePen(s->properties[ShapePenStyle], s->properties[ShapePenWidth],
                       resolveColor(uint32_t(s->properties[ShapePenColor])));
  if (pen) countObjectCreated(ObjectPen);
  return pen;
}

void drawFigure(HDC dc, const FigureGeometry& f) {
  const OdcRect& b = f.box;
  switch (f.call) {
  case FigureLine:
    // For a line the box holds two end points rather than an area, and LineTo leaves out the final
    // pixel.
    MoveToEx(dc, b.left, b.top, nullptr);
    LineTo(dc, b.right, b.bottom);
    break;
  case FigureRectangle: Rectangle(dc, b.left, b.top, b.right, b.bottom); break;
  case FigureEllipse: Ellipse(dc, b.left, b.top, b.right, b.bottom); break;
  case FigureRoundRect:
    RoundRect(dc, b.left, b.top, b.right, b.bottom, f.cornerWidth, f.cornerHeight);
    break;
  default: break;
  }
}

} // namespace

void renderShape(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  const ShapePart* s = &record->part.shape;
  HDC dc = state.dc;
  int previousRop = SetROP2(dc, s->properties[ShapeRasterOp]);
  fillPixels(record->surface, backgroundFill(record));
  // Background mode and colour decide how the gaps of a hatched brush or a styled pen are painted,
  // so they are set before the figure is drawn.
  SetBkMode(dc, s->properties[ShapeBackgroundMode]);
  SetBkColor(dc, resolveColor(uint32_t(s->properties[ShapeBackgroundColor])));
  HBRUSH brush = makeBrush(s);
  HPEN pen = makePen(s);
  // If a brush or pen could not be made, the context keeps its current one and the figure is still
  // drawn. The null then also skips the restoring below.
  HGDIOBJ previousBrush = brush ? SelectObject(dc, brush) : nullptr;
  HGDIOBJ previousPen = pen ? SelectObject(dc, pen) : nullptr;
  drawFigure(dc, figureGeometry(s->properties[ShapeFigure], record->width, record->height));
  // finaliseAlpha works on the bitmap's pixels, so the queued figure must be written out first.
  GdiFlush();
  finaliseAlpha(record->surface);
  if (previousRop) SetROP2(dc, previousRop);
  // The old objects go back first because a pen or brush must not be deleted while selected. Each
  // deletion is counted only when DeleteObject succeeds.
  if (previousPen) SelectObject(dc, previousPen);
  if (previousBrush) SelectObject(dc, previousBrush);
  if (pen && DeleteObject(pen)) countObjectDeleted(ObjectPen);
  if (brush && DeleteObject(brush)) countObjectDeleted(ObjectBrush);
  endRender(&state);
}
