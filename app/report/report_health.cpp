/*
 * Compares what a font declares in its OS/2 Unicode range bits with what its cmap maps, and looks
 * for faults in the cmap, writing one row per finding. healthCommand runs four independent checks
 * over a finished analysis; each composes its message in a Detail on the stack and passes it to
 * finding. Three of them take no font source, while brokenFindings reads the raw cmap again, since
 * it needs the subtables that were not chosen. A check that finds nothing writes nothing.
 */
#include "app/report/report_health.h"

#include "app/char_map.h"
#include "app/app_texts.h"
#include "app/report/report_output.h"
#include "lib/fontdata/block_table.h"
#include "lib/fontdata/byte_reader.h"
#include "lib/fontdata/cmap_layout.h"
#include "lib/fontdata/code_points.h"
#include "lib/runtime/memory.h"

namespace {

const char* const HealthKeys[] = {"finding", "block", "detail"};
const RowShape HealthShape = {HealthKeys, 3, 0, 0};
const uint32_t CmapTag = tableTag('c', 'm', 'a', 'p');
const uint32_t Os2Bits = 128;
const uint32_t MaxBuckets = 1024; // more than any block set has
const uint32_t DetailUnits = 200;

// A detail text built from ASCII pieces and numbers.
struct Detail {
  char16_t text[DetailUnits + 1];
  uint32_t n;
};

// Text past DetailUnits is dropped without notice; the terminator is rewritten on each call, so
// the detail is a valid string between pieces.
void add(Detail* d, const char* s) {
  while (*s && d->n < DetailUnits) d->text[d->n++] = char16_t(uint8_t(*s++));
  d->text[d->n] = 0;
}

// Digits come out lowest first, so 305 is collected as 5, 0, 3 and then reversed. The do loop
// gives 0 its one digit, and 11 characters hold the ten digits of 4294967295 and the terminator.
void addNumber(Detail* d, uint32_t v) {
  char digits[11];
  uint32_t k = 0;
  do digits[k++] = char('0' + v % 10), v /= 10; while (v);
  char text[11];
  for (uint32_t i = 0; i < k; ++i) text[i] = digits[k - 1 - i];
  text[k] = 0;
  add(d, text);
}

void addCodePoint(Detail* d, uint32_t codePoint) {
  char16_t notation[CodePointNotationUnits];
  char16_t* cursor = notation;
  formatCodePoint(codePoint, &cursor);
  for (uint32_t i = 0; i < CodePointNotationUnits && d->n < DetailUnits; ++i) d->text[d->n++] = notation[i];
  d->text[d->n] = 0;
}

// The columns must stay in the order of HealthKeys.
void finding(ReportWriter* w, const char16_t* kind, const char16_t* block, const Detail* d) {
  const char16_t* columns[3] = {kind, block, d->text};
  writeItem(w, columns, 3);
}

// The bit must be below 128. Bit 70, for example, is bit 6 of unicodeRanges[2].
bool bitSet(const FontTables* t, uint32_t bit) { return t->unicodeRanges[bit >> 5] >> (bit & 31) & 1; }

// The names of the buckets that carry a bit, joined by " + ".
void bitBlocks(uint32_t bit, const BlockSet* set, char16_t* out, uint32_t room) {
  uint32_t n = 0;
  int32_t lastBucket = -1;
  for (uint32_t i = 0; i < set->rowCount; ++i) {
    const BlockRow& row = set->rows[i];
    // Rows of one bucket that follow one another give its name once; lastBucket is -1 until the
    // first name, which also keeps the separator from leading the text.
    if (row.os2Bit != bit || int32_t(row.bucket) == lastBucket) continue;
    if (lastBucket >= 0)
      for (const char16_t* s = u" + "; *s && n + 1 < room; ++s) out[n++] = *s;
    for (const char16_t* s = countedText(blockSetName(set, row.bucket)); *s && n + 1 < room; ++s) out[n++] = *s;
    lastBucket = row.bucket;
  }
  out[n] = 0;
}

void coverageFindings(const FaceAnalysis* a, const BlockSet* set, ReportWriter* w) {
  const FontTables& t = a->tables;
  // Without this early return, each bit with enough mapped characters would be reported as clear
  // but mapped.
  if ((t.unicodeRanges[0] | t.unicodeRanges[1] | t.unicodeRanges[2] | t.unicodeRanges[3]) == 0) {
    Detail d = {};
    add(&d, "the font declares no Unicode range in OS/2");
    finding(w, u"no-coverage-bits", u"", &d);
    return;
  }
  uint32_t size[Os2Bits] = {}, mapped[Os2Bits] = {};
  // A bucket split over several rows (Basic Hebrew) counts its characters once.
  bool counted[MaxBuckets] = {};
  for (uint32_t i = 0; i < set->rowCount; ++i) {
    const BlockRow& row = set->rows[i];
    // Rows whose bit or bucket lies outside the arrays are left out, which also keeps the indexing
    // below in bounds.
    if (row.os2Bit >= Os2Bits || row.bucket >= MaxBuckets) continue;
    // Both ends of a row belong to it, hence the + 1. The size adds each row's range, while
    // blockCounts already covers the whole bucket and so may be added only once.
    size[row.os2Bit] += row.last - row.first + 1;
    if (!counted[row.bucket]) mapped[row.os2Bit] += a->blockCounts[row.bucket];
    counted[row.bucket] = true;
  }
  bool reported[Os2Bits] = {};
  for (uint32_t i = 0; i < set->rowCount; ++i) {
    const BlockRow& row = set->rows[i];
    uint32_t bit = row.os2Bit;
    // A bit shared by several blocks is judged once, at its first row, so findings follow the
    // order of the block set.
    if (bit >= Os2Bits || reported[bit]) continue;
    reported[bit] = true;
    bool declared = bitSet(&t, bit);
    // The half is rounded up: 7 code points need 4 mapped, 31 need 16, and from 32 on the
    // threshold stays 16.
    uint32_t many = size[bit] < 32 ? (size[bit] + 1) / 2 : 16;
    const char16_t* kind = nullptr;
    // The empty case must come first, because 0 mapped would also pass the sparse test. With 256
    // code points, 7 mapped is sparse (224 < 256) and 8 is not; the product is taken in 64 bits so
    // that it cannot wrap.
    if (declared && mapped[bit] == 0) kind = u"bit-set-empty";
    else if (declared && uint64_t(mapped[bit]) * 32 < size[bit]) kind = u"bit-set-sparse";
    else if (!declared && mapped[bit] >= many) kind = u"bit-clear-mapped";
    if (!kind) continue;
    char16_t blocks[400];
    bitBlocks(bit, set, blocks, 400);
    Detail d = {};
    add(&d, "bit ");
    addNumber(&d, bit);
    add(&d, declared ? " set, " : " clear, ");
    addNumber(&d, mapped[bit]);
    add(&d, " of ");
    addNumber(&d, size[bit]);
    add(&d, " code points mapped");
    finding(w, kind, blocks, &d);
  }
}

// Segments or groups that start below the one before them, or inside it.
void orderFindings(const FontTables* t, ReportWriter* w) {
  // The count stays 0 for formats other than 4 and 12, so those give no order findings.
  uint32_t count = 0, unordered = 0, overlapping = 0;
  uint32_t firstUnordered = 0, firstOverlapping = 0;
  uint32_t previousStart = 0, previousEnd = 0;
  Format4View v = {};
  const Format12Group* groups = nullptr;
  if (t->format == 4) v = format4View(t->subtable), count = v.segCount;
  else if (t->format == 12) groups = format12Groups(t->subtable), count = format12GroupCount(t->subtable);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t start = groups ? groups[i].startCharCode : v.startCode[i];
    uint32_t end = groups ? groups[i].endCharCode : v.endCode[i];
    // An entry is counted as unordered or as overlapping, not both. End codes are inclusive, so
    // starting exactly at the previous end is an overlap.
    if (i > 0 && start < previousStart) {
      if (unordered++ == 0) firstUnordered = start;
    } else if (i > 0 && start <= previousEnd) {
      if (overlapping++ == 0) firstOverlapping = start;
    }
    // The comparison is with the direct neighbour, not with the highest end so far.
    previousStart = start;
    previousEnd = end;
  }
  const char* unit = groups ? " groups" : " segments";
  if (unordered) {
    Detail d = {};
    addNumber(&d, unordered);
    add(&d, " of ");
    addNumber(&d, count);
    add(&d, unit);
    add(&d, " start below the one before them, first at ");
    addCodePoint(&d, firstUnordered);
    finding(w, u"unordered-segments", u"", &d);
  }
  if (overlapping) {
    Detail d = {};
    addNumber(&d, overlapping);
    add(&d, " of ");
    addNumber(&d, count);
    add(&d, unit);
    add(&d, " start inside the one before them, first at ");
    addCodePoint(&d, firstOverlapping);
    finding(w, u"overlapping-segments", u"", &d);
  }
}

