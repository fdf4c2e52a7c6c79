// Whether a face has outlines: the platform draws a face whose glyphs are bitmaps only
// (embedded strikes beside an empty glyf table) as a raster font and answers no font-data
// query for it, so a report that reads the file itself refuses such a face too.
#pragma once

#include "lib/fontdata/font_reader.h"

// True when the face has a CFF or CFF2 table, or a glyf table in which more than one glyph
// has data (the missing glyph alone does not count), or no embedded bitmaps at all (EBDT,
// CBDT). Lengths and offsets are checked; a loca that cannot be read counts as outlines.
bool faceHasOutlines(const FontSource* source);
