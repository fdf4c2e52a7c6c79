// The button and label renderers on exact surface pixels where the library draws them
// (fills, the transparent marker, the picture effects, flattening, centring, real size,
// the group frame's gap, selection colours, the lines shown), and as pictures under the
// build tree (odc_pictures/) where the platform draws (frame controls, edges, focus).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/graphics/pixels.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/render.h"
#include "lib/odc/render_geometry.h"
#include "lib/odc/surface.h"
#include "tests/odc/odc_wtest_support.h"

using namespace odc_test;

namespace {

// A record made by hand, with a surface of its size: the renderers need nothing else.
struct Rendered {
  ControlRecord record = {};
  std::vector<char16_t> store;
  std::vector<TextLayout> layouts;
  HBITMAP picture = nullptr;
  PictureRecord pictureRecord = {};

  Rendered(uint16_t kind, int32_t w, int32_t h, uint32_t flags, uint32_t back = 0x00FFFFFF) {
    record.magic = ControlRecordMagic;
    record.kind = kind;
    record.width = w;
    record.height = h;
    record.flags = flags;
    record.textColor = 0x00000000;
    record.backColor = back;
    record.opacity = 255;
    record.surface = createSurface(w, h);
  }
  ~Rendered() {
    for (TextLayout& l : layouts) releaseLayout(&l);
    deleteSurface(&record.surface);
    if (picture) DeleteObject(picture);
  }
  // A picture of w x h pixels in memory order (bottom row first).
  void setPicture(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
    uint32_t* p = nullptr;
    picture = createPixelBitmap(w, h, &p);
    memcpy(p, pixels.data(), 4 * pixels.size());
    pictureRecord = {picture, 0, 0, w, h};
    record.part.image.picture = pictureRecord;
    record.pictureRef = &pictureRecord;
  }
  // Lines laid out in the font, with the given pitch and visible lines.
  void setLines(HFONT font, const std::vector<std::u16string>& lines, int32_t pitch,
                int32_t visible) {
    for (const std::u16string& l : lines) {
      store.push_back(static_cast<char16_t>(l.size()));
      store.insert(store.end(), l.begin(), l.end());
    }
    // The layouts borrow the units of the store, which lives as long as they do.
    layouts.assign(lines.size(), TextLayout{});
    const char16_t* line = store.data();
    for (size_t i = 0; i < lines.size(); line += 1 + line[0], ++i) {
      layouts[i].size = TextLayoutSize;
      if (line[0]) {
        EXPECT_EQ(layoutText(0, font, line + 1, line[0], &layouts[i]), 0u);
      }
    }
    record.font = font;
    TextBlock& t = record.part.text;
    t.lineStore = store.data();
    t.lineLayouts = layouts.data();
    t.lineCount = uint32_t(lines.size());
    t.linePitch = pitch;
    t.visibleLines = visible;
  }
  std::vector<uint32_t> pixels() const { return surfacePixels(record.surface); }
  uint32_t at(int x, int y) const { return pixelAt(&record, x, y); }
};

HFONT testFont() {
  static HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                  "Tahoma");
  return font;
}

uint32_t opaqueOf(uint32_t colorRef) { return pixelOfFillValue(colorRef) | 0xFF000000u; }

uint32_t sysPixel(int index) { return opaqueOf(GetSysColor(index)); }

// The flattening of one premultiplied pixel onto an opaque COLORREF, per channel.
uint32_t flattened(uint32_t p, uint32_t colorRef) {
  uint32_t c = pixelOfFillValue(colorRef);
  uint32_t a = p >> 24, out = 0xFF000000u;
  if (p == 0) return c | 0xFF000000u;
  if (a == 0xFF) return p;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t v = ((p >> shift) & 0xFF) + (255 - a) * ((c >> shift) & 0xFF) / 256;
    out |= (v > 255 ? 255 : v) << shift;
  }
  return out;
}

