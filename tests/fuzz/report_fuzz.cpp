// velmora-report's commands over arbitrary bytes taken as a font file: every face's analysis,
// ranges, counts, charmap, health (in rows and in JSON) and compare of the first two faces;
// and the same bytes as the text of --text-file. Mutations keep the directory sound (see
// sfnt_mutator.h) so that they reach the subtables.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/report/report_commands.h"
#include "app/report/report_compare.h"
#include "app/report/report_output.h"
#include "app/report/report_run.h"
#include "lib/fontdata/font_source_memory.h"
#include "tests/fuzz/sfnt_mutator.h"

namespace {

const uint32_t MaxCharacters = 1u << 16; // fonts claiming more are counted, not listed

void discard(void*, const char*, uint32_t) {}

const uint32_t Commands[] = {CommandRanges, CommandCounts, CommandCharMap, CommandHealth};

void runCommands(const ReportFace* face, const FaceAnalysis* a, const BlockSet* blocks, bool json) {
  ReportOptions options = {};
  ReportWriter w = {};
  w.json = json;
  for (uint32_t command : Commands) {
    if (command != CommandCounts && a->charCount > MaxCharacters) continue;
    options.command = command;
    beginDocument(&w, commandName(command));
    beginFace(&w, u"fuzz.ttf", 0, true);
    runFaceCommand(&options, face, a, blocks, &w);
    endFace(&w);
    endDocument(&w);
  }
}

bool analyse(const uint8_t* data, uint32_t size, uint32_t index, const BlockSet* blocks,
             MemoryFontData* font, ReportFace* face, FaceAnalysis* a) {
  *face = ReportFace();
  if (!openMemoryFont(data, size, index, font, &face->source)) return false;
  analyseFace(&face->source, blocks, a);
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  setReportStreams(discard, nullptr, discard, nullptr);
  uint32_t n = uint32_t(size);
  BlockSet blocks = programBlockSet(nullptr);
  MemoryFontData fonts[2];
  ReportFace faces[2];
  FaceAnalysis analyses[2] = {};
  bool opened[2] = {};
  uint32_t faceCount = faceCountOfFile(data, n);
  for (uint32_t i = 0; i < 2 && i < faceCount; ++i) {
    opened[i] = analyse(data, n, i, &blocks, &fonts[i], &faces[i], &analyses[i]);
    if (opened[i] && analyses[i].status == StatusOk) runCommands(&faces[i], &analyses[i], &blocks, i == 1);
  }
  if (opened[0] && analyses[0].status == StatusOk && analyses[0].charCount <= MaxCharacters) {
    const FaceAnalysis& other = opened[1] && analyses[1].status == StatusOk &&
                                analyses[1].charCount <= MaxCharacters ? analyses[1] : analyses[0];
    ReportWriter w = {};
    compareCommand(&analyses[0], &other, &blocks, &w);
  }
  for (FaceAnalysis& a : analyses) releaseFaceAnalysis(&a);
  std::vector<char16_t> units(size + 1);
  utf8ToUnits(data, n, units.data());
  flushStream(&reportOut);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  return sfnt_mutator::mutate(data, size, maxSize, seed);
}
