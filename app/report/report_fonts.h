// "fonts": the installed faces that can show a text, best first. A face's score is the
// number of the text's blocks in which it maps every code point of the text, then the number
// of the text's distinct code points it maps (to a glyph other than 0). Control characters
// (U+0000..U+001F, U+007F) are left out: no face draws them. The ranking is portable; the
// platform enumerates the faces and reads each one's tables.
#pragma once
#include <cstdint>

#include "app/report/report_run.h"

constexpr uint32_t FontsNameUnits = 64;

struct FontsCandidate {
  char16_t name[FontsNameUnits]; // zero-terminated, cut to fit
  uint32_t blocks;               // text blocks fully mapped
  uint32_t characters;           // distinct text code points mapped
};

// The text's distinct code points with their buckets, and which any face maps so far; the
// faces scored so far.
struct FontsQuery {
  uint32_t* codePoints; // ascending, each once
  uint32_t* buckets;    // bucket of each code point in the block set
  bool* covered;        // mapped by some face
  uint32_t count;
  uint32_t blockCount;  // distinct buckets of the text
  FontsCandidate* candidates;
  uint32_t candidateCount;
  uint32_t candidateRoom;
};

// Prepares the query over a text. 0, 8, or 13 when the text has no code point to show.
Status beginFontsQuery(const char16_t* text, uint32_t length, const BlockSet* blocks, FontsQuery* q);

// Scores one face by its tables and keeps it when it maps any code point of the text.
// False when memory runs out.
bool scoreFontsFace(FontsQuery* q, const char16_t* name, const FontTables* tables);

// Rows of the faces that map any code point, best first (face, blocks, characters), then
// under "uncovered" the code points no face maps; with a null writer, nothing. Frees the
// query.
void endFontsQuery(FontsQuery* q, ReportWriter* w);
