// The arithmetic of the library-drawn caption and the owner-drawn menu metrics, apart from
// the platform calls that feed it.
#pragma once
#include <cstdint>

// What the caption rectangle depends on.
struct CaptionGeometry {
  int32_t windowWidth;       // window rectangle width
  int32_t dlgFrameX;         // SM_CXDLGFRAME
  int32_t dlgFrameY;         // SM_CYDLGFRAME
  int32_t captionHeight;     // SM_CYCAPTION
  int32_t smallButtonWidth;  // SM_CXSMSIZE
  int32_t smallIconWidth;    // SM_CXSMICON
  int32_t captionFontHeight; // tmHeight of the caption font
  bool minMaxBox;            // the style has a minimise or maximise box
  bool contextHelp;          // the extended style has the help button
  bool systemMenu;           // the style has a system menu
  bool smallIcon;            // the window has a small icon
};

// Window-coordinate rectangle of the caption text.
struct CaptionRect {
  int32_t left, top, right, bottom;
};

// Number of caption buttons that the text must stay clear of: 3 with a minimise or
// maximise box, else 2 with the help button, else 1 with a system menu, else 0.
int32_t captionButtonCount(bool minMaxBox, bool contextHelp, bool systemMenu);

// The rectangle the caption text is drawn in.
CaptionRect captionTextRect(const CaptionGeometry* geometry);

// Height of an owner-drawn menu item for a menu font of tmHeight: tmHeight + 2, at least 18.
int32_t menuItemHeightOf(int32_t fontHeight);

// Copies a counted string's text (count - 1 units, at most 78) into a caption buffer of 79
// units and terminates it. Returns the units copied (0 for a null string or a count of 0 or 1).
uint32_t copyCaptionText(const char16_t* counted, char16_t* caption);
