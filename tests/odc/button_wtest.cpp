// Buttons under Wine, in real windows: press, drag and release with the BN_CLICKED
// notifications the parent receives, the keyboard click, BM_GETSTATE and BM_CLICK, radio
// groups, BM_SETCHECK on push-like boxes, BM_SETSTYLE, pictures and effects, the
// non-client edge, and creating and destroying many buttons without leaking.
#include <gtest/gtest.h>

#include <windows.h>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/runtime/object_counts.h"
#include "tests/odc/odc_wtest_support.h"

namespace {

using odc_test::parentLog;
using odc_test::parentWindow;
using odc_test::recordOf;

HWND makeButton(DWORD style, int x, int y, int width, int height, int id, DWORD exStyle = 0) {
  return CreateWindowExA(exStyle, OdcButtonClass, "", WS_CHILD | WS_VISIBLE | style, x, y,
                         width, height, parentWindow(),
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// The BN_CLICKED notifications of control since the log was cleared.
int clicksFrom(HWND control) {
  int n = 0;
  for (const auto& c : parentLog().commands)
    if (reinterpret_cast<HWND>(c.second) == control && HIWORD(c.first) == BN_CLICKED) {
      EXPECT_EQ(LOWORD(c.first), GetDlgCtrlID(control));
      ++n;
    }
  return n;
}

bool pressed(HWND control) { return (recordOf(control)->flags & FlagPressed) != 0; }

struct Step {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool pressedAfter;  // FlagPressed after the step
  bool capturedAfter; // the button holds the capture after the step
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
  int clicks;
};

TEST(Buttons, PressDragAndReleaseSendTheClicksTheyShould) {
  const Scenario scenarios[] = {
      {"press and release inside",
       {{WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5), true, true},
        {WM_LBUTTONUP, 0, at(5, 5), false, false}},
       1},
      {"press inside, drag out, release outside",
       {{WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5), true, true},
        {WM_MOUSEMOVE, MK_LBUTTON, at(-3, 5), false, true},
        {WM_MOUSEMOVE, MK_LBUTTON, at(70, 40), false, true},
        {WM_LBUTTONUP, 0, at(70, 40), false, false}},
       0},
      {"press, leave, come back, release inside",
       {{WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5), true, true},
        {WM_MOUSEMOVE, MK_LBUTTON, at(5, -2), false, true},
        {WM_MOUSEMOVE, MK_LBUTTON, at(6, 6), true, true},
        {WM_LBUTTONUP, 0, at(6, 6), false, false}},
       1},
      {"drag from the background onto the button",
       {{WM_MOUSEMOVE, MK_LBUTTON, at(3, 3), true, true},
        {WM_LBUTTONUP, 0, at(3, 3), false, false}},
       1},
      {"moves without the left button do nothing",
       {{WM_MOUSEMOVE, 0, at(3, 3), false, false}, {WM_MOUSEMOVE, MK_RBUTTON, at(4, 4), false, false}},
       0},
      {"a release alone clicks", {{WM_LBUTTONUP, 0, at(1, 1), false, false}}, 1},
      {"a release at the right edge is outside", {{WM_LBUTTONUP, 0, at(60, 1), false, false}}, 0},
  };
  for (DWORD style : {DWORD(BS_PUSHBUTTON), DWORD(BS_BITMAP)}) {
    for (const Scenario& s : scenarios) {
      SCOPED_TRACE(testing::Message() << s.name << ", style " << style);
      HWND b = makeButton(style, 10, 10, 60, 24, 101);
      ASSERT_NE(b, nullptr);
      parentLog().commands.clear();
      for (size_t k = 0; k < s.steps.size(); ++k) {
        SCOPED_TRACE(k);
        const Step& step = s.steps[k];
        EXPECT_EQ(SendMessageA(b, step.message, step.wParam, step.lParam), 0);
        EXPECT_EQ(pressed(b), step.pressedAfter);
        EXPECT_EQ(GetCapture() == b, step.capturedAfter);
      }
      EXPECT_EQ(clicksFrom(b), s.clicks);
      EXPECT_EQ(int(parentLog().commands.size()), s.clicks); // nothing else was sent
      ReleaseCapture();
      DestroyWindow(b);
    }
  }
}

