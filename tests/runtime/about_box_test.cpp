// The about box's portable parts: the version text composed from the version strings and
// both product versions, its bound, and the constant template read back item by item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/runtime/about_box.h"
#include "tests/runtime/dialog_template_reader.h"

namespace {

// Checks the text composer, the version writer and the dialog template without opening a window.
// Three tests start from programTexts and pass it through compose, which runs composeAboutText
// into a guarded buffer and returns just the reported length. The texts hold pointers to the
// namespace-level Program and Library blocks, so those blocks have to stay alive during each call.
VersionFixedInfo productVersion(uint32_t high, uint32_t low) {
  VersionFixedInfo fixed = {};
  fixed.signature = 0xFEEF04BD;
  fixed.fileVersionHigh = 0x00090009; // never shown: the product version is
  fixed.productVersionHigh = high;
  fixed.productVersionLow = low;
  return fixed;
}

std::u16string compose(const AboutTexts& texts, uint32_t capacity = AboutTextUnits) {
  // Eight spare units of '#' lie past the capacity, so a small overrun changes a mark instead of
  // going outside the vector.
  std::vector<char16_t> out(capacity + 8, u'#');
  uint32_t length = composeAboutText(&texts, out.data(), capacity);
  EXPECT_LE(length, capacity);
  for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(u'#', out[i]) << "written past";
  return std::u16string(out.data(), length);
}

const VersionFixedInfo Program = productVersion(0x00010000, 0);
const VersionFixedInfo Library = productVersion(0x00020001, 0);

AboutTexts programTexts() {
  return {u"Velmora", u"True Type Font Analyzer", u"Quillfern", u"Copyright (C) Quillfern",
          nullptr, &Program, &Library};
}

TEST(AboutBox, VersionTextOfTheProgram) {
  EXPECT_EQ(u"Velmora True Type Font Analyzer\nQuillfern\nCopyright (C) Quillfern\n"
            u"1.0.0.0\\2.1.0.0S\n",
            compose(programTexts()));
}

TEST(AboutBox, CommentsFollowTheVersions) {
  AboutTexts texts = programTexts();
  texts.comments = u"A note";
  EXPECT_EQ(u"Velmora True Type Font Analyzer\nQuillfern\nCopyright (C) Quillfern\n"
            u"1.0.0.0\\2.1.0.0S\nA note",
            compose(texts));
}

TEST(AboutBox, MissingEntriesStayEmpty) {
  AboutTexts texts = {nullptr, u"Description", nullptr, nullptr, nullptr, &Program, nullptr};
  // The leading blank is the one that follows the absent first text. The two missing texts after
  // the description keep their line feeds, while the missing library version takes its backslash
  // and S with it.
  EXPECT_EQ(u" Description\n\n\n1.0.0.0\n", compose(texts));
}

// Each 32-bit word holds two parts, the high half first.
TEST(AboutBox, ProductVersionParts) {
  struct Row {
    uint32_t high, low;
    const char16_t* text;
  };
  const Row rows[] = {{0x00010000, 0x00000000, u"1.0.0.0"},
                      {0x00020001, 0x00030004, u"2.1.3.4"},
                      {0xFFFFFFFF, 0xFFFFFFFF, u"65535.65535.65535.65535"},
                      {0x000A0000, 0x00000064, u"10.0.0.100"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.high) + " " + std::to_string(row.low));
    VersionFixedInfo fixed = productVersion(row.high, row.low);
    // The longest result, four times 65535 with three dots, takes 23 units.
    char16_t out[32] = {};
    char16_t* end = writeProductVersion(&fixed, out);
    EXPECT_EQ(row.text, std::u16string(out, size_t(end - out)));
  }
}

TEST(AboutBox, TextStopsAtItsBound) {
  std::u16string full = compose(programTexts());
  // The comment must push the text past AboutTextUnits, or no cut would be tested.
  std::u16string longComment(600, u'x');
  AboutTexts texts = programTexts();
  texts.comments = longComment.c_str();
  std::u16string bounded = compose(texts);
  EXPECT_EQ(AboutTextUnits, bounded.size());
  EXPECT_EQ(full, bounded.substr(0, full.size()));
  // Capacity 0 must yield an empty text, and one unit less than the full size drops just the last
  // line feed.
  for (uint32_t capacity : {0u, 1u, 10u, uint32_t(full.size() - 1)}) {
    SCOPED_TRACE(capacity);
    EXPECT_EQ(full.substr(0, capacity), compose(programTexts(), capacity));
  }
}

TEST(AboutBox, ConstantTemplate) {
  uint32_t size = 0;
  const void* data = aboutBoxTemplate(&size);
  ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(data) % 4);
  dialog_template::Template t = dialog_template::read(data, size);
  ASSERT_TRUE(t.ok);
  // The reader's end position must equal the reported size, so no bytes are left over after the
  // last item.
  EXPECT_EQ(size, t.size);
  EXPECT_EQ(1, t.version);
  EXPECT_EQ(0xFFFF, t.signature);
  EXPECT_EQ(0u, t.exStyle);
  // Bit 0x40 in this style makes the reader parse the font fields checked below.
  EXPECT_EQ(0x10C00840u, t.style);
  EXPECT_EQ(0, t.x);
  EXPECT_EQ(0, t.y);
  EXPECT_EQ(236, t.cx);
  EXPECT_EQ(97, t.cy);
  EXPECT_EQ(u"", t.title);
  EXPECT_EQ(10, t.points);
  EXPECT_EQ(400, t.weight);
  EXPECT_EQ(0, t.italic);
  EXPECT_EQ(1, t.charset);
  EXPECT_EQ(u"MS Shell Dlg", t.face);
  const dialog_template::WantItem want[] = {
      {1, 0, 0x50000000, 8, 4, 220, 50, "odclabel_class"},
      {2, 0x200, 0x50010301, 104, 58, 30, 16, "odcbtn_class"},
      {3, 0x200, 0x50010300, 8, 78, 220, 16, "odcbtn_class"}};
  dialog_template::expectItems(t, want);
}

} // namespace
