// The label renderers, the background-only renderer and what every renderer shares.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/graphics/pixels.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/render.h"
#include "lib/odc/render_geometry.h"
#include "lib/odc/surface_pixels.h"

// After true the caller owes an endRender; after false it just returns, and the surface keeps its
// old pixels.
bool beginRender(const ControlRecord* record, DcState* state) {
  *state = DcState{};
  if (createMemoryDc(nullptr, state) != StatusOk) return false;
  SelectObject(state->dc, record->surface);
  return true;
}

void endRender(DcState* state) {
  // GDI may batch its drawing, so it is flushed here before callers such as renderTextLabel go on
  // to change the surface's pixels directly in finaliseAlpha.
  GdiFlush();
  releaseMemoryDc(state);
}

uint32_t backgroundFill(const ControlRecord* record) {
  return (record->flags & FlagTransparent) ? TransparentMarker : resolveColor(record->backColor);
}

// A new section of the rectangle's size holding the picture averaged onto it, or null.
static HBITMAP scaledPicture(const PictureRecord* picture, int32_t w, int32_t h) {
  int32_t bw = 0, bh = 0;
  uint32_t* from = pixelBitmapMemory(picture->bitmap, &bw, &bh);
  uint32_t* to = nullptr;
  // Negative values must be stopped here, because the casts to uint32_t below would turn them into
  // huge offsets and sizes.
  if (!from || w <= 0 || h <= 0 || picture->sourceX < 0 || picture->sourceY < 0) return nullptr;
  HBITMAP scaled = createPixelBitmap(w, h, &to);
  if (!scaled) return nullptr;
  PixelSurface source = {from, uint32_t(bw), uint32_t(bh)};
  PixelSurface target = {to, uint32_t(w), uint32_t(h)};
  // Drawing still queued for the source bitmap has to reach its memory before the pixels are read
  // directly.
  GdiFlush();
  stretchPixelRect(&source, uint32_t(picture->sourceX), uint32_t(picture->sourceY),
                   uint32_t(picture->width), uint32_t(picture->height), &target);
  return scaled;
}

// Equal sizes are drawn straight from the picture. Otherwise a scaled copy is made, drawn and
// deleted within this call; if the copy cannot be made, nothing is drawn.
void drawPictureInto(HDC dc, const PictureRecord* picture, const RECT* rect) {
  int32_t w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (w == picture->width && h == picture->height) {
    drawPictureHalftone(picture, dc, rect);
    return;
  }
  HBITMAP scaled = scaledPicture(picture, w, h);
  if (!scaled) return;
  // The copy holds just the source rectangle, so its own source position is 0, 0.
  PictureRecord whole = {scaled, 0, 0, w, h};
  drawPictureHalftone(&whole, dc, rect);
  DeleteObject(scaled);
}

void renderTextLabel(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  fillPixels(record->surface, backgroundFill(record));
  RECT area = {2, 0, record->width - 2, record->height};
  drawTextBlock(state.dc, record, &area);
  endRender(&state);
  finaliseAlpha(record->surface);
}

void renderBackground(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  fillPixels(record->surface, backgroundFill(record));
  endRender(&state);
  finaliseAlpha(record->surface);
}

// The first fill of the picture kinds: full transparency, or the opaque background.
static uint32_t pictureBackground(const ControlRecord* record, uint32_t* flattenColor) {
  // The alpha byte is forced to 255 so that the background is opaque whatever resolveColor leaves
  // there.
  uint32_t bg = resolveColor(record->backColor) | 0xFF000000u;
  *flattenColor = pixelOfFillValue(bg) & 0x00FFFFFFu;
  return (record->flags & FlagTransparent) ? 0 : bg;
}

// Unlike the text label, this one does not run finaliseAlpha: alpha comes from the first fill and
// the picture, and an opaque label is flattened onto its background colour at the end.
void renderImageLabel(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  uint32_t flatten = 0;
  fillPixels(record->surface, pictureBackground(record, &flatten));
  if (record->pictureRef) {
    const PictureRecord* p = record->pictureRef;
    // The destination starts as the whole control, so without either flag the picture is
    // stretched. In a 200 x 100 control a 50 x 50 picture lands at 75..125 by 25..75 centred, at
    // 0..50 by 0..50 at real size, or is scaled to 200 x 100. Centring wins when both flags are
    // set.
    PictureFit fit = {{0, 0, record->width, record->height}, p->sourceX, p->sourceY,
                      p->width, p->height};
    if (record->flags & FlagCentre) centrePicture(&fit);
    else if (record->flags & FlagAuto) placeRealSize(&fit);
    PictureRecord shown = {p->bitmap, fit.sourceX, fit.sourceY, fit.width, fit.height};
    // The cast relies on OdcRect having the layout of RECT. After centring or real-size placing
    // both sizes match, so no scaled copy is made.
    drawPictureInto(state.dc, &shown, reinterpret_cast<const RECT*>(&fit.destination));
    GdiFlush();
    if (!(record->flags & FlagTransparent)) flattenOnColor(record->surface, flatten);
  }
  endRender(&state);
}