TEST(Buttons, APushButtonReportsCheckedAfterOddClicksAndNeverAnswersGetCheck) {
  HWND b = makeButton(BS_PUSHBUTTON, 10, 10, 60, 24, 102);
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0), 0);
  const LRESULT expected[] = {BST_CHECKED, 0, BST_CHECKED};
  for (LRESULT state : expected) {
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 2));
    SendMessageA(b, WM_LBUTTONUP, 0, at(2, 2));
    SCOPED_TRACE(state);
    EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & ~BST_FOCUS, state);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), 0);
  }
  // The click took the focus, and the state says so.
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_FOCUS, BST_FOCUS);
  // A mouse click makes a push button the default one.
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_DEFPUSHBUTTON);
  DestroyWindow(b);
}

TEST(Buttons, BmClickClicksAtTheOrigin) {
  struct Row {
    int width;
    int clicks;
  } rows[] = {{60, 1}, {1, 1}, {0, 0}}; // (0, 0) is not inside a zero-width button
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    HWND b = makeButton(BS_PUSHBUTTON, 10, 10, r.width, 24, 103);
    parentLog().commands.clear();
    EXPECT_EQ(SendMessageA(b, BM_CLICK, 0, 0), 0);
    EXPECT_EQ(clicksFrom(b), r.clicks);
    EXPECT_FALSE(pressed(b));
    EXPECT_NE(GetCapture(), b);
    DestroyWindow(b);
  }
}

TEST(Buttons, KeyboardPressAndRelease) {
  HWND b = makeButton(BS_PUSHBUTTON, 10, 10, 60, 24, 104);
  parentLog().commands.clear();
  for (WPARAM key : {WPARAM(VK_SPACE), WPARAM(VK_RETURN)}) {
    SCOPED_TRACE(key);
    SendMessageA(b, WM_KEYDOWN, key, 0);
    EXPECT_TRUE(pressed(b));
    SendMessageA(b, WM_KEYUP, key, 0);
    EXPECT_FALSE(pressed(b));
  }
  EXPECT_EQ(clicksFrom(b), 2);
  SendMessageA(b, WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(pressed(b));
  SendMessageA(b, WM_KEYUP, VK_TAB, 0);
  EXPECT_EQ(clicksFrom(b), 2);
  SendMessageA(b, WM_KEYUP, VK_SPACE, 0); // a release the button did not see pressed
  SendMessageA(b, WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(clicksFrom(b), 2);
  EXPECT_EQ(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_CHECKED, 0u);
  // A keyboard click does not make the button the default one.
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_UNDEFPUSHBUTTON);
  DestroyWindow(b);
}

TEST(Buttons, SetStyleChangesTheDialogCodeAtOnce) {
  HWND b = makeButton(BS_PUSHBUTTON, 10, 10, 60, 24, 105);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 0), 0);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageA(b, WM_USER + 4, BS_PUSHBUTTON, 1), 0);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_UNDEFPUSHBUTTON);
  DestroyWindow(b);
  HWND d = makeButton(BS_DEFPUSHBUTTON, 10, 10, 60, 24, 106);
  EXPECT_EQ(SendMessageA(d, WM_GETDLGCODE, 0, 0), DLGC_DEFPUSHBUTTON);
  DestroyWindow(d);
}

TEST(Buttons, SetStateShowsPressedWithoutClicking) {
  HWND b = makeButton(BS_PUSHBUTTON, 10, 10, 60, 24, 107);
  parentLog().commands.clear();
  EXPECT_EQ(SendMessageA(b, BM_SETSTATE, 5, 0), 0);
  EXPECT_TRUE(pressed(b));
  EXPECT_EQ(SendMessageA(b, BM_SETSTATE, 0, 0), 0);
  EXPECT_FALSE(pressed(b));
  EXPECT_EQ(clicksFrom(b), 0);
  DestroyWindow(b);
}

// A radio group of three automatic radio buttons, then a fourth that starts a group of its own.
struct RadioGroup {
  HWND r[4];
  explicit RadioGroup(DWORD style = BS_AUTORADIOBUTTON) {
    for (int k = 0; k < 4; ++k)
      r[k] = makeButton(style | ((k == 0 || k == 3) ? WS_GROUP : 0), 10, 10 + 26 * k, 100, 22,
                        110 + k);
  }
  ~RadioGroup() {
    for (HWND w : r) DestroyWindow(w);
  }
  int checked(int k) const { return int(SendMessageA(r[k], BM_GETCHECK, 0, 0)); }
};

