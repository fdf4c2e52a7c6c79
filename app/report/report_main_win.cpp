// velmora-report: the application's analyses without the window, one row a line.
//
//   velmora-report [--face NAME | --file PATH] [--size POINTS] [--lang LCID]
//                  [--text TEXT | --units HEX,HEX,...] [--blocks ucd|program] COMMAND
#include <windows.h>
#include <shellapi.h>

#include "app/analysis_rows.h"
#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/char_map.h"
#include "app/char_table_win.h"
#include "app/report/report_default_font_win.h"
#include "app/report/report_font_win.h"
#include "app/report/report_options.h"
#include "app/report/report_output_win.h"
#include "app/scan_rows.h"
#include "app/status_line.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/format/numbers.h"
#include "lib/runtime/error_text.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/startup.h"
#include "lib/text/string_tables.h"
#include "lib/unicodedata/character_names.h"
#include "lib/unicodedata/ucd_blocks.h"

namespace {

const char Usage[] =
    "usage: velmora-report [--face NAME | --file PATH] [--size POINTS] [--lang LCID]\n"
    "                      [--text TEXT | --units HEX,HEX,...] [--blocks ucd|program] COMMAND\n"
    "commands: ranges, text-ranges, codepoints, charmap, counts, status, scan, default-font\n";

struct Report {
  ReportOptions options;
  uint32_t selector;
};

Report report;

void writeNumberLine(uint32_t value) {
  char16_t text[12];
  *writeUnsigned(value, text) = 0;
  writeLine(text);
}

// The blocks that --blocks chose, named in the report's language ("Other" from the
// program's table in both).
BlockSet reportBlockSet() {
  if (report.options.blocks == BlocksUcd) return ucdBlockSet(app.blockNames[BucketOther]);
  return programBlockSet(app.blockNames);
}

// "UNICODE range count" over the chosen blocks: the counts of the program's table were made
// with the font; other sets count the font's subtable afresh.
int rangesCommand() {
  BlockSet blocks = reportBlockSet();
  if (report.options.blocks == BlocksProgram) {
    rangeCountRows(&blocks, app.blockCounts, writeRow, nullptr);
    return 0;
  }
  uint32_t* counts = static_cast<uint32_t*>(
      memAlloc(AllocProcessHeap, 0, blockSetBuckets(&blocks) * uint32_t(sizeof(uint32_t))));
  Status status = counts ? countFontBlocks(&app.fontTables, &blocks, counts) : StatusNotEnoughMemory;
  if (status == StatusOk) rangeCountRows(&blocks, counts, writeRow, nullptr);
  memFree(AllocProcessHeap, counts);
  if (status == StatusOk) return 0;
  char16_t text[300];
  describeStatus(status, text, 300);
  writeError("the font cannot be analysed", text);
  return 1;
}

int charMap(HDC dc) {
  app.memoryDc = dc;
  // A malformed font may claim more characters than any allocation can hold.
  uint32_t bytes = mapTableBytes(app.charCount);
  app.charTable = bytes ? static_cast<CharEntry*>(memAlloc(AllocProcessHeap, 0, bytes)) : nullptr;
  if (app.charCount != 0 && app.charTable == nullptr) {
    writeError("not enough memory for the character table", nullptr);
    return 1;
  }
  fillCharTable(app.charCount);
  charTableRows(app.charTable, app.charTableCount, writeRow, nullptr);
  uint32_t unmeasured = 0;
  for (uint32_t i = 0; i < app.charTableCount; ++i)
    unmeasured += app.charTable[i].advance == AdvanceUnmeasured;
  if (unmeasured != 0)
    writeError("the platform gives no widths for this font's characters: their advance is left empty",
               nullptr);
  memFree(AllocProcessHeap, app.charTable);
  app.charTable = nullptr;
  return 0;
}

// The status line the main dialog shows: the counts, or the system's text of the error
// (without the line break that ends it, since the line gets its own).
int statusCommand(HDC dc, Status status) {
  char16_t line[StatusLineUnits];
  if (status == StatusOk) {
    formatStatusLine(appTexts.statusFormat, app.charCount, glyphCount(dc), app.fontTables.format, line);
  } else {
    char16_t text[1 + ErrorTextCapacity];
    systemErrorText(nullptr, text, status, 0);
    copyStatusLine(text, line);
  }
  uint32_t n = 0;
  while (line[n]) ++n;
  while (n > 0 && (line[n - 1] == u'\r' || line[n - 1] == u'\n')) line[--n] = 0;
  writeLine(line);
  return 0;
}

// The best-font scan of the text from the font selected into dc, laid out as the button does.
// An empty text lists nothing; a failed layout lists nothing and says why.
int scanCommand(HDC dc) {
  const ReportOptions& o = report.options;
  if (o.textLength == 0) return 0;
  TextLayout layout = {};
  layout.size = TextLayoutSize;
  HFONT font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  Status status = layoutText(1, font, o.text, o.textLength, &layout);
  if (status != StatusOk) {
    char16_t text[300];
    describeStatus(status, text, 300);
    writeError("the text cannot be laid out", text);
    return 1;
  }
  scanRows(&layout, writeRow, nullptr);
  releaseLayout(&layout);
  return 0;
}

// Runs a font command on the font selected into dc.
int fontCommand(HDC dc) {
  Status status = openFontTables(dc, &app.fontTables);
  if (status == StatusOk) status = countCharacters(&app.fontTables, &app.blockCounts, &app.charCount);
  int result = 0;
  if (report.options.command == CommandStatus) {
    result = statusCommand(dc, status);
  } else if (status != StatusOk) {
    char16_t text[300];
    describeStatus(status, text, 300);
    writeError("the font cannot be analysed", text);
    result = 1;
  } else {
    switch (report.options.command) {
      case CommandRanges:
        result = rangesCommand();
        break;
      case CommandCounts:
        writeNumberLine(app.charCount);
        writeNumberLine(glyphCount(dc));
        writeNumberLine(app.fontTables.format);
        break;
      case CommandCharMap:
        result = charMap(dc);
        break;
      case CommandScan:
        result = scanCommand(dc);
        break;
    }
  }
  releaseFontTables(&app.fontTables);
  memFree(AllocProcessHeap, app.blockCounts);
  app.blockCounts = nullptr;
  return result;
}

int textCommand() {
  const ReportOptions& o = report.options;
  if (o.command == CommandTextRanges) {
    BlockSet blocks = reportBlockSet();
    Status status = textRangeRows(&blocks, o.text, o.textLength, writeRow, nullptr);
    // An empty text or one of lone surrogates only lists nothing, as the results list does.
    return status == StatusOk || status == StatusInvalidParameter || status == StatusInvalidData ? 0 : 1;
  }
  NameTable names;
  if (loadCharacterNames(&names) != StatusOk) {
    writeError("the character names are missing or damaged", nullptr);
    return 1;
  }
  return codePointRows(&names, o.text, o.textLength, writeRow, nullptr) == StatusOk ? 0 : 1;
}

int run(int argc, const char16_t* const* argv) {
  parseReportOptions(argc, argv, &report.options);
  if (report.options.error) {
    writeError(report.options.error, nullptr);
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), Usage, sizeof(Usage) - 1, nullptr, nullptr);
    return 2;
  }
  report.selector = selectLocale(report.options.language);
  // The application's own texts: its block names and its status line's format.
  loadStrings(GetModuleHandleA(nullptr), appStringTable, report.selector);
  if (report.options.command == CommandDefaultFont) return defaultFontCommand(report.selector);
  if (!commandNeedsFont(report.options.command)) return textCommand();

  app.instance = GetModuleHandleA(nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  ReportFont font;
  int result = openReportFont(&report.options, dc, &font) ? fontCommand(dc) : 1;
  if (font.stuck) return result; // the platform's font calls would block: leave them be
  closeReportFont(dc, &font);
  DeleteDC(dc);
  return result;
}

} // namespace

int main() {
  libraryStartup(GetModuleHandleA(nullptr));
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return 2;
  int result = run(argc - 1, reinterpret_cast<const char16_t* const*>(argv + 1));
  LocalFree(argv);
  return result;
}
