// Every malformed font of the build's corpus (tests/fixtures/fonts/make_malformed_fonts.py)
// through the file check, the platform's private loading and the reader, in one process:
// a file the check refuses never reaches the platform; the platform's loading never fails
// inside (a negative result); and for every file the platform draws as itself (its cmap,
// OS/2, maxp and head are the file's) the reader on the platform gives the counts, format
// and glyph count that the portable reader gives on the same bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/char_table_win.h"
#include "app/font_names.h"
#include "lib/fontdata/font_file_check.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"
#include "tests/app/malformed_corpus_win.h"

namespace {

typedef std::vector<uint8_t> Bytes;

const uint32_t AnalysedTables[] = {tableTag('c', 'm', 'a', 'p'), tableTag('O', 'S', '/', '2'),
                                   tableTag('m', 'a', 'x', 'p'), tableTag('h', 'e', 'a', 'd')};

std::vector<std::string> corpusFiles() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((corpusDir() + "\\*.tt?").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names.push_back(found.cFileName);
  while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

Bytes readBytes(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the reader answers for a font: its status, and the counts when it succeeded.
struct Analysis {
  Status status;
  uint32_t charCount;
  uint32_t format;
  uint32_t glyphs;
};

Analysis analyse(const FontSource* source) {
  Analysis a = {};
  FontTables tables;
  a.status = readFontTables(source, &tables);
  uint32_t* counts = nullptr;
  if (a.status == StatusOk) a.status = countCharacters(&tables, &counts, &a.charCount);
  a.format = tables.format;
  uint8_t g[2] = {};
  if (source->read(source->context, tableTag('m', 'a', 'x', 'p'), 4, g, 2) == 2)
    a.glyphs = uint32_t(g[0]) << 8 | g[1];
  memFree(AllocProcessHeap, counts);
  releaseFontTables(&tables);
  return a;
}

uint32_t dcRead(void* dc, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  return GetFontData(static_cast<HDC>(dc), tag, offset, buffer, size);
}

Status dcError(void*) { return GetLastError(); }

bool sameTables(HDC dc, const FontSource* file) {
  for (uint32_t tag : AnalysedTables) {
    uint32_t size = file->read(file->context, tag, 0, nullptr, 0);
    if (size != GetFontData(dc, tag, 0, nullptr, 0)) return false;
    if (size == FontDataError || size == 0) continue;
    Bytes a(size), b(size);
    if (file->read(file->context, tag, 0, a.data(), size) != size ||
        GetFontData(dc, tag, 0, b.data(), size) != size || a != b)
      return false;
  }
  return true;
}

struct Tally {
  uint32_t refused, notLoaded, notItself, compared;
};

// size: a height of its own for each file. The platform keeps the last fonts it made for
// reuse by their description, and would hand the previous file's face to the next file of
// the same family at the same size.
void runOne(const std::string& name, HDC dc, int size, Tally* t) {
  std::string path = corpusDir() + "\\" + name;
  Bytes bytes = readBytes(path);
  FontFileCheck check = checkFontFile(bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size()));
  if (check.fault != FontFileSound) {
    ++t->refused;
    return;
  }
  MemoryFontData data;
  FontSource file;
  FaceDescription face = {};
  ASSERT_TRUE(openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &file));
  Analysis expected = analyse(&file);
  int added = AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
  ASSERT_GE(added, 0) << "the platform's loader failed inside";
  if (added == 0 || readFaceDescription(&file, &face) != StatusOk) {
    if (added) RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
    ++t->notLoaded;
    return;
  }
  HFONT font = CreateFontW(-size, 0, 0, 0, int(face.weight), face.italic, 0, 0, DEFAULT_CHARSET,
                           OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, reinterpret_cast<const wchar_t*>(face.family));
  HGDIOBJ previous = SelectObject(dc, font);
  if (sameTables(dc, &file)) {
    FontSource platform = {dcRead, dcError, dc};
    Analysis got = analyse(&platform);
    EXPECT_EQ(expected.status, got.status);
    EXPECT_EQ(expected.charCount, got.charCount);
    EXPECT_EQ(expected.format, got.format);
    EXPECT_EQ(expected.glyphs, got.glyphs);
    ++t->compared;
  } else {
    ++t->notItself;
    if (std::getenv("VELMORA_LIST_OTHERS")) std::printf("drawn as another font: %s\n", name.c_str());
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
}

TEST(MalformedFonts, CheckedLoadedAndReadAlike) {
  std::vector<std::string> names = corpusFiles();
  ASSERT_GE(names.size(), 300u) << "no corpus under " << corpusDir();
  HDC dc = CreateCompatibleDC(nullptr);
  Tally t = {};
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    runOne(names[i], dc, 10 + int(i % 64), &t);
  }
  DeleteDC(dc);
  std::printf("%u fonts: %u refused by the check, %u not loaded by the platform, %u drawn as "
              "another font, %u compared\n",
              unsigned(names.size()), t.refused, t.notLoaded, t.notItself, t.compared);
  // Most files are damaged past loading; enough must load for the comparison to mean much.
  EXPECT_GE(t.compared, 100u);
}

// Fonts whose maxp counts no glyph: the platform answers the width query with success and
// leaves the buffer as it was, so the table must say that no width was measured, one query
// a character and by ranges alike.
TEST(MalformedFonts, GlyphlessFontsGiveNoWidths) {
  for (const char* name : {"glyphs-zero_word-0.ttf", "glyphs-format0-0.ttf"}) {
    std::string path = corpusDir() + "\\" + name;
    ASSERT_GT(AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), 0) << path;
    Bytes bytes = readBytes(path);
    MemoryFontData data;
    FontSource file;
    FaceDescription face = {};
    ASSERT_TRUE(openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &file));
    ASSERT_EQ(readFaceDescription(&file, &face), StatusOk);
    for (bool byRanges : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (byRanges ? " by ranges" : " one by one"));
      app.memoryDc = CreateCompatibleDC(nullptr);
      HFONT font = CreateFontW(byRanges ? -17 : -19, 0, 0, 0, int(face.weight), 0, 0, 0,
                               DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH,
                               reinterpret_cast<const wchar_t*>(face.family));
      HGDIOBJ previous = SelectObject(app.memoryDc, font);
      ASSERT_EQ(openFontTables(app.memoryDc, &app.fontTables), 0u);
      ASSERT_EQ(countCharacters(&app.fontTables, &app.blockCounts, &app.charCount), 0u);
      std::vector<CharEntry> entries(app.charCount, CharEntry{0, 0, 1234});
      app.charTable = entries.data();
      setRangeAdvances(byRanges);
      fillCharTable(app.charCount);
      setRangeAdvances(true);
      ASSERT_EQ(app.charTableCount, app.charCount);
      for (const CharEntry& e : entries) EXPECT_EQ(AdvanceUnmeasured, e.advance) << e.codePoint;
      SelectObject(app.memoryDc, previous);
      DeleteDC(app.memoryDc);
      DeleteObject(font);
      releaseFontTables(&app.fontTables);
      memFree(AllocProcessHeap, app.blockCounts);
      app = AppState();
    }
    RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
  }
}

} // namespace