// A higher number is a more preferred format; formats not named here rank lowest.
uint32_t preference(uint32_t format) { return format == 12 ? 3 : format == 4 ? 2 : format == 0 ? 1 : 0; }

// A Windows subtable of a format the reader prefers over the chosen one was there: the
// reader took the first of that format and found it unusable.
void brokenFindings(const FontSource* s, const FontTables* t, ReportWriter* w) {
  uint8_t header[4];
  if (s->read(s->context, CmapTag, 0, header, 4) != 4) return;
  // The cmap header is big-endian: a 16-bit version, then the 16-bit number of encoding records.
  // The records follow at byte 4, 8 bytes each.
  uint32_t records = uint32_t(header[2]) << 8 | header[3];
  uint32_t best = 0;
  for (uint32_t i = 0; i < records; ++i) {
    uint8_t record[8], format[2];
    if (s->read(s->context, CmapTag, 4 + 8 * i, record, 8) != 8) return;
    ByteReader r = byteReader(record, 8);
    uint32_t platform = readU16(&r), encoding = readU16(&r), offset = readU32(&r);
    // Platform 3 is Windows; its encodings 0, 1 and 10 are symbol, BMP and full Unicode.
    if (platform != 3 || (encoding != 1 && encoding != 10 && encoding != 0)) continue;
    // An unreadable subtable is only passed over, whereas an unreadable record above ends the
    // check without a finding.
    if (s->read(s->context, CmapTag, offset, format, 2) != 2) continue;
    uint32_t f = uint32_t(format[0]) << 8 | format[1];
    if (preference(f) > preference(best)) best = f;
  }
  if (preference(best) <= preference(t->format)) return;
  Detail d = {};
  add(&d, "the format ");
  addNumber(&d, best);
  add(&d, " subtable is unusable; format ");
  addNumber(&d, t->format);
  add(&d, " is used");
  finding(w, u"broken-subtable", u"", &d);
}