TEST(Buttons, AnAutomaticRadioButtonUnchecksTheRestOfItsGroup) {
  RadioGroup g;
  SendMessageA(g.r[3], BM_SETCHECK, BST_CHECKED, 0); // another group: stays checked
  SendMessageA(g.r[0], BM_SETCHECK, BST_CHECKED, 0);
  parentLog().commands.clear();
  EXPECT_EQ(SendMessageA(g.r[1], BM_CLICK, 0, 0), 0);
  EXPECT_EQ(g.checked(0), 0);
  EXPECT_EQ(g.checked(1), 1);
  EXPECT_EQ(g.checked(2), 0);
  EXPECT_EQ(g.checked(3), 1);
  EXPECT_EQ(clicksFrom(g.r[1]), 1);
  EXPECT_EQ(parentLog().commands.size(), 1u); // unchecking notifies nothing
  // BM_CLICK on the checked one does nothing at all.
  parentLog().commands.clear();
  EXPECT_EQ(SendMessageA(g.r[1], BM_CLICK, 0, 0), 0);
  EXPECT_EQ(g.checked(1), 1);
  EXPECT_TRUE(parentLog().commands.empty());
  // A mouse click on the third checks it, unchecks the second, and notifies once.
  SendMessageA(g.r[2], WM_LBUTTONDOWN, MK_LBUTTON, at(4, 4));
  SendMessageA(g.r[2], WM_LBUTTONUP, 0, at(4, 4));
  EXPECT_EQ(g.checked(1), 0);
  EXPECT_EQ(g.checked(2), 1);
  EXPECT_EQ(clicksFrom(g.r[2]), 1);
  EXPECT_EQ(parentLog().commands.size(), 1u);
  EXPECT_FALSE(pressed(g.r[2]));
  // Clicking the checked one again keeps it checked and still reports the click.
  SendMessageA(g.r[2], WM_LBUTTONDOWN, MK_LBUTTON, at(4, 4));
  SendMessageA(g.r[2], WM_LBUTTONUP, 0, at(4, 4));
  EXPECT_EQ(g.checked(2), 1);
  EXPECT_EQ(clicksFrom(g.r[2]), 2);
  // The space key clicks the first one and lets it go.
  SendMessageA(g.r[0], WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(g.r[0], WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(g.checked(0), 1);
  EXPECT_EQ(g.checked(2), 0);
  EXPECT_FALSE(pressed(g.r[0]));
  EXPECT_EQ(SendMessageA(g.r[0], WM_GETDLGCODE, 0, 0), DLGC_RADIOBUTTON);
}

TEST(Buttons, TheGroupWalkEndsForAHiddenOrDisabledRadioButton) {
  // The platform's group walk skips hidden and disabled controls, so it never comes back to
  // such a button: the walk must end anyway.
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant ? "disabled" : "hidden");
    RadioGroup g;
    SendMessageA(g.r[0], BM_SETCHECK, BST_CHECKED, 0);
    if (variant)
      EnableWindow(g.r[1], FALSE);
    else
      ShowWindow(g.r[1], SW_HIDE);
    parentLog().commands.clear();
    EXPECT_EQ(SendMessageA(g.r[1], BM_CLICK, 0, 0), 0);
    EXPECT_EQ(g.checked(1), 1);
    EXPECT_EQ(g.checked(0), 0);
    EXPECT_EQ(clicksFrom(g.r[1]), 1);
  }
}

TEST(Buttons, ARadioButtonThatIsNotAutomaticTogglesAlone) {
  RadioGroup g(BS_RADIOBUTTON);
  SendMessageA(g.r[0], BM_SETCHECK, BST_CHECKED, 0);
  parentLog().commands.clear();
  SendMessageA(g.r[1], BM_CLICK, 0, 0);
  EXPECT_EQ(g.checked(1), 1);
  EXPECT_EQ(g.checked(0), 1); // its group is not touched
  SendMessageA(g.r[1], BM_CLICK, 0, 0);
  EXPECT_EQ(g.checked(1), 0);
  EXPECT_EQ(clicksFrom(g.r[1]), 2);
}

