// Reading the format: narrow formats are bytes up to a zero byte, wide formats a given number
// of UTF-16 units. Both give the same characters to the grammar.
#include "lib/format/format_engine.h"
#include "lib/format/numbers.h"

namespace {

const uint8_t* narrowAt(const FormatCursor* cursor) {
  return static_cast<const uint8_t*>(cursor->base) + cursor->position;
}

const char16_t* wideAt(const FormatCursor* cursor) {
  return static_cast<const char16_t*>(cursor->base) + cursor->position;
}

// Characters the number parsers may look at: narrow ones stop at the zero byte by themselves.
uint32_t roomLeft(const FormatCursor* cursor) {
  if (cursor->unitSize == 1) return 0xFFFFFFFFu;
  return cursor->end - cursor->position;
}

// Runs the number parser over the characters left at the cursor (it reads none when none are
// left) and steps over what it read.
template <typename C, typename Result>
Result parseAt(FormatCursor* cursor, Result (*parse)(const C*, uint32_t, const C**)) {
  const C* text = static_cast<const C*>(cursor->base) + cursor->position;
  const C* after = text;
  Result value = parse(text, roomLeft(cursor), &after);
  cursor->position += static_cast<uint32_t>(after - text);
  return value;
}

} // namespace

uint32_t peekChar(const FormatCursor* cursor) {
  if (cursor->unitSize == 1) {
    uint8_t byte = *narrowAt(cursor);
    return byte == 0 ? FormatEnd : byte;
  }
  if (cursor->position >= cursor->end) return FormatEnd;
  return *wideAt(cursor);
}

uint32_t nextChar(FormatCursor* cursor) {
  uint32_t c = peekChar(cursor);
  if (c != FormatEnd) cursor->position++;
  return c;
}

bool readDecimalAt(FormatCursor* cursor, int32_t* value) {
  uint32_t start = cursor->position;
  *value = cursor->unitSize == 1 ? parseAt<char, int32_t>(cursor, parseDecimal)
                                 : parseAt<char16_t, int32_t>(cursor, parseDecimal);
  return cursor->position != start;
}

uint32_t readHexAt(FormatCursor* cursor) {
  return cursor->unitSize == 1 ? parseAt<char, uint32_t>(cursor, parseHex)
                               : parseAt<char16_t, uint32_t>(cursor, parseHex);
}
