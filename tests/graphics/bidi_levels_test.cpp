// The correction of the platform's levels of European digits in a left-to-right paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/graphics/bidi_levels.h"

namespace {

// One letter a unit: L left, R right, digits European numbers, N an Arabic number,
// X explicit, anything else other.
std::vector<uint8_t> directionsOf(const std::string& classes) {
  // The result holds one entry for each character of the string, so its length is the case's unit
  // count, and an empty string gives an empty vector.
  std::vector<uint8_t> out;
  for (char c : classes)
    out.push_back(c == 'L' ? UnitLeft : c == 'R' ? UnitRight : c == 'N' ? UnitArabicNumber
                  : c == 'X' ? UnitExplicit : (c >= '0' && c <= '9') ? UnitEuropeanNumber
                  : UnitOther);
  return out;
}

// Each case is a triple of equal-length strings. In "LR 1L1R" the first digit follows R and keeps
// its 2, while the second follows L and drops to 0, turning 0112021 into 0112001. A separator
// between digits drops with them, as in L1.5R.
TEST(SettleDigitLevels, DigitsAfterALeftToRightStrongAreLeftToRight) {
  struct Case {
    const char* name;
    std::string classes;  // of the units
    std::string platform; // the platform's levels, one digit a unit
    std::string settled;
  } cases[] = {
      {"digits before Hebrew at the start", "11R", "221", "001"},
      {"after a Latin letter", "L1R", "021", "001"},
      {"after a Latin letter and a space", "L 1R", "0021", "0001"},
      {"a number with a separator", "L1.5R", "02221", "00001"},
      {"after Hebrew they stay", "R1R", "121", "121"},
      {"after Hebrew and a space they stay", "R 1 L", "11200", "11200"},
      {"Arabic digits stay", "LNR", "021", "021"},
      {"European digits before Arabic ones at the start", "1N(R)", "22111", "02111"},
      {"a mark at level 2 without a European digit stays", "N(N)~", "21212", "21212"},
      {"the nearest strong decides", "LR 1L1R", "0112021", "0112001"},
      {"level 0 and 1 are never touched", "L R", "001", "001"},
      {"explicit characters keep every level", "XL1R", "0021", "0021"},
      {"nothing", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call takes one count for both arrays, from the levels, so a case whose classes are
    // shorter than its platform levels would have the directions read past their end.
    std::vector<uint8_t> directions = directionsOf(c.classes);
    std::vector<uint8_t> levels;
    for (char d : c.platform) levels.push_back(uint8_t(d - '0'));
    settleDigitLevels(directions.data(), levels.data(), uint32_t(levels.size()));
    std::string settled;
    for (uint8_t l : levels) settled += char('0' + l);
    EXPECT_EQ(settled, c.settled);
  }
}

TEST(IsExplicitDirectional, TheEmbeddingOverrideAndIsolateCharacters) {
  for (char16_t u : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u2066', u'\u2067',
                     u'\u2068', u'\u2069'})
    EXPECT_TRUE(isExplicitDirectional(u)) << std::hex << unsigned(u);
  // These are near misses: U+200E, U+200F and U+061C are directional marks that open and close
  // nothing, and U+2029, U+2065 and U+206A sit directly beside the accepted ranges.
  for (char16_t u : {u'\u200E', u'\u200F', u'\u061C', u'\u2029', u'a', u'\u05D0', u'\u2065', u'\u206A'})
    EXPECT_FALSE(isExplicitDirectional(u)) << std::hex << unsigned(u);
}

} // namespace
