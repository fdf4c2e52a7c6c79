// A seeded soak of the main window: random but valid user input (clicks on every button,
// typed and pasted text in many scripts, keys, the character map with its scrolling and
// clicks, the font chooser with fixture fonts and broken ones loaded privately, the about
// box and the close confirmation, both closed again). After every event the window must
// answer within a second; at the end the library's object counts, memory blocks and
// private heap are back where they were.
//
// The suite runs one short seed. By hand: VELMORA_SOAK_SEED=N VELMORA_SOAK_EVENTS=10000.
#include "tests/app/main_dialog_driver.h"
#include "tests/app/malformed_corpus_win.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "lib/fontdata/font_file_check.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/object_counts.h"

using namespace dialogdriver;

namespace {

// Faces the chooser offers: fixtures (loaded by the driver), a raster face, an unknown name,
// and broken copies from the malformed-font corpus (loaded below when the check passes).
const char* const Faces[] = {"Velmora Fixture Formats", "Velmora Fixture Format0",
                             "Velmora Fixture Symbol",  "Velmora Fixture OS2v0",
                             "Velmora Fixture Supplementary", "Velmora Layout Latin",
                             "System", "No Such Face", "Velmora Fixture ZeroWord",
                             "Velmora Map Grid"};
// Kinds of broken copies of the two last faces (whose sound originals are not loaded).
const char* const BrokenKinds[] = {"records", "subtable", "flip", "missing", "glyphs"};

const char16_t* const Texts[] = {
    u"Hello", u"\u05E9\u05DC\u05D5\u05DD", u"\u0645\u0631\u062D\u0628\u0627",
    u"\u4F60\u597D\u4E16\u754C", u"\u3053\u3093\u306B\u3061\u306F", u"\uD55C\uAD6D\uC5B4",
    u"\u0928\u092E\u0938\u094D\u0924\u0947", u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35",
    u"\U0001D11E\U0001F600", u"\u0391\u03B2\u03B3 \u0416\u0436", u"a\u0301e\u0308",
    u"\xD800x\xDC00", u"", u"\u200F\u202Eabc\u202C"};

// Up to two broken copies of each kind that the check lets through, loaded privately; their
// paths.
std::vector<std::string> loadBrokenFonts() {
  std::vector<std::string> loaded;
  for (const char* kind : BrokenKinds) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((corpusDir() + "\\" + kind + "-zero_word-*.ttf").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) continue;
    uint32_t taken = 0;
    do {
      std::string path = corpusDir() + "\\" + found.cFileName;
      std::ifstream in(path.c_str(), std::ios::binary);
      std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (b.empty() || checkFontFile(b.data(), uint32_t(b.size())).fault != FontFileSound) continue;
      if (AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr) > 0) loaded.push_back(path), ++taken;
    } while (taken < 2 && FindNextFileA(h, &found));
    FindClose(h);
  }
  return loaded;
}

