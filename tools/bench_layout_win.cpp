// Benchmark of the best-font scan, run under Wine by hand with the installed fonts:
//   VELMORA_FONTSET=system scripts/wine-run build/win32/tools/bench_layout.exe [FACE]
// Prints the time of the scan of a 256-unit text of eight scripts next to the time of one
// pass that creates, selects and reads the cmap of every installed TrueType face, and the
// platform's own fallback on the same text for reference; then the scan of longer texts of
// the same words, 1,024 to 65,536 units, with the time per unit, to show how it grows.
#include <windows.h>
#include <usp10.h>

#include <cstdio>
#include <cstring>

#include "app/scan_rows.h"
#include "lib/graphics/text_layout.h"
#include "lib/graphics/text_layout_reuse.h"
#include "tools/bench_clock_win.h"

namespace {

const int Rounds = 5;
const uint32_t TextUnits = 256;
const uint32_t LongestText = 65536;

// Words of Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari, Thai and CJK, repeated.
const char16_t* const Words[] = {
    u"Velmora ", u"\u03B3\u03C1\u03AC\u03BC\u03BC\u03B1 ", u"\u0448\u0440\u0438\u0444\u0442 ",
    u"\u05D0\u05D5\u05EA ", u"\u062D\u0631\u0641 ", u"\u0905\u0915\u094D\u0937\u0930 ",
    u"\u0E15\u0E31\u0E27\u0E2D\u0E31\u0E01\u0E29\u0E23 ", u"\u5B57\u4F53\u6587\u5B57 ",
};

void makeText(char16_t* text, uint32_t units) {
  uint32_t n = 0;
  for (uint32_t w = 0; n < units; w = (w + 1) % 8)
    for (const char16_t* p = Words[w]; *p && n < units; ++p) text[n++] = *p;
}

void countRow(void* context, const char16_t* const*, uint32_t) { ++*static_cast<uint32_t*>(context); }

struct ScanFigures {
  Status status;
  uint32_t runs, rows;
};

// The scan as the button makes it: the layout in mode 1, its rows, the release.
ScanFigures scan(HFONT font, const char16_t* text, uint32_t units) {
  TextLayout layout = {};
  layout.size = TextLayoutSize;
  ScanFigures f = {layoutText(1, font, text, units, &layout), 0, 0};
  if (f.status == StatusOk) {
    f.runs = layout.runCount;
    scanRows(&layout, countRow, &f.rows);
    releaseLayout(&layout);
  }
  return f;
}

struct Pass {
  HDC dc;
  uint32_t faces;
  uint32_t bytes;
};

int CALLBACK readOneFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM context) {
  if (type != TRUETYPE_FONTTYPE) return 1;
  auto* pass = reinterpret_cast<Pass*>(context);
  HFONT created = CreateFontIndirectA(font);
  HGDIOBJ previous = SelectObject(pass->dc, created);
  const DWORD cmap = 'c' | 'm' << 8 | 'a' << 16 | 'p' << 24;
  DWORD size = GetFontData(pass->dc, cmap, 0, nullptr, 0);
  if (size != GDI_ERROR && size != 0) {
    void* copy = HeapAlloc(GetProcessHeap(), 0, size);
    if (copy && GetFontData(pass->dc, cmap, 0, copy, size) == size) pass->bytes += size;
    HeapFree(GetProcessHeap(), 0, copy);
  }
  ++pass->faces;
  SelectObject(pass->dc, previous);
  DeleteObject(created);
  return 1;
}

// One pass over every installed TrueType face in every character set.
Pass readEveryFace() {
  Pass pass = {CreateCompatibleDC(nullptr), 0, 0};
  LOGFONTA all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(pass.dc, &all, reinterpret_cast<FONTENUMPROCA>(readOneFace),
                      reinterpret_cast<LPARAM>(&pass), 0);
  DeleteDC(pass.dc);
  return pass;
}

