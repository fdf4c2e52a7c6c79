// The message box's tables, text measuring, arithmetic and in-memory template.
#include "lib/runtime/message_box.h"

namespace {

// One word per type: low byte the number of buttons, bytes 1-3 the results of buttons
// 3, 4, 5. Type 6 has no buttons; type 7 has no row and is shown as type 0.
const uint32_t ButtonTable[8] = {
    0x00000101, // Ok
    0x00020102, // Ok, Cancel
    0x05040303, // Abort, Retry, Ignore
    0x02070603, // Yes, No, Cancel
    0x00070602, // Yes, No
    0x00020402, // Retry, Cancel
    0x00000000, // no buttons
    0x00000101, // as type 0
};

// Built-in counted strings (count first, terminator included).
const char16_t TextOk[] = u"\x0003" u"Ok";
const char16_t TextYes[] = u"\x0004" u"Yes";
const char16_t TextNo[] = u"\x0003" u"No";
const char16_t TextCancel[] = u"\x0007" u"Cancel";
const char16_t TextRetry[] = u"\x0006" u"Retry";
const char16_t TextAbort[] = u"\x0006" u"Abort";
const char16_t TextIgnore[] = u"\x0007" u"Ignore";
const char16_t TextError[] = u"\x0006" u"Error";
const char16_t TextWebSite[] = u"\x0012" u"Quillfern Website";
const char16_t TextWebPage[] = u"\x0020" u"https://www.example.com/velmora";
const char16_t TextEmpty[] = u"\x0001";

struct BuiltinText {
  uint32_t number;
  const char16_t* text;
};

const BuiltinText BuiltinTexts[] = {
    {20001, TextOk},    {20002, TextYes},   {20003, TextNo},
    {20004, TextCancel}, {20005, TextRetry}, {20006, TextAbort},
    {20007, TextIgnore}, {20008, TextError}, {20012, TextWebSite}, {20257, TextWebPage},
    {0, nullptr},
};

// Button text numbers by result 0 to 7.
const uint32_t ButtonStrings[8] = {0, 20001, 20004, 20006, 20005, 20007, 20002, 20003};

constexpr int32_t ButtonWidth = 64;
constexpr int32_t ButtonGap = 8;
constexpr int32_t IconSize = 32;
constexpr int32_t Margin = 8;

// The sticky-error writer of the template: a write that would pass the capacity clears ok.
struct TemplateWriter {
  uint8_t* base;
  uint32_t capacity;
  uint32_t at;
  bool ok;
};

void put16(TemplateWriter* w, uint32_t value) {
  if (!w->ok || w->capacity - w->at < 2) {
    w->ok = false;
    return;
  }
  w->base[w->at] = uint8_t(value);
  w->base[w->at + 1] = uint8_t(value >> 8);
  w->at += 2;
}

void put32(TemplateWriter* w, uint32_t value) {
  put16(w, value & 0xFFFF);
  put16(w, value >> 16);
}

void putName(TemplateWriter* w, const char* name) {
  for (; *name != 0; ++name) put16(w, uint8_t(*name));
  put16(w, 0);
}

void align4(TemplateWriter* w) {
  while (w->ok && (w->at & 3) != 0) put16(w, 0);
}

// Pixels into dialog units, in 16-bit arithmetic as the platform's templates hold them.
uint16_t toUnits(int32_t pixels, uint32_t factor, uint32_t base) {
  return uint16_t(uint16_t(uint32_t(pixels) * factor) / base);
}

struct ItemPlace {
  uint32_t exStyle, style;
  int32_t x, y, width, height; // pixels
  uint16_t id;
  const char* className;       // null: the predefined static class
};

void putItem(TemplateWriter* w, const ItemPlace& item, uint32_t baseWidth, uint32_t baseHeight) {
  align4(w);
  put32(w, 0); // help id
  put32(w, item.exStyle);
  put32(w, item.style);
  put16(w, toUnits(item.x, 4, baseWidth));
  put16(w, toUnits(item.y, 8, baseHeight));
  put16(w, toUnits(item.width, 4, baseWidth));
  put16(w, toUnits(item.height, 8, baseHeight));
  put32(w, item.id);
  if (item.className == nullptr) {
    put16(w, 0xFFFF);
    put16(w, 0x0082);
  } else {
    putName(w, item.className);
  }
  put16(w, 0); // empty title
  put16(w, 0); // no creation data
}

constexpr uint32_t BoxStyle = 0x90C00900;   // popup, visible, caption, centred, no idle messages
constexpr uint32_t BoxExStyle = 0x00000004; // no parent notification
constexpr uint32_t IconStyle = 0x50000003;  // child, visible, icon
constexpr uint32_t LabelStyle = 0x50000000; // child, visible
constexpr uint32_t ButtonStyle = 0x50010300; // child, visible, tab stop, centred text
constexpr uint32_t DefaultButton = 0x00000001;
constexpr uint32_t ClientEdge = 0x00000200;

} // namespace

uint32_t boxButtonWord(uint32_t flags) {
  return ButtonTable[flags & 7];
}

