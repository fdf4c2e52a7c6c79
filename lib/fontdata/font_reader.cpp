// The TrueType table reader.
//
// What a copied subtable must satisfy before it is used (one that fails counts as missing,
// and the next format is tried; with none left the answer is 87):
// - format 4: at least 16 + 4 x segCountX2 bytes, segCountX2 even (the arrays would sit at
//   odd offsets otherwise), and no segment starting above its end;
// - format 12: 16 + 12 x nGroups bytes within the length (computed in 64 bits), no group
//   starting above its end, and the length's last byte present before anything is allocated;
// - format 0: the 262 bytes of its header and glyphs;
// - the whole length must come back from the source: one longer than its table fails.
// Segments and groups out of order or overlapping are taken as the font lists them: every one
// is counted (the total and the block counts saturate at 0xFFFFFFFF instead of wrapping), and
// look-ups answer what the linear scan (format 4) or the binary search (format 12) finds.
// A format-4 glyph-array word outside the copy, or at an odd offset, gives glyph 0 (mapped).
#include "lib/fontdata/font_reader.h"

#include <cstring>

#include "lib/fontdata/block_table.h"
#include "lib/fontdata/byte_reader.h"
#include "lib/fontdata/cmap_layout.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"

namespace {

const uint32_t WholeFont = 0;
const uint32_t CmapTag = tableTag('c', 'm', 'a', 'p');
const uint32_t Os2Tag = tableTag('O', 'S', '/', '2');
const uint32_t Os2RangeBytes = 86;
const uint16_t PlatformWindows = 3;

uint32_t readAt(const FontSource* s, uint32_t tag, uint32_t offset, void* out, uint32_t size) {
  return s->read(s->context, tag, offset, out, size);
}

bool readExactly(const FontSource* s, uint32_t tag, uint32_t offset, void* out, uint32_t size) {
  return readAt(s, tag, offset, out, size) == size;
}

// The status of a header or directory read that did not return what was asked: the source's
// last error after a failed query; 13 after a short one, or when the source reports no error,
// so that a failure is never reported as success.
Status failedRead(const FontSource* s, uint32_t got) {
  Status error = got == FontDataError && s->lastError ? s->lastError(s->context) : StatusOk;
  return error != StatusOk ? error : StatusInvalidData;
}

// Finds the cmap entry of the table directory and stores its checkSum.
Status findCmapEntry(const FontSource* s, FontTables* tables) {
  uint8_t header[12];
  uint32_t got = readAt(s, WholeFont, 0, header, sizeof header);
  if (got != sizeof header) return failedRead(s, got);
  ByteReader r = byteReader(header, sizeof header);
  seekTo(&r, 4);
  uint32_t numTables = readU16(&r);
  for (uint32_t i = 0; i < numTables; ++i) {
    uint8_t entry[16];
    got = readAt(s, WholeFont, 12 + 16 * i, entry, sizeof entry);
    if (got != sizeof entry) return failedRead(s, got);
    if (std::memcmp(entry, "cmap", 4) != 0) continue;
    ByteReader e = byteReader(entry, sizeof entry);
    seekTo(&e, 4);
    tables->cmapChecksum = readU32(&e);
    return StatusOk;
  }
  return StatusInvalidParameter;
}

bool acceptedEncoding(uint16_t platform, uint16_t encoding) {
  return platform == PlatformWindows && (encoding == 1 || encoding == 10 || encoding == 0);
}

// Offset of the subtable of the first accepted encoding record whose format is `wanted`;
// false when there is none or an encoding record cannot be read.
bool findSubtable(const FontSource* s, uint16_t wanted, uint32_t* offset) {
  uint8_t bytes[8];
  if (!readExactly(s, CmapTag, 2, bytes, 2)) return false;
  ByteReader r = byteReader(bytes, 2);
  uint32_t numTables = readU16(&r);
  for (uint32_t i = 0; i < numTables; ++i) {
    if (!readExactly(s, CmapTag, 4 + 8 * i, bytes, 8)) return false;
    r = byteReader(bytes, 8);
    uint16_t platform = readU16(&r);
    uint16_t encoding = readU16(&r);
    uint32_t at = readU32(&r);
    if (!acceptedEncoding(platform, encoding)) continue;
    // A record whose format cannot be read is not of the wanted format.
    if (!readExactly(s, CmapTag, at, bytes, 2)) continue;
    r = byteReader(bytes, 2);
    if (readU16(&r) != wanted) continue;
    *offset = at;
    return true;
  }
  return false;
}

// The length of the subtable at `at` from its header, 0 when it cannot serve.
uint32_t subtableLength(const FontSource* s, uint16_t format, uint32_t at) {
  uint8_t header[Format12HeaderBytes];
  uint32_t headerBytes = format == 12 ? Format12HeaderBytes : 4;
  if (!readExactly(s, CmapTag, at, header, headerBytes)) return 0;
  ByteReader r = byteReader(header, headerBytes);
  if (format != 12) {
    seekTo(&r, 2);
    uint32_t length = readU16(&r);
    uint32_t least = format == 4 ? Format4HeaderBytes : Format0Bytes;
    return length >= least ? length : 0;
  }
  seekTo(&r, 4);
  uint32_t length = readU32(&r);
  seekTo(&r, 12);
  uint32_t nGroups = readU32(&r);
  if (!format12GroupsFit(nGroups, length) || uint64_t(at) + length > 0xFFFFFFFFu) return 0;
  // A length field may claim gigabytes: its last byte must exist before anything is allocated.
  uint8_t last;
  return readExactly(s, CmapTag, at + length - 1, &last, 1) ? length : 0;
}

bool convertCopy(uint16_t format, uint8_t* copy, uint32_t length) {
  if (format == 4) return convertFormat4(copy, length);
  if (format == 12) return convertFormat12(copy, length);
  return true; // format 0 stays as read
}

// The host-layout copy of the first accepted subtable of the wanted format, or null when
// there is none, it cannot be read whole, or it fails validation (it then counts as missing).
void* readCmapSubtable(const FontSource* s, uint16_t wanted) {
  uint32_t at = 0;
  if (!findSubtable(s, wanted, &at)) return nullptr;
  uint32_t length = subtableLength(s, wanted, at);
  if (length == 0) return nullptr;
  uint8_t* copy = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, length));
  if (copy == nullptr) return nullptr;
  if (readExactly(s, CmapTag, at, copy, length) && convertCopy(wanted, copy, length)) return copy;
  memFree(AllocProcessHeap, copy);
  return nullptr;
}

