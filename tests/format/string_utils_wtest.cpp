// Locale-ordered comparison of texts and list items, and the guarded string primitives, on
// the real platform.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/format/string_utils.h"

namespace {

// Selectors: the locale identifier low, its ANSI code page high.
constexpr uint32_t English = 1252u << 16 | 0x0409;
constexpr uint32_t Russian = 1251u << 16 | 0x0419;
// Code page 932 is a double-byte one, so the hiragana rows also cover characters that take two
// bytes each when the comparison goes through the code page.
constexpr uint32_t Japanese = 932u << 16 | 0x0411;

// Gives an address that was a real page a moment ago and is now released, so touching it raises an
// access violation. It is meant for use at once, since a later allocation may receive the same
// address.
template <typename T>
T* unmapped() {
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  // MEM_RELEASE requires a size of 0 and gives back the whole reservation.
  VirtualFree(page, 0, MEM_RELEASE);
  return static_cast<T*>(page);
}

struct TextCase {
  const char16_t* text1;
  const char16_t* text2;
  // Lengths are in UTF-16 units, and -1 means up to the terminating zero.
  int32_t length1;
  int32_t length2;
  uint32_t selector;
  // The expected sign for text 1 against text 2: -1, 0 or 1.
  int32_t order;
};

// Each row runs in both directions, wide and through the code page, against the same expected
// order. A new row should therefore use only characters that the code page in its selector can
// hold.
const TextCase textCases[] = {
    {u"ABC", u"abc", -1, -1, English, 0}, // case ignored
    {u"a", u"b", -1, -1, English, -1},
    {u"b", u"a", -1, -1, English, 1},
    {u"abc", u"abd", -1, -1, English, -1},
    {u"ab", u"abc", -1, -1, English, -1},
    {u"abcdef", u"abc", 3, -1, English, 0},  // lengths count
    {u"abc", u"abX", 2, 2, English, 0},
    {u"", u"", -1, -1, English, 0},
    {u"", u"a", 0, -1, English, -1},
    {u"\u00E9t\u00E9", u"\u00C9T\u00C9", -1, -1, English, 0},
    {u"\u0430", u"\u0431", -1, -1, Russian, -1},   // Cyrillic a before be
    {u"\u0411", u"\u0431", -1, -1, Russian, 0},    // Be and be, case ignored
    {u"\u044F", u"\u0430", -1, -1, Russian, 1},
    {u"\u3042", u"\u3044", -1, -1, Japanese, -1},  // hiragana a before i
    {u"\u3044", u"\u3042", -1, -1, Japanese, 1},
    {u"\u3042\u3044", u"\u3042\u3044", -1, -1, Japanese, 0},
};

TEST(CompareText, OrdersInTheLocaleWideOrThroughTheCodePage) {
  for (uint32_t wide = 0; wide <= 1; ++wide) {
    for (const TextCase& c : textCases) {
      SCOPED_TRACE(testing::Message() << "wide " << wide << " selector 0x" << std::hex
                                      << c.selector << " row " << std::dec << (&c - textCases));
      EXPECT_EQ(compareText(c.text1, c.text2, c.length1, c.length2, c.selector, wide), c.order);
      // The reverse pair gives the reverse order.
      EXPECT_EQ(compareText(c.text2, c.text1, c.length2, c.length1, c.selector, wide), -c.order);
    }
  }
}

TEST(CompareText, AbsentTextsGive0) {
  // A low address that is not null, so a plain null check would not catch it.
  const char16_t* absent = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(0x10));
  for (uint32_t wide = 0; wide <= 1; ++wide) {
    SCOPED_TRACE(testing::Message() << "wide " << wide);
    EXPECT_EQ(compareText(absent, u"a", -1, -1, English, wide), 0);
    EXPECT_EQ(compareText(u"a", absent, -1, -1, English, wide), 0);
  }
}

TEST(CompareText, AFailedComparisonGives0) {
  // An invalid locale makes the platform's comparison fail.
  const uint32_t invalid = 1252u << 16 | 0x7FFF;
  // In a valid locale "a" against "b" gives -1, as the English row shows, so a 0 here can only
  // come from the failure.
  EXPECT_EQ(compareText(u"a", u"b", -1, -1, invalid, 1), 0);
  EXPECT_EQ(compareText(u"a", u"b", -1, -1, invalid, 0), 0);
}

// A list item: the address of its counted text first, as the list keeps it.
struct Item {
  const char16_t* text;
  uint32_t other;
};

// Builds a counted text: one unit with the length including the zero, then the text, then the
// zero. "a" becomes 2, 'a', 0. The count must fit in 16 bits, and the vector owns the units, so it
// must outlive any item pointing into it.
std::vector<char16_t> counted(const std::u16string& text) {
  std::vector<char16_t> c(1, static_cast<char16_t>(text.size() + 1));
  c.insert(c.end(), text.begin(), text.end());
  c.push_back(0);
  return c;
}

