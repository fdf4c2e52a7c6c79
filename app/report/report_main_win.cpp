// velmora-report on the platform: the entry point and the platform's side of a run (files,
// folders, standard streams, the faces it draws, and the commands only it can run).
//
//   velmora-report [--face NAME]... [--file PATH]... [--all-faces] [--json] [--size POINTS]
//                  [--lang LCID] [--text TEXT | --text-file PATH | --units HEX,...] COMMAND
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/char_table_win.h"
#include "app/report/report_commands.h"
#include "app/report/report_default_font_win.h"
#include "app/report/report_font_win.h"
#include "app/report/report_options.h"
#include "app/report/report_output.h"
#include "app/report/report_run.h"
#include "app/report/report_status_win.h"
#include "app/scan_rows.h"
#include "app/status_line.h"
#include "lib/runtime/error_text.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/startup.h"
#include "lib/text/string_tables.h"

namespace {

const char Usage[] =
    "usage: velmora-report [--face NAME]... [--file PATH]... [--all-faces] [--json]\n"
    "                      [--size POINTS] [--lang LCID]\n"
    "                      [--text TEXT | --text - | --text-file PATH | --units HEX,HEX,...] COMMAND\n"
    "commands: ranges, text-ranges, codepoints, charmap, counts, status, scan, health, fonts,\n"
    "          compare, default-font\n";

// The platform's side of a face: the font in the report's memory DC and its widths.
struct FaceState {
  ReportFont font;
  RangeAdvances advances;
};

struct Platform {
  HDC dc;
  FaceState face;
  uint32_t selector;
};

Platform platform;

void writeHandle(void* context, const char* bytes, uint32_t count) {
  DWORD written = 0;
  WriteFile(static_cast<HANDLE>(context), bytes, count, &written, nullptr);
}

// A failed read ends the stream: what came before it is kept.
Status readChunk(void* context, uint8_t* into, uint32_t room, uint32_t* got) {
  DWORD n = 0;
  *got = ReadFile(static_cast<HANDLE>(context), into, room, &n, nullptr) ? n : 0;
  return StatusOk;
}

// Reads all of a handle into a new block (kind 0).
Status readHandle(HANDLE handle, FileBytes* bytes) { return readAllBytes(readChunk, handle, bytes); }

Status readFileBytes(void*, const char16_t* path, FileBytes* bytes) {
  *bytes = FileBytes{nullptr, 0, false};
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD size = GetFileSize(file, nullptr);
  DWORD got = 0;
  Status status = StatusOk;
  bytes->data = size == INVALID_FILE_SIZE ? nullptr
                                          : static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, size ? size : 1));
  if (bytes->data == nullptr) status = size == INVALID_FILE_SIZE ? GetLastError() : StatusNotEnoughMemory;
  else if (!ReadFile(file, bytes->data, size, &got, nullptr)) status = GetLastError();
  else if (got != size) status = StatusInvalidData;
  bytes->size = size;
  CloseHandle(file);
  if (status != StatusOk) {
    memFree(AllocProcessHeap, bytes->data);
    *bytes = FileBytes{nullptr, 0, false};
  }
  return status;
}

Status readInput(void*, FileBytes* bytes) { return readHandle(GetStdHandle(STD_INPUT_HANDLE), bytes); }

void releaseFile(void*, FileBytes* bytes) {
  memFree(AllocProcessHeap, bytes->data);
  *bytes = FileBytes{nullptr, 0, false};
}

uint32_t pathKind(void*, const char16_t* path) {
  DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathMissing;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathFolder : PathFile;
}

