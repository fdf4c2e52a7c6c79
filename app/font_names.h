// What the platform's font mapper needs to find a font file's face again: its family name
// from the 'name' table and its weight and slant from 'OS/2'.
#pragma once
#include <cstdint>

#include "lib/fontdata/font_reader.h"

constexpr uint32_t FaceNameUnits = 32; // LOGFONT's face name, terminator included
constexpr uint32_t FullNameUnits = 64; // the platform's full face names, terminator included

struct FaceDescription {
  char16_t family[FaceNameUnits]; // zero-terminated; cut to 31 units
  uint32_t weight;                // usWeightClass, 400 when OS/2 is missing
  uint32_t italic;                // 1 when fsSelection says italic
  uint32_t bold;                  // 1 when fsSelection says bold
  char16_t fullName[FullNameUnits]; // name 4, zero-terminated, cut to 63 units; empty if none
};

// Reads the family name (name 1; Windows platform, US English first), the full name (name 4,
// the same way) and the style.
// 0, 13 when the font has no usable family name, or the source's error.
Status readFaceDescription(const FontSource* source, FaceDescription* face);