// Four picture pixels: transparent, opaque, half-transparent, opaque (memory order).
const std::vector<uint32_t> Quad = {0x00000000, 0xFF102030, 0x80404040, 0xFF0000FF};
const uint8_t QuadHalo[4] = {0x90, 0x90, 0x90, 0x00};

TEST(TextLabelRenderer, FillsTheBackgroundOrTheMarkerTurnedTransparent) {
  Rendered opaque(KindLabel, 3, 2, 0, 0x00336699);
  renderTextLabel(&opaque.record);
  EXPECT_EQ(opaque.pixels(), std::vector<uint32_t>(6, 0xFF996633u));
  Rendered clear(KindLabel, 3, 2, FlagTransparent);
  renderTextLabel(&clear.record);
  EXPECT_EQ(clear.pixels(), std::vector<uint32_t>(6, 0u));
  Rendered face(KindLabel, 1, 1, 0, 0x8000000F);
  renderTextLabel(&face.record);
  EXPECT_EQ(face.pixels()[0], sysPixel(COLOR_BTNFACE));
}

TEST(ImageButtonRenderer, EffectsOfEachStateOnExactPixels) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint32_t effects;
    std::vector<uint32_t> want;
  };
  const Case cases[] = {
      {"transparent, idle: the halo where the picture is transparent", FlagTransparent, 9,
       {0x90000000, 0xFF102030, 0x80404040, 0xFF0000FF}},
      {"transparent, focused: 25 percent brighter, halo kept", FlagTransparent | FlagFocused, 9,
       {0x90000000, 0xFF4F5F6F, 0x80404040, 0xFF3F3FFF}},
      {"transparent, pressed: no halo", FlagTransparent | FlagPressed, 9,
       {0x00000000, 0xFF102030, 0x80404040, 0xFF0000FF}},
      {"transparent, pressed with inversion", FlagTransparent | FlagPressed, 0x11,
       {0x00000000, 0xFFEFDFCF, 0x80404040, 0xFFFFFF00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rendered r(KindImageButton, 2, 2, c.flags);
    r.setPicture(2, 2, Quad);
    r.record.part.image.effects = {c.effects, 25, 0, 0, QuadHalo, nullptr};
    renderImageButton(&r.record);
    EXPECT_EQ(r.pixels(), c.want);
    // The stored picture never changes: effects do not accumulate.
    EXPECT_EQ(surfacePixels(r.picture), Quad);
  }
}

TEST(ImageButtonRenderer, AnOpaqueButtonFlattensThePictureOntoTheButtonFace) {
  Rendered r(KindImageButton, 2, 2, 0, 0x8000000F);
  r.setPicture(2, 2, Quad);
  r.record.part.image.effects = {9, 25, 0, 0, QuadHalo, nullptr};
  renderImageButton(&r.record);
  uint32_t face = GetSysColor(COLOR_BTNFACE);
  std::vector<uint32_t> want = {flattened(0x90000000, face), 0xFF102030,
                                flattened(0x80404040, face), 0xFF0000FF};
  EXPECT_EQ(r.pixels(), want);
}

TEST(ImageButtonRenderer, WithoutAPictureTheSurfaceKeepsWhatItHad) {
  Rendered r(KindImageButton, 2, 1, 0);
  renderImageButton(&r.record);
  EXPECT_EQ(r.pixels(), std::vector<uint32_t>(2, 0xFF000000u)); // opaque black of creation
}

TEST(ImageButtonRenderer, CentringShowsASmallPictureInTheMiddleAndABigOnesMiddle) {
  // 2 x 2 opaque picture on 4 x 4: the background around it.
  Rendered small(KindImageButton, 4, 4, FlagCentre, 0x00FFFFFF);
  small.setPicture(2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
  renderImageButton(&small.record);
  std::vector<uint32_t> want(16, 0xFFFFFFFFu);
  want[5] = 0xFF000001;
  want[6] = 0xFF000002;
  want[9] = 0xFF000003;
  want[10] = 0xFF000004;
  EXPECT_EQ(small.pixels(), want);
  // 4 x 4 on 2 x 2: its middle four pixels at 1:1.
  std::vector<uint32_t> big(16);
  for (uint32_t i = 0; i < 16; ++i) big[i] = 0xFF000000u | (i + 1);
  Rendered middle(KindImageButton, 2, 2, FlagCentre);
  middle.setPicture(4, 4, big);
  renderImageButton(&middle.record);
  EXPECT_EQ(middle.pixels(), (std::vector<uint32_t>{big[5], big[6], big[9], big[10]}));
}

TEST(ImageButtonRenderer, ABigPictureWithoutCentringIsScaledDown) {
  // Four quadrants of their own colour: scaled, each lands in its quarter of the button;
  // cut instead of scaled, the button would show the first quadrant only.
  const uint32_t quadrant[4] = {0xFF204080u, 0xFF802040u, 0xFF408020u, 0xFF101010u};
  std::vector<uint32_t> big(96 * 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) big[y * 96 + x] = quadrant[(y / 48) * 2 + x / 48];
  Rendered r(KindImageButton, 48, 48, 0);
  r.setPicture(96, 96, big);
  renderImageButton(&r.record);
  std::vector<uint32_t> p = r.pixels();
  ASSERT_EQ(48u * 48u, p.size());
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      bool nearSeam = (x >= 22 && x <= 25) || (y >= 22 && y <= 25);
      if (!nearSeam) EXPECT_EQ(quadrant[(y / 24) * 2 + x / 24], p[y * 48 + x]) << x << "," << y;
    }
  // Over transparency the scaled picture keeps its own premultiplied alpha.
  std::vector<uint32_t> half(96 * 96, 0x80402010u);
  Rendered clear(KindImageButton, 48, 48, FlagTransparent);
  clear.setPicture(96, 96, half);
  renderImageButton(&clear.record);
  EXPECT_EQ(clear.pixels(), std::vector<uint32_t>(48 * 48, 0x80402010u));
}

TEST(ImageLabelRenderer, ThePictureIsStretchedOverTheWholeLabelKeepingItsAlpha) {
  // Left column 0xFF0000FF, right column 0x80000080 (memory order, two rows).
  Rendered r(KindImageLabel, 4, 2, FlagTransparent);
  r.setPicture(2, 2, {0xFF0000FF, 0x80000080, 0xFF0000FF, 0x80000080});
  renderImageLabel(&r.record);
  std::vector<uint32_t> p = r.pixels();
  EXPECT_EQ(p[0], 0xFF0000FFu);
  EXPECT_EQ(p[3], 0x80000080u);
  EXPECT_EQ(p[4], 0xFF0000FFu);
  EXPECT_EQ(p[7], 0x80000080u);
}

TEST(ImageLabelRenderer, RealSizeCentreAndStretch) {
  std::vector<uint32_t> big(16);
  for (uint32_t i = 0; i < 16; ++i) big[i] = 0xFF000000u | (i + 1);
  // Real size on a smaller label: the picture's top-left part (top rows are memory rows 2-3).
  Rendered real(KindImageLabel, 2, 2, FlagAuto);
  real.setPicture(4, 4, big);
  renderImageLabel(&real.record);
  EXPECT_EQ(real.pixels(), (std::vector<uint32_t>{big[8], big[9], big[12], big[13]}));
  // Centred: the middle.
  Rendered centred(KindImageLabel, 2, 2, FlagCentre | FlagAuto);
  centred.setPicture(4, 4, big);
  renderImageLabel(&centred.record);
  EXPECT_EQ(centred.pixels(), (std::vector<uint32_t>{big[5], big[6], big[9], big[10]}));
  // Real size on a larger label: the rest is the background, the picture flattened.
  Rendered larger(KindImageLabel, 3, 3, FlagAuto, 0x00FFFFFF);
  larger.setPicture(2, 2, Quad);
  renderImageLabel(&larger.record);
  uint32_t white = 0x00FFFFFF;
  // The picture's bottom row is surface row 1 from the bottom (it ends at y = 2).
  EXPECT_EQ(larger.pixels(), (std::vector<uint32_t>{
                                 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                 flattened(0, white), 0xFF102030, 0xFFFFFFFF,
                                 flattened(0x80404040, white), 0xFF0000FF, 0xFFFFFFFF}));
  // Transparent: the picture's own alpha over full transparency.
  Rendered clear(KindImageLabel, 2, 2, FlagTransparent);
  clear.setPicture(2, 2, Quad);
  renderImageLabel(&clear.record);
  EXPECT_EQ(clear.pixels(), Quad);
}

TEST(GroupBoxRenderer, ClosedFrameWithoutTextAndSeeThroughInside) {
  Rendered r(KindGroupBox, 40, 30, 0);
  renderGroupBox(&r.record);
  EXPECT_EQ(r.at(20, 15), 0u);            // inside
  EXPECT_EQ(r.at(0, 15) >> 24, 0xFFu);    // left edge
  EXPECT_EQ(r.at(39, 15) >> 24, 0xFFu);   // right edge
  EXPECT_EQ(r.at(20, 0) >> 24, 0xFFu);    // top edge
  EXPECT_EQ(r.at(20, 29) >> 24, 0xFFu);   // bottom edge
  saveSurfacePng("group_box_empty.png", r.record.surface);
}

TEST(GroupBoxRenderer, TheTopEdgeStopsOnePixelEitherSideOfTheCaption) {
  Rendered r(KindGroupBox, 120, 40, 0, 0x00FFFFFF);
  r.setLines(testFont(), {u"Group"}, 16, 2);
  renderGroupBox(&r.record);
  const TextLayout& l = r.layouts[0];
  OdcRect caption = groupCaption(120, 40, 0, l.width, int32_t(l.height));
  int32_t top = int32_t(l.height) / 2;
  SCOPED_TRACE(testing::Message() << "caption " << caption.left << ".." << caption.right
                                  << " top edge row " << top);
  EXPECT_EQ(r.at(caption.left - 2, top) >> 24, 0xFFu);
  EXPECT_EQ(r.at(caption.left - 1, top), 0u);
  EXPECT_EQ(r.at(caption.right, top), 0u);
  EXPECT_EQ(r.at(caption.right + 1, top) >> 24, 0xFFu);
  EXPECT_EQ(r.at(caption.right - 1, 0), 0xFFFFFFFFu); // the caption's opaque background
  EXPECT_EQ(r.at(60, 25), 0u);                        // inside
  saveSurfacePng("group_box_caption.png", r.record.surface);
}

// Whether any pixel of the column between y0 and y1 differs from the value.
bool columnDiffers(const Rendered& r, int x, int y0, int y1, uint32_t value) {
  for (int y = y0; y < y1; ++y)
    if (r.at(x, y) != value) return true;
  return false;
}

TEST(BoxButtonRenderer, MarksFocusAndRightAlignment) {
  const uint32_t white = 0xFFFFFFFFu;
  Rendered radio(KindRadio, 60, 20, FlagFocused);
  renderBoxButton(&radio.record);
  // The focus rectangle without text: (21, -1, width - 1, height + 1).
  EXPECT_TRUE(columnDiffers(radio, 21, 0, 20, white));
  EXPECT_FALSE(columnDiffers(radio, 20, 0, 20, white));
  EXPECT_FALSE(columnDiffers(radio, 30, 1, 19, white));
  EXPECT_TRUE(columnDiffers(radio, 10, 2, 18, white)); // the mark
  saveSurfacePng("radio_focused_no_text.png", radio.record.surface);

  Rendered right(KindCheckBox, 80, 20, FlagRight | FlagChecked);
  right.setLines(testFont(), {u"Right"}, 16, 1);
  renderBoxButton(&right.record);
  EXPECT_FALSE(columnDiffers(right, 10, 0, 20, white)); // no box on the left
  EXPECT_TRUE(columnDiffers(right, 70, 2, 18, white));  // the box at the right edge
  saveSurfacePng("check_right_checked.png", right.record.surface);

  Rendered low(KindCheckBox, 60, 10, 0);
  renderBoxButton(&low.record);
  EXPECT_TRUE(columnDiffers(low, 10, 0, 1, white) || columnDiffers(low, 10, 9, 10, white))
      << "below 16 pixels the box keeps the full height";
  saveSurfacePng("check_10_high.png", low.record.surface);
}

TEST(BoxButtonRenderer, StatesAsPictures) {
  struct Case { const char* file; uint16_t kind; uint32_t flags; };
  const Case cases[] = {
      {"check_unchecked.png", KindCheckBox, 0},
      {"check_checked_focused.png", KindCheckBox, FlagChecked | FlagFocused},
      {"check_disabled.png", KindCheckBox, FlagDisabled | FlagChecked},
      {"check_pushlike_checked.png", KindCheckBox, FlagPushLike | FlagChecked},
      {"radio_checked.png", KindRadio, FlagChecked},
      {"radio_disabled.png", KindRadio, FlagDisabled},
  };
  // Every state looks different from every other one, not only from the unchecked box.
  std::vector<std::vector<uint32_t>> pictures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Rendered r(c.kind, 100, 22, c.flags, 0x8000000F);
    r.setLines(testFont(), {u"Option \u00e9\u0436"}, 16, 1);
    renderBoxButton(&r.record);
    for (size_t i = 0; i < pictures.size(); ++i)
      EXPECT_NE(pictures[i], r.pixels()) << "looks like " << cases[i].file;
    pictures.push_back(r.pixels());
    EXPECT_TRUE(saveSurfacePng(c.file, r.record.surface));
  }
}

