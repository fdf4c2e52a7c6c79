// The portable arithmetic of the renderers: fitting a picture into a rectangle (centred or
// at its real size), the box and text rectangles of radio buttons and check boxes, the
// caption of a group box, and where each line of a text block goes.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

// A rectangle laid out as the platform's RECT.
struct OdcRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// A picture's source rectangle and the destination rectangle it is drawn into.
struct PictureFit {
  OdcRect destination;
  int32_t sourceX;
  int32_t sourceY;
  int32_t width;  // source width
  int32_t height; // source height
};

// Centres per direction: a larger destination shrinks to the picture, moved in by half the
// difference; a smaller one shows the picture's middle at 1:1. No result.
void centrePicture(PictureFit* fit);

// Real size per direction: a larger destination ends at start + picture size; a smaller one
// cuts the picture at the right or bottom. No result.
void placeRealSize(PictureFit* fit);

// The box and text rectangles of a radio button or check box.
struct BoxButtonLayout {
  OdcRect box;  // where the platform draws the mark
  OdcRect text; // where the first line goes; grown by one it is the focus rectangle
};

// The layout for a control of width x height with these flags; layoutWidth and
// layoutHeight are the first line's when hasText.
BoxButtonLayout boxButtonLayout(int32_t width, int32_t height, uint32_t flags, bool hasText,
                                int32_t layoutWidth, int32_t layoutHeight);

// The caption rectangle of a group box whose first line measures layoutWidth x layoutHeight.
OdcRect groupCaption(int32_t width, int32_t height, uint32_t flags, int32_t layoutWidth,
                     int32_t layoutHeight);

// Where a line goes inside its pitch and the available width.
struct LineOffset {
  int32_t x;
  int32_t y;
};
LineOffset textLineOffset(int32_t linePitch, int32_t layoutHeight, int32_t available,
                          int32_t layoutWidth, uint32_t flags);

// Whether line lineIndex lies in the text block's selection.
bool lineSelected(const TextBlock* text, uint32_t lineIndex);

// The number of lines a text block draws from firstLine: at most visibleLines.
uint32_t linesToDraw(const TextBlock* text);