int32_t boxButtonResult(uint32_t word, uint32_t id) {
  if (id < BoxFirstButtonId || id > BoxFirstButtonId + 2) return 0;
  return int32_t((word >> (8 * (id - BoxFirstButtonId + 1))) & 0xFF);
}

uint32_t boxButtonString(int32_t result) {
  return result >= 0 && result < 8 ? ButtonStrings[result] : 0;
}

uint32_t boxIconNumber(uint32_t flags) {
  switch (flags & 0x70) {
  case 0x00: return 0;
  case 0x20: return 32514; // question
  case 0x30: return 32515; // exclamation
  case 0x40: return 32516; // information
  default: return 32513;   // stop sign, 0x10 among others
  }
}

const char16_t* builtinBoxText(uint32_t number) {
  for (const BuiltinText* row = BuiltinTexts; row->text != nullptr; ++row)
    if (row->number == number) return row->text;
  return TextEmpty;
}

uint32_t measureBoxText(const char16_t* units, uint32_t count, int32_t lineHeight,
                        MeasureLine measure, void* context, int32_t* width, int32_t* height) {
  uint32_t lines = 0;
  int32_t widest = 0;
  uint32_t start = 0;
  uint32_t at = 0;
  for (;; ++at) {
    bool atEnd = units == nullptr || at >= count || units[at] == 0;
    bool lineFeed = !atEnd && units[at] == 10;
    bool carriageReturn = !atEnd && units[at] == 13;
    if (!atEnd && !lineFeed && !carriageReturn) continue;
    // The last line counts only when it has characters; a break ends even an empty one.
    if (!atEnd || at > start) {
      int32_t w = at > start ? measure(context, units + start, at - start) : 0;
      if (w > widest) widest = w;
      ++lines;
    }
    if (atEnd) break;
    if (carriageReturn && at + 1 < count && units[at + 1] == 10) ++at; // CR LF is one break
    start = at + 1;
  }
  *width = lines ? widest + Margin : 0;
  *height = lines ? lineHeight * int32_t(lines) + Margin : 0;
  return lines;
}

void layoutMessageBox(const BoxMetrics* m, BoxLayout* layout) {
  int32_t n = int32_t(m->buttons);
  int32_t buttonsWidth = ButtonWidth * n + ButtonGap * (n - 1);
  int32_t width = m->textWidth > m->captionWidth ? m->textWidth : m->captionWidth;
  if (m->icon) width += IconSize + Margin;
  if (width < buttonsWidth) width = buttonsWidth;
  width += 2 * Margin + 2 * m->borderX;
  int32_t iconHeight = m->icon ? IconSize : 0;
  int32_t body = m->textHeight > iconHeight ? m->textHeight : iconHeight;
  layout->width = width;
  layout->height = body + m->lineHeight + 24 + 2 * m->borderY;
  layout->labelX = m->icon ? IconSize + 2 * Margin : Margin;
  layout->labelY = Margin;
  layout->labelWidth = m->textWidth;
  layout->labelHeight = m->textHeight;
  layout->buttonX = (width - buttonsWidth) / 2;
  layout->buttonY = layout->height - Margin - m->lineHeight;
  layout->buttonWidth = ButtonWidth;
  layout->buttonHeight = m->lineHeight;
  layout->buttons = m->buttons;
  layout->icon = m->icon;
}

uint32_t buildMessageBoxTemplate(void* block, uint32_t capacity, const BoxLayout* layout,
                                 uint32_t baseWidth, uint32_t baseHeight) {
  if (block == nullptr || baseWidth == 0 || baseHeight == 0) return 0;
  TemplateWriter w = {static_cast<uint8_t*>(block), capacity, 0, true};
  put16(&w, 1);      // version
  put16(&w, 0xFFFF); // extended template
  put32(&w, 0);      // help id
  put32(&w, BoxExStyle);
  put32(&w, BoxStyle);
  put16(&w, layout->buttons + 1 + (layout->icon ? 1 : 0));
  put16(&w, 0);
  put16(&w, 0);
  put16(&w, toUnits(layout->width, 4, baseWidth));
  put16(&w, toUnits(layout->height, 8, baseHeight));
  put16(&w, 0); // no menu
  put16(&w, 0); // the default dialog class
  put16(&w, 0); // empty title; no font block: the frame uses the system font
  if (layout->icon)
    putItem(&w, {0, IconStyle, Margin, Margin, IconSize, IconSize, BoxIconId, nullptr},
            baseWidth, baseHeight);
  putItem(&w,
          {0, LabelStyle, layout->labelX, layout->labelY, layout->labelWidth,
           layout->labelHeight, BoxLabelId, "odclabel_class"},
          baseWidth, baseHeight);
  for (uint32_t i = 0; i < layout->buttons; ++i) {
    uint32_t style = ButtonStyle | (i == 0 ? DefaultButton : 0);
    int32_t x = layout->buttonX + int32_t(i) * (ButtonWidth + ButtonGap);
    putItem(&w,
            {ClientEdge, style, x, layout->buttonY, layout->buttonWidth, layout->buttonHeight,
             uint16_t(BoxFirstButtonId + i), "odcbtn_class"},
            baseWidth, baseHeight);
  }
  return w.ok ? w.at : 0;
}
