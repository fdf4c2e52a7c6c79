// "Scan best TrueType fonts to display text": the rows of a text laid out with font fallback.
#pragma once
#include <cstdint>

#include "app/analysis_rows.h"
#include "lib/graphics/text_layout.h"

// One row per glyph, runs in display order: sequence number (from 0 across all runs), face
// name of the run's font (its bytes widened one by one), glyph index, advance in pixels.
// Nothing for a record that is not a kind-1 layout of size 60.
void scanRows(const TextLayout* layout, RowSink sink, void* context);
