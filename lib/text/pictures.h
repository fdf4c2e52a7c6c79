// The program's compressed pictures (raw-data resources: "BM", 16-bit width and height, then
// four run-length coded planes blue, green, red, alpha) decoded into pixel bitmaps; tables
// of pictures and of icons loaded at start-up and released at the end; the sizes of
// decoded pictures.
#pragma once
#include <cstdint>

#include "lib/graphics/bitmaps.h"
#include "lib/runtime/status.h"
#include "lib/text/string_tables.h"

typedef struct HICON__* HICON;

// The signature of a compressed picture: the bytes 'B', 'M' as a little-endian 16-bit value.
constexpr uint16_t PictureSignature = 0x4D42;
// Bytes before the planes: signature, width, height.
constexpr uint32_t PictureHeaderBytes = 6;

// A row of a picture slot table; the table ends with a row whose name is 0.
struct PictureSlot {
  uintptr_t name;  // raw-data resource number below 0x10000, or the address of a name
  HBITMAP* slot;   // receives the decoded bitmap, or null
};

// A row of an image table; the table ends with a row whose name is 0.
struct ImageRow {
  uint16_t name;   // resource number
  uint16_t type;   // IMAGE_BITMAP 0, IMAGE_ICON 1, IMAGE_CURSOR 2
  uint16_t width;  // wanted width, 0 for the resource's own
  uint16_t height; // wanted height
  uint32_t flags;  // load flags; bit 31 (ImageKeyToAlpha) is the library's own
  void** slot;     // receives the handle, or null
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PictureSlot) == 8, "a picture slot row is two 32-bit fields");
static_assert(sizeof(ImageRow) == 16, "an image table row is 16 bytes");
#endif

// Load flag of an image row: turn the loaded bitmap into one with transparency.
constexpr uint32_t ImageKeyToAlpha = 0x80000000u;

// Decodes the four planes of a stream of streamSize bytes into pixelCount 32-bit pixels:
// plane k gives byte k of every pixel. 0; 13 when a run passes the end of its plane or of
// the stream (nothing is written outside the pixels or read past the stream); 8 without
// memory for the plane buffer.
Status unpackPlanes(const uint8_t* stream, uint32_t streamSize, uint32_t pixelCount,
                    uint32_t* pixels);

// Decodes the compressed picture resource of name into a new pixel bitmap stored into
// bitmapOut (null on failure). 0; the platform's error when not found or when the bitmap
// cannot be made; 13 for data that is not a whole compressed picture; 87 without bitmapOut.
Status decodePicture(HMODULE module, const char* name, LocaleSelector selector,
                     HBITMAP* bitmapOut);

// decodePicture for every row of the table into its slot. 0; 87 for no table. Guarded.
Status decodePictureTable(HMODULE module, LocaleSelector selector, const PictureSlot* table);

// Deletes every bitmap of the table's slots and empties the slots. 0; 87 for no table.
Status deletePictureTable(const PictureSlot* table);

// For each record of the null-ended list that has a bitmap, its width and height become
// the bitmap's. 0; 87 for no list.
Status measurePictures(PictureRecord* const* list);

// Loads every image of the table into its slot (null when it does not load). 0; 87 for no
// table.
Status loadImageTable(HMODULE module, const ImageRow* table);

// Destroys every image of the table's slots by its type and empties the slots. No result.
void freeImageTable(const ImageRow* table);

// The icon of the group icon resource name whose entry fits width x height best. Returns
// the icon, or null.
HICON loadIconOfSize(HMODULE module, const char* name, int32_t width, int32_t height);
