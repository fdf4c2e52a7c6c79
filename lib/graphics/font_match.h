// The font-match penalty: how far an installed font is from the font a caller asked for,
// and the ANSI font template both are described by.
#pragma once
#include <cstdint>

// The platform's ANSI LOGFONT layout (60 bytes), readable by portable code.
struct LogFontRecord {
  int32_t height;         // pixels; negative: character height
  int32_t width;          // average character width, 0: the platform's
  int32_t escapement;     // tenths of degrees
  int32_t orientation;    // tenths of degrees
  int32_t weight;         // 0..1000, 400 normal
  uint8_t italic;         // non-zero: italic
  uint8_t underline;      // non-zero: underlined
  uint8_t strikeOut;      // non-zero: struck out
  uint8_t charSet;        // character set, 1 DEFAULT_CHARSET
  uint8_t outPrecision;   // 7: TrueType only
  uint8_t clipPrecision;  // clipping precision
  uint8_t quality;        // output quality
  uint8_t pitchAndFamily; // low 4 bits pitch, high 4 bits family
  char faceName[32];      // zero-ended face name
};
static_assert(sizeof(LogFontRecord) == 60, "LogFontRecord mirrors the ANSI LOGFONT");

constexpr uint8_t PitchFixed = 1;    // FIXED_PITCH
constexpr uint8_t PitchVariable = 2; // VARIABLE_PITCH
constexpr uint8_t FamilyDontCare = 0x00;
constexpr uint8_t FamilyRoman = 0x10;
constexpr uint8_t FamilySwiss = 0x20;
constexpr uint8_t FamilyModern = 0x30;
constexpr uint8_t FamilyScript = 0x40;
constexpr uint8_t FamilyDecorative = 0x50;

constexpr uint32_t NoPenaltyYet = 0x7FFFFFFFu; // the best penalty before any candidate

// The penalty of candidate for a request: 0 for a perfect match, larger for worse ones.
uint32_t fontMatchPenalty(const LogFontRecord* requested, const LogFontRecord* candidate);
