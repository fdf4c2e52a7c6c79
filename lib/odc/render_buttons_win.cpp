// The button renderers: picture button, text button, radio button and check box, group box.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/graphics/pixels.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/render.h"
#include "lib/odc/render_geometry.h"
#include "lib/odc/surface_pixels.h"
#include "lib/runtime/object_counts.h"

namespace {

// Valid only while OdcRect has the layout of RECT: four 32-bit values in the order left, top,
// right, bottom.
const RECT* asRect(const OdcRect* r) { return reinterpret_cast<const RECT*>(r); }

// A fresh copy of the picture with the effects that the state calls for; the stored
// picture never changes. Null when the copy cannot be made.
HBITMAP effectPicture(const ControlRecord* r) {
  const ImageButtonPart* part = &r->part.image;
  HBITMAP work = scaledCopy(part->picture.bitmap, part->picture.width, part->picture.height);
  if (!work) return nullptr;
  // Balanced by deleteWork, which the caller must use instead of a bare DeleteObject.
  countObjectCreated(ObjectBitmap);
  int32_t w = 0, h = 0;
  uint32_t* pixels = pixelBitmapMemory(work, &w, &h);
  // If the pixels cannot be reached, the copy is returned without effects.
  if (pixels && w > 0 && h > 0)
    applyPictureEffects(pixels, static_cast<uint32_t>(w) * static_cast<uint32_t>(h),
                        &part->effects, r->flags, cpuFeatures());
  return work;
}

void deleteWork(HBITMAP work) {
  DeleteObject(work);
  countObjectDeleted(ObjectBitmap);
}

// Null when the text has no lines or no layouts. Box buttons and group boxes show only this first
// line.
const TextLayout* firstLayout(const ControlRecord* r) {
  const TextBlock* t = &r->part.text;
  return (t->lineCount && t->lineLayouts) ? &t->lineLayouts[0] : nullptr;
}

} // namespace

// Draws a temporary copy with its effects applied. Unlike the other renderers here it does not
// call finaliseAlpha, because its fill already carries the final alpha.
void renderImageButton(ControlRecord* record) {
  const ImageButtonPart* part = &record->part.image;
  if (!part->picture.bitmap) return; // the surface keeps what it had
  DcState state;
  if (!beginRender(record, &state)) return;
  // The top byte makes the background opaque. A transparent button is filled with 0 instead, which
  // is fully clear.
  uint32_t bg = resolveColor(record->backColor) | 0xFF000000u;
  bool transparent = (record->flags & FlagTransparent) != 0;
  fillPixels(record->surface, transparent ? 0 : bg);
  HBITMAP work = effectPicture(record);
  if (work) {
    // By default the whole picture is stretched over the whole control: a 32 x 32 picture in a 100
    // x 40 button goes from (0, 0, 32, 32) to (0, 0, 100, 40). With FlagCentre, centrePicture
    // adjusts this fit.
    PictureFit fit = {{0, 0, record->width, record->height}, 0, 0, part->picture.width,
                      part->picture.height};
    if (record->flags & FlagCentre) centrePicture(&fit);
    // Done before the copy, on the working bitmap, so the stored picture keeps its alpha. The mask
    // leaves only the 24 colour bits.
    if (!transparent) flattenOnColor(work, pixelOfFillValue(bg) & 0x00FFFFFFu);
    PictureRecord source = {work, fit.sourceX, fit.sourceY, fit.width, fit.height};
    drawPictureInto(state.dc, &source, asRect(&fit.destination));
    deleteWork(work);
  }
  endRender(&state);
}

void renderTextButton(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  if (record->font) SelectObject(state.dc, record->font);
  fillPixels(record->surface, backgroundFill(record));
  record->part.text.linePitch = record->height; // every line centred in the full height
  RECT area = {0, 0, record->width, record->height};
  if (record->part.text.lineCount) drawTextBlock(state.dc, record, &area);
  if (record->flags & FlagFocused) {
    // Two pixels inside each edge: in an 80 x 24 button the rectangle is (2, 2, 78, 22).
    RECT focus = {2, 2, record->width - 2, record->height - 2};
    DrawFocusRect(state.dc, &focus);
  }
  endRender(&state);
  // GDI does not maintain the alpha byte, so this runs after the last drawing call, once endRender
  // has deselected the surface.
  finaliseAlpha(record->surface);
}

