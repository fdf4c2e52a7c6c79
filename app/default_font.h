// The program's default font: the one the window opens with, its face chosen for the
// user-interface language.
#pragma once
#include <cstdint>

typedef struct HDC__* HDC;
typedef struct HFONT__* HFONT;

// 12 points for dc, weight 400, TrueType only, the face left open for createFont to choose
// for the language (a LocaleSelector). Returns the font (the caller deletes it), or null.
HFONT createDefaultFont(HDC dc, uint32_t language);