void glyphFindings(const FaceAnalysis* a, ReportWriter* w) {
  uint32_t bytes = mapTableBytes(a->charCount);
  CharEntry* entries = bytes ? static_cast<CharEntry*>(memAlloc(AllocProcessHeap, 0, bytes)) : nullptr;
  // With a glyph count of 0 every mapping would count as past the end, so the check is skipped, as
  // it is when there is no table to fill.
  if (entries == nullptr || a->glyphs == 0) {
    memFree(AllocProcessHeap, entries);
    return;
  }
  uint32_t count = fillCharEntries(&a->tables, entries, a->charCount, nullptr, nullptr);
  uint32_t past = 0, first = 0, firstGlyph = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // Valid glyph indexes end at glyphs - 1: with 100 glyphs, 99 passes and 100 is counted.
    if (entries[i].glyph < a->glyphs) continue;
    if (past++ == 0) first = entries[i].codePoint, firstGlyph = entries[i].glyph;
  }
  memFree(AllocProcessHeap, entries);
  if (past == 0) return;
  Detail d = {};
  addNumber(&d, past);
  add(&d, past == 1 ? " code point maps" : " code points map");
  add(&d, " to a glyph at or above the glyph count ");
  addNumber(&d, a->glyphs);
  add(&d, ", first ");
  addCodePoint(&d, first);
  add(&d, " to glyph ");
  addNumber(&d, firstGlyph);
  finding(w, u"glyph-past-maxp", u"", &d);
}

} // namespace

// The list is opened and closed even when no check reports, so a font without findings still gives
// an empty list.
int healthCommand(const FontSource* source, const FaceAnalysis* a, const BlockSet* set,
                  ReportWriter* w) {
  beginList(w, "rows", &HealthShape);
  coverageFindings(a, set, w);
  orderFindings(&a->tables, w);
  brokenFindings(source, &a->tables, w);
  glyphFindings(a, w);
  endList(w);
  return 0;
}