// A shorter OS/2 table (version 0) or none leaves the zeros.
void readOs2Ranges(const FontSource* s, FontTables* tables) {
  uint8_t bytes[Os2RangeBytes];
  if (!readExactly(s, Os2Tag, 0, bytes, Os2RangeBytes)) return;
  ByteReader r = byteReader(bytes, Os2RangeBytes);
  seekTo(&r, 42);
  for (uint32_t& range : tables->unicodeRanges) range = readU32(&r);
  seekTo(&r, 64);
  tables->firstCharIndex = readU16(&r);
}

// Block counts of many ranges: each range adds at most 65536 to a bucket
// (the largest row), so a 32-bit batch of fewer than 65536 ranges cannot overflow; batches
// are folded into the result with saturation, as overlapping groups may pass any bound.
struct BlockTally {
  uint32_t batch[BucketCount];
  uint32_t rangesInBatch;
  uint32_t row; // where the previous range started in the block table
  uint32_t* counts;
  uint64_t total;
};

void foldBatch(BlockTally* t) {
  for (uint32_t b = 0; b < BucketCount; ++b) {
    uint64_t sum = uint64_t(t->counts[b]) + t->batch[b];
    t->counts[b] = sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(sum);
    t->batch[b] = 0;
  }
  t->rangesInBatch = 0;
}

