/*
 * Works out positions in plain integers and draws nothing. Fitting a picture runs one per-axis
 * routine twice over pointers into the caller's PictureFit, so the fit changes in place and
 * neither direction affects the other. The button, caption and line functions instead return fresh
 * values measured from 0. The last two functions turn a text block's scroll and selection state
 * into the lines to draw and whether a line is selected.
 */
#include "lib/odc/render_geometry.h"

// One direction of a fit: the destination's start and end, the source's position and size.
struct FitAxis {
  int32_t* start;
  int32_t* end;
  int32_t* sourcePos;
  int32_t* sourceSize;
};

// Destination 0..100 with a source of 40 gives d = 60 and becomes 30..70. Destination 0..40 with a
// source of 100 gives d = -60, so the source starts 30 further in and is cut to 40. Either way
// both sizes end up equal.
static void centreAxis(FitAxis a) {
  int32_t d = (*a.end - *a.start) - *a.sourceSize;
  if (d > 0) {
    *a.start += d / 2;
    *a.end = *a.start + *a.sourceSize;
  } else if (d < 0) {
    *a.sourcePos += -d / 2;
    *a.sourceSize += d;
  }
}

static void realSizeAxis(FitAxis a) {
  int32_t size = *a.end - *a.start;
  if (size > *a.sourceSize) *a.end = *a.start + *a.sourceSize;
  else if (size < *a.sourceSize) *a.sourceSize = size;
}

static FitAxis horizontal(PictureFit* f) {
  return {&f->destination.left, &f->destination.right, &f->sourceX, &f->width};
}

static FitAxis vertical(PictureFit* f) {
  return {&f->destination.top, &f->destination.bottom, &f->sourceY, &f->height};
}

void centrePicture(PictureFit* fit) {
  centreAxis(horizontal(fit));
  centreAxis(vertical(fit));
}

void placeRealSize(PictureFit* fit) {
  realSizeAxis(horizontal(fit));
  realSizeAxis(vertical(fit));
}

BoxButtonLayout boxButtonLayout(int32_t width, int32_t height, uint32_t flags, bool hasText,
                                int32_t layoutWidth, int32_t layoutHeight) {
  BoxButtonLayout l = {{2, 0, 18, height}, {22, 0, width - 2, height}};
  if (height >= 16) { // below 16 pixels the box keeps the full height
    l.box.top += (height - 16) / 2;
    l.box.bottom -= (height - 16) / 2;
  }
  if (!hasText) return l;
  int32_t spare = height - layoutHeight;
  if (spare >= 0) {
    l.text.top += spare / 2;
    l.text.bottom -= spare / 2;
  }
  if (layoutWidth <= l.text.right - l.text.left) l.text.right = l.text.left + layoutWidth;
  // Reached only with text, so without it the box stays on the left. For width 100 and a 30 wide
  // line, the text moves from 22..52 to 50..80 and the box to 82..98.
  if (flags & FlagRight) {
    int32_t textWidth = l.text.right - l.text.left;
    l.box.left = width - 18;
    l.box.right = width - 2;
    l.text.right = width - 20;
    l.text.left = l.text.right - textWidth;
  }
  return l;
}

OdcRect groupCaption(int32_t width, int32_t height, uint32_t flags, int32_t layoutWidth,
                     int32_t layoutHeight) {
  OdcRect c = {4, 0, 4 + layoutWidth, layoutHeight < height ? layoutHeight : height};
  if (c.right > width) {
    c.right = width;
    return c;
  }
  // Keeps a margin of 4 on the right as well: width 100 and a 40 wide line leave d = 52, so the
  // caption sits at 30..70 centred or 56..96 right-aligned.
  int32_t d = width - 4 - c.right;
  int32_t shift = (flags & FlagCentre) ? d / 2 : (flags & FlagRight) ? d : 0;
  c.left += shift;
  c.right += shift;
  return c;
}

LineOffset textLineOffset(int32_t linePitch, int32_t layoutHeight, int32_t available,
                          int32_t layoutWidth, uint32_t flags) {
  LineOffset o = {0, 0};
  if (linePitch - layoutHeight >= 0) o.y = (linePitch - layoutHeight) / 2;
  int32_t spare = available - layoutWidth;
  if (spare >= 0) {
    if (flags & FlagCentre) o.x = spare / 2;
    else if (flags & FlagRight) o.x = spare;
  }
  return o;
}

bool lineSelected(const TextBlock* text, uint32_t lineIndex) {
  // selectionStart counts from 1, with 0 for no selection: start 3 and end 5 select indexes 2, 3
  // and 4. The zero test comes first because 0 - 1 would wrap.
  return text->selectionStart != 0 && text->selectionStart - 1 <= lineIndex &&
         lineIndex < text->selectionEnd;
}

uint32_t linesToDraw(const TextBlock* text) {
  // Must come before the unsigned subtraction, which would wrap for a first line past the end.
  if (text->firstLine >= text->lineCount) return 0;
  uint32_t n = text->lineCount - text->firstLine;
  uint32_t visible = text->visibleLines > 0 ? static_cast<uint32_t>(text->visibleLines) : 0;
  return n < visible ? n : visible;
}
