/*
 * Works out where the caption text goes between frame, icon and buttons, how tall a menu item is,
 * and how a counted title becomes zero-terminated, using only its arguments.
 */
#include "lib/window/frame_metrics.h"

#include "lib/runtime/status.h"
#include "lib/window/window_record.h"

int32_t captionButtonCount(bool minMaxBox, bool contextHelp, bool systemMenu) {
  if (minMaxBox) return 3;
  if (contextHelp) return 2;
  return systemMenu ? 1 : 0;
}

CaptionRect captionTextRect(const CaptionGeometry* g) {
  CaptionRect r;
  int32_t buttons = captionButtonCount(g->minMaxBox, g->contextHelp, g->systemMenu);
  r.left = g->dlgFrameX + 4;
  // The system menu's icon sits left of the text.
  if (g->systemMenu || g->smallIcon) r.left += g->smallIconWidth;
  // With width 400, frame 3 and three buttons of 18, right is 400 - 3 - 54 = 343.
  r.right = g->windowWidth - g->dlgFrameX - buttons * g->smallButtonWidth;
  r.top = g->dlgFrameY + (g->captionHeight - g->captionFontHeight) / 2;
  r.bottom = r.top + g->captionHeight;
  return r;
}

int32_t menuItemHeightOf(int32_t fontHeight) {
  int32_t height = fontHeight + 2;
  return height < 18 ? 18 : height;
}

uint32_t copyCaptionText(const char16_t* counted, char16_t* caption) {
  uint32_t units = 0;
  if (!isAbsent(counted) && counted[0] > 1) {
    units = counted[0] - 1u;
    // A count of 100 gives 99 units, cut to leave room for the zero.
    if (units > CaptionTextUnits - 1) units = CaptionTextUnits - 1;
    for (uint32_t i = 0; i < units; ++i) caption[i] = counted[1 + i];
  }
  caption[units] = 0;
  return units;
}
