// The owner-drawn control core under Wine with real windows: kinds from class and style,
// class names, the record look-up, colours, opacity, redraw, enabling, dialog codes, the
// surface's size, repainting of opaque and transparent controls, and no leaks.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "lib/graphics/pixels.h"

#include "lib/odc/surface.h"
#include "lib/runtime/object_counts.h"
#include "tests/odc/odc_wtest_support.h"

using namespace odc_test;

namespace {

// Drives real control windows through messages and direct calls, then checks the record behind the
// window and the pixels of its surface. The usual path is createControl, recordOf, a message or
// library call, and a look at the record's fields, its flags or the bitmap memory. Destroyer ends
// a window with its scope, so an ASSERT that returns early from a test leaves no window behind.
// The parent window, its log and the live object counts are shared between tests, which is why a
// test empties the log or takes a baseline before it measures.
struct Destroyer {
  HWND window;
  ~Destroyer() {
    // Null is allowed for two reasons: creation may have failed, and a test that destroys its
    // window early clears the field so that the handle is not destroyed twice.
    if (window) DestroyWindow(window);
  }
};

TEST(ControlCreation, KindFollowsClassAndStyle) {
  struct Case { const char* className; DWORD style; uint32_t kind; };
  // The button type in the low four bits wins over the picture bit 0x80: 0x80 and 0x81 give a
  // picture button, but 0x89 has type 9 and stays a radio button. For the view class 0xE changes
  // nothing, while for a label it selects the picture kind.
  const Case cases[] = {
      {OdcButtonClass, 0x0, KindTextButton},   {OdcButtonClass, 0x80, KindImageButton},
      {OdcButtonClass, 0x81, KindImageButton}, {OdcButtonClass, 0x9, KindRadio},
      {OdcButtonClass, 0x4, KindRadio},        {OdcButtonClass, 0x89, KindRadio},
      {OdcButtonClass, 0x3, KindCheckBox},     {OdcButtonClass, 0x2, KindCheckBox},
      {OdcButtonClass, 0x7, KindGroupBox},     {OdcButtonClass, 0x10300, KindTextButton},
      {OdcLabelClass, 0x0, KindLabel},         {OdcLabelClass, 0xE, KindImageLabel},
      {OdcLabelClass, 0x20E, KindImageLabel},  {OdcLabelClass, 0x1000, KindLabel},
      {OdcViewClass, 0xE, KindView},           {OdcShapeClass, 0x0, KindShape},
      {OdcListClass, 0x0, KindList},           {OdcComboClass, 0x0, KindCombo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.className << " " << std::hex << c.style);
    Destroyer d{createControl(c.className, c.style, 0, 60, 20, 321)};
    ASSERT_NE(d.window, nullptr);
    ControlRecord* r = recordOf(d.window);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->magic, ControlRecordMagic);
    EXPECT_EQ(r->kind, c.kind);
    EXPECT_EQ(r->controlId, 321);
    EXPECT_EQ(r->opacity, 255u);
    EXPECT_EQ(r->width, 60);
    // A combo box takes the height of its face; the rest was for its list.
    EXPECT_EQ(r->height, c.kind == KindCombo ? r->part.combo.store.metrics.pitch : 20);
    EXPECT_EQ(r->notifyWindow, parentWindow());
    EXPECT_NE(r->surface, nullptr);
    // The mask holds every kind except the control's own, so the look-up must refuse a valid
    // record when its kind is not among those asked for.
    EXPECT_EQ(controlRecord(d.window, KindMaskAll & ~kindBit(c.kind)), nullptr);
  }
}

