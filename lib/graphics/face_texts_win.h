// The texts a language's user interface shows, as the code points a face for it must map.
#pragma once
#include <cstdint>

#include "lib/graphics/font_create.h"

// Fills `texts` with the distinct code points of every string of the program module's own
// string table in the first candidate language of the selector that has one (the neutral
// table, which no language owns, is not taken). Nothing found, or no memory: no points.
void languageTextPoints(uint32_t selector, TextCodePoints* texts);

// Frees the points and empties the record.
void releaseTextPoints(TextCodePoints* texts);

// How many of the points the face behind `tables` maps to a glyph other than 0.
uint32_t mappedTextPoints(const struct FontTables* tables, const TextCodePoints* texts);
