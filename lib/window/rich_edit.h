// Helpers of the rich-edit text boxes ("RichEdit20W") used as plain-text boxes: colours,
// font, plain-text mode and input-method style, the event mask, and their text read and
// written as UTF-16 through the wide messages. The boxes' context menu is context_menu.h.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;

// A text box list: addresses of window-handle variables, ended by a null address.
typedef HWND* const* TextBoxList;

constexpr uint32_t TextBoxKeepColor = 0xFFFFFFFFu; // a colour argument that changes nothing
constexpr uint32_t TwipsPerInch = 1440;
constexpr uint32_t CodePageUtf16 = 1200;           // setTextBoxText: the text is UTF-16

// ---- Portable -------------------------------------------------------------------------

// Twips of a character height of `pixels` on a device of `pixelsPerInch`, rounded down;
// 0 for a device of 0 dots per inch. Returns them.
uint32_t twipsOfPixels(uint32_t pixels, uint32_t pixelsPerInch);

// The character height in pixels of a LOGFONT height: a negative height is the character
// height itself; a positive one (a cell height) and 0 (the default size) take `measured`,
// the created font's tmHeight - tmInternalLeading. Returns it.
uint32_t characterPixelsOfHeight(int32_t logHeight, uint32_t measured);

// ---- Platform -------------------------------------------------------------------------

// For each box of the list: its colours, its font when one is given, the text mode (1:
// plain text) and the input-method style. No result.
void prepareTextBoxes(TextBoxList list, uint32_t textColor, uint32_t backColor, HFONT font,
                      uint32_t mode);

// Sets the box's background and default text colour (colour values: bit 31 a system colour
// index, TextBoxKeepColor unchanged). Returns EM_SETCHARFORMAT's answer.
intptr_t setTextBoxColors(HWND box, uint32_t textColor, uint32_t backColor);

// Gives the box the font's face, character height in twips, weight, italic, underline and
// strike-out as its default format. Returns EM_SETCHARFORMAT's answer (0 for no font).
intptr_t setTextBoxFont(HWND box, HFONT font);

// Adds bits to the box's event mask. Returns the previous mask.
uint32_t addTextBoxEvents(HWND box, uint32_t bits);

// Copies the units 0 to end of the box's text into buffer (room for end + 1 units) and
// ends them with a zero. Returns the units copied; 0 for a negative end or no buffer.
uint32_t getTextBoxRange(HWND box, char16_t* buffer, int32_t end);

// Replaces the box's text (flags and code page as EM_SETTEXTEX takes them; CodePageUtf16
// for UTF-16 text). 0; the platform's last error when the box refuses the text (13 when the
// platform names none, so that a refusal never reads as success).
Status setTextBoxText(HWND box, const char16_t* text, uint32_t flags, uint32_t codePage);

// Returns the window's text length in units (WM_GETTEXTLENGTH).
int32_t textLength(HWND window);

// Sets the window's text from UTF-16 (WM_SETTEXT). Returns the answer (non-zero on success).
intptr_t setWindowText(HWND window, const char16_t* text);