TEST(ControlCreation, DefaultsOfEachKind) {
  struct Case { const char* className; DWORD style; bool font; uint32_t text, back; };
  // Colours with the top bit set are system colour indices, such as 0x8000000F for index 15, the
  // button face. The kinds that draw no text start without a font and with text colour 0; the
  // shape has no background colour either.
  const Case cases[] = {
      {OdcButtonClass, 0x80, false, 0, 0x8000000F},
      {OdcLabelClass, 0x0, true, 0x80000008, 0x8000000F},
      {OdcButtonClass, 0x9, true, 0x80000008, 0x8000000F},
      {OdcButtonClass, 0x3, true, 0x80000008, 0x8000000F},
      {OdcButtonClass, 0x7, true, 0x80000008, 0x8000000F},
      {OdcButtonClass, 0x0, true, 0x80000012, 0x8000000F},
      {OdcViewClass, 0x0, true, 0x80000008, 0x80000005},
      {OdcShapeClass, 0x0, false, 0, 0},
      {OdcListClass, 0x0, true, 0x80000008, 0x80000005},
      {OdcLabelClass, 0xE, false, 0, 0x8000000F},
      {OdcComboClass, 0x0, true, 0x80000008, 0x80000005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.className << " " << std::hex << c.style);
    Destroyer d{createControl(c.className, c.style)};
    ControlRecord* r = recordOf(d.window);
    ASSERT_NE(r, nullptr);
    // Compares presence with the row's flag, so a font where none belongs fails just as a missing
    // one does.
    EXPECT_EQ(r->font != nullptr, c.font);
    EXPECT_EQ(r->textColor, c.text);
    EXPECT_EQ(r->backColor, c.back);
    EXPECT_NE(r->messageTable, nullptr);
  }
}

// A bitmap cannot have zero width or height, so an empty control still holds a 1 x 1 surface and
// code that reads r->surface needs no special case for it.
TEST(ControlCreation, ZeroSizeGetsAOnePixelSurfaceThatSizingReplaces) {
  Destroyer d{createControl(OdcViewClass, 0, 0, 0, 0)};
  ControlRecord* r = recordOf(d.window);
  ASSERT_NE(r, nullptr);
  int32_t w = 0, h = 0;
  ASSERT_NE(pixelBitmapMemory(r->surface, &w, &h), nullptr);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
  // SetWindowPos sends WM_SIZE before it returns, so the new surface can be checked on the next
  // line without a message loop.
  SetWindowPos(d.window, nullptr, 0, 0, 30, 12, SWP_NOMOVE | SWP_NOZORDER);
  // The handle is read from the record again because sizing may put another bitmap there; a handle
  // or memory pointer kept from before the call must not be used.
  ASSERT_NE(pixelBitmapMemory(r->surface, &w, &h), nullptr);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(r->width, 30);
  EXPECT_EQ(r->height, 12);
}

TEST(ControlCreation, ANewSurfaceIsOpaqueBlackAndAtLeastOnePixel) {
  // Creation itself sends WM_SIZE, which renders: the fresh surface is seen here directly.
  struct Case { int32_t w, h, gotW, gotH; };
  // Width and height are raised to 1 separately, and a negative value counts as too small: 0 x 4
  // becomes 1 x 4, and 5 x -1 becomes 5 x 1.
  const Case cases[] = {{3, 2, 3, 2}, {0, 0, 1, 1}, {0, 4, 1, 4}, {5, -1, 5, 1}};
  // Taken before the loop, so that each row can show exactly one bitmap gained by createSurface
  // and given back by deleteSurface.
  const int32_t bitmaps = liveObjectCount(ObjectBitmap);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    HBITMAP surface = createSurface(c.w, c.h);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps + 1);
    int32_t w = 0, h = 0;
    ASSERT_NE(pixelBitmapMemory(surface, &w, &h), nullptr);
    EXPECT_EQ(w, c.gotW);
    EXPECT_EQ(h, c.gotH);
    // Compares the whole surface at once: w * h pixels with alpha 0xFF and no colour. Pixels left
    // at zero would be transparent and fail here.
    EXPECT_EQ(surfacePixels(surface), std::vector<uint32_t>(size_t(w * h), 0xFF000000u));
    // Takes the address of the handle because it also sets it to null, which keeps a deleted
    // bitmap from being used or deleted again.
    deleteSurface(&surface);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
  }
}

TEST(OdcClassName, NamesTheSixClassesOnly) {
  struct Case { const char* create; const char* name; };
  // The last two rows are the platform's own classes. Real windows of these classes must give
  // null, so the answer depends on the window's actual class and not on its being a button or a
  // label.
  const Case cases[] = {
      {OdcButtonClass, OdcButtonClass}, {OdcLabelClass, OdcLabelClass},
      {OdcViewClass, OdcViewClass},     {OdcShapeClass, OdcShapeClass},
      {OdcListClass, OdcListClass},     {OdcComboClass, OdcComboClass},
      {"BUTTON", nullptr},              {"STATIC", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.create);
    Destroyer d{createControl(c.create, 0)};
    ASSERT_NE(d.window, nullptr);
    const char* name = odcClassName(d.window);
    if (c.name) {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, c.name);
    } else {
      EXPECT_EQ(name, nullptr);
    }
  }
  // Created directly as a popup without a parent, because the drop-down list is not one of the
  // child controls that createControl makes in the rows above.
  HWND drop = CreateWindowExA(0, OdcDropListClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  Destroyer d{drop};
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(odcClassName(drop), nullptr); // the drop-down list is not in the table
  EXPECT_EQ(odcClassName(nullptr), nullptr);
}

