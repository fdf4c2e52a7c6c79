// The last laid-out runs, kept so that laying the same text out again in the same fonts (the
// scan's rows, then the sample label showing the same text) copies the result instead of
// shaping it again. The key is everything shaping depends on: the text, the font of each
// unit, and the fonts by template and cmap checksum; the fonts are chosen afresh each time,
// so a change of the installed fonts gives another key.
#pragma once
#include <cstdint>

#include "lib/graphics/text_layout.h"

// What one layout's shaping starts from.
struct LayoutKey {
  const char16_t* text;
  uint32_t length;              // units of text and of unitFonts
  const uint16_t* unitFonts;    // font index of each unit
  const LogFontRecord* fonts;   // the list's templates
  const uint32_t* checksums;    // their cmap checksums
  uint32_t fontCount;
};

// When the remembered layout was made from an equal key, packs a copy of it into the
// record (kind 1, runs, width, height and lists) and returns true with *status 0, or the
// platform's last error when the block cannot be had. False when there is none to reuse.
bool reuseLayout(const LayoutKey* key, TextLayout* layout, Status* status);

// Remembers a copy of a finished kind-1 record and its key in place of the one before; when
// memory is short, nothing is remembered. No result.
void rememberLayout(const LayoutKey* key, const TextLayout* layout);

// Forgets the remembered layout and frees its copy. No result.
void forgetLayout();
