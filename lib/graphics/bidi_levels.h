// Embedding levels of a left-to-right paragraph as the platform's itemiser gives them, made
// good where the platform errs: it puts European digits that a right-to-left letter follows
// at that letter's side (level 2) even when the strong character before them is
// left-to-right, where the bidirectional algorithm (rule W7) makes them left-to-right.
#pragma once
#include <cstdint>

// The direction class of a unit that the correction needs, as the platform classifies it.
enum UnitDirection : uint8_t {
  UnitOther = 0,      // neutral or weak
  UnitLeft,           // strong left-to-right
  UnitRight,          // strong right-to-left (Hebrew, Arabic letters)
  UnitArabicNumber,   // Arabic-Indic digits: never left-to-right
  UnitEuropeanNumber, // European digits
  UnitExplicit,       // an explicit embedding, override or isolate character
};

// Whether a unit is an explicit directional formatting character (LRE, RLE, PDF, LRO, RLO,
// LRI, RLI, FSI, PDI).
bool isExplicitDirectional(char16_t unit);

// Settles the levels of `length` units of a left-to-right paragraph: every maximal stretch of
// units at one even level of 2 or more (the numbers of such a paragraph), cut at Arabic
// digits, that holds a European digit and has a left-to-right strong character or none
// before it goes down to level 0. A text with explicit formatting characters keeps the
// platform's levels.
void settleDigitLevels(const uint8_t* directions, uint8_t* levels, uint32_t length);