TEST(Buttons, CheckBoxesToggleOnEveryClickAndIgnoreBmClick) {
  for (DWORD style : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_CHECKBOX)}) {
    SCOPED_TRACE(style);
    HWND c = makeButton(style, 10, 10, 100, 22, 120);
    parentLog().commands.clear();
    EXPECT_EQ(SendMessageA(c, BM_CLICK, 0, 0), 0);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(parentLog().commands.empty());
    for (int k = 1; k <= 3; ++k) {
      SendMessageA(c, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 3));
      SendMessageA(c, WM_LBUTTONUP, 0, at(3, 3));
      EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), k % 2);
      EXPECT_EQ(SendMessageA(c, WM_USER + 0, 0, 0), k % 2);
    }
    EXPECT_EQ(clicksFrom(c), 3);
    EXPECT_EQ(SendMessageA(c, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_BUTTON);
    DestroyWindow(c);
  }
}

TEST(Buttons, SetCheckTestsThePushedBitOfPushLikeBoxes) {
  struct Row {
    DWORD style;
    WPARAM wParam;
    LRESULT checked; // BM_GETCHECK after
    LRESULT state;   // BM_GETSTATE after
    int clicks;
  } rows[] = {
      {BS_AUTOCHECKBOX | BS_PUSHLIKE, BST_CHECKED, 0, 0, 0},
      {BS_AUTOCHECKBOX | BS_PUSHLIKE, BST_PUSHED, 1, BST_PUSHED, 1},
      {BS_AUTOCHECKBOX, BST_CHECKED, 1, BST_CHECKED, 1},
      {BS_AUTOCHECKBOX, BST_PUSHED, 0, 0, 0},
      {BS_AUTORADIOBUTTON | BS_PUSHLIKE, BST_PUSHED, 1, BST_PUSHED, 1},
      {BS_RADIOBUTTON, BST_CHECKED, 1, BST_CHECKED, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.style << " " << r.wParam);
    HWND c = makeButton(r.style | WS_GROUP, 10, 10, 100, 22, 121);
    parentLog().commands.clear();
    EXPECT_EQ(SendMessageA(c, BM_SETCHECK, r.wParam, 0), 0);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), r.checked);
    EXPECT_EQ(SendMessageA(c, BM_GETSTATE, 0, 0), r.state);
    EXPECT_EQ(clicksFrom(c), r.clicks);
    // The same check again changes nothing and sends nothing; unchecking sends nothing.
    parentLog().commands.clear();
    SendMessageA(c, BM_SETCHECK, r.wParam, 0);
    EXPECT_TRUE(parentLog().commands.empty());
    SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(parentLog().commands.empty());
    DestroyWindow(c);
  }
}