TEST(ControlRecordLookup, ForeignWindowsAndUnreadableSlotsGiveNull) {
  WNDCLASSA c = {};
  c.lpfnWndProc = DefWindowProcA;
  c.hInstance = GetModuleHandleA(nullptr);
  // Reserves the window bytes that ControlRecordSlot addresses. They start as zero, which gives
  // the first look-up its empty slot, and without them the SetWindowLongA calls below would have
  // nowhere to store their values.
  c.cbWndExtra = 8;
  c.lpszClassName = "odc_test_foreign";
  // The result is not checked: if the test runs again in the same process this call fails, but the
  // class from the first run is still registered and serves.
  RegisterClassA(&c);
  Destroyer d{CreateWindowExA(0, "odc_test_foreign", "", WS_CHILD, 0, 0, 5, 5, parentWindow(),
                              nullptr, c.hInstance, nullptr)};
  EXPECT_EQ(controlRecord(d.window, KindMaskAll), nullptr); // slot 0
  SetWindowLongA(d.window, ControlRecordSlot, 0x100);        // unreadable: the guard answers
  EXPECT_EQ(controlRecord(d.window, KindMaskAll), nullptr);
  // Readable memory whose first word is not ControlRecordMagic. The look-up gets past the read
  // here and must refuse the block by its content.
  static uint32_t notMagic[40] = {0x12345678};
  SetWindowLongA(d.window, ControlRecordSlot, reinterpret_cast<LONG>(notMagic));
  EXPECT_EQ(controlRecord(d.window, KindMaskAll), nullptr);
  // With no record behind the window each function reports it in its own way: a status for the
  // colours, -1 for the opacity, where 0 is a real previous value, and 0 for redraw and font.
  EXPECT_EQ(odcSetColors(d.window, 0, 0), StatusInvalidHandle);
  EXPECT_EQ(odcSetOpacity(d.window, 10), -1);
  EXPECT_EQ(odcSetRedraw(d.window, 1), 0u);
  EXPECT_EQ(odcSetFont(d.window, nullptr), 0u);
  SetWindowLongA(d.window, ControlRecordSlot, 0);
}

// Writes a sentinel into the surface so that a later render shows as its disappearance.
void markSurface(ControlRecord* r) {
  // GDI may still hold batched drawing. Without the flush a late draw could cover the sentinel and
  // look like a new render.
  GdiFlush();
  pixelBitmapMemory(r->surface, nullptr, nullptr)[0] = 0x12345678;
}

// Reads back the pixel that markSurface wrote. The flush matters here too: drawing still waiting
// in the batch would leave the sentinel visible after a render.
uint32_t firstPixel(ControlRecord* r) {
  GdiFlush();
  return pixelBitmapMemory(r->surface, nullptr, nullptr)[0];
}

