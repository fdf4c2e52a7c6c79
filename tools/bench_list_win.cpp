// Benchmark of the owner-drawn list and combo box with 100,000 items, run under Wine by hand:
//   VELMORA_FONTSET=isolated scripts/wine-run build/win32/tools/bench_list.exe [COUNT]
// Times, in a real visible list: adding items with rendering on (each add renders and
// repaints, so only the first 2,000 and the last 2,000 of the count), adding them all with
// rendering off (WM_SETREDRAW), adding them to a sorted list in random order, finding a
// text that no item begins with, scrolling by line, page and thumb over the full list,
// deleting every item from the front, and opening and scrolling the combo box's drop-down
// list over as many items.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "tools/bench_clock_win.h"

namespace {

// The lists under test are children of this window, so it has to be visible: a child of a hidden
// parent draws nothing. UpdateWindow paints the parent at once, which keeps its first painting out
// of the later times.
HWND parentWindow() {
  HINSTANCE module = GetModuleHandleA(nullptr);
  WNDCLASSA c = {};
  c.lpfnWndProc = DefWindowProcA;
  c.hInstance = module;
  c.lpszClassName = "bench_list_parent";
  RegisterClassA(&c);
  HWND parent = CreateWindowExA(0, c.lpszClassName, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 400, 400, nullptr, nullptr, module, nullptr);
  UpdateWindow(parent);
  return parent;
}

// The negative height asks for characters 11 pixels high, not for a cell of 11. The caller owns
// the font.
HFONT tahoma() {
  LOGFONTA shape = {};
  shape.lfHeight = -11;
  lstrcpyA(shape.lfFaceName, "Tahoma");
  return CreateFontIndirectA(&shape);
}

// WM_SETFONT does not hand the font over, so the caller keeps it until the last control using it
// is destroyed. The same id, 100, serves for every control because main destroys one before it
// makes the next.
HWND createKind(HWND parent, const char* className, DWORD style, int height, HFONT font) {
  HWND w = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10,
                           200, height, parent, reinterpret_cast<HMENU>(100),
                           GetModuleHandleA(nullptr), nullptr);
  SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return w;
}

// The items' texts: "item 0000123" in a fixed order, or shuffled.
std::vector<std::u16string> texts(int count, bool shuffled) {
  std::vector<std::u16string> out;
  char buffer[32];
  for (int i = 0; i < count; ++i) {
    // The zero padding makes alphabetical order the same as numeric order for numbers of up to
    // seven digits: "item 0000099" sorts before "item 0000123".
    snprintf(buffer, sizeof buffer, "item %07d", i);
    out.push_back(std::u16string(buffer, buffer + strlen(buffer)));
  }
  if (shuffled) {
    // The fixed seed gives the same shuffled order on every run, so that runs can be compared.
    srand(7);
    for (int i = count - 1; i > 0; --i) std::swap(out[size_t(i)], out[size_t(rand() % (i + 1))]);
  }
  return out;
}

// Sends every text with one message and returns the time in milliseconds. The texts are built
// beforehand, so only the sending and the control's work are measured.
double addAll(HWND w, UINT message, const std::vector<std::u16string>& items) {
  double start = now();
  for (const std::u16string& t : items) SendMessageA(w, message, 0, LPARAM(t.c_str()));
  return now() - start;
}

