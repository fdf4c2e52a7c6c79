// The message box's portable parts: the button table with the results and texts of every
// type, the icons of the flags, the line splitting and measuring of the message, the box's
// arithmetic, and the in-memory template read back item by item.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/runtime/message_box.h"
#include "tests/runtime/dialog_template_reader.h"

namespace {

// A counted string starts with its own length, counted in units and including the terminator, so
// "Ok" is stored as 3, 'O', 'k', 0 and the text is the 2 units after the count. A count of 0 would
// make the length wrap round; it gives a marker text instead, which matches no row.
std::u16string countedText(const char16_t* counted) {
  return counted[0] ? std::u16string(counted + 1, counted[0] - 1u) : u"(no count)";
}

// Follows each button the way a box does: flags to packed word, control id to result, result to
// string number, number to text. The word is tested through its accessor for every row and as a
// raw value for three types.
TEST(MessageBox, ButtonsResultsAndTextsOfEveryType) {
  struct Row {
    uint32_t flags;
    uint32_t count;
    int32_t results[3];
    const char16_t* texts[3];
  };
  const Row rows[] = {
      {0, 1, {1, 0, 0}, {u"Ok"}},
      {1, 2, {1, 2, 0}, {u"Ok", u"Cancel"}},
      {2, 3, {3, 4, 5}, {u"Abort", u"Retry", u"Ignore"}},
      {3, 3, {6, 7, 2}, {u"Yes", u"No", u"Cancel"}},
      {4, 2, {6, 7, 0}, {u"Yes", u"No"}},
      {5, 2, {4, 2, 0}, {u"Retry", u"Cancel"}},
      {6, 0, {0, 0, 0}, {}},
      {7, 1, {1, 0, 0}, {u"Ok"}},    // type 7 is shown as type 0
      {0x24, 2, {6, 7, 0}, {u"Yes", u"No"}}, // icon bits do not change the buttons
      {0x10, 1, {1, 0, 0}, {u"Ok"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("flags " + std::to_string(row.flags));
    uint32_t word = boxButtonWord(row.flags);
    // The low byte is the number of buttons. A wrong count stops the test here, because it decides
    // which entries of the row are used below.
    ASSERT_EQ(row.count, word & 0xFF);
    for (uint32_t i = 0; i < 3; ++i) {
      // All three ids are asked, also those beyond the count: an id without a button must give 0,
      // which is what the rows hold in their unused places.
      EXPECT_EQ(row.results[i], boxButtonResult(word, BoxFirstButtonId + i));
      // Unused places have a null text, which must not reach the string comparison below.
      if (i >= row.count) continue;
      uint32_t number = boxButtonString(row.results[i]);
      EXPECT_EQ(row.texts[i], countedText(builtinBoxText(number)));
    }
    // The ids on either side of the buttons, 2 for the label and 6 after the third button, must
    // give no result.
    EXPECT_EQ(0, boxButtonResult(word, 2));
    EXPECT_EQ(0, boxButtonResult(word, 6));
  }
  // Above the count, each byte holds one result, the first button's lowest: 0x05040303 is 3
  // buttons with results 3, 4 and 5, and 0x02070603 is 3 buttons with 6, 7 and 2.
  EXPECT_EQ(0x00000101u, boxButtonWord(0));
  EXPECT_EQ(0x05040303u, boxButtonWord(2));
  EXPECT_EQ(0x02070603u, boxButtonWord(3));
}

TEST(MessageBox, BuiltinTexts) {
  struct Row {
    uint32_t number;
    const char16_t* text;
  };
  // The last two rows are numbers without a text. They must still give a counted string, a count
  // of 1 and a terminator, and not a count of 0, which would read back as the marker.
  const Row rows[] = {{20001, u"Ok"},     {20002, u"Yes"},   {20003, u"No"},
                      {20004, u"Cancel"}, {20005, u"Retry"}, {20006, u"Abort"},
                      {20007, u"Ignore"}, {20008, u"Error"}, {20012, u"Quillfern Website"},
                      {20009, u""},       {0, u""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    const char16_t* counted = builtinBoxText(row.number);
    EXPECT_EQ(row.text, countedText(counted));
    // As the count takes in the terminator, it is also the terminator's index: for "Ok" the count
    // is 3 and unit 3 is the zero.
    EXPECT_EQ(0, counted[counted[0]]) << "the count includes the terminator";
  }
}

TEST(MessageBox, IconOfTheFlags) {
  // Only bits 0x70 choose the icon. 0x50 to 0x70 fall back to the icon of 0x10, the type bits in
  // 0x24 and 0x07 change nothing, and 0x80 lies outside the field.
  const uint32_t rows[][2] = {{0x00, 0},     {0x10, 32513}, {0x20, 32514}, {0x30, 32515},
                              {0x40, 32516}, {0x50, 32513}, {0x60, 32513}, {0x70, 32513},
                              {0x24, 32514}, {0x07, 0},     {0x80, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    EXPECT_EQ(row[1], boxIconNumber(row[0]));
  }
}

// A measure that notes what it was given: 10 pixels a unit.
struct Measured {
  std::vector<std::u16string> lines;
};

int32_t measureTen(void* context, const char16_t* first, uint32_t count) {
  static_cast<Measured*>(context)->lines.push_back(std::u16string(first, count));
  return int32_t(10 * count);
}

TEST(MessageBox, LinesOfTheMessage) {
  struct Row {
    const char* name;
    std::u16string units; // the counted string's units, terminator included
    uint32_t lines;
    std::vector<std::u16string> measured;
    int32_t width, height; // line height 20
  };
  // The width is the widest line plus 8 and the height 20 a line plus 8, so "one" and "two!" give
  // 40 + 8 and 2 x 20 + 8. An empty line adds height but is not measured, and a final LF starts no
  // new line. Without any line both sizes are 0, without the 8. The explicit lengths keep the
  // terminator and the inner zero in the strings.
  const Row rows[] = {
      {"one line", std::u16string(u"one", 4), 1, {u"one"}, 38, 28},
      {"LF", std::u16string(u"one\ntwo!", 9), 2, {u"one", u"two!"}, 48, 48},
      {"CR LF", std::u16string(u"one\r\ntwo", 9), 2, {u"one", u"two"}, 38, 48},
      // A lone CR breaks the line as the label breaks it.
      {"lone CR", std::u16string(u"one\rtwo", 8), 2, {u"one", u"two"}, 38, 48},
      {"LF CR", std::u16string(u"a\n\rb", 5), 3, {u"a", u"b"}, 18, 68},
      {"empty line", std::u16string(u"a\n\nlonger", 10), 3, {u"a", u"longer"}, 68, 68},
      {"trailing LF", std::u16string(u"abc\n", 5), 1, {u"abc"}, 38, 28},
      {"only LF", std::u16string(u"\n", 2), 1, {}, 8, 28},
      {"empty", std::u16string(u"", 1), 0, {}, 0, 0},
      {"zero inside", std::u16string(u"ab\0cd", 6), 1, {u"ab"}, 28, 28},
      {"count ends it", std::u16string(u"abcdef", 4), 1, {u"abcd"}, 48, 28},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Measured m;
    // Starting from -1 shows that both sizes are written even when they come out as 0.
    int32_t width = -1, height = -1;
    uint32_t lines = measureBoxText(row.units.data(), uint32_t(row.units.size()), 20, measureTen,
                                    &m, &width, &height);
    EXPECT_EQ(row.lines, lines);
    EXPECT_EQ(row.measured, m.lines);
    EXPECT_EQ(row.width, width);
    EXPECT_EQ(row.height, height);
  }
  Measured m;
  int32_t width = -1, height = -1;
  // A null message counts as no lines whatever its count says, and the sizes are still set.
  EXPECT_EQ(0u, measureBoxText(nullptr, 5, 20, measureTen, &m, &width, &height));
  EXPECT_EQ(0, width);
  EXPECT_EQ(0, height);
}

// Fixes the line height at 24, which is also the button height, and both border widths at 1, so
// each direction gains 2 pixels of border.
BoxMetrics metrics(int32_t textWidth, int32_t textHeight, int32_t captionWidth, bool icon,
                   uint32_t buttons) {
  return {24, textWidth, textHeight, captionWidth, icon, buttons, 1, 1};
}

TEST(MessageBox, SizeOfTheBox) {
  struct Row {
    const char* name;
    BoxMetrics m;
    int32_t width, height, labelX, buttonX, buttonY;
  };
  // The widest of label (plus 40 with an icon), caption and button row decides the width, plus 16
  // and the borders. The row takes 64 a button and 8 between them and is centred: (118 - 64) / 2 =
  // 27. With no buttons that sum is -8, hence the 63 in the last row, a position no button uses.
  const Row rows[] = {
      // 100 + 16 + 2; 56 + 24 + 24 + 2; one button centred
      {"text only", metrics(100, 56, 60, false, 1), 118, 106, 8, 27, 74},
      {"caption wider than the text", metrics(100, 56, 180, false, 1), 198, 106, 8, 67, 74},
      // 100 + 40 + 16 + 2; the icon is higher than the text
      {"icon", metrics(100, 24, 60, true, 2), 158, 82, 48, 11, 50},
      // no text: the icon, a line and 24 and the borders
      {"no text with icon", metrics(0, 0, 20, true, 1), 82, 82, 48, 9, 50},
      {"no text, no icon", metrics(0, 0, 20, false, 1), 82, 50, 8, 9, 18},
      // three buttons: 64 x 3 + 16 = 208 wider than the rest
      {"buttons widest", metrics(100, 56, 60, false, 3), 226, 106, 8, 9, 74},
      {"no buttons", metrics(100, 56, 60, false, 0), 118, 106, 8, 63, 74},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BoxLayout layout = {};
    layoutMessageBox(&row.m, &layout);
    EXPECT_EQ(row.width, layout.width);
    EXPECT_EQ(row.height, layout.height);
    EXPECT_EQ(row.labelX, layout.labelX);
    EXPECT_EQ(8, layout.labelY);
    EXPECT_EQ(row.m.textWidth, layout.labelWidth);
    EXPECT_EQ(row.m.textHeight, layout.labelHeight);
    EXPECT_EQ(row.buttonX, layout.buttonX);
    EXPECT_EQ(row.buttonY, layout.buttonY);
    EXPECT_EQ(64, layout.buttonWidth);
    EXPECT_EQ(24, layout.buttonHeight);
  }
}

TEST(MessageBox, TemplateWithIconAndThreeButtons) {
  BoxMetrics m = metrics(200, 56, 60, true, 3);
  BoxLayout layout = {};
  layoutMessageBox(&m, &layout); // 258 x 106
  alignas(4) uint8_t block[1024];
  // The filler makes a field that was left unwritten stand out from a zero, and lets the loop at
  // the end find writes beyond the returned size.
  memset(block, 0xCC, sizeof block);
  // Base units 8 x 16: x / 2 and y / 2 in dialog units.
  uint32_t size = buildMessageBoxTemplate(block, sizeof block, &layout, 8, 16);
  ASSERT_NE(0u, size);
  dialog_template::Template t = dialog_template::read(block, size);
  ASSERT_TRUE(t.ok);
  // The reader must end exactly where the builder says it stopped, so the two agree on every
  // item's length and padding.
  EXPECT_EQ(size, t.size);
  EXPECT_EQ(1, t.version);
  EXPECT_EQ(0xFFFF, t.signature);
  EXPECT_EQ(0x00000004u, t.exStyle);
  EXPECT_EQ(0x90C00900u, t.style);
  EXPECT_EQ(5, t.count);
  EXPECT_EQ(129, t.cx);
  EXPECT_EQ(53, t.cy);
  EXPECT_EQ(0, t.menu);
  EXPECT_EQ(0, t.windowClass);
  EXPECT_EQ(u"", t.title);
  // Halves are rounded down: the buttons start at pixels 25, 97 and 169, which become 12, 48 and
  // 84. Only the first button has the low style bit that makes it the default one.
  const dialog_template::WantItem want[] = {
      {1, 0, 0x50000003, 4, 4, 16, 16, "#130"},
      {2, 0, 0x50000000, 24, 4, 100, 28, "odclabel_class"},
      {3, 0x200, 0x50010301, 12, 37, 32, 12, "odcbtn_class"},
      {4, 0x200, 0x50010300, 48, 37, 32, 12, "odcbtn_class"},
      {5, 0x200, 0x50010300, 84, 37, 32, 12, "odcbtn_class"},
  };
  dialog_template::expectItems(t, want);
  // Nothing is written past what the template needs.
  for (uint32_t i = size; i < sizeof block; ++i) ASSERT_EQ(0xCC, block[i]) << i;
}

// The label is there even with an empty message, and it keeps id 2 when the icon's id 1 is not
// used.
TEST(MessageBox, TemplateWithoutIconOrButtons) {
  BoxMetrics m = metrics(0, 0, 40, false, 0);
  BoxLayout layout = {};
  layoutMessageBox(&m, &layout);
  alignas(4) uint8_t block[1024] = {};
  uint32_t size = buildMessageBoxTemplate(block, sizeof block, &layout, 8, 16);
  dialog_template::Template t = dialog_template::read(block, size);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(1, t.count);
  ASSERT_EQ(1u, t.items.size());
  EXPECT_EQ(2u, t.items[0].id);
  EXPECT_EQ("odclabel_class", t.items[0].className);
}

// A template that does not fit is not handed out half-written.
TEST(MessageBox, TemplateNeedsRoom) {
  BoxMetrics m = metrics(200, 56, 60, true, 3);
  BoxLayout layout = {};
  layoutMessageBox(&m, &layout);
  alignas(4) uint8_t block[1024];
  // The first call has ample room and yields the exact size that the calls below are measured
  // against.
  uint32_t size = buildMessageBoxTemplate(block, sizeof block, &layout, 8, 16);
  ASSERT_NE(0u, size);
  EXPECT_EQ(size, buildMessageBoxTemplate(block, size, &layout, 8, 16));
  // One 16-bit unit too few is already refused. The other calls show that 0 also answers an empty
  // buffer, a base unit of 0, which cannot serve as a divisor, and a null block.
  EXPECT_EQ(0u, buildMessageBoxTemplate(block, size - 2, &layout, 8, 16));
  EXPECT_EQ(0u, buildMessageBoxTemplate(block, 0, &layout, 8, 16));
  EXPECT_EQ(0u, buildMessageBoxTemplate(block, sizeof block, &layout, 0, 16));
  EXPECT_EQ(0u, buildMessageBoxTemplate(nullptr, sizeof block, &layout, 8, 16));
}

} // namespace
