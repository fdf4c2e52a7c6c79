// The renderers of the button and label kinds: each draws the whole surface of a control
// from its record, in memory (target only). None has a result: a renderer that cannot
// open its memory context leaves the surface as it was.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

typedef struct HDC__* HDC;
struct tagRECT;

void renderImageButton(ControlRecord* record); // KindImageButton
void renderTextButton(ControlRecord* record);  // KindTextButton
void renderBoxButton(ControlRecord* record);   // KindRadio, KindCheckBox
void renderGroupBox(ControlRecord* record);    // KindGroupBox
void renderTextLabel(ControlRecord* record);   // KindLabel
void renderImageLabel(ControlRecord* record);  // KindImageLabel
void renderView(ControlRecord* record);        // KindView
void renderShape(ControlRecord* record);       // KindShape

void renderList(ControlRecord* record);        // KindList
void renderComboFace(ControlRecord* record);   // KindCombo: the face
void renderDropList(ControlRecord* record);    // KindCombo: the open list, into its surface

// The background alone, for the kinds whose own renderers are still to come.
void renderBackground(ControlRecord* record);

struct TextLayout;

// Whether a line's layout can be drawn: size 60 and a text (kind 0) or runs (kind 1); a
// failed layout keeps its size but holds neither.
bool layoutDrawable(const TextLayout* layout);

// Draws the text block's visible lines into rect of the context. No result.
void drawTextBlock(HDC dc, const ControlRecord* record, const tagRECT* rect);

struct DcState;

// Opens a screen-compatible memory context with the surface selected. False when it
// cannot be opened: the renderer then draws nothing.
bool beginRender(const ControlRecord* record, DcState* state);

// Closes the context of beginRender (which deselects the surface). No result.
void endRender(DcState* state);

// Copies the picture's rectangle into rect of the context; a picture of another size is
// scaled first by averaging its premultiplied pixels, since the platform's halftone
// stretching drops their alpha. No result.
void drawPictureInto(HDC dc, const PictureRecord* picture, const tagRECT* rect);

// The fill value of a renderer's first fill: the transparent marker when FlagTransparent
// is set, else the resolved background colour (alpha 0, made opaque by finaliseAlpha).
uint32_t backgroundFill(const ControlRecord* record);
