// A mutator for font files that keeps the table directory and every table's offset and
// length consistent, so that mutations reach the cmap subtables instead of breaking the
// directory: the font is taken apart into its tables, one part is changed (a cmap
// subtable's bytes or header fields, the encoding records, another table, the table list),
// and the font is written again with a fresh directory. Inputs that are no single font get
// the fuzzer's own mutations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace sfnt_mutator {

typedef std::vector<uint8_t> Bytes;

struct Table {
  uint32_t tag;
  Bytes bytes;
};

struct Font {
  uint32_t version;
  std::vector<Table> tables;
};

inline uint32_t get16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
inline uint32_t get32(const uint8_t* p) { return get16(p) << 16 | get16(p + 2); }
inline void put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
inline void put32(uint8_t* p, uint32_t v) { put16(p, v >> 16); put16(p + 2, v); }

const uint32_t CmapTag = 0x636D6170; // 'cmap' read big-endian

// Splits a single font into its tables; false when the bytes are no font with a sound
// directory.
inline bool parse(const uint8_t* data, size_t size, Font* font) {
  if (size < 12) return false;
  font->version = get32(data);
  if (font->version != 0x00010000u && font->version != 0x74727565u && font->version != 0x4F54544Fu)
    return false;
  uint32_t n = get16(data + 4);
  if (n == 0 || 12 + 16 * size_t(n) > size) return false;
  font->tables.clear();
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* e = data + 12 + 16 * i;
    uint64_t at = get32(e + 8), length = get32(e + 12);
    if (at + length > size) return false;
    font->tables.push_back(Table{get32(e), Bytes(data + at, data + at + length)});
  }
  return true;
}

// The font with a directory that gives each table its true offset and length, tables
// 4-byte aligned; 0 when it does not fit into maxSize.
inline size_t write(const Font& font, uint8_t* out, size_t maxSize) {
  size_t n = font.tables.size();
  size_t at = 12 + 16 * n;
  size_t total = at;
  for (const Table& t : font.tables) total += (t.bytes.size() + 3) & ~size_t(3);
  if (n == 0 || n > 0xFFFF || total > maxSize) return 0;
  std::memset(out, 0, total);
  put32(out, font.version);
  put16(out + 4, uint32_t(n));
  for (size_t i = 0; i < n; ++i) {
    const Table& t = font.tables[i];
    uint8_t* e = out + 12 + 16 * i;
    put32(e, t.tag);
    put32(e + 4, uint32_t(t.bytes.size() * 2654435761u)); // any checkSum: the reader keeps it
    put32(e + 8, uint32_t(at));
    put32(e + 12, uint32_t(t.bytes.size()));
    if (!t.bytes.empty()) std::memcpy(out + at, t.bytes.data(), t.bytes.size());
    at += (t.bytes.size() + 3) & ~size_t(3);
  }
  return total;
}

// A subtable of the cmap: its encoding record and where its bytes lie in the table.
struct Subtable {
  uint32_t record; // offset of the encoding record
  uint32_t offset; // of the subtable in the table
  uint32_t end;    // the next subtable's offset or the table's end
};

inline std::vector<Subtable> subtables(const Bytes& cmap) {
  std::vector<Subtable> list;
  if (cmap.size() < 4) return list;
  uint32_t n = get16(&cmap[2]);
  for (uint32_t i = 0; i < n && 4 + 8 * (i + 1) <= cmap.size(); ++i) {
    uint32_t at = get32(&cmap[4 + 8 * i + 4]);
    if (at < cmap.size()) list.push_back(Subtable{4 + 8 * i, at, uint32_t(cmap.size())});
  }
  for (Subtable& s : list)
    for (const Subtable& t : list)
      if (t.offset > s.offset && t.offset < s.end) s.end = t.offset;
  return list;
}

