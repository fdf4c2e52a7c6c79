/*
 * Picks the names and style of a font out of its raw tables, read piece by piece through the
 * callbacks of a FontSource. readFaceDescription reads the name header first, because the record
 * count and string base in it steer both searches; each search ranks the records, and the winner's
 * text is then copied. A family name is required, while the full name and the style fall back to
 * defaults.
 */
#include "app/font_names.h"

namespace {

const uint32_t NameTag = tableTag('n', 'a', 'm', 'e');
const uint32_t Os2Tag = tableTag('O', 'S', '/', '2');
const uint16_t FamilyNameId = 1;
const uint16_t FullNameId = 4;
const uint16_t PlatformMac = 1;
const uint16_t PlatformWindows = 3;
const uint16_t LanguageUsEnglish = 0x409;

// Font tables are big-endian: the bytes 0x01 0x90 give 0x190, which is 400.
uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

struct NameRecord {
  uint16_t platform, encoding, language, nameId, length, offset;
};

bool readExactly(const FontSource* s, uint32_t tag, uint32_t offset, void* out, uint32_t size) {
  return s->read(s->context, tag, offset, out, size) == size;
}

// Rank of a record of the name: Windows US English first, then any Windows one, then a
// Macintosh one (Roman, read as ASCII); 0 for a record that cannot serve.
int rank(const NameRecord& r, uint16_t nameId) {
  if (r.nameId != nameId || r.length == 0) return 0;
  if (r.platform == PlatformWindows) return r.language == LanguageUsEnglish ? 3 : 2;
  if (r.platform == PlatformMac && r.encoding == 0) return 1;
  return 0;
}

// Copies the record's text into out (capacity units with the terminator), cut to fit.
Status copyName(const FontSource* s, uint32_t stringBase, const NameRecord& r, char16_t* out,
                uint32_t capacity) {
  // Sized for the longest cut: capacity must lie between 1 and FullNameUnits, or the read below
  // could overrun this buffer.
  uint8_t bytes[2 * (FullNameUnits - 1)];
  bool wide = r.platform == PlatformWindows;
  // Windows text takes two bytes a unit, so a length of 80 gives 40 units, cut to 31 for the
  // family; an odd last byte is dropped.
  uint32_t units = wide ? r.length / 2u : r.length;
  if (units > capacity - 1) units = capacity - 1;
  uint32_t size = wide ? units * 2 : units;
  if (units == 0 || !readExactly(s, NameTag, stringBase + r.offset, bytes, size))
    return StatusInvalidData;
  for (uint32_t i = 0; i < units; ++i)
    out[i] = wide ? char16_t(be16(bytes + 2 * i)) : char16_t(bytes[i] & 0x7F);
  out[units] = 0;
  return StatusOk;
}

// The best record of the name; false when none can serve.
bool findName(const FontSource* source, uint32_t count, uint16_t nameId, NameRecord* best) {
  int bestRank = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t raw[12];
    // A short read ends the scan but keeps the best record found so far.
    if (!readExactly(source, NameTag, 6 + 12 * i, raw, 12)) break;
    NameRecord r = {uint16_t(be16(raw)),     uint16_t(be16(raw + 2)), uint16_t(be16(raw + 4)),
                    uint16_t(be16(raw + 6)), uint16_t(be16(raw + 8)), uint16_t(be16(raw + 10))};
    int score = rank(r, nameId);
    // Strictly greater, so the first of equally ranked records wins.
    if (score > bestRank) *best = r, bestRank = score;
  }
  return bestRank != 0;
}

void readStyle(const FontSource* s, FaceDescription* face) {
  uint8_t os2[64];
  face->weight = 400;
  face->italic = 0;
  if (!readExactly(s, Os2Tag, 0, os2, sizeof(os2))) return;
  uint32_t weight = be16(os2 + 4);
  // A weight outside 1 to 1000 leaves the 400 set above.
  if (weight >= 1 && weight <= 1000) face->weight = weight;
  face->italic = be16(os2 + 62) & 1;
  face->bold = be16(os2 + 62) >> 5 & 1;
}

} // namespace

Status readFaceDescription(const FontSource* source, FaceDescription* face) {
  if (source == nullptr || face == nullptr) return StatusInvalidParameter;
  *face = FaceDescription();
  uint8_t header[6];
  if (source->read(source->context, NameTag, 0, header, 6) != 6) {
    Status error = source->lastError(source->context);
    // A short read without an error code must not return 0, which means success.
    return error ? error : StatusInvalidData;
  }
  uint32_t count = be16(header + 2);
  uint32_t stringBase = be16(header + 4);
  NameRecord best = {}, full = {};
  if (!findName(source, count, FamilyNameId, &best)) return StatusInvalidData;
  Status status = copyName(source, stringBase, best, face->family, FaceNameUnits);
  if (status != StatusOk) return status;
  // A missing or unreadable full name is no failure: the field stays empty.
  if (findName(source, count, FullNameId, &full) &&
      copyName(source, stringBase, full, face->fullName, FullNameUnits) != StatusOk)
    face->fullName[0] = 0;
  readStyle(source, face);
  return StatusOk;
}
