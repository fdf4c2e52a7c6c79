// Loading the chosen font: app.chosenFont becomes the current font when it can be analysed,
// with its cmap choice, block counts and status line; otherwise everything stays as it was
// and the status line says why.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

typedef struct HFONT__* HFONT;

// Makes app.chosenFont the current font, or restores the previous state on failure; shows
// app.statusText in part 0 of the status bar either way. Returns the analysis' status (0
// when the font was taken).
Status loadChosenFont();

// Deselects the current font from the memory context, deletes it and frees the cmap copy,
// leaving both empty. No result.
void releaseCurrentFont();
