// The check of a font file's bytes before the platform sees them: one damaged copy of a
// fixture per kind of fault, and the sound fixtures.
#include "lib/fontdata/font_file_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "lib/fontdata/font_reader.h"
#include "lib/fontdata/font_source_memory.h"

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes fixture(const char* name) {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/fonts/" + name;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put32(Bytes& b, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(value >> (24 - 8 * i));
}

void put16(Bytes& b, uint32_t at, uint32_t value) {
  b[at] = uint8_t(value >> 8);
  b[at + 1] = uint8_t(value);
}

uint32_t get32(const Bytes& b, uint32_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Offset of the directory entry of the tag in a single font.
uint32_t entryOf(const Bytes& b, const char* tag) {
  uint32_t n = uint32_t(b[4]) << 8 | b[5];
  for (uint32_t i = 0; i < n; ++i)
    if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
  ADD_FAILURE() << "no " << tag;
  return 0;
}

// A collection of one face: the font's tables stay where they are, behind a 16-byte header
// that shifts every offset.
Bytes collectionOf(const Bytes& font) {
  Bytes c = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
  Bytes shifted = font;
  uint32_t n = uint32_t(font[4]) << 8 | font[5];
  for (uint32_t i = 0; i < n; ++i) put32(shifted, 12 + 16 * i + 8, get32(font, 12 + 16 * i + 8) + 16);
  c.insert(c.end(), shifted.begin(), shifted.end());
  return c;
}

struct Case {
  const char* name;
  std::function<void(Bytes&)> damage;
  uint32_t fault;
  const char* tag; // the table named, or null
};

const Case Cases[] = {
    {"sound", [](Bytes&) {}, FontFileSound, nullptr},
    {"empty", [](Bytes& b) { b.clear(); }, FontFileEmpty, nullptr},
    {"junk", [](Bytes& b) { std::memcpy(&b[0], "junk", 4); }, FontFileNotFont, nullptr},
    {"three bytes", [](Bytes& b) { b.resize(3); }, FontFileNotFont, nullptr},
    {"offset table cut", [](Bytes& b) { b.resize(8); }, FontFileCutDirectory, nullptr},
    {"no tables", [](Bytes& b) { put16(b, 4, 0); }, FontFileNoTables, nullptr},
    {"directory past the end", [](Bytes& b) { put16(b, 4, 0xFFFF); }, FontFileCutDirectory, nullptr},
    {"head far past the end", [](Bytes& b) { put32(b, entryOf(b, "head") + 8, 0xFFFFFFF0); },
     FontFileTableOutside, "head"},
    {"OS/2 far past the end", [](Bytes& b) { put32(b, entryOf(b, "OS/2") + 8, 0xFFFFFFF0); },
     FontFileTableOutside, "OS/2"},
    {"cmap length wraps", [](Bytes& b) { put32(b, entryOf(b, "cmap") + 12, 0xFFFFFFFF); },
     FontFileTableOutside, "cmap"},
    {"file cut inside the tables", [](Bytes& b) { b.resize(b.size() - 40); },
     FontFileTableOutside, nullptr},
    {"no head", [](Bytes& b) { std::memcpy(&b[entryOf(b, "head")], "hexd", 4); },
     FontFileMissingTable, "head"},
    {"empty head entry", [](Bytes& b) { put32(b, entryOf(b, "head") + 12, 0); },
     FontFileMissingTable, "head"},
    {"short maxp", [](Bytes& b) { put32(b, entryOf(b, "maxp") + 12, 4); },
     FontFileShortTable, "maxp"},
    {"name strings outside", [](Bytes& b) { put16(b, get32(b, entryOf(b, "name") + 8) + 4, 0xFFF0); },
     FontFileBadNames, "name"},
    {"collection of one", [](Bytes& b) { b = collectionOf(b); }, FontFileSound, nullptr},
    {"collection without faces", [](Bytes& b) { b = collectionOf(b); put32(b, 8, 0); },
     FontFileBadCollection, nullptr},
    {"collection counting too many", [](Bytes& b) { b = collectionOf(b); put32(b, 8, 0x40000000); },
     FontFileBadCollection, nullptr},
    {"collection face past the end", [](Bytes& b) { b = collectionOf(b); put32(b, 12, 0xFFFFFFF8); },
     FontFileBadFaceOffset, nullptr},
    {"collection face on junk", [](Bytes& b) { b = collectionOf(b); put32(b, 12, 2); },
     FontFileBadFaceOffset, nullptr},
};

TEST(FontFileCheck, EachKindOfDamage) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    Bytes b = fixture("zero_word.ttf");
    ASSERT_FALSE(b.empty());
    c.damage(b);
    FontFileCheck check = checkFontFile(b.empty() ? nullptr : b.data(), uint32_t(b.size()));
    EXPECT_EQ(c.fault, check.fault);
    if (c.tag) EXPECT_EQ(tableTag(c.tag[0], c.tag[1], c.tag[2], c.tag[3]), check.tag);
    EXPECT_EQ(c.fault == FontFileSound ? 1u : 0u, check.faceCount);
  }
}

TEST(FontFileCheck, EveryFixtureIsSound) {
  const char* names[] = {"broken_only.ttf", "format0.ttf", "formats_4_12.ttf", "os2_v0.ttf",
                         "supplementary.ttf", "symbol.ttf", "layout_cjk.ttf", "char_map_grid.ttf"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Bytes b = fixture(name);
    EXPECT_EQ(uint32_t(FontFileSound), checkFontFile(b.data(), uint32_t(b.size())).fault);
  }
}

// The memory source looks tables up as the platform does: an empty entry counts as missing
// and a later entry of the same tag serves.
TEST(FontFileCheck, EmptyEntryGivesWayToTheNextOfItsTag) {
  Bytes b = fixture("zero_word.ttf");
  uint32_t cmap = entryOf(b, "cmap");
  uint32_t head = entryOf(b, "head"); // after cmap: the directory is sorted by tag
  ASSERT_LT(cmap, head);
  std::memcpy(&b[head], "cmap", 4); // a second cmap entry over the head table's bytes
  put32(b, cmap + 12, 0);           // and the first one empty
  MemoryFontData data;
  FontSource source;
  ASSERT_TRUE(openMemoryFont(b.data(), uint32_t(b.size()), 0, &data, &source));
  EXPECT_EQ(get32(b, head + 12), source.read(source.context, tableTag('c', 'm', 'a', 'p'), 0, nullptr, 0));
}

} // namespace
