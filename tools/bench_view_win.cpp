// Benchmark of the text view, run under Wine by hand:
//   VELMORA_FONTSET=isolated scripts/wine-run build/win32/tools/bench_view.exe [LINES]
// Sets a text of LINES lines (1,000 and 5,000 without an argument) into a visible view
// with both scroll bars, then times: setting the text (splitting and laying every line
// out, one rendering), paging from the top to the bottom with WM_VSCROLL (one rendering and
// scroll-bar refresh each), a page with all lines selected, and one line to the right.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/odc/odc.h"
#include "tools/bench_clock_win.h"

namespace {

std::u16string linesOf(int n) {
  std::u16string s;
  for (int k = 0; k < n; ++k) {
    s += u"Line ";
    for (char c : std::to_string(k)) s += char16_t(c);
    s += u": the quick brown fox jumps over the lazy dog\r\n";
  }
  return s;
}

void run(HWND parent, int lines) {
  HWND view = CreateWindowExA(0, OdcViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                              0, 0, 400, 300, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS, 0,
                           0, 0, "Tahoma");
  SendMessageA(view, WM_SETFONT, WPARAM(font), 0);
  std::u16string text = linesOf(lines);
  double t0 = now();
  odcSetText(view, uint32_t(text.size()), text.data());
  double t1 = now();
  int pages = 0;
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS | SIF_PAGE | SIF_RANGE;
  for (;;) {
    GetScrollInfo(view, SB_VERT, &info);
    if (info.nPos + int(info.nPage) > info.nMax) break;
    SendMessageA(view, WM_VSCROLL, SB_PAGEDOWN, 0);
    ++pages;
  }
  double t2 = now();
  SendMessageA(view, WM_LBUTTONDBLCLK, 0, 0);
  double t3 = now();
  SendMessageA(view, WM_VSCROLL, SB_PAGEUP, 0);
  double t4 = now();
  SendMessageA(view, WM_HSCROLL, SB_LINERIGHT, 0);
  double t5 = now();
  std::printf("%6d lines: set text %8.1f ms; %4d pages down %8.1f ms (%.2f ms each); "
              "select all %.2f ms; a selected page %.2f ms; a line right %.2f ms\n",
              lines, t1 - t0, pages, t2 - t1, pages ? (t2 - t1) / pages : 0.0, t3 - t2, t4 - t3,
              t5 - t4);
  DestroyWindow(view);
  DeleteObject(font);
}

} // namespace

int main(int argc, char** argv) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  odcStartup(module);
  HWND parent = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 440,
                                360, nullptr, nullptr, module, nullptr);
  if (argc > 1) {
    run(parent, std::atoi(argv[1]));
  } else {
    run(parent, 1000);
    run(parent, 5000);
  }
  DestroyWindow(parent);
  odcShutdown();
  return 0;
}
