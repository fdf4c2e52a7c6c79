// The text view's selection and copy, portable: selecting all lines or a run of lines,
// which line a point falls on, and the clipboard text of the selected lines (each line's
// units followed by CR LF, the whole ended by one zero unit).
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

// Selects every line (nothing for a view without lines): start 1, end lineCount + 1.
// No result.
void selectAllLines(TextBlock* text);

// Selects the lines from a to b, both included, in either order, within the text. No result.
void selectLineRun(TextBlock* text, uint32_t a, uint32_t b);

// Clears the selection. No result.
void clearSelection(TextBlock* text);

// Whether line index is selected: lines selectionStart - 1 to selectionEnd - 2.
bool viewLineSelected(const TextBlock* text, uint32_t index);

// The line under the point y (pixels from the view's top) among the lines shown, kept
// within the shown lines and the text. Returns it (0 for a text without lines).
uint32_t lineAtPoint(const TextBlock* text, int32_t y);

// The bytes the clipboard text of the selection takes: per selected line its units
// and CR LF, then a zero unit; 0 when nothing is selected or there is no text.
uint32_t copyTextBytes(const TextBlock* text);

// Writes the clipboard text of the selection into out (copyTextBytes of room). Returns the
// units written, the zero included.
uint32_t writeCopyText(const TextBlock* text, char16_t* out);
