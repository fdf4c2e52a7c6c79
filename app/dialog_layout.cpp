/*
 * Works out in plain pixel arithmetic where the map and its bar go and how far the client must
 * grow for them, and shares a list's width among its columns.
 */
#include "app/dialog_layout.h"

MapFit fitCharacterMap(const LayoutBox& list, const LayoutBox& textBox, int32_t clientWidth,
                       int32_t mapWidth, int32_t mapHeight, int32_t barWidth) {
  int32_t margin = list.left > 0 ? list.left : 0;
  MapFit fit = {};
  fit.map = {list.left, list.top, list.left + mapWidth, list.top + mapHeight};
  fit.bar = {fit.map.right + margin, fit.map.top, fit.map.right + margin + barWidth,
             fit.map.bottom};
  int32_t wide = fit.bar.right + margin - clientWidth;
  int32_t tall = fit.map.bottom + margin - textBox.top;
  fit.growWidth = wide > 0 ? wide : 0;
  fit.growHeight = tall > 0 ? tall : 0;
  return fit;
}

void fitColumnWidths(const int32_t* widths, uint32_t count, int32_t available, int32_t* out) {
  int64_t total = 0;
  for (uint32_t i = 0; i < count; ++i) total += widths[i];
  if (total <= 0 || available <= 0) {
    for (uint32_t i = 0; i < count; ++i) out[i] = widths[i];
    return;
  }
  int32_t left = available;
  for (uint32_t i = 0; i < count; ++i) {
    // The product is taken in 64 bits so that it cannot overflow. Widths 1, 1, 1 over 100 pixels
    // give 33, 33 and, from what is left, 34.
    int32_t width = i + 1 == count ? left : int32_t(int64_t(widths[i]) * available / total);
    out[i] = width > 0 ? width : 1;
    left -= out[i];
  }
}
