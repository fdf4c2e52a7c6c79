// A FontSource over the bytes of a font file, answering like the platform's font-data query
// for one face: tag 0 is the face from its own offset table on (for a face of a collection
// that table comes first), other tags are found through the face's table directory (the
// first entry of the tag with a non-zero length). As the platform does, a read gives at most
// the table's length in bytes, taken from the table's start plus the offset even where that
// passes the table's end, and fails when the bytes would pass the end of the file.
#pragma once
#include <cstdint>

#include "lib/fontdata/font_reader.h"

struct MemoryFontData {
  const uint8_t* bytes; // the whole file, not owned
  uint32_t size;        // its length in bytes
  uint32_t faceOffset;  // offset of the face's offset table in the file
  uint32_t numTables;   // directory entries that lie wholly inside the file
  Status lastError;     // set by a read that answers FontDataError
};

// Opens face `faceIndex` of a TrueType/OpenType file or collection held in memory and makes
// `source` read it through `data` (which must outlive the source). False when the bytes are
// no font, or the collection has no such face.
bool openMemoryFont(const uint8_t* bytes, uint32_t size, uint32_t faceIndex, MemoryFontData* data,
                    FontSource* source);
