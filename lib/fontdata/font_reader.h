// The TrueType table reader: the chosen cmap subtable of a font (format 12, else 4, else 0)
// copied into host byte order, the OS/2 coverage fields, the mapped characters counted per
// Unicode block, and glyph look-ups. Everything is read through a FontSource, which answers
// like the platform's font-data query; font_reader_win.h binds it to a device context.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

constexpr uint32_t FontDataError = 0xFFFFFFFFu; // GDI_ERROR

// Reads like GetFontData: `size` bytes at `offset` of the table `tag` (0: the whole font,
// for a face of a collection its own header first) into `buffer`. Returns the bytes copied
// (fewer when the table ends first), or FontDataError when the table is missing or the
// offset lies past its end. lastError gives the status to report after a FontDataError.
struct FontSource {
  uint32_t (*read)(void* context, uint32_t tag, uint32_t offset, void* buffer, uint32_t size);
  Status (*lastError)(void* context);
  void* context;
};

struct FontTables {
  uint32_t cmapChecksum;      // checkSum of the cmap directory entry: the mapping's identity
  uint32_t format;            // 12, 4 or 0
  void* subtable;             // heap copy (kind 0) in host layout, owned by the record's owner
  uint32_t firstCharIndex;    // OS/2 usFirstCharIndex, 0 if not read
  uint32_t unicodeRanges[4];  // OS/2 ulUnicodeRange1..4, 0 if not read
};

// cmapTag and friends: table tags as the platform takes them (first character lowest).
constexpr uint32_t tableTag(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
         uint32_t(uint8_t(d)) << 24;
}

// Fills `tables` from the font behind `source`: 0; 87 (null argument, no cmap, no usable
// subtable); the source's last error (13 when it has none) when the header or a directory
// entry cannot be read, 13 when they come back short. The record is zeroed first; on
// failure it holds no subtable copy. A subtable that fails validation counts as missing.
Status readFontTables(const FontSource* source, FontTables* tables);

// Counts the mapped code points: *blockCounts receives a new zeroed array of 189 counts
// (kind 0; the array stored there before is freed first), *charCount the total; both
// saturate at 0xFFFFFFFF for overlapping groups. 0, 87 (bad argument, no subtable, unknown
// format, format 12 without groups), 8. The three reading functions are guarded sections:
// a processor exception inside them is their result.
Status countCharacters(const FontTables* tables, uint32_t** blockCounts, uint32_t* charCount);

// 0 and *glyph set when mapped (the glyph may be 0), StatusNotFound when not mapped, 87.
// Format 0 maps only code points 0..255; format 4 only code points up to 0xFFFF.
Status glyphOfCodePoint(const FontTables* tables, uint32_t codePoint, uint16_t* glyph);

// Index of the format-4 segment holding codePoint (the first whose end is not below it),
// or StatusNotFound. `subtable` is a validated host-layout copy.
uint32_t findFormat4Segment(const void* subtable, uint32_t codePoint);

// Frees the subtable copy and clears the pointer.
void releaseFontTables(FontTables* tables);
