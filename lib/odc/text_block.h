// The caption text of the text-bearing controls (labels, box buttons, group boxes, text
// buttons, the view): a UTF-16 text split at line breaks into a line store, and each line
// laid out once with the control's font. The splitting is portable; the layout, the
// metrics and the freeing (declared in odc_core.h) bind the platform in text_block_win.cpp.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"

// A line holds at most this many units: its count in the line store is 16 bits wide, and
// the units of a longer line beyond it are left out (counted and copied alike).
constexpr uint32_t TextLineUnitLimit = 0xFFFF;

// Lines and characters of a text, as the line store will hold them.
struct TextLineCount {
  uint32_t lines;      // lines, empty ones included
  uint32_t characters; // units that are not line breaks (zero units too), within the limit
};

// Counts over exactly length units: CR, LF and CR LF each end a line; an unfinished last
// line counts too. Returns the counts ({0, 0} for a null text or zero length).
TextLineCount countTextLines(const char16_t* text, uint32_t length);

// Bytes of the text block's one allocation (one layout record per line, then the line
// store), or 0 when that would not fit in 31 bits.
uint32_t textBlockBytes(TextLineCount count);

// Writes the lines into store (room for count.lines + count.characters units, zeroed): per
// line its unit count, then its units. A zero unit ends the copying; lines it did not reach
// keep count 0. Returns the units written, counts included.
uint32_t copyTextLines(const char16_t* text, uint32_t length, TextLineCount count,
                       char16_t* store);

// A line of a line store (which this module wrote, so its counts are trusted).
struct StoredLine {
  const char16_t* units; // the line's first unit
  uint32_t length;       // its units
};

// The first line of a store. Returns it.
StoredLine firstStoredLine(const char16_t* store);

// The line that follows line in its store; only for a line before the last. Returns it.
StoredLine nextStoredLine(StoredLine line);
