// The check of a font file's bytes before the platform is given the file: its signature,
// collection header, table directories, the extent of every table, and the tables the
// platform's loader reads itself. The platform's loader trusts some of these (a table
// whose offset and length pass the end of the file makes it fault), so a file that fails
// here is never handed to it.
#pragma once
#include <cstdint>

enum FontFileFault : uint32_t {
  FontFileSound = 0,
  FontFileEmpty,         // no bytes at all
  FontFileNotFont,       // no TrueType, OpenType or collection signature
  FontFileBadCollection, // the collection's header or face list is cut short or empty
  FontFileBadFaceOffset, // a face of the collection starts outside the file or is no face
  FontFileNoTables,      // a face's table directory is empty
  FontFileCutDirectory,  // a face's table directory runs past the end of the file
  FontFileTableOutside,  // a table's offset and length pass the end of the file
  FontFileMissingTable,  // a table the platform needs to load the face is missing
  FontFileShortTable,    // a table is shorter than its fixed fields
  FontFileBadNames,      // the name table's records or strings lie outside it
};

struct FontFileCheck {
  uint32_t fault;     // FontFileFault
  uint32_t face;      // the face of a collection where the fault lies (0 for a single font)
  uint32_t tag;       // the table concerned, as tableTag gives it, or 0
  uint32_t faceCount; // faces in the file (1 for a single font) when sound
};

// Checks every face of the file held in `bytes`.
FontFileCheck checkFontFile(const uint8_t* bytes, uint32_t size);
