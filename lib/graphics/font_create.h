// Font creation: every font of the program is made by createFont from an ANSI LOGFONT
// template, with a size in points converted for a device and, for a template whose face
// name is open, a face chosen for a language. The conversions and the face-choice rule are
// portable; createFont itself binds the platform (font_create_win.cpp).
#pragma once
#include <cstdint>

typedef struct HDC__* HDC;
typedef struct HFONT__* HFONT;
struct tagLOGFONTA;

// Character height (negative) of `points` on a device of `pixelsPerInch`, rounded to the
// nearest pixel: -((points x pixelsPerInch + 36) / 72), computed unsigned.
int32_t heightOfPoints(uint32_t points, uint32_t pixelsPerInch);

// Character set for a language from charsetOfLocale's answer: its low byte (255 when the
// platform knows no character set for it).
uint8_t charsetOfAnswer(uint32_t charsetAnswer);

// Whether a template face name leaves the face open: empty or beginning with a blank.
bool faceNameIsOpen(const char* faceName);

// Number of the language's Unicode-subset bits (four words) that the font's OS/2 range
// words lack.
uint32_t missingRangeBits(const uint32_t languageBits[4], const uint32_t fontRanges[4]);

// A claimed range bit counts as covered only when the face maps at least this share of the
// code points of the bit's blocks (one in CoverageShare), and never needs more than
// CoverageCap of them. See coveredRanges.
constexpr uint32_t CoverageShare = 4;
constexpr uint32_t CoverageCap = 256;

// The OS/2 range bits of `claimed` that the face's cmap really covers, from its per-bucket
// character counts (countCharacters): a bit whose blocks hold S code points stays when the
// face maps at least min(ceil(S / CoverageShare), CoverageCap) of them; a bit that no block
// of the table carries stays as claimed, having nothing to be checked against.
void coveredRanges(const uint32_t claimed[4], const uint32_t* blockCounts, uint32_t covered[4]);

// The distinct code points of a language's texts, ascending.
struct TextCodePoints {
  uint32_t* points; // process-heap block (kind 0), or null
  uint32_t count;
  uint32_t fingerprint; // of the points, so that two languages' texts tell apart
};

// Sorts `count` code points ascending and drops repeats and zeros. Returns the new count.
uint32_t sortDistinct(uint32_t* points, uint32_t count);

// A fingerprint of `count` code points (the same points give the same value).
uint32_t codePointsFingerprint(const uint32_t* points, uint32_t count);

// The face choice for a language so far: most of the language's text code points mapped,
// then fewest missing range bits, then most characters.
struct FaceChoice {
  uint32_t textsMapped;  // text code points the chosen face maps, 0 before any
  uint32_t bestCount;    // characters of the chosen face, 0 before any
  int32_t fewestMissing; // missing bits of the chosen face, 0x7FFFFFFF before any
  bool chosen;           // whether a face was chosen
};

// A face's standing: what it maps of the texts, the range bits it lacks, its characters.
struct FaceStanding {
  uint32_t textsMapped;
  uint32_t missing;
  uint32_t characters;
};

// A choice before any face: nothing mapped, best count 0, fewest missing 0x7FFFFFFF.
void startFaceChoice(FaceChoice* choice);

// Offers a face. Returns true when it becomes the choice: it maps more of the texts than the
// choice; or as many and lacks strictly fewer bits; or as many, as few, and more characters.
// The earlier face keeps a full tie.
bool offerFace(FaceChoice* choice, const FaceStanding* face);

// Creates a font from a copy of the template: dc (null: the screen's, released again on every
// path), points (0: the template's height), language (a LocaleSelector, 0: the template's
// character set). Returns the font (the caller deletes it), or null when it cannot be made or
// an open face name needs a language font signature that the platform does not give.
HFONT createFont(HDC dc, uint32_t points, uint32_t language, const tagLOGFONTA* templ);
