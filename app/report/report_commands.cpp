/*
 * Turns the analysis of one face, or the options' text, into report rows and fields. The two run
 * functions choose the work by the command and pass writeItem to the row producers, so that rows
 * go straight to the writer. Lists opened here are closed again before the function returns, even
 * when they hold no rows. The result is the exit code, while -1 hands the command back to the
 * caller.
 */
#include "app/report/report_commands.h"

#include "app/analysis_rows.h"
#include "app/char_map.h"
#include "app/report/report_health.h"
#include "app/report/report_output.h"
#include "lib/fontdata/code_points.h"
#include "lib/runtime/memory.h"
#include "lib/unicodedata/character_names.h"

namespace {

const char* const RangeKeys[] = {"block", "count"};
const char* const TextRangeKeys[] = {"count", "block"};
const char* const CodePointKeys[] = {"position", "codePoint", "name"};
const char* const CharMapKeys[] = {"codePoint", "glyph", "advance"};
const char* const ScanKeys[] = {"glyph", "face", "glyphIndex", "advance"};

struct CommandShape {
  uint32_t command;
  RowShape shape;
};

// The masks follow the order of the keys: "count" is the second key of RangeKeys (0x2) but the
// first of TextRangeKeys (0x1). Reordering keys means changing the mask and the columns too.
const CommandShape Shapes[] = {
    {CommandRanges, {RangeKeys, 2, 0x2, 0}},
    {CommandTextRanges, {TextRangeKeys, 2, 0x1, 0}},
    {CommandCodePoints, {CodePointKeys, 3, 0x1, 0}},
    {CommandCharMap, {CharMapKeys, 3, 0x6, 0}},
    {CommandScan, {ScanKeys, 4, 0xD, 0}},
};

const RowShape NoShape = {nullptr, 0, 0, 0};

// Notation and glyph, and the advance where the platform gives one.
void charMapRows(const CharEntry* entries, uint32_t count, bool advances, ReportWriter* w) {
  if (advances) {
    charTableRows(entries, count, writeItem, w);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    char16_t notation[CodePointNotationUnits + 1], glyph[12];
    char16_t* cursor = notation;
    formatCodePoint(entries[i].codePoint, &cursor);
    *cursor = 0;
    uint32_t n = 0, g = entries[i].glyph;
    char16_t digits[6];
    // Digits come out lowest first, so 305 is stored as 5, 0, 3 and reversed below. The do-while
    // still gives glyph 0 its one digit.
    do digits[n++] = char16_t(u'0' + g % 10), g /= 10; while (g);
    for (uint32_t k = 0; k < n; ++k) glyph[k] = digits[n - 1 - k];
    glyph[n] = 0;
    const char16_t* columns[2] = {notation, glyph};
    writeItem(w, columns, 2);
  }
}

int charMapCommand(const ReportFace* face, const FaceAnalysis* a, ReportWriter* w) {
  // A malformed font may claim more characters than any allocation can hold.
  uint32_t bytes = mapTableBytes(a->charCount);
  CharEntry* entries = bytes ? static_cast<CharEntry*>(memAlloc(AllocProcessHeap, 0, bytes)) : nullptr;
  // Checked before the list is opened, so a failure leaves no half-written list. A font with no
  // characters passes with null entries and gets an empty list.
  if (a->charCount != 0 && entries == nullptr) {
    writeError("not enough memory for the character table", nullptr);
    return 1;
  }
  uint32_t count = fillCharEntries(&a->tables, entries, a->charCount, face->advance, face->advanceContext);
  beginList(w, "rows", rowShapeOf(CommandCharMap));
  charMapRows(entries, count, face->advance != nullptr, w);
  endList(w);
  // Missing widths only cause a message; the rows are already written and the exit code stays 0.
  uint32_t unmeasured = 0;
  for (uint32_t i = 0; face->advance && i < count; ++i) unmeasured += entries[i].advance == AdvanceUnmeasured;
  if (unmeasured != 0)
    writeError("the platform gives no widths for this font's characters: their advance is left empty",
               nullptr);
  memFree(AllocProcessHeap, entries);
  return 0;
}

} // namespace

// Never returns null: a command without an entry gets the empty NoShape. The pointer refers to
// static data, so callers may keep it.
const RowShape* rowShapeOf(uint32_t command) {
  for (const CommandShape& s : Shapes)
    if (s.command == command) return &s.shape;
  return &NoShape;
}

int runTextCommand(const ReportOptions* o, const BlockSet* blocks, ReportWriter* w) {
  beginList(w, "rows", rowShapeOf(o->command));
  int result = 0;
  if (o->command == CommandTextRanges) {
    Status status = textRangeRows(blocks, o->text, o->textLength, writeItem, w);
    // An empty text or one of lone surrogates only lists nothing, as the results list does.
    result = status == StatusOk || status == StatusInvalidParameter || status == StatusInvalidData ? 0 : 1;
  } else {
    NameTable names;
    // The list is already open here, so a failure to load the names still reaches endList and
    // leaves a closed, empty list.
    if (loadCharacterNames(&names) != StatusOk) {
      writeError("the character names are missing or damaged", nullptr);
      result = 1;
    } else {
      result = codePointRows(&names, o->text, o->textLength, writeItem, w) == StatusOk ? 0 : 1;
    }
  }
  endList(w);
  return result;
}

int runFaceCommand(const ReportOptions* o, const ReportFace* face, const FaceAnalysis* a,
                   const BlockSet* blocks, ReportWriter* w) {
  switch (o->command) {
    case CommandRanges:
      beginList(w, "rows", rowShapeOf(CommandRanges));
      rangeCountRows(blocks, a->blockCounts, writeItem, w);
      endList(w);
      return 0;
    case CommandCounts:
      writeNumberField(w, "characters", a->charCount);
      writeNumberField(w, "glyphs", a->glyphs);
      writeNumberField(w, "format", a->tables.format);
      return 0;
    case CommandCharMap:
      return charMapCommand(face, a, w);
    case CommandHealth:
      return healthCommand(&face->source, a, blocks, w);
  }
  return -1;
}