Status listFolder(void*, const char16_t* path, FolderEntrySink sink, void* context) {
  wchar_t pattern[MAX_PATH + 4];
  int n = lstrlenW(reinterpret_cast<const wchar_t*>(path));
  if (n > MAX_PATH) return StatusInvalidParameter;
  lstrcpyW(pattern, reinterpret_cast<const wchar_t*>(path));
  if (n == 0 || (pattern[n - 1] != L'\\' && pattern[n - 1] != L'/')) pattern[n++] = L'\\';
  pattern[n++] = L'*';
  pattern[n] = 0;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return GetLastError();
  do {
    sink(context, reinterpret_cast<const char16_t*>(found.cFileName),
         (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return StatusOk;
}

// The query leaves the last error as it was when a font has no font data (a raster font), so
// it is cleared first: a stale code from an earlier call is not reported as this failure.
uint32_t readFontData(void* context, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  SetLastError(0);
  return GetFontData(static_cast<HDC>(context), tag, offset, buffer, size);
}

Status fontDataError(void*) { return GetLastError(); }

bool openFace(void* context, const FaceRequest* request, ReportFace* face) {
  Platform* p = static_cast<Platform*>(context);
  p->face.advances.dc = p->dc;
  p->face.advances.count = 0;
  bool ok = openReportFont(request, p->dc, &p->face.font);
  face->source = FontSource{readFontData, fontDataError, p->dc};
  face->advance = advanceInRange;
  face->advanceContext = &p->face.advances;
  face->handle = &p->face;
  // After a fault inside the platform's loader no font call may follow: the run ends.
  face->halt = p->face.font.stuck;
  if (!ok) closeReportFont(p->dc, &p->face.font);
  return ok;
}

void closeFace(void* context, ReportFace*) {
  Platform* p = static_cast<Platform*>(context);
  closeReportFont(p->dc, &p->face.font);
}

// The status line the main dialog shows: the counts, or the system's text of the error
// (without the line break that ends it, since the line gets its own).
int statusCommand(const FaceAnalysis* a, ReportWriter* w) {
  char16_t line[StatusLineUnits];
  if (a->status == StatusOk) {
    formatStatusLine(appTexts.statusFormat, a->charCount, a->glyphs, a->tables.format, line);
  } else {
    char16_t text[1 + ErrorTextCapacity];
    // In the language of the report's texts, as the line's counts are.
    systemErrorText(nullptr, text, a->status, platform.selector & 0xFFFF);
    copyStatusLine(text, line);
  }
  uint32_t n = textUnits(line);
  while (n > 0 && (line[n - 1] == u'\r' || line[n - 1] == u'\n')) line[--n] = 0;
  writeTextField(w, "status", line);
  return 0;
}

// The best-font scan of the text from the face, laid out as the button does. An empty text
// lists nothing; a failed layout lists nothing and says why.
int scanCommand(const ReportOptions* o, ReportWriter* w) {
  beginList(w, "rows", rowShapeOf(CommandScan));
  int result = 0;
  if (o->textLength != 0) {
    TextLayout layout = {};
    layout.size = TextLayoutSize;
    HFONT font = static_cast<HFONT>(GetCurrentObject(platform.dc, OBJ_FONT));
    Status status = layoutText(1, font, o->text, o->textLength, &layout);
    if (status != StatusOk) {
      char16_t text[300];
      describeStatus(status, text, 300);
      writeError("the text cannot be laid out", text);
      result = 1;
    } else {
      scanRows(&layout, writeItem, w);
      releaseLayout(&layout);
    }
  }
  endList(w);
  return result;
}

// The installed outline families, each once, vertical ('@') ones left out.
struct FamilyList {
  wchar_t (*names)[LF_FACESIZE];
  uint32_t count;
  uint32_t room;
};

int CALLBACK takeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM context) {
  FamilyList* list = reinterpret_cast<FamilyList*>(context);
  if (!(type & TRUETYPE_FONTTYPE) || font->lfFaceName[0] == L'@') return 1;
  for (uint32_t i = 0; i < list->count; ++i)
    if (lstrcmpW(list->names[i], font->lfFaceName) == 0) return 1;
  if (list->count == list->room) {
    uint32_t room = list->room ? list->room * 2 : 256;
    auto larger = static_cast<wchar_t(*)[LF_FACESIZE]>(
        memAlloc(AllocProcessHeap, 0, room * uint32_t(sizeof(list->names[0]))));
    if (larger == nullptr) return 0;
    if (list->count) memcpy(larger, list->names, list->count * sizeof(list->names[0]));
    memFree(AllocProcessHeap, list->names);
    list->names = larger;
    list->room = room;
  }
  lstrcpynW(list->names[list->count++], font->lfFaceName, LF_FACESIZE);
  return 1;
}

Status forEachInstalledFace(void* context, InstalledFaceSink sink, void* sinkContext) {
  Platform* p = static_cast<Platform*>(context);
  FamilyList list = {nullptr, 0, 0};
  LOGFONTW query = {};
  query.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(p->dc, &query, takeFamily, reinterpret_cast<LPARAM>(&list), 0);
  for (uint32_t i = 0; i < list.count; ++i) {
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, list.names[i]);
    HGDIOBJ previous = SelectObject(p->dc, font);
    FontSource source = {readFontData, fontDataError, p->dc};
    sink(sinkContext, reinterpret_cast<const char16_t*>(list.names[i]), &source);
    SelectObject(p->dc, previous);
    DeleteObject(font);
  }
  memFree(AllocProcessHeap, list.names);
  return StatusOk;
}

int faceCommand(void*, const ReportOptions* o, ReportFace*, const FaceAnalysis* a, ReportWriter* w) {
  if (o->command == CommandStatus) return statusCommand(a, w);
  if (o->command == CommandScan) return scanCommand(o, w);
  return -1;
}

int run(int argc, const char16_t* const* argv) {
  ReportOptions options;
  parseReportOptions(argc, argv, &options);
  if (options.error) {
    writeError(options.error, options.errorArgument);
    streamAscii(&reportErr, Usage);
    flushStream(&reportErr);
    releaseReportOptions(&options);
    return 2;
  }
  platform.selector = selectLocale(options.language);
  // The application's own texts: its block names and its status line's format.
  loadStrings(GetModuleHandleA(nullptr), appStringTable, platform.selector);
  if (options.command == CommandDefaultFont) {
    ReportWriter writer = {};
    writer.json = options.json;
    beginDocument(&writer, commandName(options.command));
    beginFace(&writer, nullptr, 0, false);
    int result = defaultFontCommand(platform.selector, &writer);
    endFace(&writer);
    endDocument(&writer);
    flushStream(&reportOut);
    releaseReportOptions(&options);
    return result;
  }
  app.instance = GetModuleHandleA(nullptr);
  platform.dc = CreateCompatibleDC(nullptr);
  app.memoryDc = platform.dc;
  ReportPlatform p = {};
  p.separator = u'\\';
  p.progress = GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR;
  p.blockNames = app.blockNames;
  p.readFile = readFileBytes;
  p.readInput = readInput;
  p.releaseFile = releaseFile;
  p.pathKind = pathKind;
  p.listFolder = listFolder;
  p.openFace = openFace;
  p.closeFace = closeFace;
  p.faceCommand = faceCommand;
  p.forEachInstalledFace = forEachInstalledFace;
  p.describeStatus = describeStatus;
  p.context = &platform;
  int result = runReport(&p, &options);
  if (platform.face.font.stuck) return result; // the platform's font calls would block
  DeleteDC(platform.dc);
  releaseReportOptions(&options);
  return result;
}

} // namespace

int main() {
  libraryStartup(GetModuleHandleA(nullptr));
  setReportStreams(writeHandle, GetStdHandle(STD_OUTPUT_HANDLE), writeHandle, GetStdHandle(STD_ERROR_HANDLE));
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return 2;
  int result = run(argc - 1, reinterpret_cast<const char16_t* const*>(argv + 1));
  flushStream(&reportOut);
  LocalFree(argv);
  return result;
}