TEST(Buttons, ACheckThatChangesNothingDoesNotRender) {
  HWND c = makeButton(BS_AUTOCHECKBOX, 10, 10, 100, 22, 122);
  SendMessageA(c, BM_SETCHECK, BST_CHECKED, 0);
  ControlRecord* r = recordOf(c);
  // Paint the surface by hand: a re-render would draw over it.
  GdiFlush();
  uint32_t* p = pixelBitmapMemory(r->surface, nullptr, nullptr);
  p[0] = 0x12345678u;
  SendMessageA(c, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(odc_test::surfacePixels(r->surface)[0], 0x12345678u);
  SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_NE(odc_test::surfacePixels(r->surface)[0], 0x12345678u);
  DestroyWindow(c);
}

// A 2 x 2 picture: opaque grey on the top row, transparent on the bottom row.
struct SmallPicture {
  PictureRecord record = {};
  uint8_t halo[4] = {0x80, 0x80, 0x00, 0x00}; // bottom row (first in memory) gets the halo
  SmallPicture() {
    uint32_t* px = nullptr;
    record.bitmap = createPixelBitmap(2, 2, &px);
    px[0] = px[1] = 0;                       // bottom row
    px[2] = px[3] = 0xFF404040u;             // top row
    record.width = 2;
    record.height = 2;
  }
  ~SmallPicture() { DeleteObject(record.bitmap); }
};

TEST(Buttons, PicturesAndEffectsAreCheckedAndCopied) {
  HWND b = makeButton(BS_BITMAP, 10, 10, 2, 2, 130);
  HWND t = makeButton(BS_PUSHBUTTON, 10, 40, 60, 24, 131);
  SmallPicture pic;
  PictureRecord noBitmap = pic.record;
  noBitmap.bitmap = nullptr;
  EXPECT_EQ(odcSetImage(b, nullptr), 0u);
  EXPECT_EQ(odcSetImage(b, reinterpret_cast<const PictureRecord*>(uintptr_t(0x100))), 0u);
  EXPECT_EQ(odcSetImage(b, &noBitmap), 0u);
  EXPECT_EQ(odcSetImage(t, &pic.record), 0u); // a text button takes no picture
  EXPECT_EQ(SendMessageA(t, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&pic.record)), 0);

  EffectRecord effects = {9, 25, 0, 0, pic.halo, nullptr};
  EffectRecord badFlags = effects;
  badFlags.effectFlags = 0x20;
  EffectRecord noHalo = effects;
  noHalo.haloMask = nullptr;
  EffectRecord noOverlay = {2, 0, 0xFF0000FFu, 0, nullptr, nullptr};
  EXPECT_EQ(odcSetEffects(b, nullptr), 87u);
  EXPECT_EQ(odcSetEffects(b, reinterpret_cast<const EffectRecord*>(uintptr_t(0xFFFF))), 87u);
  EXPECT_EQ(SendMessageA(b, ODCM_SETEFFECTS, 0, reinterpret_cast<LPARAM>(&badFlags)), 87);
  EXPECT_EQ(SendMessageA(b, ODCM_SETEFFECTS, 0, reinterpret_cast<LPARAM>(&noHalo)), 87);
  EXPECT_EQ(odcSetEffects(b, &noOverlay), 87u);
  EXPECT_EQ(odcSetEffects(t, &effects), 6u);
  EXPECT_EQ(recordOf(b)->part.image.effects.effectFlags, 0u); // nothing was taken

  EXPECT_EQ(SendMessageA(b, ODCM_SETEFFECTS, 0, reinterpret_cast<LPARAM>(&effects)), 0);
  EXPECT_EQ(SendMessageA(b, BM_SETIMAGE, 0, reinterpret_cast<LPARAM>(&pic.record)), 1);
  const ImageButtonPart& part = recordOf(b)->part.image;
  EXPECT_EQ(part.picture.bitmap, pic.record.bitmap);
  EXPECT_EQ(part.picture.width, 2);
  EXPECT_EQ(part.effects.effectFlags, 9u);
  EXPECT_EQ(part.effects.brightenPercent, 25);
  EXPECT_EQ(part.effects.haloMask, pic.halo);
  // The button keeps its own copies of both records.
  effects.brightenPercent = 90;
  pic.record.width = 7;
  EXPECT_EQ(part.effects.brightenPercent, 25);
  EXPECT_EQ(part.picture.width, 2);
  pic.record.width = 2;
  // A picture button has no text and no font of its own.
  EXPECT_EQ(odcSetText(b, 3, u"abc"), 0u);
  EXPECT_EQ(SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 1), 0);
  EXPECT_EQ(recordOf(b)->font, nullptr);
  DestroyWindow(b);
  DestroyWindow(t);
}

