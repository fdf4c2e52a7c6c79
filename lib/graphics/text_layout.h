// Unicode text layout with font fallback: a text in a font becomes either the statement that
// the font alone shows it (kind 0), or runs of consecutive units that share an installed
// TrueType font and an embedding level, itemised, shaped and placed by the platform's
// complex-script engine and ordered for display as the bidirectional algorithm orders a
// left-to-right paragraph (kind 1). The record is later drawn and released by its owner.
#pragma once
#include <cstdint>

#include "lib/graphics/font_match.h"
#include "lib/runtime/status.h"

typedef struct HDC__* HDC;
typedef struct HFONT__* HFONT;
struct tagRECT;

constexpr uint32_t TextLayoutSize = 60; // the size field of a valid record
constexpr uint32_t LayoutKindSingle = 0;
constexpr uint32_t LayoutKindRuns = 1;

// The fixed budgets of a layout of up to LayoutUnitLimit units; longer texts get tables
// sized by their length (layoutBudgets).
constexpr uint32_t LayoutUnitLimit = 256;
constexpr uint32_t LayoutItemLimit = 384;
constexpr uint32_t LayoutGlyphLimit = 256;

// A stretch of units in one font at one embedding level; offsets are in bytes from the start
// of each list. Its glyphs are in display order (a right-to-left run's too).
struct LayoutRun {
  uint32_t fontIndex;     // into fontList
  uint32_t glyphOffset;   // first glyph in glyphList
  uint32_t advanceOffset; // first advance in advanceList
  uint32_t offsetOffset;  // first glyph offset in offsetList
  uint32_t glyphCount;    // glyphs of the run
  uint32_t itemOffset;    // first script item in itemList
  uint32_t itemCount;     // script items of the run
  int32_t width;          // pixels: the sum of the run's placed widths
};
static_assert(sizeof(LayoutRun) == 32, "LayoutRun is eight 32-bit fields");

// A script item as the platform writes it: its first unit and its analysis.
struct LayoutItem {
  int32_t charPosition; // first unit of the item within its run
  uint32_t analysis;    // the platform's script analysis and state bits
};
static_assert(sizeof(LayoutItem) == 8, "LayoutItem is the platform's script item");

// Where a glyph is drawn relative to its advance position.
struct GlyphOffset {
  int32_t du; // along the baseline
  int32_t dv; // across it
};
static_assert(sizeof(GlyphOffset) == 8, "GlyphOffset is the platform's glyph offset");

// Fifteen 32-bit fields on the target, owned by the caller.
struct TextLayout {
  uint32_t size;            // TextLayoutSize, or the record is not valid
  uint32_t kind;            // LayoutKindSingle or LayoutKindRuns
  uint32_t runCount;        // runs (kind 1)
  uint32_t height;          // pixels: the extent's (kind 0), the largest run font's (kind 1)
  int32_t width;            // pixels: the extent's (kind 0), the sum of placed widths (kind 1)
  LogFontRecord* fontList;  // kind 1: the runs' fonts; start of the result block
  LayoutRun* runList;       // kind 1: runs in logical order
  LayoutItem* itemList;     // kind 1: script items of all runs
  uint16_t* glyphList;      // kind 1: glyph indices of all runs
  int32_t* advanceList;     // kind 1: advance widths of all glyphs
  int32_t* visualOrder;     // kind 1: logical run index of each display position
  GlyphOffset* offsetList;  // kind 1: glyph offsets of all glyphs
  const char16_t* text;     // kind 0: the caller's text, borrowed
  int32_t textLength;       // kind 0: its length in units
  HFONT font;               // kind 0: the caller's font, borrowed
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TextLayout) == TextLayoutSize, "TextLayout is fifteen 32-bit fields");
#endif

// The sizes of one layout's tables.
struct LayoutBudgets {
  uint32_t units;  // per-unit font table and runs
  uint32_t items;  // script items over all runs
  uint32_t glyphs; // glyphs over all runs
};

// The budgets for a text of `length` units: the fixed limits, or sized by a longer text.
LayoutBudgets layoutBudgets(uint32_t length);

// Cuts the text into maximal runs of units that share a font and an embedding level (the
// level the bidirectional order gives each unit): runs[i].fontIndex, runUnits[i] and
// runLevels[i] for each run, the rest of each run zeroed. Returns the run count (at most
// length; runs, runUnits and runLevels have room for length).
uint32_t cutRuns(const uint16_t* unitFonts, const uint8_t* unitLevels, uint32_t length,
                 LayoutRun* runs, uint32_t* runUnits, uint8_t* runLevels);

// The lists of a finished layout, as they were built.
struct LayoutLists {
  const LogFontRecord* fonts;
  uint32_t fontCount;
  const LayoutRun* runs;
  const int32_t* visualOrder; // one per run
  uint32_t runCount;
  const LayoutItem* items;
  uint32_t itemCount;
  const uint16_t* glyphs;
  const int32_t* advances;
  const GlyphOffset* offsets;
  uint32_t glyphCount;
};

// Bytes of the result block: 60F + 32R + 4R + 8I + 4T + 8T + 2T.
uint32_t layoutBlockSize(uint32_t fonts, uint32_t runs, uint32_t items, uint32_t glyphs);

// Copies the lists into one new process-heap block (fonts, runs, items, advances, visual
// order, glyph offsets, glyphs) and points the record's lists and runCount at it.
// 0, or the platform's last error when the block cannot be had.
Status packLayout(const LayoutLists* lists, TextLayout* layout);

// Frees the result block of a kind-1 record of size 60 and empties fontList; does nothing
// for any other record. 0, or the heap's error.
Status releaseLayout(TextLayout* layout);

// Lays out `length` units of text in font: mode 0 gives kind 0 when the font shows the text
// alone, mode 1 always runs with font fallback. 0; 87 (null record, size not 60, null font or
// text, zero length, no memory context); the platform's error; an exception code. The record
// is zeroed (size kept) first and released again on a failure other than 87. A text whose
// first code point is zero gives 0 and the zeroed record.
Status layoutText(uint32_t mode, HFONT font, const char16_t* text, uint32_t length,
                  TextLayout* layout);

// Draws the record at (x, y) with ExtTextOut options and an optional clipping rectangle:
// kind 0 in its font, kind 1 run by run in display order, each run moving x by its width.
// 0; 87 (null dc or record, size not 60, kind 1 without runs); the platform's error.
Status drawLayout(HDC dc, int32_t x, int32_t y, uint32_t options, const tagRECT* clip,
                  const TextLayout* layout);
