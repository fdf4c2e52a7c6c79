// Font fallback of the text layout: every UTF-16 unit of a text gets the font that will show
// it, the requested font where it maps the character, else a font already chosen, else the
// installed TrueType face that maps it with the lowest match penalty. Fonts are told apart by
// their cmap checksum. The ranking is portable; the platform's enumeration and table reads
// come in through a FallbackSource (font_fallback_win.cpp binds it to a device context).
//
// The installed faces are enumerated into a CandidateCache, in enumeration order, and each
// face's tables are read the first time a ranking reaches it; later code points rank the
// same faces in the same order, so the choice is the one a fresh enumeration per code point
// would make. The cache outlives the layout: a later layout enumerates again, and while the
// enumeration's fingerprint (its count and a hash of every face it lists) stays the same,
// the faces and the tables already read are kept (keepRememberedFaces).
#pragma once
#include <cstdint>

#include "lib/fontdata/font_reader.h"
#include "lib/graphics/font_match.h"

constexpr uint32_t LayoutFontLimit = 256;

// The fonts that a layout's runs use, in list order; no two share a checksum.
struct LayoutFonts {
  LogFontRecord templates[LayoutFontLimit]; // each font's template
  const FontTables* tables[LayoutFontLimit]; // borrowed from the base font or the cache
  uint32_t checksums[LayoutFontLimit];      // cmapChecksum of each font
  uint32_t count;                           // fonts in the list
};

enum CandidateState : uint32_t {
  CandidateUnread = 0, // tables not read yet
  CandidateRead,       // tables hold the face's copy
  CandidateUnusable,   // the font could not be made or its tables not read
};

// An enumerated TrueType face with the template the fallback creates it from.
struct CandidateFace {
  LogFontRecord font; // enumerated template with the request's height, see adjustCandidate
  FontTables tables;  // valid when state is CandidateRead; owned by the cache
  uint32_t state;     // CandidateState
};

// The enumerated faces, in enumeration order.
struct CandidateCache {
  CandidateFace* faces; // process-heap array
  uint32_t count;
  uint32_t capacity;
  uint32_t enumerated;  // non-zero once the faces were enumerated for the present layout
  uint32_t fingerprint; // of what the enumeration listed (fingerprintFace), in order
};

// The fingerprint of an empty enumeration.
constexpr uint32_t EmptyFingerprint = 2166136261u;

// The fingerprint after `size` more bytes that describe a listed face (FNV-1a over 32-bit
// words, then over the bytes left).
uint32_t fingerprintFace(uint32_t fingerprint, const void* bytes, uint32_t size);

// The platform behind the fallback.
struct FallbackSource {
  // Appends every installed TrueType face in enumeration order (appendCandidate). Status.
  Status (*enumerate)(void* context, CandidateCache* cache, const LogFontRecord* request);
  // Reads the face's tables into face->tables. 0, or the failure (the face is then skipped).
  Status (*open)(void* context, CandidateFace* face);
  void* context;
};

// Gives the enumerated template the request's height, no width, escapement or orientation,
// and TrueType-only precision.
void adjustCandidate(LogFontRecord* font, const LogFontRecord* request);

// Appends an adjusted copy of font, unread. 0, or 8 when the array cannot grow.
Status appendCandidate(CandidateCache* cache, const LogFontRecord* font,
                       const LogFontRecord* request);

// Frees every table copy and the array; the cache is empty afterwards.
void releaseCandidateCache(CandidateCache* cache);

// Whether an enumeration that listed `count` faces with `fingerprint` lists the remembered
// faces. If so they stand for the present layout (enumerated), with the request's height,
// and the tables already read stay. No platform call.
bool rememberedFacesStand(CandidateCache* remembered, uint32_t count, uint32_t fingerprint,
                          const LogFontRecord* request);

// Releases the remembered faces and puts the new enumeration `fresh` (unread, with its count
// and fingerprint) in their place, enumerated; `fresh` is empty afterwards. No result.
void replaceRememberedFaces(CandidateCache* remembered, CandidateCache* fresh);

// Whether a font's tables may show the code point: the OS/2 range bit of its block (when the
// block has one), format 12 above U+FFFF, and a mapping.
bool candidateCovers(const FontTables* tables, uint32_t codePoint);

// Index of a font with the checksum in the list, or StatusNotFound.
uint32_t findLayoutFont(const LayoutFonts* fonts, uint32_t checksum);

// Index of the font in the list: an existing one with its checksum, a new one, or 0 without
// adding when the list is full.
uint32_t addLayoutFont(LayoutFonts* fonts, const LogFontRecord* font, const FontTables* tables);

// The best cached face for the code point (lowest penalty, earliest among equals, the search
// ending at penalty 0), skipping faces already in the list. Index, or StatusNotFound.
uint32_t fallbackCandidate(const FallbackSource* source, CandidateCache* cache,
                           const LogFontRecord* request, const LayoutFonts* fonts,
                           uint32_t codePoint);

// Gives each unit of the text its font index (unitFonts: room for length; units after a zero
// code point keep 0) and fills the list. base/baseTables: the requested font. Returns 0 or
// the status of the enumeration.
Status assignFontsFrom(const FallbackSource* source, const LogFontRecord* base,
                       const FontTables* baseTables, const char16_t* text, uint32_t length,
                       uint16_t* unitFonts, LayoutFonts* fonts, CandidateCache* cache);
