// Splitting a caption into lines: the counting pass sizes the one allocation, the copying
// pass fills the line store. Both passes read exactly `length` units and apply the same
// line-break and length rules, so the store always has room for what is copied.
#include "lib/odc/text_block.h"

#include "lib/graphics/text_layout.h"

namespace {

constexpr char16_t UnitCR = 13;
constexpr char16_t UnitLF = 10;

bool isBreak(char16_t unit) { return unit == UnitCR || unit == UnitLF; }

// The units that the break at position at takes: 2 for CR LF, else 1.
uint32_t breakUnits(const char16_t* text, uint32_t length, uint32_t at) {
  return text[at] == UnitCR && at + 1 < length && text[at + 1] == UnitLF ? 2 : 1;
}

} // namespace

TextLineCount countTextLines(const char16_t* text, uint32_t length) {
  TextLineCount count = {0, 0};
  if (!text || length == 0) return count;
  uint32_t lineUnits = 0;
  for (uint32_t i = 0; i < length;) {
    if (isBreak(text[i])) {
      ++count.lines;
      lineUnits = 0;
      i += breakUnits(text, length, i);
      continue;
    }
    if (lineUnits < TextLineUnitLimit) {
      ++lineUnits;
      ++count.characters;
    }
    ++i;
  }
  if (!isBreak(text[length - 1])) ++count.lines;
  return count;
}

uint32_t textBlockBytes(TextLineCount count) {
  uint64_t bytes = uint64_t(count.lines) * sizeof(TextLayout) +
                   (uint64_t(count.characters) + count.lines) * sizeof(char16_t);
  return bytes > 0x7FFFFFFFu ? 0 : uint32_t(bytes);
}

uint32_t copyTextLines(const char16_t* text, uint32_t length, TextLineCount count,
                       char16_t* store) {
  if (!text || !store || count.lines == 0) return 0;
  uint32_t head = 0;    // where the current line's count goes
  uint32_t written = 1; // units written, the current line's count included
  uint32_t lineUnits = 0;
  uint32_t closed = 0;
  uint32_t copied = 0;
  for (uint32_t i = 0; i < length && copied < count.characters;) {
    char16_t unit = text[i];
    if (unit == 0) break;
    if (isBreak(unit)) {
      store[head] = char16_t(lineUnits);
      if (++closed == count.lines) return written;
      head = written++;
      lineUnits = 0;
      i += breakUnits(text, length, i);
      continue;
    }
    if (lineUnits < TextLineUnitLimit) {
      store[written++] = unit;
      ++lineUnits;
      ++copied;
    }
    ++i;
  }
  store[head] = char16_t(lineUnits);
  return written;
}

StoredLine firstStoredLine(const char16_t* store) {
  return StoredLine{store + 1, store[0]};
}

StoredLine nextStoredLine(StoredLine line) {
  const char16_t* head = line.units + line.length;
  return StoredLine{head + 1, head[0]};
}
