// A window of buttons and labels for a person to look at: the program's seven picture
// buttons with their real pictures and halo masks (halo and focus brightening by 25), a text
// button with an edge, a check box, a radio group in a group box and a label with text in
// several scripts. Screenshots of the normal, focused and pressed states go under the build
// tree (screenshots/odc_showcase_*.png); the test checks what can be checked of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/text/pictures.h"
#include "lib/text/string_tables.h"
#include "tests/app/window_png.h"

namespace {

struct ButtonFace {
  int id;       // the main dialog's control identifier
  int picture;  // picture resource
  int halo;     // halo mask resource
  int size;     // 96 or 48
  DWORD style;  // the main dialog's style
};

const ButtonFace faces[] = {
    {14, 1, 2, 96, 0x50010080},  {15, 3, 4, 96, 0x50010080},  {16, 5, 6, 96, 0x50010080},
    {18, 7, 8, 96, 0x50010080},  {19, 9, 10, 96, 0x50010080}, {22, 13, 14, 48, 0x50010081},
    {17, 11, 12, 48, 0x50010081},
};

LRESULT CALLBACK showcaseProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(w, m, wp, lp);
}

struct Showcase {
  HINSTANCE module = GetModuleHandleA(nullptr);
  HWND window = nullptr;
  HFONT font = nullptr;
  PictureRecord pictures[7] = {};
  EffectRecord effects[7] = {};
  HWND buttons[7] = {};
  HWND textButton = nullptr, check = nullptr, group = nullptr, label = nullptr;
  HWND radios[3] = {};

  HWND child(const char* cls, DWORD style, DWORD exStyle, int x, int y, int w, int h, int id) {
    return CreateWindowExA(exStyle, cls, "", style | WS_CHILD | WS_VISIBLE, x, y, w, h, window,
                           reinterpret_cast<HMENU>(intptr_t(id)), module, nullptr);
  }

  void text(HWND control, const std::u16string& s) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    odcSetText(control, uint32_t(s.size()), s.data());
  }

  // Faces for the scripts that Wine's own fonts lack, loaded for this process only; the
  // label's text layout falls back to them.
  int fallbackFonts = 0;
  void loadFallbackFonts() {
    const char* files[] = {"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf",
                           "Z:\\usr\\share\\fonts\\truetype\\noto\\NotoSansThai-Regular.ttf"};
    for (const char* f : files)
      if (AddFontResourceExA(f, FR_PRIVATE, nullptr) > 0) ++fallbackFonts;
  }

  void build() {
    odcStartup(module);
    loadFallbackFonts();
    WNDCLASSA c = {};
    c.lpfnWndProc = showcaseProc;
    c.hInstance = module;
    c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    c.lpszClassName = "odc_showcase";
    RegisterClassA(&c);
    window = CreateWindowExA(0, "odc_showcase", "Buttons and labels",
                             WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                             660, 330, nullptr, nullptr, module, nullptr);
    font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0,
                       0, 0, "Tahoma");
    for (int k = 0; k < 7; ++k) {
      const ButtonFace& f = faces[k];
      ASSERT_EQ(decodePicture(module, MAKEINTRESOURCEA(f.picture), 0, &pictures[k].bitmap), 0u);
      pixelBitmapMemory(pictures[k].bitmap, &pictures[k].width, &pictures[k].height);
      uint32_t haloSize = 0;
      const void* halo = findData(module, MAKEINTRESOURCEA(f.halo), 0, &haloSize);
      ASSERT_NE(halo, nullptr);
      ASSERT_EQ(haloSize, uint32_t(f.size * f.size)); // one byte per picture pixel
      ASSERT_EQ(pictures[k].width, f.size);
      effects[k] = {9, 25, 0, 0, static_cast<const uint8_t*>(halo), nullptr};
      int x = k < 5 ? 10 + 104 * k : 540;
      int y = k < 5 ? 10 : 10 + 52 * (k - 5);
      buttons[k] = CreateWindowExA(0, OdcButtonClass, "", f.style, x, y, f.size, f.size, window,
                                   reinterpret_cast<HMENU>(intptr_t(f.id)), module, nullptr);
      // As the main dialog does: the effects first, then the picture.
      ASSERT_EQ(odcSetEffects(buttons[k], &effects[k]), 0u);
      ASSERT_EQ(odcSetImage(buttons[k], &pictures[k]), 1u);
    }
    textButton = child(OdcButtonClass, WS_TABSTOP | BS_CENTER | BS_DEFPUSHBUTTON,
                       WS_EX_CLIENTEDGE, 10, 124, 110, 30, 30);
    text(textButton, u"Close");
    check = child(OdcButtonClass, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 140, 128, 170, 22, 31);
    text(check, u"Show glyph numbers");
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    group = child(OdcButtonClass, BS_GROUPBOX, 0, 10, 166, 300, 118, 32);
    text(group, u"Sort the rows by");
    const char16_t* radioTexts[] = {u"Block", u"Character count", u"Code point"};
    for (int k = 0; k < 3; ++k) {
      radios[k] = child(OdcButtonClass, BS_AUTORADIOBUTTON | (k == 0 ? WS_GROUP | WS_TABSTOP : 0),
                        0, 24, 192 + 28 * k, 200, 22, 33 + k);
      text(radios[k], radioTexts[k]);
    }
    // The control after the radio buttons starts a group, as in a dialog: the radio group's
    // walk unchecks every control of the group, and would otherwise wrap round to the rest.
    label = child(OdcLabelClass, SS_NOTIFY | WS_GROUP, WS_EX_CLIENTEDGE, 330, 124, 300, 160, 11);
    text(label, u"Latin: Velmora \u00E9\u00E8\u00E7\u00DF\r\n"
                u"Greek: \u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC\r\n"
                u"Cyrillic: \u0420\u0443\u0441\u0441\u043A\u0438\u0439\r\n"
                u"Hebrew: \u05E2\u05D1\u05E8\u05D9\u05EA\r\n"
                u"Arabic: \u0627\u0644\u0639\u0631\u0628\u064A\u0629\r\n"
                u"Thai: \u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22");
    SendMessageA(radios[1], BM_CLICK, 0, 0); // once the group is closed by the label
    UpdateWindow(window);
  }

  ~Showcase() {
    if (window) DestroyWindow(window);
    for (PictureRecord& p : pictures)
      if (p.bitmap) DeleteObject(p.bitmap);
    if (font) DeleteObject(font);
  }

  bool shot(const char* state) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    return windowpng::saveWindow(window, std::string("screenshots/odc_showcase_") + state + ".png");
  }
};