// Index of the first block row that does not end below the code point (BlockRowCount if none).
uint32_t firstRowNotBelow(uint32_t codePoint) {
  uint32_t low = 0, high = BlockRowCount;
  while (low < high) {
    uint32_t middle = (low + high) / 2;
    if (BlockTable[middle].last < codePoint) low = middle + 1;
    else high = middle;
  }
  return low;
}

// The first row that the range can meet. Fonts list ranges in ascending order, so the row
// of the previous range is the place to start; a range below it searches afresh.
uint32_t startRow(BlockTally* t, uint32_t first) {
  uint32_t i = t->row;
  if (i > 0 && BlockTable[i - 1].last >= first) return t->row = firstRowNotBelow(first);
  while (i < BlockRowCount && BlockTable[i].last < first) ++i;
  return t->row = i;
}

// The rule of addRangeToBlocks, starting at the first row the range can meet: fonts list
// hundreds of short ranges, often high in the table or in its gaps, and a walk from row 0
// for each of them would cost more than everything else the reader does.
void tallyRange(BlockTally* t, uint32_t first, uint32_t last) {
  t->total += uint64_t(last) - first + 1;
  for (uint32_t i = startRow(t, first); i < BlockRowCount && BlockTable[i].first <= last; ++i) {
    const BlockRow& row = BlockTable[i];
    t->batch[row.bucket] += (last < row.last ? last : row.last) -
                            (first > row.first ? first : row.first) + 1;
  }
  if (++t->rangesInBatch == 0xFFFF) foldBatch(t);
}

// The final segment 0xFFFF..0xFFFF counts as one character, and segments mapped to glyph 0
// count too, as the platform's own tables list them.
void tallyFormat4(BlockTally* t, const void* subtable) {
  Format4View v = format4View(subtable);
  for (uint32_t i = 0; i < v.segCount; ++i) tallyRange(t, v.startCode[i], v.endCode[i]);
}

void tallyFormat12(BlockTally* t, const void* subtable) {
  const Format12Group* groups = format12Groups(subtable);
  uint32_t n = format12GroupCount(subtable);
  for (uint32_t i = 0; i < n; ++i) tallyRange(t, groups[i].startCharCode, groups[i].endCharCode);
}

struct CountArgs {
  const FontTables* tables;
  uint32_t** blockCounts;
  uint32_t* charCount;
};

uint32_t countBody(void* context) {
  CountArgs* a = static_cast<CountArgs*>(context);
  const FontTables* tables = a->tables;
  uint32_t* counts = static_cast<uint32_t*>(
      memAlloc(AllocProcessHeap, HeapZeroMemory, BucketCount * sizeof(uint32_t)));
  if (counts == nullptr) return StatusNotEnoughMemory;
  memFree(AllocProcessHeap, *a->blockCounts);
  *a->blockCounts = counts;
  BlockTally t;
  std::memset(&t, 0, sizeof t);
  t.counts = counts;
  if (tables->format == 0) {
    t.total = 256;
  } else if (tables->format == 4) {
    tallyFormat4(&t, tables->subtable);
  } else if (tables->format == 12 && format12GroupCount(tables->subtable) != 0) {
    tallyFormat12(&t, tables->subtable);
  } else {
    return StatusInvalidParameter;
  }
  foldBatch(&t);
  *a->charCount = t.total > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(t.total);
  return StatusOk;
}

Status format4Glyph(const void* subtable, uint32_t codePoint, uint16_t* glyph) {
  uint32_t i = findFormat4Segment(subtable, codePoint);
  if (i == StatusNotFound) return StatusNotFound;
  *glyph = format4SegmentGlyph(subtable, i, codePoint);
  return StatusOk;
}