// Prints a total and its share per item: 12.5 ms over 2,000 items is 6.25 us each.
void report(const char* what, double ms, int count) {
  printf("%-52s %10.1f ms  %8.2f us each\n", what, ms, ms * 1000.0 / count);
}

} // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 100000;
  odcStartup(GetModuleHandleA(nullptr));
  HWND parent = parentWindow();
  HFONT font = tahoma();
  std::vector<std::u16string> ordered = texts(count, false), shuffled = texts(count, true);
  // The block count before any control exists is there to be compared with the one printed after
  // everything is destroyed.
  printf("%d items, heap blocks before %d\n", count, odcHeapUse().blocks);

  HWND list = createKind(parent, OdcListClass, 0, 300, font);
  // With fewer than 4,000 items the first and last parts take half each, so that the middle range
  // cannot run backwards. 100,000 items split into 2,000, 96,000 and 2,000; 3,000 items into
  // 1,500, none and 1,500.
  const int shown = count < 4000 ? count / 2 : 2000;
  std::vector<std::u16string> head(ordered.begin(), ordered.begin() + shown);
  std::vector<std::u16string> middle(ordered.begin() + shown, ordered.end() - shown);
  std::vector<std::u16string> tail(ordered.end() - shown, ordered.end());
  report("add the first items, rendering on", addAll(list, LB_ADDSTRING, head), shown);
  // The middle part is added silently and its time is dropped. It only fills the list, so that the
  // last part measures adds to a nearly full one.
  SendMessageA(list, WM_SETREDRAW, 0, 0);
  addAll(list, LB_ADDSTRING, middle);
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  report("add the last items, rendering on", addAll(list, LB_ADDSTRING, tail), shown);
  printf("heap in use with the items: %d blocks, %d bytes\n", odcHeapUse().blocks,
         odcHeapUse().bytes);
  const int steps = 300;
  double start = now();
  // SendMessageA returns when the control has handled the message, and no message loop runs here,
  // so work left to a queued message is not in these times.
  for (int i = 0; i < steps; ++i) SendMessageA(list, WM_VSCROLL, SB_LINEDOWN, 0);
  report("line-downs", now() - start, steps);
  start = now();
  for (int i = 0; i < steps; ++i) SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  report("page-downs", now() - start, steps);
  start = now();
  // The steps of 211 spread the positions over the list. The last is 299 * 211 = 63,089, which
  // still fits the 16 bits that the message has for a position.
  for (int i = 0; i < steps; ++i)
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, (i * 211) & 0xFFFF), 0);
  report("thumb positions", now() - start, steps);
  start = now();
  // Home and End alternate, so that from the second key on each one crosses the whole list.
  for (int i = 0; i < steps; ++i) SendMessageA(list, WM_KEYDOWN, i % 2 ? VK_END : VK_HOME, 0);
  report("home and end keys", now() - start, steps);
  start = now();
  for (int i = 0; i < steps; ++i) SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
  report("wheel turns", now() - start, steps);
  start = now();
  SendMessageA(list, WM_VSCROLL, SB_BOTTOM, 0);
  report("bottom", now() - start, 1);
  start = now();
  // Index -1 starts the search at the top. Every text begins with "item", so no item can end it
  // early.
  LRESULT found = SendMessageA(list, LB_FINDSTRING, WPARAM(-1), LPARAM(u"none"));
  report("find a prefix no item has (walks all)", now() - start, 1);
  start = now();
  // Both redraw switches lie inside the timed part, so any drawing caused by turning it on again
  // counts too.
  SendMessageA(list, WM_SETREDRAW, 0, 0);
  for (int i = 0; i < count; ++i) SendMessageA(list, LB_DELETESTRING, 0, 0);
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  report("delete every item from the front, rendering off", now() - start, count);
  DestroyWindow(list);

  list = createKind(parent, OdcListClass, 0, 300, font);
  SendMessageA(list, WM_SETREDRAW, 0, 0);
  // Here the time is taken before redraw is turned on again, so it holds the adds alone.
  double off = addAll(list, LB_ADDSTRING, ordered);
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  report("add, rendering off", off, count);
  DestroyWindow(list);

  list = createKind(parent, OdcListClass, LBS_SORT, 300, font);
  SendMessageA(list, WM_SETREDRAW, 0, 0);
  double sorted = addAll(list, LB_ADDSTRING, shuffled);
  SendMessageA(list, WM_SETREDRAW, 1, 0);
  report("add in random order to a sorted list, rendering off", sorted, count);
  // The first sorted text is kept for the check in the last report line. The buffer starts as
  // zeros, so if nothing is fetched the line prints "?".
  char16_t first[32] = {};
  SendMessageA(list, LB_GETTEXT, 0, LPARAM(first));
  start = now();
  SendMessageA(list, ODCM_SETSORTORDER, WPARAM(-1), 0);
  report("sort the sorted items descending", now() - start, 1);
  start = now();
  SendMessageA(list, ODCM_SETSORTORDER, WPARAM(1), 0);
  report("sort them ascending again", now() - start, 1);
  DestroyWindow(list);

  HWND combo = createKind(parent, OdcComboClass, 0, 200, font);
  SendMessageA(combo, WM_SETREDRAW, 0, 0);
  double comboAdd = addAll(combo, CB_ADDSTRING, ordered);
  SendMessageA(combo, WM_SETREDRAW, 1, 0);
  report("combo box: add, rendering off", comboAdd, count);
  // Selecting the last item first makes the drop-down list open at the far end of its items.
  SendMessageA(combo, CB_SETCURSEL, WPARAM(count - 1), 0);
  start = now();
  SendMessageA(combo, CB_SHOWDROPDOWN, 1, 0);
  report("combo box: open the list at the last item", now() - start, 1);
  // FindWindowA searches top-level windows only, and the list is looked up by its class while it
  // is open.
  HWND drop = FindWindowA("odccbl_class", nullptr);
  start = now();
  for (int i = 0; i < steps; ++i) SendMessageA(drop, WM_KEYDOWN, i % 2 ? VK_END : VK_HOME, 0);
  report("combo box: scrolling keys in the open list", now() - start, steps);
  SendMessageA(combo, CB_SHOWDROPDOWN, 0, 0);
  DestroyWindow(combo);
  printf("heap blocks after destroying everything %d (found %ld, first %s)\n", odcHeapUse().blocks,
         long(found), first[0] == u'i' ? "ok" : "?");
  // The font goes only after the last control that was given it.
  DestroyWindow(parent);
  DeleteObject(font);
  odcShutdown();
  return 0;
}
