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
  if (cursor->unitSize == 1) {
    const char* text = reinterpret_cast<const char*>(narrowAt(cursor));
    const char* after = text;
    *value = parseDecimal(text, roomLeft(cursor), &after);
    cursor->position += static_cast<uint32_t>(after - text);
  } else {
    const char16_t* text = wideAt(cursor);
    const char16_t* after = text;
    *value = roomLeft(cursor) == 0 ? 0 : parseDecimal(text, roomLeft(cursor), &after);
    cursor->position += static_cast<uint32_t>(after - text);
  }
  return cursor->position != start;
}

uint32_t readHexAt(FormatCursor* cursor) {
  uint32_t value = 0;
  if (cursor->unitSize == 1) {
    const char* text = reinterpret_cast<const char*>(narrowAt(cursor));
    const char* after = text;
    value = parseHex(text, roomLeft(cursor), &after);
    cursor->position += static_cast<uint32_t>(after - text);
  } else if (roomLeft(cursor) != 0) {
    const char16_t* text = wideAt(cursor);
    const char16_t* after = text;
    value = parseHex(text, roomLeft(cursor), &after);
    cursor->position += static_cast<uint32_t>(after - text);
  }
  return value;
}