TEST(SetColors, ValidationStoringAndRendering) {
  Destroyer d{createControl(OdcViewClass, WS_VISIBLE)};
  ControlRecord* r = recordOf(d.window);
  ASSERT_NE(r, nullptr);
  struct Case {
    const char* name;
    uint32_t text, back;
    Status result;
    uint32_t storedText, storedBack;
    bool rendered;
  };
  // The rows form a chain, each starting from the colours the one before left, so their order
  // matters. The text colour is checked and stored before the background: the second row fails on
  // its background yet leaves 0x00112233 behind, while the third fails on its text and never
  // reaches its valid background 0x00445566.
  const Case cases[] = {
      {"both kept: nothing, no render", 0xFFFFFFFF, 0xFFFFFFFF, 0, 0x80000008, 0x80000005, false},
      {"invalid background: 87, text stored, not shown", 0x00112233, 0x01000000, 87, 0x00112233,
       0x80000005, false},
      {"invalid text: 87, nothing stored", 0x80000100, 0x00445566, 87, 0x00112233, 0x80000005,
       false},
      {"valid background only", 0xFFFFFFFF, 0x00336699, 0, 0x00112233, 0x00336699, true},
      {"system colours", 0x80000012, 0x8000000F, 0, 0x80000012, 0x8000000F, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put back for each row, because a row that renders wipes out the mark.
    markSurface(r);
    EXPECT_EQ(SendMessageA(d.window, ODCM_SETCOLORS, c.text, c.back), LRESULT(c.result));
    EXPECT_EQ(r->textColor, c.storedText);
    EXPECT_EQ(r->backColor, c.storedBack);
    EXPECT_EQ(firstPixel(r) != 0x12345678u, c.rendered);
  }
  // The view's background fill shows the stored colour, made opaque.
  SendMessageA(d.window, ODCM_SETCOLORS, 0xFFFFFFFF, 0x00336699);
  // Colours are passed with red in the lowest byte but pixels hold it above green and blue:
  // 0x00336699 is red 0x99, green 0x66, blue 0x33, which with full alpha reads 0xFF996633.
  EXPECT_EQ(firstPixel(r), 0xFF996633u);
}

TEST(SetColors, ImageLabelAndComboTakeColoursOnlyThroughTheFunction) {
  for (DWORD style : {0xEu}) {
    Destroyer d{createControl(OdcLabelClass, style)};
    EXPECT_EQ(odcSetColors(d.window, 0x00010203, 0x00040506), 0u);
    EXPECT_EQ(recordOf(d.window)->textColor, 0x00010203u);
  }
  Destroyer combo{createControl(OdcComboClass, 0)};
  // The message answers 0, which is also what a successful change returns, so the stored colour is
  // the evidence: it stays 0x80000008 here and becomes 0x00010203 after the direct call below.
  EXPECT_EQ(SendMessageA(combo.window, ODCM_SETCOLORS, 0x00010203, 0x00040506), 0);
  EXPECT_EQ(recordOf(combo.window)->textColor, 0x80000008u); // no table row: untouched
  EXPECT_EQ(odcSetColors(combo.window, 0x00010203, 0x00040506), 0u);
  EXPECT_EQ(recordOf(combo.window)->textColor, 0x00010203u);
}

TEST(SetOpacity, RangeAndPreviousValue) {
  Destroyer d{createControl(OdcShapeClass, WS_VISIBLE)};
  struct Case { WPARAM value; LRESULT result; uint32_t stored; };
  // The answer is the previous opacity, or -1 for a value above 255, which changes nothing. The
  // rows build on one another: 128 answers 255, 128 again answers 128, and after the step to 0 the
  // value 255 answers 0. An answer of 0 is therefore not a failure.
  const Case cases[] = {
      {256, -1, 255}, {128, 255, 128}, {128, 128, 128}, {WPARAM(-1), -1, 128},
      {0, 128, 0},    {255, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SendMessageA(d.window, ODCM_SETOPACITY, c.value, 0), c.result);
    EXPECT_EQ(recordOf(d.window)->opacity, c.stored);
  }
}

TEST(SetRedraw, OffRecordsOnRendersOnce) {
  Destroyer d{createControl(OdcViewClass, WS_VISIBLE)};
  ControlRecord* r = recordOf(d.window);
  EXPECT_EQ(SendMessageA(d.window, WM_SETREDRAW, FALSE, 0), 0);
  EXPECT_NE(r->flags & FlagNoRedraw, 0u);
  // Marked after redraw is switched off and before the colour changes, so a surviving sentinel
  // shows that the change itself drew nothing.
  markSurface(r);
  odcSetColors(d.window, 0xFFFFFFFF, 0x00010203);
  EXPECT_EQ(firstPixel(r), 0x12345678u); // recorded, not rendered
  EXPECT_EQ(r->backColor, 0x00010203u);
  EXPECT_EQ(SendMessageA(d.window, WM_SETREDRAW, TRUE, 0), 0);
  EXPECT_EQ(r->flags & FlagNoRedraw, 0u);
  // Switching redraw on renders by itself, with the colour stored meanwhile: 0x00010203 is red 3,
  // green 2, blue 1, hence 0xFF030201.
  EXPECT_EQ(firstPixel(r), 0xFF030201u);
}

TEST(Enable, OnlyExactlyOneEnablesAndOnlyTheKindsWithTheRow) {
  struct Case { const char* className; DWORD style; bool answers; };
  const Case kinds[] = {
      {OdcButtonClass, 0x80, true}, {OdcButtonClass, 0x9, true}, {OdcButtonClass, 0x3, true},
      {OdcButtonClass, 0x0, true},  {OdcViewClass, 0, true},     {OdcListClass, 0, true},
      {OdcComboClass, 0, true},     {OdcLabelClass, 0, false},   {OdcButtonClass, 0x7, false},
      {OdcShapeClass, 0, false},    {OdcLabelClass, 0xE, false},
  };
  for (const Case& k : kinds) {
    Destroyer d{createControl(k.className, k.style)};
    ControlRecord* r = recordOf(d.window);
    ASSERT_NE(r, nullptr);
    // The value 1 comes back in the middle so that 0x101 starts from an enabled control. A test of
    // the low byte alone would take 0x101 for 1, and a test for non-zero would accept 2; both must
    // disable.
    for (WPARAM w : {WPARAM(0), WPARAM(1), WPARAM(2), WPARAM(1), WPARAM(0x101)}) {
      SCOPED_TRACE(testing::Message() << k.className << " " << k.style << " wParam " << w);
      EXPECT_EQ(SendMessageA(d.window, WM_ENABLE, w, 0), 0);
      // Without the row the default processing leaves the flag alone.
      EXPECT_EQ((r->flags & FlagDisabled) != 0, k.answers && w != 1);
    }
  }
}

TEST(DialogCode, EachKindThroughItsTable) {
  struct Case { const char* className; DWORD style; LRESULT code; };
  // For both push button kinds style bit 0 switches the answer from 0x20 to 0x10, which lets a
  // dialog move its default button. In a check box (0x3) or radio button (0x9) the same bit is
  // part of the type and changes nothing.
  const Case cases[] = {
      {OdcButtonClass, 0x80, 0x20}, {OdcButtonClass, 0x81, 0x10}, {OdcButtonClass, 0x0, 0x20},
      {OdcButtonClass, 0x1, 0x10},  {OdcButtonClass, 0x3, 0x2080}, {OdcButtonClass, 0x9, 0x40},
      {OdcButtonClass, 0x7, 0x100}, {OdcLabelClass, 0x0, 0x100},   {OdcLabelClass, 0xE, 0x100},
      {OdcViewClass, 0, 0x1},       {OdcListClass, 0, 0x81},       {OdcComboClass, 0, 0x81},
      {OdcShapeClass, 0, 0x100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.className << " " << c.style);
    Destroyer d{createControl(c.className, c.style)};
    EXPECT_EQ(SendMessageA(d.window, WM_GETDLGCODE, 0, 0), c.code);
  }
}

TEST(TransparentPictureButton, ShowsTheParentThroughAndTheHaloAsAShadow) {
  // Picture (memory order): transparent with halo, transparent, two opaque blue pixels.
  uint32_t* bits = nullptr;
  HBITMAP bitmap = createPixelBitmap(2, 2, &bits);
  const uint32_t picture[4] = {0x00000000, 0x00000000, 0xFF0000FF, 0xFF0000FF};
  memcpy(bits, picture, sizeof(picture));
  // One coverage value per picture pixel, in the same order. The first pixel gets a halo of 0x90
  // and the second none, though both are transparent in the picture, so the two results differ by
  // the halo alone.
  static const uint8_t halo[4] = {0x90, 0x00, 0x00, 0x00};
  PictureRecord record = {bitmap, 0, 0, 2, 2};
  EffectRecord effects = {EffectHalo | EffectFocusBrighten, 25, 0, 0, halo, nullptr};
  Destroyer d{createControl(OdcButtonClass, WS_VISIBLE | 0x80, WS_EX_TRANSPARENT, 2, 2)};
  ASSERT_EQ(odcSetEffects(d.window, &effects), 0u);
  ASSERT_EQ(odcSetImage(d.window, &record), 1u);
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t* pixels = nullptr;
  HBITMAP target = createPixelBitmap(2, 2, &pixels);
  HGDIOBJ old = SelectObject(dc, target);
  // Stands for what the parent has already drawn. The control is asked to draw over it, so
  // wherever the picture and the halo are empty this green must survive.
  fillPixels(target, 0xFF00FF00); // a green parent
  SendMessageA(d.window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  // The halo acts as black with alpha 0x90, that is 144 of 255, so about 111 of the green's 255
  // remain. The top byte is masked out because the target's alpha is not under test.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, blendPixel(0x90000000, 0xFF00FF00, 255) & 0xFFFFFF);
  EXPECT_LT((pixels[0] >> 8) & 0xFF, 0xFFu); // darker green: the shadow
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x00FF00u); // the parent itself
  EXPECT_EQ(pixels[2] & 0xFFFFFF, 0x0000FFu); // the picture
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back in first.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  // The control goes before the bitmap it was given to draw. Clearing the field then stops
  // Destroyer from destroying the same handle again.
  DestroyWindow(d.window);
  d.window = nullptr;
  DeleteObject(bitmap);
}

TEST(CommonRows, EraseShowAndStyleChange) {
  Destroyer d{createControl(OdcViewClass, 0)};
  ControlRecord* r = recordOf(d.window);
  // Answering 1 tells Windows that the background is dealt with, so it does no erasing of its own.
  EXPECT_EQ(SendMessageA(d.window, WM_ERASEBKGND, 0, 0), 1);
  EXPECT_EQ(r->flags & FlagVisible, 0u);
  markSurface(r);
  // Sent by hand, so the window is not really shown; this tests how the message alone moves
  // FlagVisible, which starts clear because the control was created without WS_VISIBLE.
  SendMessageA(d.window, WM_SHOWWINDOW, TRUE, 0);
  EXPECT_NE(r->flags & FlagVisible, 0u);
  EXPECT_EQ(firstPixel(r), 0x12345678u); // no rendering
  SendMessageA(d.window, WM_SHOWWINDOW, FALSE, 0);
  EXPECT_EQ(r->flags & FlagVisible, 0u);
  SetWindowLongA(d.window, GWL_EXSTYLE, WS_EX_TRANSPARENT); // sends WM_STYLECHANGED
  EXPECT_NE(r->flags & FlagTransparent, 0u);
  // Zero is neither the sentinel nor a filled background, so the style change did render, and it
  // left the pixel fully transparent.
  EXPECT_EQ(firstPixel(r), 0u); // rendered see-through
}

TEST(CommonRows, SystemColourChangeRendersOnlyControlsWithSystemColours) {
  struct Case { uint32_t text, back; bool rendered; };
  // One system colour, text or background, is enough to need a new render. With two fixed colours
  // the picture cannot have changed, and the render is skipped.
  const Case cases[] = {
      {0x00000000, 0x00FFFFFF, false}, {0x80000008, 0x00FFFFFF, true},
      {0x00000000, 0x8000000F, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.text << " " << c.back);
    Destroyer d{createControl(OdcViewClass, 0)};
    ControlRecord* r = recordOf(d.window);
    odcSetColors(d.window, c.text, c.back);
    // Must follow odcSetColors, which renders by itself and would remove the mark.
    markSurface(r);
    EXPECT_EQ(SendMessageA(d.window, WM_SYSCOLORCHANGE, 0, 0), 0);
    EXPECT_EQ(firstPixel(r) != 0x12345678u, c.rendered);
  }
  // The shape has neither row: its flags keep the creation style.
  Destroyer shape{createControl(OdcShapeClass, 0)};
  SetWindowLongA(shape.window, GWL_EXSTYLE, WS_EX_TRANSPARENT);
  EXPECT_EQ(recordOf(shape.window)->flags & FlagTransparent, 0u);
}

TEST(Focus, TakeFocusAsksTheParentThenFocusesUnlessFocusedAlready) {
  Destroyer d{createControl(OdcViewClass, WS_VISIBLE | WS_TABSTOP)};
  ControlRecord* r = recordOf(d.window);
  // Puts the focus somewhere else first, because takeFocus does nothing for a control that has it
  // already.
  SetFocus(parentWindow());
  parentLog().nextControl.clear();
  takeFocus(d.window, r);
  ASSERT_EQ(parentLog().nextControl.size(), 1u);
  EXPECT_EQ(parentLog().nextControl[0].first, reinterpret_cast<WPARAM>(d.window));
  EXPECT_EQ(parentLog().nextControl[0].second, 1);
  EXPECT_EQ(GetFocus(), d.window);
  EXPECT_NE(r->flags & FlagFocused, 0u); // through WM_SETFOCUS
  takeFocus(d.window, r);
  // Still one entry: the second call found the control focused and did not ask the parent again.
  EXPECT_EQ(parentLog().nextControl.size(), 1u);
  SetFocus(parentWindow());
}

TEST(Focus, TabNavigateMovesAmongTheParentsTabItems) {
  // Tab order follows the order of creation, so a, b and c must be made in this order. A tab-stop
  // control left under the shared parent by another test would change where the wrap from a lands.
  Destroyer a{createControl(OdcViewClass, WS_VISIBLE | WS_TABSTOP, 0, 20, 10, 201)};
  Destroyer b{createControl(OdcListClass, WS_VISIBLE | WS_TABSTOP, 0, 20, 10, 202)};
  Destroyer c{createControl(OdcComboClass, WS_VISIBLE | WS_TABSTOP, 0, 20, 10, 203)};
  struct Case { HWND from; uint32_t key; uint32_t moved; HWND to; };
  const Case cases[] = {
      {a.window, VK_TAB, 1, b.window},  {b.window, VK_TAB, 1, c.window},
      {a.window, VK_RIGHT, 1, b.window}, {b.window, VK_LEFT, 1, a.window},
      {a.window, VK_LEFT, 1, c.window},  // wraps round to the last
      {a.window, VK_DOWN, 0, a.window},  {a.window, VK_RETURN, 0, a.window},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << GetDlgCtrlID(k.from) << " key " << k.key);
    // Gives each row its own starting point, so the rows do not depend on where the one before
    // left the focus. For the keys that are not handled, the result 0 goes with a focus that has
    // not moved.
    SetFocus(k.from);
    EXPECT_EQ(tabNavigate(k.from, k.key), k.moved);
    EXPECT_EQ(GetFocus(), k.to);
  }
  SetFocus(parentWindow());
}

