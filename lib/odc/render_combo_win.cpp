// The combo box's face: the current item (picture and text) on the background, or on the
// highlight while focused, and the drop arrow stretched to the face's height at the right.
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_items.h"
#include "lib/odc/render.h"
#include "lib/odc/surface_pixels.h"

namespace {

// These are colour values, not finished colours: they must pass through resolveColor before GDI or
// a fill can use them.
const uint32_t SysHighlight = 0x8000000D;     // COLOR_HIGHLIGHT
const uint32_t SysHighlightText = 0x8000000E; // COLOR_HIGHLIGHTTEXT

// Transparency is tested first, so a focused transparent face gets the marker and not the
// highlight.
uint32_t faceFill(const ControlRecord* r) {
  if (r->flags & FlagTransparent) return TransparentMarker;
  return resolveColor((r->flags & FlagFocused) ? SysHighlight : r->backColor);
}

// Only the height is stretched: a 16 x 16 arrow on a 100 x 24 face is drawn at x 84, 16 wide and
// 24 high.
void drawArrow(HDC dc, const ControlRecord* r, const ArrowBitmap* arrow) {
  if (!arrow->bitmap) return;
  HDC source = CreateCompatibleDC(dc);
  if (!source) return;
  HGDIOBJ previous = SelectObject(source, arrow->bitmap);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, r->width - arrow->width, 0, arrow->width, r->height, source, 0, 0, arrow->width,
             arrow->height, SRCCOPY);
  // The arrow bitmap is shared by all combo boxes and can be selected into only one context at a
  // time, so it must be released here.
  SelectObject(source, previous);
  DeleteDC(source);
}

// The current item's text, clipped left of the arrow, centred in the pitch.
void drawFaceText(HDC dc, const ControlRecord* r, const ItemRecord* item, int32_t x,
                  int32_t arrowWidth) {
  const TextLayout* layout = item->layout;
  if (!layout || !layoutDrawable(layout)) return;
  int32_t pitch = r->part.combo.store.metrics.pitch;
  // An item's own colour is used as it stands; ItemColorControl means the control's colour. Focus
  // overrides both.
  uint32_t text = item->textColor == ItemColorControl ? resolveColor(r->textColor) : item->textColor;
  if (r->flags & FlagFocused) text = resolveColor(SysHighlightText);
  SetTextColor(dc, text);
  SetBkMode(dc, TRANSPARENT);
  // A text 13 high in a pitch of 20 starts at 3. One taller than the pitch starts at 0 and is cut
  // off below.
  int32_t y = int32_t(layout->height) < pitch ? (pitch - int32_t(layout->height)) / 2 : 0;
  RECT clip = {0, 0, r->width - arrowWidth - 4, pitch};
  drawLayout(dc, x, y, ETO_CLIPPED, &clip, layout);
}

} // namespace

// Text and arrow are drawn through the context, but the picture is only noted and blended in after
// the context closes.
void renderComboFace(ControlRecord* record) {
  const ArrowBitmap* arrow = odcArrowBitmap((record->flags & FlagPressed) ? 1 : 0);
  DcState state;
  if (!beginRender(record, &state)) return;
  fillPixels(record->surface, faceFill(record));
  const ComboPart* c = &record->part.combo;
  // A negative currentItem means no item, which leaves just the background and the arrow.
  const ItemRecord* item =
      c->currentItem >= 0 ? itemAt(&c->store, uint32_t(c->currentItem)) : nullptr;
  const PictureRecord* picture = nullptr;
  int32_t pictureX = 0, pictureY = 0;
  if (item) {
    int32_t x = item->indent + 2;
    int32_t pitch = c->store.metrics.pitch;
    const PictureRecord* p = item->picture;
    if (p && !(c->faceOptions & ComboFaceNoPicture)) {
      picture = p;
      pictureX = x;
      pictureY = p->height <= pitch ? (pitch - p->height) / 2 : 0;
    }
    // With indent 0 and a picture 16 wide, the text starts at 22, four pixels after the picture's
    // end at 18. A picture hidden by ComboFaceNoPicture still keeps this space unless
    // ComboFaceNoIndent is set.
    int32_t textX = (p && !(c->faceOptions & ComboFaceNoIndent)) ? item->indent + p->width + 6 : x;
    drawFaceText(state.dc, record, item, textX, arrow->width);
  }
  drawArrow(state.dc, record, arrow);
  endRender(&state);
  // Needs the surface deselected by endRender, and must come before finaliseAlpha settles the
  // alpha of the finished face.
  if (picture)
    blendBitmap(picture->bitmap, picture->sourceX, picture->sourceY, record->surface, pictureX,
                pictureY, picture->width, picture->height, 255);
  finaliseAlpha(record->surface);
}
