/*
 * Scores a candidate font against a request by adding up penalties for character set, pitch,
 * family, weight, underline and strikeout; size and face name do not count. With weights in
 * 0..1000 the other penalties stay below 25000 together, so a character set mismatch at 65000
 * outweighs them all.
 */
#include "lib/graphics/font_match.h"

namespace {

uint32_t pitchOf(const LogFontRecord* f) { return f->pitchAndFamily & 0x0F; }
uint32_t familyOf(const LogFontRecord* f) { return f->pitchAndFamily & 0xF0; }

bool isClassicFamily(uint32_t family) {
  return family == FamilyRoman || family == FamilySwiss || family == FamilyModern;
}

// Flags are on when non-zero: the platform reports italic as 255 where callers write 1.
bool differ(uint8_t a, uint8_t b) { return (a != 0) != (b != 0); }

uint32_t pitchPenalty(const LogFontRecord* r, const LogFontRecord* c) {
  uint32_t penalty = 0;
  if (pitchOf(r) == PitchFixed && pitchOf(c) != PitchFixed) penalty += 15000;
  if (pitchOf(r) == PitchVariable && pitchOf(c) != PitchVariable) penalty += 350;
  return penalty;
}

uint32_t familyPenalty(const LogFontRecord* r, const LogFontRecord* c) {
  uint32_t penalty = 0;
  // A Roman request against a Script candidate costs 8000 + 50, or 8054 if the italics differ; a
  // request without a family skips this part.
  if (familyOf(r) != FamilyDontCare && familyOf(c) != familyOf(r))
    penalty += familyOf(c) == FamilyDontCare ? 9000 : 8000;
  // A classic family against a non-classic one looks different; italics differ more then.
  if (isClassicFamily(familyOf(r)) != isClassicFamily(familyOf(c)))
    penalty += differ(r->italic, c->italic) ? 54 : 50;
  return penalty;
}

uint32_t weightPenalty(const LogFontRecord* r, const LogFontRecord* c) {
  int64_t difference = int64_t(r->weight) - int64_t(c->weight);
  if (difference < 0) difference = -difference;
  // Weights 400 and 700 give 300 / 10 * 3 = 90, and differences under 10 cost nothing.
  return uint32_t(difference / 10) * 3;
}

} // namespace

uint32_t fontMatchPenalty(const LogFontRecord* r, const LogFontRecord* c) {
  uint32_t penalty = r->charSet != c->charSet ? 65000 : 0;
  penalty += pitchPenalty(r, c) + familyPenalty(r, c) + weightPenalty(r, c);
  if (differ(r->underline, c->underline)) penalty += 3;
  if (differ(r->strikeOut, c->strikeOut)) penalty += 3;
  return penalty;
}