// The surface pixel at (x, y from the top) of a control.
uint32_t surfacePixel(HWND control, int x, int y) {
  ControlRecord* r = controlRecord(control, KindMaskAll);
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(r->surface, nullptr, nullptr);
  return p[size_t(r->height - 1 - y) * size_t(r->width) + size_t(x)];
}

// Sum of the colour bytes of a control's surface.
uint64_t surfaceBrightness(HWND control) {
  ControlRecord* r = controlRecord(control, KindMaskAll);
  GdiFlush();
  int32_t w = 0, h = 0;
  uint32_t* p = pixelBitmapMemory(r->surface, &w, &h);
  uint64_t sum = 0;
  for (int32_t i = 0; i < w * h; ++i)
    sum += (p[i] & 0xFF) + ((p[i] >> 8) & 0xFF) + ((p[i] >> 16) & 0xFF);
  return sum;
}

TEST(Showcase, NormalFocusedAndPressedStates) {
  Showcase s;
  s.build();
  if (HasFatalFailure()) return;
  SetFocus(s.window);
  EXPECT_TRUE(s.shot("normal"));
  // Every picture button shows its picture: not one colour all over.
  for (HWND b : s.buttons) {
    ControlRecord* r = controlRecord(b, KindMaskAll);
    EXPECT_NE(surfacePixel(b, 0, 0), surfacePixel(b, r->width / 2, r->height / 2));
  }
  const uint64_t normal = surfaceBrightness(s.buttons[1]);
  // Six lines, the Hebrew and Arabic ones in runs of fonts found by the fallback.
  const TextBlock& t = controlRecord(s.label, KindMaskAll)->part.text;
  ASSERT_EQ(t.lineCount, 6u);
  if (s.fallbackFonts == 2)
    for (uint32_t line : {1u, 3u, 5u}) {
      SCOPED_TRACE(line);
      EXPECT_EQ(t.lineLayouts[line].kind, LayoutKindRuns);
      EXPECT_GT(t.lineLayouts[line].runCount, 1u);
    }
  EXPECT_EQ(SendMessageA(s.radios[1], BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessageA(s.check, BM_GETCHECK, 0, 0), 1);

  SetFocus(s.buttons[1]);
  EXPECT_TRUE(s.shot("focused_picture"));
  EXPECT_GT(surfaceBrightness(s.buttons[1]), normal); // 25 percent brighter while focused

  SetFocus(s.textButton);
  EXPECT_TRUE(s.shot("focused_text"));
  EXPECT_EQ(surfaceBrightness(s.buttons[1]), normal);

  SendMessageA(s.buttons[2], BM_SETSTATE, 1, 0);
  SendMessageA(s.textButton, BM_SETSTATE, 1, 0);
  SetFocus(s.radios[2]);
  EXPECT_TRUE(s.shot("pressed"));
  SendMessageA(s.buttons[2], BM_SETSTATE, 0, 0);
  SendMessageA(s.textButton, BM_SETSTATE, 0, 0);
}

} // namespace