void renderBoxButton(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  fillPixels(record->surface, backgroundFill(record));
  const TextLayout* first = firstLayout(record);
  // Computed even when the layout cannot be drawn, so the box and the focus rectangle still have
  // their places. Without text, width and height go in as 0.
  BoxButtonLayout l = boxButtonLayout(record->width, record->height, record->flags,
                                      first != nullptr, first ? first->width : 0,
                                      first ? static_cast<int32_t>(first->height) : 0);
  bool disabled = (record->flags & FlagDisabled) != 0;
  if (first && layoutDrawable(first)) {
    SetBkMode(state.dc, TRANSPARENT);
    // A disabled button ignores its own text colour.
    SetTextColor(state.dc, resolveColor(disabled ? 0x80000011 : record->textColor));
    drawLayout(state.dc, l.text.left, l.text.top, ETO_CLIPPED, asRect(&l.text), first);
  }
  UINT mark = record->kind == KindRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  // A push-like button shows a push button in place of the radio or check mark. The checked and
  // inactive bits are added to either look.
  UINT look = (record->flags & FlagPushLike) ? DFCS_BUTTONPUSH : mark;
  if (record->flags & FlagChecked) look |= DFCS_CHECKED;
  if (disabled) look |= DFCS_INACTIVE;
  RECT box = *asRect(&l.box);
  DrawFrameControl(state.dc, &box, DFC_BUTTON, look);
  if (record->flags & FlagFocused) {
    // One pixel outside the text on every side: text at (20, 4, 60, 18) gives (19, 3, 61, 19).
    RECT focus = {l.text.left - 1, l.text.top - 1, l.text.right + 1, l.text.bottom + 1};
    DrawFocusRect(state.dc, &focus);
  }
  endRender(&state);
  finaliseAlpha(record->surface);
}

// The etched frame of a group box; with a caption its top edge stops one pixel before it
// and starts again one pixel after it.
static void drawGroupFrame(HDC dc, const ControlRecord* r, const TextLayout* first,
                           const OdcRect* caption) {
  RECT frame = {0, 0, r->width, r->height};
  // The bottom edge comes first, from the full rectangle. Without BF_ADJUST, DrawEdge leaves the
  // rectangle unchanged, so it can serve for the other edges.
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_BOTTOM);
  if (!first) {
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_LEFT);
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RIGHT);
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_TOP);
    return;
  }
  // Lowers the top edge to the middle of the caption: a text 13 high moves it down by 6.
  frame.top += static_cast<int32_t>(first->height) / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_LEFT);
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RIGHT);
  // With a caption from 10 to 50 in a box 100 wide, the top edge runs from 0 to 9 and from 51 to
  // 100.
  RECT before = {frame.left, frame.top, caption->left - 1, frame.bottom};
  RECT after = {caption->right + 1, frame.top, r->width, frame.bottom};
  DrawEdge(dc, &before, EDGE_ETCHED, BF_TOP);
  DrawEdge(dc, &after, EDGE_ETCHED, BF_TOP);
}

// FlagTransparent affects only the ground behind the caption here, since the inside is filled with
// the marker either way.
void renderGroupBox(ControlRecord* record) {
  DcState state;
  if (!beginRender(record, &state)) return;
  if (record->font) SelectObject(state.dc, record->font);
  fillPixels(record->surface, TransparentMarker); // the inside is always see-through
  const TextLayout* first = firstLayout(record);
  OdcRect caption = {};
  // Without a layout the caption stays zero, and drawGroupFrame takes its closed-frame path
  // without reading it.
  if (first)
    caption = groupCaption(record->width, record->height, record->flags, first->width,
                           static_cast<int32_t>(first->height));
  drawGroupFrame(state.dc, record, first, &caption);
  if (first && layoutDrawable(first)) {
    bool transparent = (record->flags & FlagTransparent) != 0;
    SetBkColor(state.dc, resolveColor(record->backColor));
    SetTextColor(state.dc, resolveColor(record->textColor));
    SetBkMode(state.dc, transparent ? TRANSPARENT : OPAQUE);
    // ETO_OPAQUE asks for the caption's rectangle to be filled with the background colour set
    // above.
    UINT options = transparent ? ETO_CLIPPED : (ETO_CLIPPED | ETO_OPAQUE);
    drawLayout(state.dc, caption.left, caption.top, options, asRect(&caption), first);
  }
  endRender(&state);
  finaliseAlpha(record->surface);
}