TEST(TextButtonRenderer, FocusRectangleAndCentredLine) {
  Rendered r(KindTextButton, 80, 24, FlagFocused | FlagCentre, 0x8000000F);
  r.setLines(testFont(), {u"OK"}, 99, 1);
  renderTextButton(&r.record);
  EXPECT_EQ(r.record.part.text.linePitch, 24); // the full height
  uint32_t face = sysPixel(COLOR_BTNFACE);
  EXPECT_TRUE(columnDiffers(r, 2, 2, 22, face));  // the focus rectangle's left side
  EXPECT_FALSE(columnDiffers(r, 1, 0, 24, face));
  EXPECT_FALSE(columnDiffers(r, 5, 3, 21, face)); // no ink near the left: the line is centred
  EXPECT_TRUE(saveSurfacePng("text_button_focused.png", r.record.surface));
}

TEST(TextBlockDrawing, SelectionColoursAndTheVisibleLines) {
  struct Case { const char* name; uint32_t flags; int back; };
  const Case cases[] = {
      {"selected, unfocused: the 3D light colour", 0, COLOR_3DLIGHT},
      {"selected, focused: the highlight", FlagFocused, COLOR_HIGHLIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two lines, visible lines 1, height a line and a half.
    Rendered r(KindLabel, 80, 24, c.flags, 0x00FFFFFF);
    r.setLines(testFont(), {u"one", u"two"}, 16, 1);
    r.record.part.text.selectionStart = 1;
    r.record.part.text.selectionEnd = 3;
    renderTextLabel(&r.record);
    EXPECT_EQ(r.at(76, 1), sysPixel(c.back)); // the first line's clip, past its ink
    EXPECT_EQ(r.at(0, 1), 0xFFFFFFFFu);      // outside (2, 0, width - 2, height)
    EXPECT_EQ(r.at(76, 20), 0xFFFFFFFFu);    // the second line is not drawn
  }
  Rendered two(KindLabel, 80, 40, FlagRight, 0x00FFFFFF);
  two.setLines(testFont(), {u"first line", u"", u"third"}, 13, 3);
  renderTextLabel(&two.record);
  EXPECT_FALSE(columnDiffers(two, 5, 0, 40, 0xFFFFFFFFu)); // right-aligned: nothing at the left
  EXPECT_TRUE(saveSurfacePng("label_right_three_lines.png", two.record.surface));
}

} // namespace
