// Benchmark of the font reader: the installed test font that maps the most characters is
// read into memory once, then its cmap choice and per-block counts are timed through the
// memory source, and the same result through HarfBuzz (a new face, hb_face_collect_unicodes,
// the set walked range by range and each range split at block boundaries, as the reader
// counts a segment) on the same bytes. Prints microseconds per iteration, best of several
// rounds, and checks that both give the same counts.
#include <hb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/fontdata/block_table.h"
#include "lib/fontdata/font_reader.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

namespace {

namespace fs = std::filesystem;

const char* const FontDirectories[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/truetype/wine",   "/usr/share/fonts/truetype/freefont",
    "/usr/share/fonts/truetype/droid",  "/usr/share/wine/fonts",
};
const int Rounds = 7;

typedef std::vector<uint8_t> Bytes;

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes bytes(fs::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

bool hasExtension(const fs::path& p) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), ::tolower);
  return e == ".ttf" || e == ".ttc" || e == ".otf";
}

// Our reader's whole task on the font: 0 when it has a usable cmap subtable.
Status readAndCount(const Bytes& bytes, uint32_t* charCount, uint32_t** counts) {
  MemoryFontData data;
  FontSource source;
  if (!openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &source))
    return StatusInvalidData;
  FontTables tables;
  Status status = readFontTables(&source, &tables);
  if (status == StatusOk) status = countCharacters(&tables, counts, charCount);
  releaseFontTables(&tables);
  return status;
}

// The font file whose face 0 maps the most characters: the size of a file says little of
// its cmap (the largest test font maps 679 characters).
fs::path fullestFont(Bytes* bytes) {
  fs::path best;
  uint32_t most = 0;
  for (const char* dir : FontDirectories) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file() || !hasExtension(it->path())) continue;
      Bytes candidate = readFile(it->path());
      uint32_t count = 0;
      uint32_t* counts = nullptr;
      Status status = readAndCount(candidate, &count, &counts);
      memFree(AllocProcessHeap, counts);
      if (status == StatusOk && count > most) {
        most = count;
        best = it->path();
        bytes->swap(candidate);
      }
    }
  }
  return best;
}

uint32_t harfBuzzCount(hb_blob_t* blob, uint32_t* counts) {
  hb_face_t* face = hb_face_create(blob, 0);
  hb_set_t* set = hb_set_create();
  hb_face_collect_unicodes(face, set);
  std::fill(counts, counts + BucketCount, 0u);
  hb_codepoint_t first = HB_SET_VALUE_INVALID, last = HB_SET_VALUE_INVALID;
  uint32_t total = 0;
  while (hb_set_next_range(set, &first, &last)) {
    total += last - first + 1;
    for (uint64_t c = first; c <= last;) {
      const BlockRow* row = findBlock(uint32_t(c));
      uint64_t end = row && row->last < last ? row->last : last;
      if (!row) end = c; // between blocks: one code point at a time
      else counts[row->bucket] += uint32_t(end - c + 1);
      c = end + 1;
    }
  }
  hb_set_destroy(set);
  hb_face_destroy(face);
  return total;
}

typedef std::chrono::steady_clock Clock;

template <typename Body>
double bestMicroseconds(int iterations, Body body) {
  double best = 1e300;
  for (int round = 0; round < Rounds; ++round) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < iterations; ++i) body();
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    best = std::min(best, us / iterations);
  }
  return best;
}

} // namespace

int main(int argc, char** argv) {
  Bytes bytes;
  // A font file may be named; by default the installed test font with the most characters.
  fs::path path = argc > 1 ? fs::path(argv[1]) : fullestFont(&bytes);
  if (argc > 1) bytes = readFile(path);
  if (path.empty()) {
    std::fprintf(stderr, "no installed test font with a usable cmap\n");
    return 1;
  }
  uint32_t ours = 0;
  uint32_t* counts = nullptr;
  double ourTime = bestMicroseconds(200, [&] {
    memFree(AllocProcessHeap, counts);
    counts = nullptr;
    readAndCount(bytes, &ours, &counts);
  });

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                   unsigned(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  uint32_t hbCounts[BucketCount];
  uint32_t theirs = 0;
  double hbTime = bestMicroseconds(20, [&] { theirs = harfBuzzCount(blob, hbCounts); });
  hb_blob_destroy(blob);

  std::printf("font: %s (%zu bytes)\n", path.c_str(), bytes.size());
  std::printf("reader (readFontTables + countCharacters): %.1f us per iteration, %u characters\n",
              ourTime, ours);
  std::printf("harfbuzz (collect_unicodes + ranges split at blocks): %.1f us per iteration, "
              "%u characters\n", hbTime, theirs);
  std::printf("reader is %.1f times %s\n", ourTime < hbTime ? hbTime / ourTime : ourTime / hbTime,
              ourTime < hbTime ? "faster" : "slower");
  bool same = counts != nullptr && ours == theirs;
  for (uint32_t b = 0; same && b < BucketOther; ++b) same = counts[b] == hbCounts[b];
  std::printf("block counts %s\n", same ? "agree" : "DIFFER");
  memFree(AllocProcessHeap, counts);
  return 0;
}
