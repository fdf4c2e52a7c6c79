// The about box's constant template and the composition of its version text.
#include "lib/runtime/about_box.h"

#include "lib/format/numbers.h"

namespace {

// Extended template, version 1: visible, caption, centred, own font (0x10C00840); three
// items; 236 x 97 dialog units; "MS Shell Dlg" at 10 points, weight 400, character set 1.
// Every item starts on a 4-byte boundary (the zero words marked "align" pad to it).
alignas(4) const uint16_t AboutTemplate[] = {
    1, 0xFFFF, 0, 0, 0, 0, 0x0840, 0x10C0, // version, signature, help id, ex style, style
    3, 0, 0, 236, 97,                      // items, x, y, cx, cy
    0, 0, 0,                               // no menu, default class, empty title
    10, 400, 0x0100,                       // points, weight, not italic, character set 1
    'M', 'S', ' ', 'S', 'h', 'e', 'l', 'l', ' ', 'D', 'l', 'g', 0,
    // 1: the version text, 8,4 220 x 50
    0, 0, 0, 0, 0x0000, 0x5000, 8, 4, 220, 50, 1, 0,
    'o', 'd', 'c', 'l', 'a', 'b', 'e', 'l', '_', 'c', 'l', 'a', 's', 's', 0,
    0, 0, // empty title, no creation data
    0,    // align
    // 2: Ok, client edge, default push button, 104,58 30 x 16
    0, 0, 0x0200, 0, 0x0301, 0x5001, 104, 58, 30, 16, 2, 0,
    'o', 'd', 'c', 'b', 't', 'n', '_', 'c', 'l', 'a', 's', 's', 0,
    0, 0, // empty title, no creation data
    0,    // align
    // 3: the web page, client edge, 8,78 220 x 16
    0, 0, 0x0200, 0, 0x0300, 0x5001, 8, 78, 220, 16, 3, 0,
    'o', 'd', 'c', 'b', 't', 'n', '_', 'c', 'l', 'a', 's', 's', 0,
    0, 0, // empty title, no creation data
};

// A bounded appender: what does not fit is left out.
struct TextOut {
  char16_t* out;
  uint32_t capacity;
  uint32_t length;
};

void putUnit(TextOut* t, char16_t unit) {
  if (t->length < t->capacity) t->out[t->length++] = unit;
}

void putText(TextOut* t, const char16_t* text) {
  if (text == nullptr) return;
  for (; *text != 0; ++text) putUnit(t, *text);
}

void putVersion(TextOut* t, const VersionFixedInfo* fixed) {
  char16_t digits[24];
  char16_t* end = writeProductVersion(fixed, digits);
  for (char16_t* p = digits; p < end; ++p) putUnit(t, *p);
}

} // namespace

char16_t* writeProductVersion(const VersionFixedInfo* fixed, char16_t* out) {
  const uint32_t parts[4] = {fixed->productVersionHigh >> 16, fixed->productVersionHigh & 0xFFFF,
                             fixed->productVersionLow >> 16, fixed->productVersionLow & 0xFFFF};
  for (uint32_t i = 0; i < 4; ++i) {
    if (i != 0) *out++ = u'.';
    out = writeUnsigned(parts[i], out);
  }
  return out;
}

uint32_t composeAboutText(const AboutTexts* texts, char16_t* out, uint32_t capacity) {
  TextOut t = {out, capacity, 0};
  putText(&t, texts->productName);
  putUnit(&t, u' ');
  putText(&t, texts->description);
  putUnit(&t, u'\n');
  putText(&t, texts->company);
  putUnit(&t, u'\n');
  putText(&t, texts->legalNotice);
  putUnit(&t, u'\n');
  if (texts->program != nullptr) putVersion(&t, texts->program);
  // The library is built into the program: its version follows, marked with an S.
  if (texts->library != nullptr) {
    putUnit(&t, u'\\');
    putVersion(&t, texts->library);
    putUnit(&t, u'S');
  }
  putUnit(&t, u'\n');
  putText(&t, texts->comments);
  return t.length;
}

const void* aboutBoxTemplate(uint32_t* sizeOut) {
  if (sizeOut != nullptr) *sizeOut = sizeof AboutTemplate;
  return AboutTemplate;
}
