// The check of a font file before the platform loads it.
//
// The platform's loader reads the collection header, the table directory and the 'head',
// 'OS/2' and 'name' tables itself, and adds a table's offset to its length in 32 bits: an
// entry at 0xFFFFFFF0 passes its bound and the loader faults. Every extent is therefore
// checked here in 64 bits, for every face of a collection (the platform loads them all).
// Tables the analysis needs and the loader reads are also checked for their fixed fields.
#include "lib/fontdata/font_file_check.h"

#include "lib/fontdata/byte_reader.h"
#include "lib/fontdata/font_reader.h"

namespace {

const uint32_t CollectionTag = 0x74746366; // 'ttcf' read big-endian
const uint32_t OffsetTableBytes = 12;
const uint32_t EntryBytes = 16;
const uint32_t MaxFaces = 0x10000; // more faces than any collection has: a broken count

struct Required {
  uint32_t tag;       // read big-endian from the directory
  uint32_t leastSize; // its fixed fields
};

// The tables every face needs: 'head' (54 bytes) and 'maxp' (its glyph count) are read by
// the loader and the analysis, 'name' by the loader to find the face's names.
const Required RequiredTables[] = {
    {0x68656164u /* head */, 54},
    {0x6D617870u /* maxp */, 6},
    {0x6E616D65u /* name */, 6},
};

bool isFaceVersion(uint32_t version) {
  return version == 0x00010000u || version == 0x74727565u /* 'true' */ ||
         version == 0x4F54544Fu /* 'OTTO' */;
}

FontFileCheck fault(uint32_t kind, uint32_t face, uint32_t tag) {
  return FontFileCheck{kind, face, tag, 0};
}

// Tags are reported as tableTag gives them (first character lowest).
uint32_t platformTag(uint32_t bigEndianTag) {
  return tableTag(char(bigEndianTag >> 24), char(bigEndianTag >> 16), char(bigEndianTag >> 8),
                  char(bigEndianTag));
}

bool extentInside(uint32_t offset, uint32_t length, uint32_t size) {
  return uint64_t(offset) + length <= size;
}

// Every string of the name table lies within it.
bool namesInside(const uint8_t* bytes, uint32_t offset, uint32_t length) {
  ByteReader r = byteReader(bytes + offset, length);
  seekTo(&r, 2);
  uint32_t count = readU16(&r);
  uint32_t storage = readU16(&r);
  if (!r.ok || 6 + 12 * count > length) return false;
  for (uint32_t i = 0; i < count; ++i) {
    seekTo(&r, 6 + 12 * i + 8);
    uint32_t stringLength = readU16(&r);
    uint32_t stringOffset = readU16(&r);
    if (storage + stringOffset + stringLength > length) return false;
  }
  return r.ok;
}

// The first entry of the tag with a non-zero length, as the platform looks tables up.
bool findEntry(const uint8_t* bytes, uint32_t size, uint32_t faceOffset, uint32_t numTables,
               uint32_t tag, uint32_t* offset, uint32_t* length) {
  ByteReader r = byteReader(bytes, size);
  for (uint32_t i = 0; i < numTables; ++i) {
    seekTo(&r, faceOffset + OffsetTableBytes + EntryBytes * i);
    uint32_t entryTag = readU32(&r);
    readU32(&r); // checkSum
    uint32_t at = readU32(&r);
    uint32_t declared = readU32(&r);
    if (entryTag != tag || declared == 0) continue;
    *offset = at;
    *length = declared;
    return true;
  }
  return false;
}

FontFileCheck checkFace(const uint8_t* bytes, uint32_t size, uint32_t face, uint32_t faceOffset) {
  ByteReader r = byteReader(bytes, size);
  seekTo(&r, faceOffset);
  uint32_t version = readU32(&r);
  uint32_t numTables = readU16(&r);
  if (!r.ok || !isFaceVersion(version)) return fault(FontFileBadFaceOffset, face, 0);
  if (numTables == 0) return fault(FontFileNoTables, face, 0);
  if (!extentInside(faceOffset + OffsetTableBytes, EntryBytes * numTables, size))
    return fault(FontFileCutDirectory, face, 0);
  for (uint32_t i = 0; i < numTables; ++i) {
    seekTo(&r, faceOffset + OffsetTableBytes + EntryBytes * i);
    uint32_t tag = readU32(&r);
    readU32(&r); // checkSum
    uint32_t at = readU32(&r);
    uint32_t length = readU32(&r);
    if (!extentInside(at, length, size)) return fault(FontFileTableOutside, face, platformTag(tag));
  }
  for (const Required& t : RequiredTables) {
    uint32_t at = 0, length = 0;
    if (!findEntry(bytes, size, faceOffset, numTables, t.tag, &at, &length))
      return fault(FontFileMissingTable, face, platformTag(t.tag));
    if (length < t.leastSize) return fault(FontFileShortTable, face, platformTag(t.tag));
    if (t.tag == 0x6E616D65u && !namesInside(bytes, at, length))
      return fault(FontFileBadNames, face, platformTag(t.tag));
  }
  return fault(FontFileSound, face, 0);
}

FontFileCheck checkCollection(const uint8_t* bytes, uint32_t size) {
  ByteReader r = byteReader(bytes, size);
  seekTo(&r, 8);
  uint32_t numFonts = readU32(&r);
  if (!r.ok || numFonts == 0 || numFonts > MaxFaces || !extentInside(12, 4 * numFonts, size))
    return fault(FontFileBadCollection, 0, 0);
  for (uint32_t face = 0; face < numFonts; ++face) {
    seekTo(&r, 12 + 4 * face);
    uint32_t faceOffset = readU32(&r);
    if (!extentInside(faceOffset, OffsetTableBytes, size))
      return fault(FontFileBadFaceOffset, face, 0);
    FontFileCheck check = checkFace(bytes, size, face, faceOffset);
    if (check.fault != FontFileSound) return check;
  }
  return FontFileCheck{FontFileSound, 0, 0, numFonts};
}

} // namespace

FontFileCheck checkFontFile(const uint8_t* bytes, uint32_t size) {
  if (bytes == nullptr || size == 0) return fault(FontFileEmpty, 0, 0);
  ByteReader r = byteReader(bytes, size);
  uint32_t version = readU32(&r);
  if (!r.ok) return fault(FontFileNotFont, 0, 0);
  if (version == CollectionTag) return checkCollection(bytes, size);
  if (!isFaceVersion(version)) return fault(FontFileNotFont, 0, 0);
  if (size < OffsetTableBytes) return fault(FontFileCutDirectory, 0, 0);
  FontFileCheck check = checkFace(bytes, size, 0, 0);
  if (check.fault == FontFileSound) check.faceCount = 1;
  return check;
}
