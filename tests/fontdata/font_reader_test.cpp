// The TrueType table reader over font bytes in memory: the committed fixtures, and malformed
// fonts built here, one per kind of damage.
#include "lib/fontdata/font_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/char_entries.h"
#include "lib/fontdata/block_table.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// These index the counts array and are not row numbers: U+FFFF is in row 141 of the block table
// but in bucket 140, because two earlier rows share bucket 14.
const uint32_t BucketBasicLatin = 1;
const uint32_t BucketPrivateUse = 129;
const uint32_t BucketSpecials = 140;
const uint32_t BucketDeseret = 153;
const uint32_t BucketMathAlphanumeric = 176;
const uint32_t BucketMahjong = 177;
const uint32_t BucketCjkExtensionB = 181;
const uint32_t BucketPrivateUse15 = 186;
// Counts stop at this value instead of wrapping round to a small one.
const uint32_t Saturated = 0xFFFFFFFFu;
// The four unicodeRanges words expected from each fixture whose case has hasRanges set.
const uint32_t FixtureRanges[4] = {0x80000001, 0x40000002, 0x20000004, 0x10000008};

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// A file that cannot be opened gives an empty vector, not an error.
Bytes fixture(const char* name) {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/fonts/" + name;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A font read through the memory source, with its block counts when asked.
struct ReadFont {
  // The font is read from this copy, so it has to stay alive and unchanged while source is in use.
  Bytes bytes;
  MemoryFontData data;
  FontSource source;
  FontTables tables;
  Status readStatus;
  uint32_t* counts;
  uint32_t charCount;
  Status countStatus;

  // Releases what readFont obtained, so a ReadFont must not be copied: both copies would release
  // the same tables and counts. It also needs readFont to have run, since a plain declaration
  // leaves the members unset.
  ~ReadFont() {
    releaseFontTables(&tables);
    memFree(AllocProcessHeap, counts);
  }
};

// Opens face 0, reads its tables and, if that worked, counts its characters. It returns void
// because ASSERT_TRUE needs that, and reports through the two status members.
void readFont(const Bytes& bytes, ReadFont* f) {
  // Callers often pass a temporary, so the source must be opened over the member and not over the
  // argument.
  f->bytes = bytes;
  // Tables and counts are set before the assertion can leave the function, because the destructor
  // uses them on that path too.
  f->tables = FontTables();
  f->counts = nullptr;
  // A conspicuous value, so that a total which was never written cannot pass for a real one.
  f->charCount = 0xDEADBEEF;
  ASSERT_TRUE(openMemoryFont(f->bytes.data(), uint32_t(f->bytes.size()), 0, &f->data, &f->source));
  f->readStatus = readFontTables(&f->source, &f->tables);
  // A refused font is not counted, and countStatus still gets a definite value.
  f->countStatus = f->readStatus == StatusOk
                       ? countCharacters(&f->tables, &f->counts, &f->charCount)
                       : StatusInvalidParameter;
}

// Adds in 64 bits and returns the low 32, which is exact for the small fixtures it is used on.
uint32_t sumOfCounts(const uint32_t* counts) {
  uint64_t sum = 0;
  for (uint32_t b = 0; b < BucketCount; ++b) sum += counts[b];
  return uint32_t(sum);
}

// When status is not StatusOk, the remaining fields are not looked at.
struct FixtureCase {
  const char* file;
  Status status;
  uint32_t format;
  uint32_t charCount;
  uint32_t cmapChecksum; // from the file's directory, as make_fixtures.py prints it
  uint32_t firstCharIndex;
  bool hasRanges;
};

// The totals are written as sums of the mapped ranges. For zero_word.ttf that is U+0041 to U+0044,
// U+0061 and U+0062, and the final 0xFFFF segment: 4 + 2 + 1 = 7.
const FixtureCase FixtureCases[] = {
    {"format0.ttf", StatusOk, 0, 256, 0x9C576D94, 0x20, true},
    {"formats_4_12.ttf", StatusOk, 12, 26 + 40, 0x00BD0A01, 0x41, true},
    {"symbol.ttf", StatusOk, 4, 0x5F + 1, 0x000CF0B0, 0xF020, true},
    {"os2_v0.ttf", StatusOk, 4, 26 + 1, 0x000C008D, 0, false},
    {"supplementary.ttf", StatusOk, 12, 3 + 26 + 10 + 4, 0x002689F5, 0x41, true},
    {"zero_word.ttf", StatusOk, 4, 4 + 2 + 1, 0x00D10073, 0x41, true},
    {"broken_only.ttf", StatusInvalidParameter, 0, 0, 0, 0, false},
};

TEST(FontReader, FixturesThroughTheMemorySource) {
  for (const FixtureCase& c : FixtureCases) {
    SCOPED_TRACE(c.file);
    ReadFont f;
    readFont(fixture(c.file), &f);
    ASSERT_EQ(f.readStatus, c.status);
    if (c.status != StatusOk) {
      // A refused font must leave no subtable behind.
      EXPECT_EQ(f.tables.subtable, nullptr);
      continue;
    }
    EXPECT_EQ(f.tables.format, c.format);
    EXPECT_EQ(f.tables.cmapChecksum, c.cmapChecksum);
    EXPECT_EQ(f.tables.firstCharIndex, c.firstCharIndex);
    // Without hasRanges all four words must be 0.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(f.tables.unicodeRanges[i], c.hasRanges ? FixtureRanges[i] : 0u) << i;
    ASSERT_EQ(f.countStatus, StatusOk);
    EXPECT_EQ(f.charCount, c.charCount);
    // Every listed code point of these fixtures lies in a block, except format 0 which has none.
    EXPECT_EQ(sumOfCounts(f.counts), c.format == 0 ? 0u : c.charCount);
  }
}

struct BucketCase {
  const char* file;
  uint32_t bucket;
  uint32_t count;
};

const BucketCase BucketCases[] = {
    {"formats_4_12.ttf", BucketBasicLatin, 26},
    {"formats_4_12.ttf", BucketDeseret, 40},
    {"formats_4_12.ttf", BucketSpecials, 0}, // format 12 has no final 0xFFFF group
    {"symbol.ttf", BucketPrivateUse, 0x5F},
    {"symbol.ttf", BucketSpecials, 1},     // the final 0xFFFF segment
    {"os2_v0.ttf", BucketSpecials, 1},
    {"supplementary.ttf", BucketBasicLatin, 3},
    {"supplementary.ttf", BucketMathAlphanumeric, 26},
    {"supplementary.ttf", BucketCjkExtensionB, 10},
    {"supplementary.ttf", BucketMahjong, 4},
    {"zero_word.ttf", BucketBasicLatin, 6}, // U+0042 maps to glyph 0 and still counts
};

// Looks at single buckets, where the test before it only compared the sum, so characters counted
// in the wrong block show up here.
TEST(FontReader, BlockCountsOfFixtures) {
  for (const BucketCase& c : BucketCases) {
    SCOPED_TRACE(std::string(c.file) + " bucket " + std::to_string(c.bucket));
    ReadFont f;
    readFont(fixture(c.file), &f);
    ASSERT_EQ(f.countStatus, StatusOk);
    EXPECT_EQ(f.counts[c.bucket], c.count);
  }
}

struct GlyphCase {
  const char* file;
  uint32_t codePoint;
  Status status;
  uint16_t glyph; // expected when found
};

// The glyph ids that make_fixtures.py assigns.
const GlyphCase GlyphCases[] = {
    {"formats_4_12.ttf", 0x41, StatusOk, 1},
    {"formats_4_12.ttf", 0x5A, StatusOk, 26},
    {"formats_4_12.ttf", 0x61, StatusNotFound, 0}, // only the format-4 table has it
    {"formats_4_12.ttf", 0x10400, StatusOk, 53},
    {"formats_4_12.ttf", 0x10427, StatusOk, 92},
    {"formats_4_12.ttf", 0x10428, StatusNotFound, 0},
    {"formats_4_12.ttf", 0x40, StatusNotFound, 0},
    {"format0.ttf", 0x00, StatusOk, 0},
    {"format0.ttf", 0x20, StatusOk, 1},
    {"format0.ttf", 0x41, StatusOk, 0x22},
    {"format0.ttf", 0x7E, StatusOk, 95},
    {"format0.ttf", 0xFF, StatusOk, 0},
    {"format0.ttf", 0x141, StatusNotFound, 0}, // not the glyph of 0x41
    {"symbol.ttf", 0xF020, StatusOk, 1},
    {"symbol.ttf", 0xF07E, StatusOk, 0x5F},
    {"symbol.ttf", 0x41, StatusNotFound, 0},
    {"zero_word.ttf", 0x41, StatusOk, 1},
    {"zero_word.ttf", 0x42, StatusOk, 0}, // the glyph-array word is 0: found, glyph 0
    {"zero_word.ttf", 0x43, StatusOk, 2},
    {"zero_word.ttf", 0x44, StatusOk, 3},
    {"zero_word.ttf", 0x45, StatusNotFound, 0},
    {"zero_word.ttf", 0x61, StatusOk, 4},
    {"zero_word.ttf", 0x62, StatusOk, 5},
    {"zero_word.ttf", 0x60, StatusNotFound, 0},
    {"zero_word.ttf", 0xFFFF, StatusOk, 0},
    {"zero_word.ttf", 0x10041, StatusNotFound, 0}, // above 0xFFFF: not U+0041
    {"supplementary.ttf", 0x43, StatusOk, 3},
    {"supplementary.ttf", 0x1D400, StatusOk, 4},
    {"supplementary.ttf", 0x1D419, StatusOk, 29},
    {"supplementary.ttf", 0x1F000, StatusOk, 40},
    {"supplementary.ttf", 0x1F003, StatusOk, 43},
    {"supplementary.ttf", 0x1F004, StatusNotFound, 0},
    {"supplementary.ttf", 0x20000, StatusOk, 30},
    {"supplementary.ttf", 0x20009, StatusOk, 39},
    {"supplementary.ttf", 0x1FFFF, StatusNotFound, 0},
    {"supplementary.ttf", 0x110000, StatusNotFound, 0},
};

// Inside a run the glyph follows the distance from its start: U+10400 has glyph 53, so U+10427, 39
// further on, has 53 + 39 = 92.
TEST(FontReader, GlyphsOfFixtures) {
  for (const GlyphCase& c : GlyphCases) {
    SCOPED_TRACE(std::string(c.file) + " U+" + hex(c.codePoint));
    ReadFont f;
    readFont(fixture(c.file), &f);
    ASSERT_EQ(f.readStatus, StatusOk);
    // A look-up that finds nothing must leave the output as it was, hence a start value that none
    // of the cases expects.
    uint16_t glyph = 0xEEEE;
    EXPECT_EQ(glyphOfCodePoint(&f.tables, c.codePoint, &glyph), c.status);
    EXPECT_EQ(glyph, c.status == StatusOk ? c.glyph : 0xEEEE);
  }
}

// The result is either a segment index or StatusNotFound. U+0045 lies between the end of segment 0
// and the start of segment 1, and 0x10041 must not be cut to 16 bits, where it would match segment
// 0 as 0x41.
TEST(FontReader, SegmentSearchOfFormat4) {
  ReadFont f;
  readFont(fixture("zero_word.ttf"), &f);
  ASSERT_EQ(f.tables.format, 4u);
  EXPECT_EQ(findFormat4Segment(f.tables.subtable, 0x41), 0u);
  EXPECT_EQ(findFormat4Segment(f.tables.subtable, 0x44), 0u);
  EXPECT_EQ(findFormat4Segment(f.tables.subtable, 0x45), StatusNotFound);
  EXPECT_EQ(findFormat4Segment(f.tables.subtable, 0x62), 1u);
  EXPECT_EQ(findFormat4Segment(f.tables.subtable, 0xFFFF), 2u);
  EXPECT_EQ(findFormat4Segment(f.tables.subtable, 0x10041), StatusNotFound);
}

TEST(FontReader, ArgumentsAndReplacedCounts) {
  ReadFont f;
  readFont(fixture("zero_word.ttf"), &f);
  uint16_t glyph = 0;
  uint32_t count = 0;
  EXPECT_EQ(readFontTables(&f.source, nullptr), StatusInvalidParameter);
  // The format is a supported one, so the null subtable is the reason for the refusal.
  FontTables empty = FontTables();
  empty.format = 4;
  EXPECT_EQ(glyphOfCodePoint(nullptr, 0x41, &glyph), StatusInvalidParameter);
  EXPECT_EQ(glyphOfCodePoint(&f.tables, 0x41, nullptr), StatusInvalidParameter);
  EXPECT_EQ(glyphOfCodePoint(&empty, 0x41, &glyph), StatusInvalidParameter);
  EXPECT_EQ(countCharacters(&empty, &f.counts, &count), StatusInvalidParameter);
  EXPECT_EQ(countCharacters(&f.tables, nullptr, &count), StatusInvalidParameter);
  EXPECT_EQ(countCharacters(&f.tables, &f.counts, nullptr), StatusInvalidParameter);
  // A shallow copy that shares the subtable with f.tables. It must not be released, as f does
  // that.
  FontTables odd = f.tables;
  odd.format = 6;
  EXPECT_EQ(countCharacters(&odd, &f.counts, &count), StatusInvalidParameter);
  // A second count replaces the array (ASan reports the old one if it leaks).
  uint32_t* first = f.counts;
  // The call gets a pointer to the array from readFont and must free it as it stores the new one.
  // After that, first may only be compared, not followed.
  ASSERT_EQ(countCharacters(&f.tables, &f.counts, &count), StatusOk);
  EXPECT_NE(f.counts, first);
  EXPECT_EQ(count, 7u);

  // Starting from non-zero bytes shows that the reader clears its output even when it refuses the
  // source.
  FontTables filled;
  std::memset(&filled, 0xAB, sizeof filled);
  EXPECT_EQ(readFontTables(nullptr, &filled), StatusInvalidParameter);
  EXPECT_EQ(filled.subtable, nullptr);
  EXPECT_EQ(filled.cmapChecksum, 0u);
}

// --- Character table -----------------------------------------------------------------

uint16_t fakeAdvance(void* context, uint32_t codePoint) {
  // The context is the caller's call counter. The advance depends on the code point, so an entry
  // that received another one's advance is noticed.
  ++*static_cast<uint32_t*>(context);
  return uint16_t(codePoint * 3);
}

// Format 0 lists all 256 codes, mapped or not, and the advance callback runs once for each. The
// fixture's glyphs start at 1 for 0x20, so 0x41 has 0x41 - 0x1F = 0x22.
TEST(FontReader, CharacterTableOfFormat0) {
  ReadFont f;
  readFont(fixture("format0.ttf"), &f);
  std::vector<CharEntry> entries(256);
  uint32_t calls = 0;
  ASSERT_EQ(fillCharEntries(&f.tables, entries.data(), 256, fakeAdvance, &calls), 256u);
  EXPECT_EQ(calls, 256u);
  for (uint32_t c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(entries[c].codePoint, c);
    EXPECT_EQ(entries[c].glyph, c >= 0x20 && c < 0x7F ? c - 0x1F : 0);
    EXPECT_EQ(entries[c].advance, uint16_t(c * 3));
  }
}

// Capacity 7 takes the whole font, 3 stops in the middle of the first segment and 0 must write
// nothing. U+0042 gets an entry although its glyph is 0.
TEST(FontReader, CharacterTableFollowsTheSegmentsAndStopsWhenFull) {
  ReadFont f;
  readFont(fixture("zero_word.ttf"), &f);
  const CharEntry expected[] = {{0x41, 1, 0}, {0x42, 0, 0}, {0x43, 2, 0}, {0x44, 3, 0},
                                {0x61, 4, 0}, {0x62, 5, 0}, {0xFFFF, 0, 0}};
  const uint32_t capacities[] = {7, 3, 0};
  for (uint32_t capacity : capacities) {
    SCOPED_TRACE(capacity);
    // One guard entry past the capacity must stay untouched.
    std::vector<CharEntry> entries(capacity + 1, CharEntry{0xEEEEEEEE, 0xEEEE, 0xEEEE});
    ASSERT_EQ(fillCharEntries(&f.tables, entries.data(), capacity, nullptr, nullptr), capacity);
    for (uint32_t i = 0; i < capacity; ++i) {
      EXPECT_EQ(entries[i].codePoint, expected[i].codePoint) << i;
      EXPECT_EQ(entries[i].glyph, expected[i].glyph) << i;
    }
    EXPECT_EQ(entries[capacity].codePoint, 0xEEEEEEEEu);
  }
}

// The table is filled by walking the groups, the expected glyph comes from a look-up, so the two
// ways are checked against each other.
TEST(FontReader, CharacterTableOfFormat12) {
  ReadFont f;
  readFont(fixture("supplementary.ttf"), &f);
  std::vector<CharEntry> entries(f.charCount);
  ASSERT_EQ(fillCharEntries(&f.tables, entries.data(), f.charCount, nullptr, nullptr), 43u);
  for (const CharEntry& e : entries) {
    SCOPED_TRACE(e.codePoint);
    uint16_t glyph = 0;
    ASSERT_EQ(glyphOfCodePoint(&f.tables, e.codePoint, &glyph), StatusOk);
    EXPECT_EQ(e.glyph, glyph);
  }
  // The three Basic Latin characters come first, so index 3 is the start of the next group.
  EXPECT_EQ(entries[3].codePoint, 0x1D400u);
}

// --- Malformed fonts built in memory -------------------------------------------------

void put16(Bytes* b, uint32_t v) {
  // Font data is big-endian, so the high byte goes first: 0x1234 is appended as 0x12, 0x34.
  b->push_back(uint8_t(v >> 8));
  b->push_back(uint8_t(v));
}

void put32(Bytes* b, uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}

void set16(Bytes* b, size_t at, uint32_t v) {
  (*b)[at] = uint8_t(v >> 8);
  (*b)[at + 1] = uint8_t(v);
}

// The tag must have four characters, because sfnt copies exactly four bytes of it.
struct Table {
  const char* tag;
  Bytes bytes;
};

// A TrueType font of the given tables; numTables may claim more entries than are written.
Bytes sfnt(const std::vector<Table>& tables, uint32_t numTables = 0xFFFFFFFF) {
  Bytes b;
  put32(&b, 0x00010000);
  // Only the count in the header is overridden. The offsets below still follow from the tables
  // really written, so a false claim leaves the rest of the font intact.
  put16(&b, numTables == 0xFFFFFFFF ? uint32_t(tables.size()) : numTables);
  put16(&b, 0);
  put16(&b, 0);
  put16(&b, 0);
  // The data starts behind the 12-byte header and one 16-byte entry per table, at 28 for a single
  // table. The tables follow each other without padding.
  uint32_t offset = uint32_t(12 + 16 * tables.size());
  for (const Table& t : tables) {
    b.insert(b.end(), t.tag, t.tag + 4);
    put32(&b, 0x12345678);
    put32(&b, offset);
    put32(&b, uint32_t(t.bytes.size()));
    offset += uint32_t(t.bytes.size());
  }
  for (const Table& t : tables) b.insert(b.end(), t.bytes.begin(), t.bytes.end());
  return b;
}

// One record of the cmap header together with the subtable it points to.
struct Encoding {
  uint16_t platform, encoding;
  Bytes subtable;
};

Bytes cmap(const std::vector<Encoding>& records) {
  Bytes b;
  put16(&b, 0);
  put16(&b, uint32_t(records.size()));
  // Subtable offsets count from the start of the cmap table: 4 bytes of header and 8 per record,
  // so 12 when there is one record.
  uint32_t offset = uint32_t(4 + 8 * records.size());
  for (const Encoding& r : records) {
    put16(&b, r.platform);
    put16(&b, r.encoding);
    put32(&b, offset);
    offset += uint32_t(r.subtable.size());
  }
  for (const Encoding& r : records) b.insert(b.end(), r.subtable.begin(), r.subtable.end());
  return b;
}

// With rangeOffset 0 the glyph is the code plus delta, modulo 65536. Otherwise rangeOffset is a
// distance in bytes from its own word to the glyph word of the segment's first code.
struct Segment {
  uint16_t start, end;
  int16_t delta;
  uint16_t rangeOffset;
};

// A format-4 subtable; `length` and `segCountX2` override the true values when not 0.
Bytes format4(const std::vector<Segment>& segs, const std::vector<uint16_t>& glyphs = {},
              uint32_t length = 0, uint32_t segCountX2 = 0) {
  // The arrays are written with their true sizes even when a length or count is overridden, so
  // exactly one field is wrong in a damaged subtable.
  Bytes b;
  uint32_t n = uint32_t(segs.size());
  put16(&b, 4);
  // Seven header words and the pad word make 16 bytes, and each segment adds four words. Two
  // segments without glyphs give 16 + 8 * 2 = 32.
  put16(&b, length ? length : 16 + 8 * n + 2 * uint32_t(glyphs.size()));
  put16(&b, 0);
  put16(&b, segCountX2 ? segCountX2 : 2 * n);
  put16(&b, 0);
  put16(&b, 0);
  put16(&b, 0);
  for (const Segment& s : segs) put16(&b, s.end);
  // The pad word that the format puts between the end codes and the start codes.
  put16(&b, 0);
  for (const Segment& s : segs) put16(&b, s.start);
  for (const Segment& s : segs) put16(&b, uint16_t(s.delta));
  for (const Segment& s : segs) put16(&b, s.rangeOffset);
  for (uint16_t g : glyphs) put16(&b, g);
  return b;
}

// Maps start to glyph and each following code point to the next glyph.
struct Group {
  uint32_t start, end, glyph;
};

// A format-12 subtable; `length` and `nGroups` override the true values when not 0.
Bytes format12(const std::vector<Group>& groups, uint32_t length = 0, uint32_t nGroups = 0) {
  Bytes b;
  put16(&b, 12);
  put16(&b, 0);
  // 16 bytes of header and 12 per group.
  put32(&b, length ? length : 16 + 12 * uint32_t(groups.size()));
  put32(&b, 0);
  put32(&b, nGroups ? nGroups : uint32_t(groups.size()));
  for (const Group& g : groups) {
    put32(&b, g.start);
    put32(&b, g.end);
    put32(&b, g.glyph);
  }
  return b;
}

// Writes all 256 glyph bytes, each code mapped to itself, whatever length is declared. The true
// length is 6 + 256 = 262; 200 claims fewer bytes than the glyphs need.
Bytes format0(uint32_t length) {
  Bytes b;
  put16(&b, 0);
  put16(&b, length);
  put16(&b, 0);
  for (uint32_t c = 0; c < 256; ++c) b.push_back(uint8_t(c));
  return b;
}

// The single subtable sits under platform 3, encoding 1, which the reader accepts, so a refusal is
// due to the subtable.
Bytes fontWith(const Bytes& subtable) { return sfnt({{"cmap", cmap({{3, 1, subtable}})}}); }

// The delta turns 0x41 into glyph 1 and 0x5A into 26. In the closing segment 0xFFFF + 1 wraps to
// glyph 0, but it still counts, which makes 27 characters.
const std::vector<Segment> Letters = {{0x41, 0x5A, 1 - 0x41, 0}, {0xFFFF, 0xFFFF, 1, 0}};

std::vector<Group> repeatedGroups(uint32_t count, Group g) { return std::vector<Group>(count, g); }

Bytes truncatedDirectory() {
  // The header announces three tables, and the cut at byte 36 falls in the middle of the second
  // entry, before cmap is reached.
  Bytes b = sfnt({{"abcd", {}}, {"efgh", {}}, {"cmap", cmap({{3, 1, format4(Letters)}})}});
  b.resize(12 + 16 + 8); // the second entry is cut
  return b;
}

// The walk meets the missing records before any accepted one.
Bytes encodingRecordsPastTheTable() {
  Bytes c = cmap({{1, 0, format4(Letters)}});
  // Offset 2 holds the number of records. 200 of them would need 4 + 8 * 200 = 1604 bytes, while
  // the table has 44.
  set16(&c, 2, 200);
  return sfnt({{"cmap", c}});
}

// An offset of 5 points between two glyph words. For 0x42 the two bytes to read are the last one
// of the subtable and the one behind it, so the look-up expects glyph 0.
Bytes oddRangeOffset() {
  return fontWith(format4({{0x41, 0x42, 0, 5}, {0xFFFF, 0xFFFF, 1, 0}}, {7, 8}));
}

// The fields are checked from left to right: a failing readStatus or countStatus ends the case,
// and what follows it is not compared.
struct MalformedCase {
  const char* name;
  Bytes font;
  Status readStatus;
  uint32_t format;     // when read
  Status countStatus;  // when read
  uint32_t charCount;  // when counted
  uint32_t bucket;     // a bucket to check when counted, BucketCount for none
  uint32_t bucketCount;
  uint32_t codePoint;  // a look-up when read
  Status glyphStatus;
  uint16_t glyph;
};

// One past the last bucket index, so it cannot be mistaken for a real bucket.
const uint32_t NoBucket = BucketCount;

// A row whose font the reader refuses, or whose only subtable has no groups to count.
MalformedCase refused(const char* name, Bytes font, Status readStatus, uint32_t format = 0,
                      Status countStatus = StatusOk) {
  // The zeros and StatusNotFound are fillers that the test does not reach for such a row.
  return {name, font, readStatus, format, countStatus, 0, NoBucket, 0, 0, StatusNotFound, 0};
}

// Several numbers are chosen for 32-bit arithmetic. 0x15555556 groups of 12 bytes make
// 0x100000008, which would wrap to 8 and seem to fit. 70000 groups of 65536 characters make
// 4587520000, beyond the largest 32-bit value, so bucket and total saturate. The group 0 to
// 0xFFFFFFFF holds one character more than 32 bits can express.
std::vector<MalformedCase> malformedCases() {
  return {
      refused("odd segCountX2", fontWith(format4(Letters, {}, 0, 3)), 87),
      refused("huge segCountX2", fontWith(format4(Letters, {}, 0, 0xFFFE)), 87),
      refused("length longer than the table", fontWith(format4(Letters, {}, 4000)), 87),
      refused("length shorter than the arrays", fontWith(format4(Letters, {}, 20)), 87),
      refused("length below the header", fontWith(format4(Letters, {}, 8)), 87),
      {"glyph-array word past the copy",
       fontWith(format4({{0x41, 0x43, 0, 4}, {0xFFFF, 0xFFFF, 1, 0}}, {9})), 0, 4, 0, 4, NoBucket,
       0, 0x43, StatusOk, 0},
      {"glyph-array word inside the copy",
       fontWith(format4({{0x41, 0x43, 0, 4}, {0xFFFF, 0xFFFF, 1, 0}}, {9, 10, 11})), 0, 4, 0, 4,
       NoBucket, 0, 0x43, StatusOk, 11},
      {"idRangeOffset far outside", fontWith(format4({{0x41, 0x41, 0, 0xFFFF}, {0xFFFF, 0xFFFF, 1, 0}})),
       0, 4, 0, 2, NoBucket, 0, 0x41, StatusOk, 0},
      {"odd idRangeOffset", oddRangeOffset(), 0, 4, 0, 3, NoBucket, 0, 0x42, StatusOk, 0},
      refused("segment start above end", fontWith(format4({{0x50, 0x41, 0, 0}, {0xFFFF, 0xFFFF, 1, 0}})), 87),
      refused("group start above end", fontWith(format12({{0x50, 0x41, 1}})), 87),
      refused("nGroups overflowing 12 x nGroups", fontWith(format12({{0x41, 0x41, 1}}, 0, 0x15555556)), 87),
      refused("nGroups beyond the length", fontWith(format12({{0x41, 0x41, 1}}, 0, 2)), 87),
      refused("format-12 length of gigabytes", fontWith(format12({{0x41, 0x41, 1}}, 0xFFFFFF00)), 87),
      {"broken format 12 falls back to format 4",
       sfnt({{"cmap", cmap({{3, 10, format12({{0x41, 0x41, 1}}, 0, 0x15555556)},
                            {3, 1, format4(Letters)}})}}),
       0, 4, 0, 27, BucketSpecials, 1, 0x42, StatusOk, 2},
      refused("format 12 without groups", fontWith(format12({})), 0, 12, 87),
      refused("format 0 shorter than its glyphs", fontWith(format0(200)), 87),
      {"format 0", fontWith(format0(262)), 0, 0, 0, 256, BucketBasicLatin, 0, 0x41, StatusOk, 0x41},
      refused("unaccepted encodings only", sfnt({{"cmap", cmap({{3, 2, format4(Letters)},
                                                          {0, 3, format4(Letters)}})}}), 87),
      refused("encoding records past the table", encodingRecordsPastTheTable(), 87),
      refused("no cmap", sfnt({{"OS/2", Bytes(100, 0)}}), 87),
      refused("truncated directory", truncatedDirectory(), StatusInvalidData),
      refused("numTables beyond the data", sfnt({{"abcd", {}}}, 0xFFFF), StatusInvalidData),
      {"overlapping groups whose total passes 0x110000",
       fontWith(format12(repeatedGroups(20, {0, 0x10FFFF, 1}))), 0, 12, 0, 20 * 0x110000,
       BucketBasicLatin, 20 * 96, 0x10FFFF, StatusOk, uint16_t(1 + 0x10FFFF)},
      {"overlapping groups saturating a bucket and the total",
       fontWith(format12(repeatedGroups(70000, {0xF0000, 0xFFFFF, 5}))), 0, 12, 0, Saturated,
       BucketPrivateUse15, Saturated, 0xF0001, StatusOk, 6},
      {"group reaching 0xFFFFFFFF", fontWith(format12({{0, 0xFFFFFFFF, 0}})), 0, 12, 0, Saturated,
       BucketBasicLatin, 96, 0xFFFFFFFF, StatusOk, 0xFFFF},
      {"unordered segments", fontWith(format4({{0x61, 0x62, 0, 0}, {0x41, 0x42, 0, 0},
                                               {0xFFFF, 0xFFFF, 1, 0}})),
       0, 4, 0, 5, BucketBasicLatin, 4, 0x41, StatusNotFound, 0},
  };
}

// A damaged font must either be refused with no subtable kept, or be read with predictable counts
// and look-ups.
TEST(FontReader, MalformedFonts) {
  for (const MalformedCase& c : malformedCases()) {
    SCOPED_TRACE(c.name);
    ReadFont f;
    readFont(c.font, &f);
    ASSERT_EQ(f.readStatus, c.readStatus);
    if (c.readStatus != StatusOk) {
      EXPECT_EQ(f.tables.subtable, nullptr);
      continue;
    }
    EXPECT_EQ(f.tables.format, c.format);
    ASSERT_EQ(f.countStatus, c.countStatus);
    // A format 12 subtable without groups can be read, but counting it fails.
    if (c.countStatus != StatusOk) continue;
    // Overlapping ranges are counted each time they occur, and unordered segments are counted too:
    // two, two and the closing one give 5.
    EXPECT_EQ(f.charCount, c.charCount);
    if (c.bucket != NoBucket) EXPECT_EQ(f.counts[c.bucket], c.bucketCount);
    uint16_t glyph = 0xEEEE;
    // Where the glyph word lies outside the subtable, the code is still found, with glyph 0: 0x43
    // in a segment from 0x41 needs the third word when only one is there. With unordered segments
    // 0x41 is not found, because the first segment ending at or after it starts at 0x61.
    EXPECT_EQ(glyphOfCodePoint(&f.tables, c.codePoint, &glyph), c.glyphStatus);
    if (c.glyphStatus == StatusOk) EXPECT_EQ(glyph, c.glyph);
  }
}

// The counts of every bucket agree with addRangeToBlocks over the same ranges, for ranges at
// row edges, in gaps, across gaps and rows, and past the last row.
TEST(FontReader, BlockCountsAgreeWithTheBlockTable) {
  std::vector<Group> groups = {
      {0x800, 0x8FF, 1},        {0x7FF, 0x900, 1},         {0x5C0, 0x5F0, 1},
      {0, 0x10FFFF, 1},         {0x10FFFE, 0x10FFFF, 1},   {0x110000, 0x200000, 1},
      {0x1D800, 0x1DAAF, 1},    {0xFFFF, 0x10000, 1},      {0x2FA1F, 0xE0000, 1},
  };
  // Each row adds its first and last code point alone, and its last together with the one after,
  // so a limit that is off by one changes some bucket.
  for (uint32_t r = 0; r < BlockRowCount; ++r) {
    groups.push_back({BlockTable[r].first, BlockTable[r].first, 1});
    groups.push_back({BlockTable[r].last, BlockTable[r].last, 1});
    groups.push_back({BlockTable[r].last, BlockTable[r].last + 1, 1});
  }
  uint32_t expected[BucketCount] = {};
  // The total also includes code points that lie in no row, since the reader counts those as
  // characters without giving them a block. It stays far below the 32-bit limit, so saturation
  // plays no part here.
  uint64_t total = 0;
  for (const Group& g : groups) {
    addRangeToBlocks(g.start, g.end, expected);
    total += uint64_t(g.end) - g.start + 1;
  }
  ReadFont f;
  readFont(fontWith(format12(groups)), &f);
  ASSERT_EQ(f.countStatus, StatusOk);
  EXPECT_EQ(f.charCount, total);
  for (uint32_t b = 0; b < BucketCount; ++b) EXPECT_EQ(f.counts[b], expected[b]) << b;
}

// --- The memory source -----------------------------------------------------------------

// A collection of two faces: face 1's offset table comes first at offset 0 of tag 0, and
// its tables are found through its own directory.
Bytes collection() {
  // The two faces differ in the format of their cmap, and only the second has an OS/2 table, so a
  // reader that opens the wrong face gives itself away.
  Bytes a = sfnt({{"cmap", cmap({{3, 1, format4(Letters)}})}});
  Bytes b = sfnt({{"OS/2", Bytes(86, 7)}, {"cmap", cmap({{3, 1, format0(262)}})}});
  Bytes ttc;
  put32(&ttc, 0x74746366);
  put32(&ttc, 0x00010000);
  put32(&ttc, 2);
  // The collection header is 12 bytes and two 4-byte face offsets, so the first face starts at 20.
  uint32_t offsetA = 20, offsetB = offsetA + uint32_t(a.size());
  put32(&ttc, offsetA);
  put32(&ttc, offsetB);
  // Directory offsets count from the start of the file.
  for (Bytes* face : {&a, &b}) {
    // sfnt counted the offsets from the start of its own font, so each needs the position of its
    // face added.
    uint32_t base = face == &a ? offsetA : offsetB;
    uint32_t n = uint32_t((*face)[4] << 8 | (*face)[5]);
    for (uint32_t i = 0; i < n; ++i) {
      // The offset field is 8 bytes into a 16-byte directory entry, and the entries begin at byte
      // 12 of the face.
      size_t at = 12 + 16 * i + 8;
      uint32_t v = uint32_t((*face)[at]) << 24 | (*face)[at + 1] << 16 | (*face)[at + 2] << 8 |
                   (*face)[at + 3];
      set16(face, at, (v + base) >> 16);
      set16(face, at + 2, (v + base) & 0xFFFF);
    }
  }
  ttc.insert(ttc.end(), a.begin(), a.end());
  ttc.insert(ttc.end(), b.begin(), b.end());
  return ttc;
}

TEST(FontSourceMemory, FacesOfACollection) {
  Bytes ttc = collection();
  const uint32_t formats[] = {4, 0};
  for (uint32_t face = 0; face < 2; ++face) {
    SCOPED_TRACE(face);
    MemoryFontData data;
    FontSource source;
    ASSERT_TRUE(openMemoryFont(ttc.data(), uint32_t(ttc.size()), face, &data, &source));
    uint8_t header[4];
    // Tag 0 reads from the face's own offset table. The start of the file would give the
    // collection's tag instead.
    ASSERT_EQ(source.read(source.context, 0, 0, header, 4), 4u);
    EXPECT_EQ(header[0] << 8 | header[1], 1); // the face's own version 0x00010000
    FontTables tables;
    ASSERT_EQ(readFontTables(&source, &tables), StatusOk);
    EXPECT_EQ(tables.format, formats[face]);
    // The OS/2 table of face 1 consists of bytes of value 7. Face 0 has no such table, and its
    // ranges are 0.
    EXPECT_EQ(tables.unicodeRanges[0], face == 1 ? 0x07070707u : 0u);
    releaseFontTables(&tables);
  }
  MemoryFontData data;
  FontSource source;
  // Face 2 does not exist. In the next line the data ends at byte 16, just where the offset of
  // face 1 would begin.
  EXPECT_FALSE(openMemoryFont(ttc.data(), uint32_t(ttc.size()), 2, &data, &source));
  EXPECT_FALSE(openMemoryFont(ttc.data(), 16, 1, &data, &source));
}

TEST(FontSourceMemory, ReadsLikeTheFontDataQuery) {
  // With two directory entries OS/2 lies at bytes 44 to 48 and cmap at 49 and 50, the end of the
  // file. Offset 5 therefore reads 9 and 8, and offset 6 with two bytes would pass the end.
  Bytes font = sfnt({{"OS/2", {1, 2, 3, 4, 5}}, {"cmap", {9, 8}}});
  MemoryFontData data;
  FontSource source;
  ASSERT_TRUE(openMemoryFont(font.data(), uint32_t(font.size()), 0, &data, &source));
  const uint32_t os2 = tableTag('O', 'S', '/', '2');
  uint8_t buffer[8] = {};
  // The first member is the byte expected at the start of the buffer. The offset 0xFFFFFFF0 added
  // to 44 would wrap to 28 in 32 bits and land inside the file, yet it must fail. Size 0 asks for
  // the table's length.
  struct ReadCase {
    const char* name;
    uint32_t tag, offset, size, result;
    uint8_t first;
  };
  const ReadCase cases[] = {
      // As the platform answers (measured): at most the table's length, read from the
      // table's start plus the offset, past the table's end too while within the file.
      {"whole table", os2, 0, 5, 5, 1},
      {"more than the table", os2, 0, 8, 5, 1},
      {"crossing the end into the next table", os2, 3, 4, 4, 4},
      {"at the end: the next table's bytes", os2, 5, 2, 2, 9},
      {"past the end of the file", os2, 6, 2, FontDataError, 0},
      {"far past the end of the file", os2, 0xFFFFFFF0, 2, FontDataError, 0},
      {"missing table", tableTag('m', 'a', 'x', 'p'), 0, 4, FontDataError, 0},
      {"size query", os2, 0, 0, 5, 0},
      {"whole font", 0, 0, 4, 4, 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(source.read(source.context, c.tag, c.offset, buffer, c.size), c.result);
    // A size query delivers no bytes, so there is nothing to compare.
    if (c.result != FontDataError && c.result != 0 && c.size) EXPECT_EQ(buffer[0], c.first);
    if (c.result == FontDataError) EXPECT_NE(source.lastError(source.context), StatusOk);
  }
  // One byte less than the 12-byte header.
  EXPECT_FALSE(openMemoryFont(font.data(), 11, 0, &data, &source));
  Bytes notFont(64, 0);
  EXPECT_FALSE(openMemoryFont(notFont.data(), 64, 0, &data, &source));
}

TEST(FontSourceMemory, TableRunningPastTheFileIsCut) {
  Bytes font = sfnt({{"cmap", {1, 2, 3, 4}}});
  // The entry starts at byte 12, its length field is 12 bytes further on, and the added 2 selects
  // the low half.
  set16(&font, 12 + 12 + 2, 100); // declared length 100, four bytes present
  MemoryFontData data;
  FontSource source;
  ASSERT_TRUE(openMemoryFont(font.data(), uint32_t(font.size()), 0, &data, &source));
  // As large as the declared length, so the limit of 4 comes from the bytes present and not from
  // the buffer.
  uint8_t buffer[100];
  EXPECT_EQ(source.read(source.context, tableTag('c', 'm', 'a', 'p'), 0, buffer, 100), 4u);
}

} // namespace
