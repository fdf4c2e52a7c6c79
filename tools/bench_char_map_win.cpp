// Benchmark of entering the character map, run under Wine by hand:
//   VELMORA_FONTSET=isolated scripts/wine-run build/win32/tools/bench_char_map.exe [FILE FAMILY]...
// Each font file is loaded privately and chosen at the default 12 points (16 pixels), as
// after the font chooser; then the map is entered and left: the first entry (the platform
// measures the font's characters for the first time) and later entries (median and best
// of several). Without arguments: FreeSerif (8,087 characters) and Droid Sans Fallback
// (28,601 characters, the test font with the most). The parts of an entry are timed too:
// the character table with the widths asked one character at a time and range by range,
// and one drawing of the grid.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/char_map.h"
#include "app/char_table_win.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/runtime/memory.h"
#include "tools/bench_clock_win.h"

namespace {

const int LaterEntries = 15;
const char16_t Tip[] = u"\x05" u"Exit";

// The dialog's controls that the map reaches, in a plain window.
void createHost() {
  HINSTANCE module = GetModuleHandleA(nullptr);
  INITCOMMONCONTROLSEX cc = {sizeof cc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&cc);
  WNDCLASSEXA host = {};
  host.cbSize = sizeof host;
  host.lpfnWndProc = DefWindowProcA;
  host.hInstance = module;
  host.lpszClassName = "bench_host";
  RegisterClassExA(&host);
  WNDCLASSEXA map = host;
  map.style = CS_DBLCLKS | CS_PARENTDC | CS_BYTEALIGNWINDOW;
  map.lpfnWndProc = reinterpret_cast<WNDPROC>(mapWindowProc);
  map.lpszClassName = "cmmap_window";
  RegisterClassExA(&map);
  app.dialog = CreateWindowExA(0, "bench_host", "bench", WS_POPUP, 0, 0, 560, 400, nullptr,
                               nullptr, module, nullptr);
  auto child = [&](const char* cls, DWORD style, uint32_t id) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 20, 20, app.dialog,
                           HMENU(intptr_t(id)), module, nullptr);
  };
  child(STATUSCLASSNAMEA, CCS_BOTTOM, MapStatusBarId);
  child("SCROLLBAR", SBS_VERT, MapScrollBarId);
  child("BUTTON", 0, MapExitButtonId);
  app.mapWindow = CreateWindowExA(WS_EX_STATICEDGE, "cmmap_window", nullptr, WS_CHILD | WS_BORDER,
                                  8, 40, 512, 256, app.dialog, HMENU(intptr_t(MapWindowId)),
                                  module, nullptr);
  app.mapBitmap = CreateBitmap(MapWidth, MapHeight, 1, 1, nullptr);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double timeEntry() {
  double start = now();
  enterCharMap(Tip);
  double ms = now() - start;
  leaveCharMap(Tip);
  return ms;
}

double timeTable(bool byRanges) {
  setRangeAdvances(byRanges);
  uint32_t bytes = mapTableBytes(app.charCount);
  app.charTable = static_cast<CharEntry*>(memAlloc(AllocProcessHeap, 0, bytes));
  double start = now();
  fillCharTable(app.charCount);
  double ms = now() - start;
  memFree(AllocProcessHeap, app.charTable);
  app.charTable = nullptr;
  return ms;
}

void bench(const char* file, const char* family) {
  std::string path = std::string("Z:") + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  if (AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr) <= 0) {
    std::printf("%s: the platform does not load it\n", file);
    return;
  }
  app.memoryDc = CreateCompatibleDC(nullptr);
  app.currentFont = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                                OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH, family);
  HGDIOBJ previous = SelectObject(app.memoryDc, app.currentFont);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(app.memoryDc, LF_FACESIZE, face);
  if (openFontTables(app.memoryDc, &app.fontTables) != 0 ||
      countCharacters(&app.fontTables, &app.blockCounts, &app.charCount) != 0) {
    std::printf("%s (%s): no usable cmap\n", file, face);
  } else {
    app.mode = ModeList;
    double first = timeEntry();
    std::vector<double> later;
    for (int i = 0; i < LaterEntries; ++i) later.push_back(timeEntry());
    setRangeAdvances(false);
    std::vector<double> laterSingly;
    for (int i = 0; i < LaterEntries; ++i) laterSingly.push_back(timeEntry());
    std::vector<double> single, ranges, renders;
    for (int i = 0; i < 5; ++i) {
      single.push_back(timeTable(false));
      ranges.push_back(timeTable(true));
    }
    setRangeAdvances(true);
    enterCharMap(Tip);
    for (int i = 0; i < 20; ++i) {
      double start = now();
      renderMap();
      renders.push_back(now() - start);
    }
    leaveCharMap(Tip);
    std::printf("%s (%s, %u characters, cmap format %u)\n", file, face, app.charCount,
                app.fontTables.format);
    std::printf("  first entry           %8.2f ms\n", first);
    std::printf("  later entries         %8.2f ms median, %.2f ms best of %d\n", median(later),
                *std::min_element(later.begin(), later.end()), LaterEntries);
    std::printf("  later, one by one     %8.2f ms median (widths a character a query)\n",
                median(laterSingly));
    std::printf("  table, one by one     %8.2f ms median\n", median(single));
    std::printf("  table, range by range %8.2f ms median\n", median(ranges));
    std::printf("  one drawing of 128    %8.2f ms median\n", median(renders));
  }
  SelectObject(app.memoryDc, previous);
  DeleteDC(app.memoryDc);
  DeleteObject(app.currentFont);
  releaseFontTables(&app.fontTables);
  memFree(AllocProcessHeap, app.blockCounts);
  app.blockCounts = nullptr;
  app.fontTables = FontTables();
  RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
}

} // namespace

int main(int argc, char** argv) {
  createHost();
  if (argc >= 3) {
    for (int i = 1; i + 1 < argc; i += 2) bench(argv[i], argv[i + 1]);
  } else {
    bench("/usr/share/fonts/truetype/freefont/FreeSerif.ttf", "FreeSerif");
    bench("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", "Droid Sans Fallback");
  }
  return 0;
}