TEST(CompareItems, ItemsWithoutTextComeFirstWhateverTheOrder) {
  std::vector<char16_t> a = counted(u"a");
  Item withText = {a.data(), 0};
  Item without = {nullptr, 0};
  // The second field differs from the one in the other item without text, yet the two must compare
  // as equal.
  Item alsoWithout = {nullptr, 1};
  for (int32_t order : {1, -1}) {
    for (uint32_t wide = 0; wide <= 1; ++wide) {
      SCOPED_TRACE(testing::Message() << "order " << order << " wide " << wide);
      // The state carries the direction (1 ascending, -1 descending), the wide flag and the locale
      // selector.
      ItemCompareState state = {order, wide, English};
      // Expected in both directions: the place of an item without text is decided before the
      // direction is applied, so -1 is not turned into 1 when descending.
      EXPECT_EQ(compareItems(&without, &withText, &state), -1);
      EXPECT_EQ(compareItems(&withText, &without, &state), 1);
      EXPECT_EQ(compareItems(&without, &alsoWithout, &state), 0);
      EXPECT_EQ(compareItems(&withText, &withText, &state), 0);
    }
  }
}

TEST(CompareItems, TextsInTheLocaleOrderNegatedWhenDescending) {
  struct Case {
    std::u16string text1;
    std::u16string text2;
    uint32_t locale;
    // The result when ascending; the descending one is derived from it below.
    int32_t ascending;
  };
  const Case cases[] = {
      {u"b", u"a", English, 1},
      {u"a", u"B", English, -1},
      {u"ABC", u"abc", English, 0},
      {u"abc", u"abcd", English, -1}, // the whole counts, zeros included
      {u"\u0431", u"\u0430", Russian, 1},
      {u"\u3042", u"\u3044", Japanese, -1},
  };
  for (const Case& c : cases) {
    // The vectors live as long as the items that point into them, through all four combinations of
    // direction and wide flag.
    std::vector<char16_t> t1 = counted(c.text1), t2 = counted(c.text2);
    Item item1 = {t1.data(), 0};
    Item item2 = {t2.data(), 0};
    for (int32_t order : {1, -1}) {
      for (uint32_t wide = 0; wide <= 1; ++wide) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases) << " order " << order
                                        << " wide " << wide);
        ItemCompareState state = {order, wide, c.locale};
        // For "b" against "a" this expects 1 ascending and -1 descending; equal texts stay 0
        // either way.
        EXPECT_EQ(compareItems(&item1, &item2, &state), order * c.ascending);
      }
    }
  }
}

TEST(CompareItems, AFailedComparisonCountsAsEqualInEitherOrder) {
  // The platform refuses an invalid locale; its answer 0 must not become -2 or 2.
  std::vector<char16_t> t1 = counted(u"a"), t2 = counted(u"b");
  Item item1 = {t1.data(), 0};
  Item item2 = {t2.data(), 0};
  for (int32_t order : {1, -1}) {
    for (uint32_t wide = 0; wide <= 1; ++wide) {
      SCOPED_TRACE(testing::Message() << "order " << order << " wide " << wide);
      ItemCompareState state = {order, wide, 1252u << 16 | 0x7FFF};
      // The platform's comparison answers 1, 2 or 3 for less, equal or greater and 0 on failure.
      // Subtracting 2 gives the order, so a failure has to be caught before that step.
      EXPECT_EQ(compareItems(&item1, &item2, &state), 0);
    }
  }
}

// These addresses are not in the low range that is refused up front, so the fault happens during
// the access itself and must come back as a status instead of ending the process.
TEST(StringPrimitives, AnUnmappedPageGivesTheAccessViolation) {
  char narrow[8];
  char16_t wide[8];
  char* narrowCursor = narrow;
  char16_t* wideCursor = wide;
  EXPECT_EQ(copyNarrowText(unmapped<const char>(), &narrowCursor), StatusAccessViolation);
  EXPECT_EQ(copyNarrowZ(unmapped<const char>(), &narrowCursor), StatusAccessViolation);
  EXPECT_EQ(copyWideText(unmapped<const char16_t>(), &wideCursor), StatusAccessViolation);
  EXPECT_EQ(copyWideZ(unmapped<const char16_t>(), &wideCursor), StatusAccessViolation);
  EXPECT_EQ(narrowCursor, narrow) << "the cursor moves only when the copy ends";
  EXPECT_EQ(wideCursor, wide);
  // Here the source is good and the destination is not: the cursor itself can be read, but the
  // first write through it faults.
  char* nowhere = unmapped<char>();
  EXPECT_EQ(copyNarrowZ("abc", &nowhere), StatusAccessViolation);
  // Results that are lengths or orders carry the exception code as well.
  EXPECT_EQ(narrowLength(unmapped<const char>()), StatusAccessViolation);
  // A caller that takes this as a length would get a very large number, so the exception code has
  // to be told apart from a real length.
  EXPECT_EQ(wideLength(unmapped<const char16_t>()), StatusAccessViolation);
  EXPECT_EQ(compareNarrow(unmapped<const char>(), "a"), StatusAccessViolation);
  EXPECT_EQ(compareWide(u"a", unmapped<const char16_t>()), StatusAccessViolation);
  // The comparison result is signed, so the cast brings it to the unsigned type in which the
  // status is compared.
  EXPECT_EQ(static_cast<uint32_t>(compareBytes(unmapped<const void>(), "a", 1)),
            StatusAccessViolation);
}

} // namespace
