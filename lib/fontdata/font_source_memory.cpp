#include "lib/fontdata/font_source_memory.h"

#include <cstring>

#include "lib/fontdata/byte_reader.h"

namespace {

const uint32_t CollectionTag = 0x74746366; // 'ttcf' read big-endian
const uint32_t OffsetTableBytes = 12;
const uint32_t DirectoryEntryBytes = 16;

bool isFaceVersion(uint32_t version) {
  return version == 0x00010000u || version == 0x74727565u /* 'true' */ ||
         version == 0x4F54544Fu /* 'OTTO' */;
}

// The offset of the face's offset table, false when there is no such face.
bool findFace(const uint8_t* bytes, uint32_t size, uint32_t faceIndex, uint32_t* faceOffset) {
  ByteReader r = byteReader(bytes, size);
  uint32_t version = readU32(&r);
  if (!r.ok) return false;
  if (version != CollectionTag) {
    *faceOffset = 0;
    return faceIndex == 0 && isFaceVersion(version);
  }
  seekTo(&r, 8);
  uint32_t numFonts = readU32(&r);
  if (!r.ok || faceIndex >= numFonts || faceIndex > (0xFFFFFFFFu - 12) / 4) return false;
  seekTo(&r, 12 + 4 * faceIndex);
  *faceOffset = readU32(&r);
  seekTo(&r, *faceOffset);
  return r.ok && isFaceVersion(readU32(&r));
}

// The extent of a table in the file: the first entry of the tag with a non-zero length, as
// the platform looks tables up (an empty entry counts as missing). False when the face has
// no such table or the table starts past the end of the file; a table running past the end
// is cut at the end.
bool findTable(const MemoryFontData* d, uint32_t tag, uint32_t* offset, uint32_t* length) {
  if (tag == 0) {
    *offset = d->faceOffset;
    *length = d->size - d->faceOffset;
    return true;
  }
  uint8_t name[4] = {uint8_t(tag), uint8_t(tag >> 8), uint8_t(tag >> 16), uint8_t(tag >> 24)};
  ByteReader r = byteReader(d->bytes, d->size);
  for (uint32_t i = 0; i < d->numTables; ++i) {
    uint32_t entry = d->faceOffset + OffsetTableBytes + DirectoryEntryBytes * i;
    if (std::memcmp(d->bytes + entry, name, 4) != 0) continue;
    seekTo(&r, entry + 8);
    uint32_t at = readU32(&r);
    uint32_t declared = readU32(&r);
    if (r.ok && declared == 0) continue;
    if (!r.ok || at > d->size) return false;
    *offset = at;
    *length = declared < d->size - at ? declared : d->size - at;
    return true;
  }
  return false;
}

uint32_t readMemory(void* context, uint32_t tag, uint32_t offset, void* buffer, uint32_t size) {
  MemoryFontData* d = static_cast<MemoryFontData*>(context);
  uint32_t at = 0, length = 0;
  if (!findTable(d, tag, &at, &length)) {
    d->lastError = StatusInvalidData;
    return FontDataError;
  }
  if (buffer == nullptr || size == 0) return length; // the size query
  // As the platform reads: at most the table's length, from the table's start plus the
  // offset, which may pass the table's end as long as the bytes lie within the file; a read
  // that would pass the end of the file fails whole.
  uint32_t count = size < length ? size : length;
  if (uint64_t(at) + offset + count > d->size) {
    d->lastError = StatusInvalidData;
    return FontDataError;
  }
  std::memcpy(buffer, d->bytes + at + offset, count);
  return count;
}

Status memoryLastError(void* context) { return static_cast<MemoryFontData*>(context)->lastError; }

} // namespace

bool openMemoryFont(const uint8_t* bytes, uint32_t size, uint32_t faceIndex, MemoryFontData* data,
                    FontSource* source) {
  if (bytes == nullptr || data == nullptr || source == nullptr) return false;
  uint32_t faceOffset = 0;
  if (!findFace(bytes, size, faceIndex, &faceOffset) || size - faceOffset < OffsetTableBytes)
    return false;
  ByteReader r = byteReader(bytes, size);
  seekTo(&r, faceOffset + 4);
  uint32_t declared = readU16(&r);
  uint32_t room = (size - faceOffset - OffsetTableBytes) / DirectoryEntryBytes;
  *data = MemoryFontData{bytes, size, faceOffset, declared < room ? declared : room, StatusOk};
  *source = FontSource{readMemory, memoryLastError, data};
  return true;
}