Status format12Glyph(const void* subtable, uint32_t codePoint, uint16_t* glyph) {
  const Format12Group* groups = format12Groups(subtable);
  int64_t low = 0;
  int64_t high = int64_t(format12GroupCount(subtable)) - 1;
  while (low <= high) {
    int64_t middle = (low + high) / 2;
    const Format12Group& g = groups[middle];
    if (codePoint < g.startCharCode) {
      high = middle - 1;
    } else if (codePoint > g.endCharCode) {
      low = middle + 1;
    } else {
      *glyph = uint16_t(g.startGlyphID + (codePoint - g.startCharCode));
      return StatusOk;
    }
  }
  return StatusNotFound;
}

struct GlyphArgs {
  const FontTables* tables;
  uint32_t codePoint;
  uint16_t* glyph;
};

uint32_t glyphBody(void* context) {
  GlyphArgs* a = static_cast<GlyphArgs*>(context);
  const void* subtable = a->tables->subtable;
  switch (a->tables->format) {
    case 4:
      return format4Glyph(subtable, a->codePoint, a->glyph);
    case 12:
      return format12Glyph(subtable, a->codePoint, a->glyph);
    case 0:
      // Only the 256 code points the table has: a higher one must not alias a low one.
      if (a->codePoint > 0xFF) return StatusNotFound;
      *a->glyph = format0Glyph(subtable, a->codePoint);
      return StatusOk;
    default:
      return StatusNotFound;
  }
}

struct ReadArgs {
  const FontSource* source;
  FontTables* tables;
};

uint32_t readBody(void* context) {
  ReadArgs* a = static_cast<ReadArgs*>(context);
  Status status = findCmapEntry(a->source, a->tables);
  if (status != StatusOk) return status;
  const uint16_t formats[] = {12, 4, 0};
  for (uint16_t format : formats) {
    a->tables->subtable = readCmapSubtable(a->source, format);
    if (a->tables->subtable == nullptr) continue;
    a->tables->format = format;
    readOs2Ranges(a->source, a->tables);
    return StatusOk;
  }
  return StatusInvalidParameter;
}

} // namespace

Status readFontTables(const FontSource* source, FontTables* tables) {
  if (tables == nullptr) return StatusInvalidParameter;
  *tables = FontTables();
  if (source == nullptr || source->read == nullptr) return StatusInvalidParameter;
  ReadArgs args = {source, tables};
  Status status = guardedCall(readBody, &args);
  if (status != StatusOk) {
    releaseFontTables(tables);
    tables->format = 0;
  }
  return status;
}

void releaseFontTables(FontTables* tables) {
  if (tables == nullptr) return;
  memFree(AllocProcessHeap, tables->subtable);
  tables->subtable = nullptr;
}

Status countCharacters(const FontTables* tables, uint32_t** blockCounts, uint32_t* charCount) {
  if (tables == nullptr || blockCounts == nullptr || charCount == nullptr ||
      tables->subtable == nullptr)
    return StatusInvalidParameter;
  if (tables->format != 0 && tables->format != 4 && tables->format != 12)
    return StatusInvalidParameter;
  CountArgs args = {tables, blockCounts, charCount};
  return guardedCall(countBody, &args);
}

uint32_t findFormat4Segment(const void* subtable, uint32_t codePoint) {
  if (subtable == nullptr || codePoint > 0xFFFF) return StatusNotFound;
  Format4View v = format4View(subtable);
  for (uint32_t i = 0; i < v.segCount; ++i) {
    if (codePoint > v.endCode[i]) continue;
    return codePoint < v.startCode[i] ? StatusNotFound : i;
  }
  return StatusNotFound;
}

Status glyphOfCodePoint(const FontTables* tables, uint32_t codePoint, uint16_t* glyph) {
  if (tables == nullptr || glyph == nullptr || tables->subtable == nullptr)
    return StatusInvalidParameter;
  GlyphArgs args = {tables, codePoint, glyph};
  return guardedCall(glyphBody, &args);
}
