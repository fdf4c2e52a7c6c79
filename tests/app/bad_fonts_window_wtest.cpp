// Broken fonts chosen in the main window: for a sample of every kind of damage in the
// malformed-font corpus, a copy that passes the file check, that the platform loads and
// draws as itself, and that the reader refuses. Choosing it writes the reader's error into
// the status line and keeps the previous font, its counts and its analysis.
#include "tests/app/main_dialog_driver.h"
#include "tests/app/malformed_corpus_win.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "app/font_names.h"
#include "app/status_line.h"
#include "lib/fontdata/font_file_check.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/error_text.h"
#include "lib/runtime/memory.h"

using namespace dialogdriver;

namespace {

typedef std::vector<uint8_t> Bytes;

const uint32_t SamplesPerKind = 3;
// Copies of fixtures that the dialog driver does not load itself, so that no sound font of
// the same family can answer for the broken one.
const char* const Sources[] = {"zero_word", "char_map_grid", "layout_cjk"};

Bytes readBytes(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fromSource(const std::string& name) {
  for (const char* s : Sources)
    if (name.find(std::string("-") + s + "-") != std::string::npos) return true;
  return false;
}

std::u16string trimmed(std::u16string s) {
  while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n' || s.back() == u' ')) s.pop_back();
  return s;
}

struct Sample {
  std::string file;
  std::string family;
  Status status; // what the reader answers on the file's bytes
};

// A damaged copy that the window can meet: sound for the check, refused by the reader.
bool sampleOf(const std::string& name, Sample* sample) {
  std::string path = corpusDir() + "\\" + name;
  Bytes bytes = readBytes(path);
  if (bytes.empty() || checkFontFile(bytes.data(), uint32_t(bytes.size())).fault != FontFileSound)
    return false;
  MemoryFontData data;
  FontSource source;
  FaceDescription face = {};
  if (!openMemoryFont(bytes.data(), uint32_t(bytes.size()), 0, &data, &source) ||
      readFaceDescription(&source, &face) != StatusOk)
    return false;
  FontTables tables;
  uint32_t* counts = nullptr;
  uint32_t count = 0;
  Status status = readFontTables(&source, &tables);
  if (status == StatusOk) status = countCharacters(&tables, &counts, &count);
  releaseFontTables(&tables);
  memFree(AllocProcessHeap, counts);
  if (status == StatusOk) return false;
  sample->file = path;
  sample->family.clear();
  for (const char16_t* c = face.family; *c; ++c) sample->family += char(*c);
  sample->status = status;
  return true;
}

// Up to SamplesPerKind files of each kind (the name's first word), in name order.
std::map<std::string, std::vector<Sample>> samplesByKind() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((corpusDir() + "\\*.ttf").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do names.push_back(found.cFileName);
    while (FindNextFileA(h, &found));
    FindClose(h);
  }
  std::sort(names.begin(), names.end());
  std::map<std::string, std::vector<Sample>> kinds;
  for (const std::string& name : names) {
    std::string kind = name.substr(0, name.find('-'));
    Sample s;
    if (fromSource(name) && kinds[kind].size() < SamplesPerKind && sampleOf(name, &s))
      kinds[kind].push_back(s);
  }
  return kinds;
}

// The system's text of the status without the line break that ends it (the status bar
// shows the break as blanks).
std::u16string errorLine(Status status) {
  char16_t text[1 + ErrorTextCapacity];
  char16_t line[StatusLineUnits];
  systemErrorText(nullptr, text, status, 0);
  copyStatusLine(text, line);
  return trimmed(line);
}

TEST(BadFontsInTheWindow, TheErrorGoesToTheStatusLineAndThePreviousFontStays) {
  std::map<std::string, std::vector<Sample>> kinds = samplesByKind();
  // The kinds whose damage the check lets through to the platform.
  for (const char* kind : {"flip", "subtable", "records", "missing"})
    EXPECT_FALSE(kinds[kind].empty()) << "no sample of " << kind;
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  HFONT before = app.currentFont;
  uint32_t* countsBefore = app.blockCounts;
  int size = 10;
  uint32_t tried = 0;
  for (const auto& kind : kinds) {
    std::printf("%s: %u\n", kind.first.c_str(), unsigned(kind.second.size()));
    for (const Sample& s : kind.second) {
      SCOPED_TRACE(s.file);
      ASSERT_GT(AddFontResourceExA(s.file.c_str(), FR_PRIVATE, nullptr), 0);
      // A size of its own: the platform reuses a font it made for the same description.
      app.chosenFont.lfHeight = -(size++);
      chooserLog().face = s.family.c_str();
      doubleClickFontName();
      EXPECT_EQ(errorLine(s.status), trimmed(statusText()));
      EXPECT_EQ(errorLine(s.status), trimmed(app.statusText));
      EXPECT_EQ(before, app.currentFont);
      EXPECT_EQ(countsBefore, app.blockCounts);
      EXPECT_EQ(66u, app.charCount);
      EXPECT_EQ(12u, app.fontTables.format);
      EXPECT_EQ(ModeList, app.mode);
      EXPECT_EQ("Velmora Fixture Formats", fontNameText());
      EXPECT_EQ(HGDIOBJ(before), GetCurrentObject(app.memoryDc, OBJ_FONT));
      RemoveFontResourceExA(s.file.c_str(), FR_PRIVATE, nullptr);
      ++tried;
    }
  }
  std::printf("%u broken fonts chosen\n", tried);
  press(IdRangeCount); // the previous font's analysis still works
  EXPECT_FALSE(listRows().empty());
  closeDialog();
}

} // namespace