// The platform's own fallback on the same text.
HRESULT platformFallback(HFONT font, const char16_t* text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SCRIPT_STRING_ANALYSIS analysis = nullptr;
  HRESULT hr = ScriptStringAnalyse(dc, text, int(TextUnits), int(TextUnits * 3 / 2 + 16), -1,
                                   SSA_FALLBACK | SSA_GLYPHS, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, &analysis);
  if (SUCCEEDED(hr)) ScriptStringFree(&analysis);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return hr;
}

struct Timing {
  double first, best;
};

template <typename F> Timing timeIt(F body, int rounds = Rounds) {
  Timing t = {0, 1e30};
  for (int r = 0; r <= rounds; ++r) {
    double start = now();
    body();
    double elapsed = now() - start;
    if (r == 0) t.first = elapsed;
    else if (elapsed < t.best) t.best = elapsed;
  }
  return t;
}

int CALLBACK countFace(const LOGFONTA*, const TEXTMETRICA*, DWORD type, LPARAM count) {
  if (type == TRUETYPE_FONTTYPE) ++*reinterpret_cast<int*>(count);
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  const char* face = argc > 1 ? argv[1] : "DejaVu Sans";
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
  static char16_t text[LongestText];
  makeText(text, LongestText);
  Pass pass = {};
  Timing passTime = timeIt([&] { pass = readEveryFace(); });
  // Each round forgets the last result, so that the scan is laid out and shaped anew; the
  // faces read by the first round stay remembered, as they do between presses of the button.
  ScanFigures figures = {};
  Timing scanTime = timeIt([&] {
    forgetLayout();
    figures = scan(font, text, TextUnits);
  });
  Timing againTime = timeIt([&] { scan(font, text, TextUnits); });
  HRESULT platform = S_OK;
  Timing platformTime = timeIt([&] { platform = platformFallback(font, text); });
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  int listed = 0;
  Timing listTime = timeIt([&] {
    listed = 0;
    EnumFontFamiliesExA(dc, &all, reinterpret_cast<FONTENUMPROCA>(countFace), LPARAM(&listed), 0);
  });
  DeleteDC(dc);
  printf("text: %u units of eight scripts, from the face \"%s\"\n", TextUnits, face);
  printf("pass over every TrueType face: %u faces, %u cmap bytes: first %.1f ms, best %.1f ms\n",
         pass.faces, pass.bytes, passTime.first, passTime.best);
  printf("best-font scan: status %u, %u runs, %u glyph rows: first %.1f ms, best %.1f ms\n",
         figures.status, figures.runs, figures.rows, scanTime.first, scanTime.best);
  printf("the same text again (the last result copied): best %.2f ms\n", againTime.best);
  printf("platform fallback (ScriptStringAnalyse): status 0x%08lX: first %.1f ms, best %.1f ms\n",
         static_cast<unsigned long>(platform), platformTime.first, platformTime.best);
  printf("enumeration alone, no face made (%d listed): best %.2f ms\n", listed, listTime.best);
  printf("scan / pass: %.2f best of %d rounds; first scan / best pass: %.2f\n",
         scanTime.best / passTime.best, Rounds, scanTime.first / passTime.best);
  printf("longer texts of the same words, laid out anew (best of 3 rounds):\n");
  double slowest = 0, fastest = 1e30;
  for (uint32_t units = 1024; units <= LongestText; units *= 4) {
    ScanFigures f = {};
    Timing t = timeIt([&] {
      forgetLayout();
      f = scan(font, text, units);
    }, 3);
    double perUnit = t.best * 1000.0 / units;
    if (perUnit > slowest) slowest = perUnit;
    if (perUnit < fastest) fastest = perUnit;
    printf("  %6u units: status %u, %5u runs, %6u rows: %8.1f ms, %.2f us a unit\n", units,
           f.status, f.runs, f.rows, t.best, perUnit);
  }
  printf("time a unit, slowest / fastest over 1,024 to 65,536 units: %.2f\n", slowest / fastest);
  DeleteObject(font);
  return 0;
}
