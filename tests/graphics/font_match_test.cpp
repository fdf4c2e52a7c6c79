// The font-match penalty, term by term and in combination.
#include <gtest/gtest.h>

#include "lib/graphics/font_match.h"

namespace {

// Checks fontMatchPenalty against a table of request and candidate pairs, each with the exact sum
// expected. This helper fills only the fields the rows vary and leaves the rest zero, so a row's
// penalty comes from the differences it spells out. Most rows isolate one term, and the last adds
// them up to catch terms that replace one another.
LogFontRecord font(uint8_t charSet, uint8_t pitchAndFamily, int32_t weight, uint8_t italic = 0,
                   uint8_t underline = 0, uint8_t strikeOut = 0) {
  LogFontRecord f = {};
  f.charSet = charSet;
  f.pitchAndFamily = pitchAndFamily;
  f.weight = weight;
  f.italic = italic;
  f.underline = underline;
  f.strikeOut = strikeOut;
  return f;
}

struct PenaltyCase {
  const char* name;
  LogFontRecord requested;
  LogFontRecord candidate;
  // The exact total, not a bound. In the last row weight 400 against 900 gives 500 / 10 * 3 = 150,
  // and the 54 is 50 for a classic against a non-classic family plus 4 for italic, making 88210 in
  // all.
  uint32_t penalty;
};

TEST(FontMatchPenalty, TermsAndTheirSums) {
  const uint8_t Fixed = PitchFixed, Variable = PitchVariable;
  const PenaltyCase cases[] = {
      {"identical", font(0, Variable | FamilySwiss, 400), font(0, Variable | FamilySwiss, 400), 0},
      {"both families outside the classic three", font(0, FamilyDontCare, 400),
       font(0, Variable | FamilyDecorative, 400), 0},
      {"character sets differ", font(0, 0, 400), font(128, 0, 400), 65000},
      {"fixed pitch wanted, variable given", font(0, Fixed, 400), font(0, Variable, 400), 15000},
      {"fixed pitch wanted, default given", font(0, Fixed, 400), font(0, 0, 400), 15000},
      {"variable pitch wanted, fixed given", font(0, Variable, 400), font(0, Fixed, 400), 350},
      {"variable pitch wanted, default given", font(0, Variable, 400), font(0, 0, 400), 350},
      {"default pitch wanted: no pitch term", font(0, 0, 400), font(0, Fixed, 400), 0},
      // Swiss against a script family: 8000, and the classic/non-classic term 50.
      {"family differs", font(0, FamilySwiss, 400), font(0, FamilyScript, 400), 8050},
      // Roman against don't-care: 9000 and 50.
      {"family differs, candidate don't-care", font(0, FamilyRoman, 400), font(0, 0, 400), 9050},
      {"two classic families differ", font(0, FamilyRoman, 400), font(0, FamilyModern, 400), 8000},
      {"don't-care wanted, classic given", font(0, 0, 400), font(0, FamilySwiss, 400), 50},
      {"don't-care wanted, classic italic given", font(0, 0, 400), font(0, FamilySwiss, 400, 255),
       54},
      {"italic differs without the family term", font(0, FamilySwiss, 400),
       font(0, FamilySwiss, 400, 1), 0},
      {"italic 1 and 255 are both italic", font(0, 0, 400, 1), font(0, FamilySwiss, 400, 255), 50},
      {"weight 400 against 700", font(0, 0, 400), font(0, 0, 700), 90},
      {"weight 700 against 400", font(0, 0, 700), font(0, 0, 400), 90},
      {"weight difference rounds down", font(0, 0, 400), font(0, 0, 419), 3},
      {"weight difference below ten", font(0, 0, 400), font(0, 0, 409), 0},
      {"underline differs", font(0, 0, 400, 0, 1), font(0, 0, 400), 3},
      {"strike-out differs", font(0, 0, 400), font(0, 0, 400, 0, 0, 1), 3},
      {"everything differs", font(0, Fixed | FamilyModern, 400, 0, 1, 1),
       font(2, Variable | FamilyDecorative, 900, 1), 65000 + 15000 + 8000 + 54 + 150 + 3 + 3},
  };
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of arguments matters: fixed pitch requested and variable given costs 15000, the
    // reverse only 350. The weight term is symmetric, with 90 both ways between 400 and 700.
    EXPECT_EQ(fontMatchPenalty(&c.requested, &c.candidate), c.penalty);
  }
}

} // namespace
