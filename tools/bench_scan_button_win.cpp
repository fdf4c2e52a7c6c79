// Benchmark (not a test): the best-font scan through its button in the real main dialog,
// for the 256-unit text mixing Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari, Thai and
// CJK, starting from the default font. Run under Wine with the installed fonts:
//   VELMORA_FONTSET=system scripts/wine-run build/win32/tools/bench_scan_button.exe
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "app/app_startup.h"
#include "app/app_state.h"
#include "app/main_dialog.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/odc.h"
#include "tools/bench_clock_win.h"

namespace {

const int Rounds = 5;
const uint32_t TextUnits = 256;
const uint16_t TextBoxId = 12;
const uint16_t ResultsListId = 13;
const uint16_t ScanButtonId = 16;

const wchar_t* const Words[] = {
    L"Velmora ", L"\u03B3\u03C1\u03AC\u03BC\u03BC\u03B1 ", L"\u0448\u0440\u0438\u0444\u0442 ",
    L"\u05D0\u05D5\u05EA ", L"\u062D\u0631\u0641 ", L"\u0905\u0915\u094D\u0937\u0930 ",
    L"\u0E15\u0E31\u0E27\u0E2D\u0E31\u0E01\u0E29\u0E23 ", L"\u5B57\u4F53\u6587\u5B57 ",
};

void makeText(wchar_t* text) {
  uint32_t n = 0;
  for (uint32_t w = 0; n < TextUnits; w = (w + 1) % 8)
    for (const wchar_t* p = Words[w]; *p && n < TextUnits; ++p) text[n++] = *p;
  text[TextUnits] = 0;
}

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

} // namespace

int main() {
  startApplication();
  HWND dialog = createMainDialog();
  if (dialog == nullptr) {
    std::fprintf(stderr, "the main dialog could not be made\n");
    return 1;
  }
  wchar_t text[TextUnits + 1];
  makeText(text);
  SetWindowTextW(GetDlgItem(dialog, TextBoxId), text);
  pump();
  HWND button = GetDlgItem(dialog, ScanButtonId);
  double first = 0, best = 1e300;
  for (int round = 0; round <= Rounds; ++round) {
    double start = now();
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(ScanButtonId, BN_CLICKED), LPARAM(button));
    double ms = now() - start;
    if (round == 0) first = ms;
    else if (ms < best) best = ms;
    pump();
  }
  // Where the time goes: the layout alone, and the sample label taking the text.
  double layoutBest = 1e300, labelBest = 1e300;
  for (int round = 0; round < Rounds; ++round) {
    TextLayout layout = {};
    layout.size = TextLayoutSize;
    double start = now();
    layoutText(1, app.currentFont, reinterpret_cast<const char16_t*>(text), TextUnits, &layout);
    double middle = now();
    releaseLayout(&layout);
    odcSetText(GetDlgItem(dialog, 11), TextUnits, reinterpret_cast<const char16_t*>(text));
    double end = now();
    if (middle - start < layoutBest) layoutBest = middle - start;
    if (end - middle < labelBest) labelBest = end - middle;
  }
  LRESULT rows = SendMessageW(GetDlgItem(dialog, ResultsListId), LVM_GETITEMCOUNT, 0, 0);
  std::printf("best-font scan through button 16, %u-unit mixed-script text: %ld rows\n",
              TextUnits, long(rows));
  std::printf("  first press %.1f ms, later presses best of %d: %.1f ms\n", first, Rounds, best);
  std::printf("  of which the layout %.1f ms, the sample label taking the text %.1f ms\n",
              layoutBest, labelBest);
  DestroyWindow(dialog);
  pump();
  shutdownApplication();
  return 0;
}
