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

// The face choice for a language so far: fewest missing range bits, then most characters.
struct FaceChoice {
  uint32_t bestCount;    // characters of the chosen face, 0 before any
  int32_t fewestMissing; // missing bits of the chosen face, 0x7FFFFFFF before any
  bool chosen;           // whether a face was chosen
};

// A choice before any face: best count 0, fewest missing 0x7FFFFFFF.
void startFaceChoice(FaceChoice* choice);

// Whether a face that lacks `missing` bits can still win (so its characters must be counted).
bool faceMayWin(const FaceChoice* choice, uint32_t missing);

// Offers a face that faceMayWin let through, with its character count. Returns true when it
// becomes the choice: strictly fewer missing bits than every face before, or as few and more
// characters than the choice; the earlier face keeps a full tie.
bool offerFace(FaceChoice* choice, uint32_t missing, uint32_t characters);

// Creates a font from a copy of the template: dc (null: the screen's, released again on every
// path), points (0: the template's height), language (a LocaleSelector, 0: the template's
// character set). Returns the font (the caller deletes it), or null when it cannot be made or
// an open face name needs a language font signature that the platform does not give.
HFONT createFont(HDC dc, uint32_t points, uint32_t language, const tagLOGFONTA* templ);
