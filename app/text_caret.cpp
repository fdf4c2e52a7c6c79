/*
 * Infers which end of a selection the caret is at by keeping the end that stays put as the anchor.
 */
#include "app/text_caret.h"

TextCaret textBoxCaret = {0, 0};

void followSelection(TextCaret* caret, int32_t min, int32_t max) {
  if (min == max) {
    caret->anchor = caret->caret = min;
  } else if (caret->anchor == min) {
    // With anchor 3, a change from 3..5 to 3..8 moves the caret to 8.
    caret->caret = max;
  } else if (caret->anchor == max) {
    caret->caret = min;
  } else {
    caret->anchor = min;
    caret->caret = max;
  }
}

int32_t caretWithin(const TextCaret* caret, int32_t min, int32_t max) {
  if (caret->caret == min && caret->anchor == max) return min;
  return max;
}
