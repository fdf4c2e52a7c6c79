// Benchmark of the font reader: the largest installed test font is read into memory once,
// then its cmap choice and per-block counts are timed through the memory source, and the
// same result through HarfBuzz (a new face, hb_face_collect_unicodes, findBlock per code
// point) on the same bytes. Prints microseconds per iteration, best of several rounds.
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

// The largest font file whose face 0 our reader can count.
fs::path largestFont(Bytes* bytes) {
  std::vector<std::pair<uintmax_t, fs::path>> files;
  for (const char* dir : FontDirectories) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file() && hasExtension(it->path()))
        files.emplace_back(it->file_size(), it->path());
  }
  std::sort(files.rbegin(), files.rend());
  for (const auto& file : files) {
    *bytes = readFile(file.second);
    uint32_t count = 0;
    uint32_t* counts = nullptr;
    Status status = readAndCount(*bytes, &count, &counts);
    memFree(AllocProcessHeap, counts);
    if (status == StatusOk) return file.second;
  }
  return fs::path();
}

uint32_t harfBuzzCount(hb_blob_t* blob, uint32_t* counts) {
  hb_face_t* face = hb_face_create(blob, 0);
  hb_set_t* set = hb_set_create();
  hb_face_collect_unicodes(face, set);
  std::fill(counts, counts + BucketCount, 0u);
  hb_codepoint_t c = HB_SET_VALUE_INVALID;
  uint32_t total = 0;
  while (hb_set_next(set, &c)) {
    ++total;
    const BlockRow* row = findBlock(c);
    if (row) ++counts[row->bucket];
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
  // A font file may be named; by default the largest installed test font is measured.
  fs::path path = argc > 1 ? fs::path(argv[1]) : largestFont(&bytes);
  if (argc > 1) bytes = readFile(path);
  if (path.empty()) {
    std::fprintf(stderr, "no installed test font with a usable cmap\n");
    return 1;
  }
  uint32_t ours = 0;
  uint32_t* counts = nullptr;
  double ourTime = bestMicroseconds(200, [&] { readAndCount(bytes, &ours, &counts); });
  memFree(AllocProcessHeap, counts);

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                   unsigned(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  uint32_t hbCounts[BucketCount];
  uint32_t theirs = 0;
  double hbTime = bestMicroseconds(20, [&] { theirs = harfBuzzCount(blob, hbCounts); });
  hb_blob_destroy(blob);

  std::printf("font: %s (%zu bytes)\n", path.c_str(), bytes.size());
  std::printf("reader (readFontTables + countCharacters): %.1f us per iteration, %u characters\n",
              ourTime, ours);
  std::printf("harfbuzz (collect_unicodes + findBlock per code point): %.1f us per iteration, "
              "%u characters\n", hbTime, theirs);
  std::printf("reader is %.1f times %s\n", ourTime < hbTime ? hbTime / ourTime : ourTime / hbTime,
              ourTime < hbTime ? "faster" : "slower");
  return 0;
}
