// "health": where a font's OS/2 coverage bits and its cmap disagree, and the cmap faults the
// reader let pass.
//
// A coverage bit is judged over all the blocks of the block set that carry it (the
// database's blocks borrow the program's bits): their code points (the size) and the
// characters the font maps in them.
// - "bit-set-empty": the bit is set and no character of its blocks is mapped;
// - "bit-set-sparse": the bit is set and almost none is: fewer than 1 in 32 of the blocks'
//   code points (at most 2 of Basic Latin's 96);
// - "bit-clear-mapped": the bit is clear and many are mapped: at least 16, or at least half
//   of the blocks' code points when they are fewer than 32.
// A font whose four coverage fields are all 0 (no OS/2, version 0, or nothing declared)
// gets one "no-coverage-bits" finding instead of one per block.
// The cmap findings: "unordered-segments" and "overlapping-segments" (segments or groups
// that start below, or inside, the one listed before them), "broken-subtable" (a subtable
// of a preferred format was there but unusable, so a later one is used), "glyph-past-maxp"
// (code points whose glyph index is at or above maxp's numGlyphs).
#pragma once
#include <cstdint>

#include "app/report/report_run.h"

// One row per finding: finding, block (empty for cmap findings), detail. Returns 0.
// analysis->blockCounts are the counts in `blocks`.
int healthCommand(const FontSource* source, const FaceAnalysis* analysis, const BlockSet* blocks,
                  ReportWriter* w);