TEST(Buttons, EffectsShowFromTheNextRenderAndFollowFocusAndPress) {
  HWND b = makeButton(BS_BITMAP, 10, 10, 2, 2, 132, WS_EX_TRANSPARENT);
  SmallPicture pic;
  EffectRecord effects = {9, 25, 0, 0, pic.halo, nullptr};
  odcSetImage(b, &pic.record);
  ControlRecord* r = recordOf(b);
  EXPECT_EQ(odc_test::pixelAt(r, 0, 1), 0u); // no halo yet: transparent
  odcSetEffects(b, &effects);
  EXPECT_EQ(odc_test::pixelAt(r, 0, 1), 0u); // still the old rendering
  SendMessageA(b, BM_SETSTATE, 0, 0);        // unchanged: no render either
  EXPECT_EQ(odc_test::pixelAt(r, 0, 1), 0u);
  odcSetImage(b, &pic.record); // renders
  EXPECT_EQ(odc_test::pixelAt(r, 0, 1), 0x80000000u); // halo: black at the mask's alpha
  EXPECT_EQ(odc_test::pixelAt(r, 0, 0), 0xFF404040u);
  SetFocus(b);
  // Focused: 25 percent of 255 (63) brighter.
  EXPECT_EQ(odc_test::pixelAt(r, 0, 0), 0xFF7F7F7Fu);
  SendMessageA(b, BM_SETSTATE, 1, 0);
  EXPECT_EQ(odc_test::pixelAt(r, 0, 1), 0u); // pressed: no halo
  SendMessageA(b, BM_SETSTATE, 0, 0);
  SetFocus(parentWindow());
  EXPECT_EQ(odc_test::pixelAt(r, 0, 0), 0xFF404040u); // effects never pile up
  DestroyWindow(b);
}

// The colour of the window's pixel (x, y), non-client area included.
COLORREF windowPixel(HWND window, int x, int y) {
  HDC dc = GetWindowDC(window);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

TEST(Buttons, TheEdgeRisesSinksAndFramesTheDefaultButton) {
  HWND b = makeButton(BS_PUSHBUTTON, 10, 10, 80, 26, 140, WS_EX_CLIENTEDGE);
  ASSERT_TRUE(recordOf(b)->flags & FlagEdge);
  UpdateWindow(b);
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  ASSERT_NE(light, shadow);
  EXPECT_EQ(windowPixel(b, 0, 0), light);
  SendMessageA(b, BM_SETSTATE, 1, 0);
  EXPECT_EQ(windowPixel(b, 0, 0), shadow);
  SendMessageA(b, BM_SETSTATE, 0, 0);
  EXPECT_EQ(windowPixel(b, 0, 0), light);
  // Without lParam the default frame waits for the next re-render.
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
  EXPECT_EQ(windowPixel(b, 0, 0), light);
  SendMessageA(b, BM_SETSTATE, 1, 0);
  SendMessageA(b, BM_SETSTATE, 0, 0);
  EXPECT_EQ(windowPixel(b, 0, 0), frame);
  SendMessageA(b, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  EXPECT_EQ(windowPixel(b, 0, 0), light);
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  EXPECT_EQ(windowPixel(b, 0, 0), frame);
  EXPECT_EQ(windowPixel(b, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT)); // the edge inside it
  DestroyWindow(b);
}

TEST(Buttons, ManyButtonsLeaveNothingBehind) {
  parentWindow();
  SmallPicture pic;
  EffectRecord effects = {9, 25, 0, 0, pic.halo, nullptr};
  const DWORD styles[] = {BS_BITMAP,         BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX,
                          BS_AUTORADIOBUTTON, BS_GROUPBOX,   BS_CHECKBOX | BS_PUSHLIKE};
  auto cycle = [&](int rounds) {
    for (int k = 0; k < rounds; ++k)
      for (DWORD style : styles) {
        HWND b = makeButton(style, 10, 10, 80, 26, 150, WS_EX_CLIENTEDGE);
        ASSERT_NE(b, nullptr);
        odcSetEffects(b, &effects);
        odcSetImage(b, &pic.record);
        odcSetText(b, 9, u"Caption\r\nx");
        odcSetText(b, 4, u"Text");
        SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
        SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 3));
        SendMessageA(b, WM_LBUTTONUP, 0, at(3, 3));
        SetWindowPos(b, nullptr, 0, 0, 90, 30, SWP_NOMOVE | SWP_NOZORDER);
        DestroyWindow(b);
      }
  };
  cycle(2); // the first rounds may make what the platform keeps for good
  const OdcHeapUse heap = odcHeapUse();
  const int32_t bitmaps = liveObjectCount(ObjectBitmap);
  const int32_t fonts = liveObjectCount(ObjectFont);
  cycle(60);
  EXPECT_EQ(odcHeapUse().blocks, heap.blocks);
  EXPECT_EQ(odcHeapUse().bytes, heap.bytes);
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
  EXPECT_EQ(liveObjectCount(ObjectFont), fonts);
}

} // namespace