// Boxes (the about box, the close confirmation) are closed from their frame, as a user
// who answers neither would.
LRESULT CALLBACK closeBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char name[16] = {};
    GetClassNameA(box, name, sizeof name);
    if (box != app.dialog && strcmp(name, "#32770") == 0) PostMessageA(box, WM_CLOSE, 0, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Soak {
  std::mt19937 rng;
  uint32_t events = 0;
  uint32_t slowAnswers = 0;
  uint32_t fontChoices = 0;
  uint32_t mapEntries = 0;

  uint32_t pick(uint32_t n) { return rng() % n; }

  void key() {
    const WPARAM keys[] = {VK_TAB, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END,
                           VK_PRIOR, VK_NEXT, VK_BACK, VK_DELETE, VK_SPACE, 'A'};
    HWND target = GetFocus() ? GetFocus() : control(IdTextBox);
    WPARAM k = keys[pick(13)];
    SendMessageW(target, WM_KEYDOWN, k, 1);
    if (k == 'A' || k == VK_SPACE) SendMessageW(target, WM_CHAR, k == 'A' ? 'a' : ' ', 1);
    SendMessageW(target, WM_KEYUP, k, 0xC0000001);
    pump();
  }

  void clickMap() {
    LPARAM at = MAKELPARAM(pick(512), pick(256));
    UINT message = pick(3) ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK;
    SendMessageA(app.mapWindow, message, MK_LBUTTON, at);
    SendMessageA(app.mapWindow, WM_LBUTTONUP, 0, at);
    pump();
  }

  void scrollMap() {
    WPARAM codes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM,
                      MAKEWPARAM(SB_THUMBTRACK, pick(4000)), SB_ENDSCROLL};
    SendMessageA(app.dialog, WM_VSCROLL, codes[pick(8)], 0);
    pump();
  }

  void chooseFont() {
    chooserLog().face = pick(8) ? Faces[pick(sizeof(Faces) / sizeof(Faces[0]))] : nullptr;
    app.chosenFont.lfHeight = -int(8 + pick(40));
    doubleClickFontName();
    ++fontChoices;
  }

  void one() {
    bool inMap = app.mode == ModeCharMap;
    uint32_t what = pick(100);
    if (inMap && what < 40) clickMap();
    else if (inMap && what < 75) scrollMap();
    else if (inMap && what < 85) press(IdExit); // leaves the map
    else if (what < 15) typeText(Texts[pick(sizeof(Texts) / sizeof(Texts[0]))]);
    else if (what < 22) pasteText(Texts[pick(sizeof(Texts) / sizeof(Texts[0]))]);
    else if (what < 32) key();
    else if (what < 44) chooseFont();
    else if (what < 54) {
      press(IdCharMap);
      mapEntries += app.mode == ModeCharMap;
    } else if (what < 57) press(IdAbout);
    else if (what < 60) press(IdExit); // the confirmation, closed unanswered
    else {
      const uint16_t buttons[] = {IdRangeCount, IdTextRanges, IdScan, IdLookup};
      press(buttons[pick(4)]);
    }
    ++events;
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(app.dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored))
      ++slowAnswers;
  }
};

// A session that lays text out and enters the map, as the first of a process does.
void warmUp() {
  openDialog("Velmora Fixture Formats");
  typeText(u"A\u05D0\u4F60");
  press(IdScan);
  press(IdCharMap);
  press(IdExit);
  closeDialog();
}

uint32_t envNumber(const char* name, uint32_t fallback) {
  const char* s = std::getenv(name);
  return s && std::atoi(s) > 0 ? uint32_t(std::atoi(s)) : fallback;
}

TEST(GuiSoak, RandomValidInputLeavesTheWindowAnsweringAndNothingBehind) {
  startOnce();
  std::vector<std::string> broken = loadBrokenFonts();
  EXPECT_GE(broken.size(), 3u) << "broken fonts for the chooser, from " << corpusDir();
  HHOOK hook = SetWindowsHookExA(WH_CBT, closeBoxes, nullptr, GetCurrentThreadId());
  // One session first makes what the process keeps between sessions (caches, classes).
  warmUp();
  int32_t objects[ObjectKindCount];
  for (uint32_t k = 0; k < ObjectKindCount; ++k) objects[k] = liveObjectCount(k);
  MemoryUse memory = memoryUse();
  OdcHeapUse heap = odcHeapUse();

  Soak soak;
  uint32_t seed = envNumber("VELMORA_SOAK_SEED", 1);
  uint32_t events = envNumber("VELMORA_SOAK_EVENTS", 300);
  soak.rng.seed(seed);
  DWORD start = GetTickCount();
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  while (soak.events < events && app.dialog && IsWindow(app.dialog)) soak.one();
  EXPECT_EQ(events, soak.events) << "the dialog ended early";
  EXPECT_EQ(0u, soak.slowAnswers) << "events after which the window did not answer in 1 s";
  closeDialog();
  DWORD elapsed = GetTickCount() - start;
  UnhookWindowsHookEx(hook);

  // The layout's caches may hold other faces now; the same session settles them as before.
  warmUp();
  for (uint32_t k = 0; k < ObjectKindCount; ++k) EXPECT_EQ(objects[k], liveObjectCount(k)) << k;
  EXPECT_EQ(memory.blocks, memoryUse().blocks);
  EXPECT_EQ(heap.blocks, odcHeapUse().blocks);
  EXPECT_EQ(heap.bytes, odcHeapUse().bytes);
  std::printf("seed %u: %u events in %lu ms, %u font choices, %u map entries, %u slow answers; "
              "memory %d -> %d blocks (%d -> %d bytes)\n",
              seed, soak.events, static_cast<unsigned long>(elapsed), soak.fontChoices,
              soak.mapEntries, soak.slowAnswers, memory.blocks, memoryUse().blocks, memory.bytes,
              memoryUse().bytes);
  for (const std::string& path : broken) RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
}

} // namespace