// Replaces the bytes of a subtable, moving the subtables behind it by the change in size.
inline void splice(Bytes& cmap, const Subtable& s, const Bytes& replacement) {
  int64_t delta = int64_t(replacement.size()) - (s.end - s.offset);
  Bytes out(cmap.begin(), cmap.begin() + s.offset);
  out.insert(out.end(), replacement.begin(), replacement.end());
  out.insert(out.end(), cmap.begin() + s.end, cmap.end());
  for (const Subtable& t : subtables(cmap))
    if (t.offset >= s.end && t.record + 8 <= out.size())
      put32(&out[t.record + 4], uint32_t(int64_t(t.offset) + delta));
  cmap.swap(out);
}

// Sets a subtable's own length field to its size, as a sound font has it.
inline void fixLength(Bytes& sub) {
  if (sub.size() < 4) return;
  uint32_t format = get16(&sub[0]);
  if (format == 12 || format == 13 || format == 10 || format == 8) {
    if (sub.size() >= 8) put32(&sub[4], uint32_t(sub.size()));
  } else if (sub.size() <= 0xFFFF) {
    put16(&sub[2], uint32_t(sub.size()));
  }
}

// Counts in a subtable's header set to agree with its size, or to lie by a little.
inline void fixCounts(Bytes& sub, std::mt19937& rng) {
  if (sub.size() < 16) return;
  uint32_t format = get16(&sub[0]);
  int32_t lie = int32_t(rng() % 5) - 2;
  if (format == 4) {
    uint32_t segCount = uint32_t((sub.size() - 16) / 8 + lie);
    put16(&sub[6], (segCount * 2) & 0xFFFF);
  } else if (format == 12) {
    put32(&sub[12], uint32_t((sub.size() - 16) / 12 + lie));
  }
}

// Grows or shrinks a subtable by whole format-4 segments or format-12 groups, keeping the
// arrays in their places, or sorts its ranges so that look-ups meet ordered input.
inline void reshape(Bytes& sub, std::mt19937& rng) {
  if (sub.size() < 16) return;
  uint32_t format = get16(&sub[0]);
  if (format == 12) {
    size_t groups = (sub.size() - 16) / 12;
    size_t want = rng() % 2 ? groups + 1 + rng() % 8 : (groups ? rng() % groups : 0);
    sub.resize(16 + 12 * want);
    for (size_t g = groups; g < want; ++g) {
      uint32_t start = rng() % 3 ? rng() % 0x30000 : rng();
      uint32_t end = start + (rng() % 4 ? rng() % 300 : rng() % 0x20000);
      put32(&sub[16 + 12 * g], start);
      put32(&sub[16 + 12 * g + 4], rng() % 16 ? end : start - 1);
      put32(&sub[16 + 12 * g + 8], rng() % 4000);
    }
    fixCounts(sub, rng);
  } else if (format == 4) {
    uint32_t segCount = get16(&sub[6]) / 2;
    if (16 + 8 * size_t(segCount) > sub.size()) return;
    std::vector<uint16_t> arrays[4];
    for (int a = 0; a < 4; ++a)
      for (uint32_t i = 0; i < segCount; ++i)
        arrays[a].push_back(uint16_t(get16(&sub[(a ? 16 + 2 * a * segCount : 14) + 2 * i])));
    size_t tail = 16 + 8 * size_t(segCount);
    Bytes glyphs(sub.begin() + tail, sub.end());
    uint32_t extra = 1 + rng() % 4;
    for (uint32_t k = 0; k < extra; ++k) {
      uint16_t start = uint16_t(rng() % 0x10000), len = uint16_t(rng() % 200);
      arrays[0].insert(arrays[0].begin(), uint16_t(start + len));
      arrays[1].insert(arrays[1].begin(), start);
      arrays[2].insert(arrays[2].begin(), uint16_t(rng()));
      arrays[3].insert(arrays[3].begin(), uint16_t(rng() % 3 ? 0 : (rng() % 64) * 2));
    }
    segCount += extra;
    Bytes out(sub.begin(), sub.begin() + 14);
    out.resize(16 + 8 * size_t(segCount));
    put16(&out[6], segCount * 2);
    for (uint32_t i = 0; i < segCount; ++i) {
      put16(&out[14 + 2 * i], arrays[0][i]);
      put16(&out[16 + 2 * segCount + 2 * i], arrays[1][i]);
      put16(&out[16 + 4 * segCount + 2 * i], arrays[2][i]);
      put16(&out[16 + 6 * segCount + 2 * i], arrays[3][i]);
    }
    out.insert(out.end(), glyphs.begin(), glyphs.end());
    sub.swap(out);
  }
}