TEST(Focus, SetAndKillFocusKeepTheFlagAndTheViewNotifiesWhenAsked) {
  Destroyer d{createControl(OdcViewClass, WS_VISIBLE | 0x100, 0, 60, 20, 77)};
  ControlRecord* r = recordOf(d.window);
  ASSERT_NE(r->flags & FlagNotify, 0u);
  parentLog().commands.clear();
  SendMessageA(d.window, WM_SETFOCUS, 0, 0);
  EXPECT_NE(r->flags & FlagFocused, 0u);
  // Set by hand, as no mouse button was pressed, to show that losing the focus also ends a capture
  // in progress.
  r->flags |= FlagCaptured;
  SendMessageA(d.window, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(r->flags & (FlagFocused | FlagCaptured), 0u);
  ASSERT_EQ(parentLog().commands.size(), 2u);
  // The control id is in the low word and the notification code in the high word: id 77 with code
  // 6 is 0x0006004D. The view uses 6 for gaining the focus and 7 for losing it.
  EXPECT_EQ(parentLog().commands[0].first, WPARAM(MAKEWPARAM(77, 6)));
  EXPECT_EQ(parentLog().commands[1].first, WPARAM(MAKEWPARAM(77, 7)));
  EXPECT_EQ(parentLog().commands[1].second, LPARAM(d.window));
  // Without the notify style nothing is sent.
  Destroyer quiet{createControl(OdcListClass, WS_VISIBLE)};
  parentLog().commands.clear();
  SendMessageA(quiet.window, WM_SETFOCUS, 0, 0);
  SendMessageA(quiet.window, WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(parentLog().commands.empty());
}

TEST(Repaint, TransparentRepaintsTheParentBeneathOpaqueOnlyItself) {
  HWND parent = parentWindow();
  UpdateWindow(parent);
  Destroyer opaque{createControl(OdcShapeClass, WS_VISIBLE)};
  Destroyer seeThrough{createControl(OdcShapeClass, WS_VISIBLE, WS_EX_TRANSPARENT)};
  // Creating the controls may have left parts of the parent to be painted. They are painted now,
  // before the counter is cleared, so that they are not counted as the work of the opacity
  // changes.
  UpdateWindow(parent);
  parentLog().paints = 0;
  SendMessageA(opaque.window, ODCM_SETOPACITY, 200, 0);
  EXPECT_EQ(parentLog().paints, 0);
  SendMessageA(seeThrough.window, ODCM_SETOPACITY, 200, 0);
  // No messages are pumped in between, so the parent's paint has to happen inside the opacity
  // call; merely marking the area for later painting would leave the count at 0.
  EXPECT_EQ(parentLog().paints, 1);
}

TEST(PrintClient, CompositesOnlyForTheClientFlag) {
  Destroyer d{createControl(OdcViewClass, WS_VISIBLE, 0, 4, 4)};
  odcSetColors(d.window, 0xFFFFFFFF, 0x000000FF); // red
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  uint32_t* pixels = nullptr;
  HBITMAP target = createPixelBitmap(4, 4, &pixels);
  HGDIOBJ old = SelectObject(dc, target);
  fillPixels(target, 0xFF00FF00);
  SendMessageA(d.window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
  GdiFlush();
  // Pixel 5 is row 1, column 1 of the 4 x 4 target. It is compared with its alpha because a
  // request without the client flag must leave the target as it was.
  EXPECT_EQ(pixels[5], 0xFF00FF00u);
  SendMessageA(d.window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  EXPECT_EQ(pixels[5] & 0x00FFFFFFu, 0x00FF0000u); // the surface's red over the green
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  // A context from GetDC is released, while one from CreateCompatibleDC is deleted; the two calls
  // are not interchangeable.
  ReleaseDC(nullptr, screen);
}

TEST(SetFont, CopiesTheFontForTextKindsOnly) {
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  Destroyer view{createControl(OdcViewClass, 0)};
  HFONT before = recordOf(view.window)->font;
  // Counted while the view holds its first font copy and the test its own font, so replacing one
  // copy by another must leave the number the same.
  int32_t fonts = liveObjectCount(ObjectFont);
  EXPECT_EQ(SendMessageA(view.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0), 0);
  HFONT after = recordOf(view.window)->font;
  EXPECT_NE(after, before);
  EXPECT_NE(after, font); // a copy: the caller keeps its own
  EXPECT_EQ(liveObjectCount(ObjectFont), fonts); // the old copy was deleted
  LOGFONTA shape = {};
  GetObjectA(after, sizeof(shape), &shape);
  EXPECT_EQ(shape.lfWeight, FW_BOLD);
  // The source font was created with precision 0, so the copy is not an exact duplicate: it keeps
  // the shape, such as the bold weight, but asks for TrueType fonts only.
  EXPECT_EQ(shape.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  Destroyer picture{createControl(OdcButtonClass, 0x80)};
  EXPECT_EQ(SendMessageA(picture.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0), 0);
  EXPECT_EQ(recordOf(picture.window)->font, nullptr);
  // The direct call does not get round the rule: a picture button has no text, so it stays without
  // a font.
  EXPECT_EQ(odcSetFont(picture.window, font), 0u);
  EXPECT_EQ(recordOf(picture.window)->font, nullptr);
  DeleteObject(font);
}

TEST(Leaks, CreatingAndDestroyingControlsLeavesCountsAndHeapWhereTheyWere) {
  struct Case { const char* className; DWORD style; DWORD exStyle; };
  const Case cases[] = {
      {OdcButtonClass, 0x80, 0}, {OdcButtonClass, 0x0, WS_EX_CLIENTEDGE}, {OdcButtonClass, 0x3, 0},
      {OdcButtonClass, 0x9, 0},  {OdcButtonClass, 0x7, 0},  {OdcLabelClass, 0x0, 0},
      {OdcLabelClass, 0xE, 0},   {OdcViewClass, 0, 0},      {OdcShapeClass, 0, 0},
      {OdcListClass, 0, 0},      {OdcComboClass, 0, 0},
  };
  HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  // The baselines are taken after the test's own font exists, and that font is deleted after the
  // last comparison, so it does not disturb the count.
  const int32_t bitmaps = liveObjectCount(ObjectBitmap);
  const int32_t fonts = liveObjectCount(ObjectFont);
  const OdcHeapUse heap = odcHeapUse();
  // 60 rounds of 11 controls make 660 in all, so even a leak in a single kind shows up as 60
  // objects or blocks.
  for (int round = 0; round < 60; ++round) {
    for (const Case& c : cases) {
      HWND w = createControl(c.className, c.style | WS_VISIBLE, c.exStyle);
      ASSERT_NE(w, nullptr);
      SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
      // The width grows from 40 to 99 over the rounds, so the loop also covers the replacement of
      // a surface, not just its creation and release.
      SetWindowPos(w, nullptr, 0, 0, 40 + round, 18, SWP_NOMOVE | SWP_NOZORDER);
      SendMessageA(w, WM_SETFOCUS, 0, 0);
      // Destroyed explicitly, as the window must be gone before the counts below are read.
      DestroyWindow(w);
    }
  }
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
  EXPECT_EQ(liveObjectCount(ObjectFont), fonts);
  EXPECT_EQ(odcHeapUse().blocks, heap.blocks);
  EXPECT_EQ(odcHeapUse().bytes, heap.bytes);
  DeleteObject(font);
}

} // namespace
