// The text box helpers on the rich-edit control, in its wide-character messages.
#include <windows.h>
#include <richedit.h>

#include <cstring>

#include "lib/window/rich_edit.h"

// Wraps the rich-edit control's window messages, keeping no state between calls. Colours and fonts
// both travel in a zeroed character format whose mask names the fields to change, sent as the
// box's default format. prepareTextBoxes runs the colour and font setters over a null-ended list,
// then sets text mode and input-method style. The remaining functions each wrap the messages for
// events, reading text or writing it.
static_assert(sizeof(CHARFORMAT2W) == 116, "the rich-edit character format of 116 bytes");

namespace {

// Colour value to COLORREF: bit 31 names a system colour by the index in the low 8 bits.
COLORREF resolveColor(uint32_t value) {
  // TextBoxKeepColor also has bit 31 set and would come out as system colour 255, so callers test
  // for it first.
  return (value & 0x80000000u) ? GetSysColor(int(value & 0xFF)) : COLORREF(value);
}

// With a zero mask the format changes nothing; callers add a mask bit for each field they fill.
CHARFORMAT2W emptyFormat() {
  CHARFORMAT2W format;
  memset(&format, 0, sizeof(format));
  format.cbSize = sizeof(format);
  return format;
}

// tmHeight - tmInternalLeading of the font on the screen.
uint32_t measuredCharacterPixels(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen, &metrics);
  // The font must leave the shared screen context before the context is released.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  int32_t pixels = metrics.tmHeight - metrics.tmInternalLeading;
  return pixels > 0 ? uint32_t(pixels) : 0;
}

uint32_t screenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? uint32_t(dpi) : 0;
}

} // namespace

intptr_t setTextBoxColors(HWND box, uint32_t textColor, uint32_t backColor) {
  CHARFORMAT2W format = emptyFormat();
  if (backColor != TextBoxKeepColor) {
    COLORREF back = resolveColor(backColor);
    // This message colours the box itself; crBackColor below colours the ground behind the
    // characters.
    SendMessageW(box, EM_SETBKGNDCOLOR, 0, LPARAM(back));
    format.dwMask |= CFM_BACKCOLOR;
    format.crBackColor = back;
  }
  if (textColor != TextBoxKeepColor) {
    format.dwMask |= CFM_COLOR;
    format.crTextColor = resolveColor(textColor);
  }
  return SendMessageW(box, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
}

intptr_t setTextBoxFont(HWND box, HFONT font) {
  // The wide LOGFONT gives the face name in UTF-16 as it is, also for a name outside ASCII.
  LOGFONTW logFont = {};
  if (font == nullptr || GetObjectW(font, sizeof(logFont), &logFont) == 0) return 0;
  CHARFORMAT2W format = emptyFormat();
  // The effect bits are in the mask even when the font lacks the effect, so a plain font also
  // switches off earlier bold or italic.
  format.dwMask = CFM_SIZE | CFM_FACE | CFM_UNDERLINETYPE | CFM_BOLD | CFM_ITALIC |
                  CFM_UNDERLINE | CFM_STRIKEOUT;
  static_assert((CFM_SIZE | CFM_FACE | CFM_UNDERLINETYPE | CFM_BOLD | CFM_ITALIC |
                 CFM_UNDERLINE | CFM_STRIKEOUT) == 0xA080000Fu, "the font's format mask");
  memcpy(format.szFaceName, logFont.lfFaceName, sizeof(format.szFaceName));
  format.szFaceName[LF_FACESIZE - 1] = 0;
  // A negative height is already the character height, so only other heights are measured. For
  // example, -16 at 96 dots per inch gives 16 * 1440 / 96 = 240 twips.
  uint32_t measured = logFont.lfHeight < 0 ? 0 : measuredCharacterPixels(font);
  uint32_t pixels = characterPixelsOfHeight(logFont.lfHeight, measured);
  format.yHeight = LONG(twipsOfPixels(pixels, screenPixelsPerInch()));
  // Weight is reduced to bold or not: 700 and above is bold, 600 is plain.
  if (logFont.lfWeight >= FW_BOLD) format.dwEffects |= CFE_BOLD;
  if (logFont.lfItalic) format.dwEffects |= CFE_ITALIC;
  if (logFont.lfUnderline) format.dwEffects |= CFE_UNDERLINE;
  if (logFont.lfStrikeOut) format.dwEffects |= CFE_STRIKEOUT;
  return SendMessageW(box, EM_SETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
}

void prepareTextBoxes(TextBoxList list, uint32_t textColor, uint32_t backColor, HFONT font,
                      uint32_t mode) {
  if (isAbsent(list)) return;
  for (HWND* const* slot = list; *slot != nullptr; ++slot) {
    if (isAbsent(*slot)) continue;
    HWND box = **slot;
    setTextBoxColors(box, textColor, backColor);
    if (font != nullptr) setTextBoxFont(box, font);
    // The control accepts a mode change only while it holds no text, and the answer is not checked
    // here.
    SendMessageW(box, EM_SETTEXTMODE, WPARAM(mode), 0);
    // The second argument masks the bits to change: SES_USEAIMM goes on, SES_NOIME goes off.
    SendMessageW(box, EM_SETEDITSTYLE, SES_USEAIMM, SES_USEAIMM | SES_NOIME);
  }
}

uint32_t addTextBoxEvents(HWND box, uint32_t bits) {
  // Setting replaces the whole mask, so the present bits are read first and kept.
  uint32_t mask = uint32_t(SendMessageW(box, EM_GETEVENTMASK, 0, 0));
  return uint32_t(SendMessageW(box, EM_SETEVENTMASK, 0, LPARAM(mask | bits)));
}

uint32_t getTextBoxRange(HWND box, char16_t* buffer, int32_t end) {
  // A negative end would ask for the whole text, however long, into a buffer sized by end.
  if (isAbsent(buffer) || end < 0) return 0;
  // Leaves an empty string if the control copies nothing.
  buffer[0] = 0;
  TEXTRANGEW range = {};
  range.chrg.cpMin = 0;
  range.chrg.cpMax = end;
  range.lpstrText = reinterpret_cast<LPWSTR>(buffer);
  return uint32_t(SendMessageW(box, EM_GETTEXTRANGE, 0, LPARAM(&range)));
}

Status setTextBoxText(HWND box, const char16_t* text, uint32_t flags, uint32_t codePage) {
  SETTEXTEX how = {DWORD(flags), UINT(codePage)};
  // Cleared so that an older error is not reported as this refusal.
  SetLastError(0);
  if (SendMessageW(box, EM_SETTEXTEX, WPARAM(&how), LPARAM(text)) != 0) return StatusOk;
  Status error = GetLastError();
  return error != 0 ? error : StatusInvalidData;
}

int32_t textLength(HWND window) {
  return int32_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

intptr_t setWindowText(HWND window, const char16_t* text) {
  return SendMessageW(window, WM_SETTEXT, 0, LPARAM(text));
}