// One change to a cmap subtable.
inline void mutateSubtable(Bytes& cmap, std::mt19937& rng, size_t room) {
  std::vector<Subtable> list = subtables(cmap);
  if (list.empty()) return;
  const Subtable s = list[rng() % list.size()];
  Bytes sub(cmap.begin() + s.offset, cmap.begin() + s.end);
  switch (rng() % 4) {
    case 0: { // the fuzzer's own mutation of the subtable's bytes
      size_t cap = sub.size() + room;
      sub.resize(cap ? cap : 1);
      sub.resize(LLVMFuzzerMutate(sub.data(), s.end - s.offset, sub.size()));
      break;
    }
    case 1:
      reshape(sub, rng);
      break;
    case 2: { // a header field to a boundary value
      const uint32_t values[] = {0, 1, 2, 0xFF, 0x100, 0xFFFF, 0x7FFF, 0x8000, 0xFFFE};
      if (sub.size() >= 16) put16(&sub[2 * (rng() % 8)], values[rng() % 9]);
      break;
    }
    default: { // another format in the same bytes
      const uint32_t formats[] = {0, 4, 12, 6, 2, 13, 14};
      if (sub.size() >= 2) put16(&sub[0], formats[rng() % 7]);
      break;
    }
  }
  if (rng() % 4) fixLength(sub);
  if (rng() % 3 == 0) fixCounts(sub, rng);
  splice(cmap, s, sub);
}

// One change to the encoding records: which encodings the subtables claim, their order,
// and where they point.
inline void mutateRecords(Bytes& cmap, std::mt19937& rng) {
  std::vector<Subtable> list = subtables(cmap);
  if (list.empty()) return;
  uint8_t* r = &cmap[list[rng() % list.size()].record];
  const uint32_t encodings[][2] = {{3, 1}, {3, 10}, {3, 0}, {0, 3}, {1, 0}, {3, 2}};
  switch (rng() % 3) {
    case 0: {
      const uint32_t* e = encodings[rng() % 6];
      put16(r, e[0]);
      put16(r + 2, e[1]);
      break;
    }
    case 1:
      put32(r + 4, list[rng() % list.size()].offset); // share another record's subtable
      break;
    default:
      if (list.size() > 1) {
        uint8_t* other = &cmap[list[rng() % list.size()].record];
        for (int i = 0; i < 8; ++i) std::swap(r[i], other[i]);
      }
  }
}

inline size_t mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  Font font;
  std::mt19937 rng(seed);
  if (!parse(data, size, &font) || rng() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  Table* cmap = nullptr;
  for (Table& t : font.tables)
    if (t.tag == CmapTag) cmap = &t;
  size_t room = maxSize > size ? maxSize - size : 0;
  uint32_t what = rng() % 16;
  if (cmap && what < 9) {
    mutateSubtable(cmap->bytes, rng, room);
  } else if (cmap && what < 12) {
    mutateRecords(cmap->bytes, rng);
  } else if (what < 14) { // another table's bytes (OS/2, maxp, name...)
    Table& t = font.tables[rng() % font.tables.size()];
    size_t used = t.bytes.size();
    t.bytes.resize(used + (room < 64 ? room : 64) + 1);
    t.bytes.resize(LLVMFuzzerMutate(t.bytes.data(), used, t.bytes.size()));
  } else if (what == 14 && font.tables.size() > 1) { // a table dropped
    font.tables.erase(font.tables.begin() + rng() % font.tables.size());
  } else { // a table given twice, or renamed
    Table t = font.tables[rng() % font.tables.size()];
    if (rng() % 2) t.tag ^= 1u << (rng() % 32);
    font.tables.insert(font.tables.begin() + rng() % font.tables.size(), t);
  }
  size_t written = write(font, data, maxSize);
  return written ? written : LLVMFuzzerMutate(data, size, maxSize);
}

} // namespace sfnt_mutator
