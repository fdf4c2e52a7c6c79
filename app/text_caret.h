// Where the caret of the text box is within its selection. The box reports a selection as
// its lower and upper end only; which end the caret is at follows from how the selection
// changed: the end that stays while a selection grows or shrinks is its anchor.
#pragma once
#include <cstdint>

struct TextCaret {
  int32_t anchor;
  int32_t caret;
};

// The text box's caret, followed through its selection changes.
extern TextCaret textBoxCaret;

// Follows a change of the selection to min..max. No result.
void followSelection(TextCaret* caret, int32_t min, int32_t max);

// The caret within the selection min..max: the followed caret when it is one of its ends,
// else max (a selection made at once, such as a word or the whole text). Returns it.
int32_t caretWithin(const TextCaret* caret, int32_t min, int32_t max);
