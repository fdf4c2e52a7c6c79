// The graphics objects a control owns: its surface and its font, made and deleted here so
// that the library's object counts follow them (target only).
#pragma once
#include <cstdint>

typedef struct HBITMAP__* HBITMAP;
typedef struct HFONT__* HFONT;

// A width x height 32-bit section (each at least 1) of opaque black. Returns it, or null.
HBITMAP createSurface(int32_t width, int32_t height);

// Deletes the bitmap in *slot (when set) and clears the slot. No result.
void deleteSurface(HBITMAP* slot);

// A copy of the font (TrueType output precision), or null when it cannot be made.
HFONT copyFont(HFONT font);

// Deletes the font in *slot (when set) and clears the slot. No result.
void deleteFont(HFONT* slot);
