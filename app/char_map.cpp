/*
 * Does the character map's arithmetic without touching a window: scroll positions, cell geometry,
 * hit testing, and the status and insertion texts. Scroll positions count rows, while firstVisible
 * and table indexes count entries, so one must not be passed for the other. A hit test goes from
 * mouse position to table index to code point, and code point 0 stands for no character
 * throughout.
 */
#include "app/char_map.h"

#include "lib/fontdata/code_points.h"

namespace {

enum : uint32_t {
  ScrollLineUp = 0,
  ScrollLineDown = 1,
  ScrollPageUp = 2,
  ScrollPageDown = 3,
  ScrollThumbPosition = 4,
  ScrollThumbTrack = 5,
  ScrollTop = 6,
};

// 64-bit arithmetic: a thumb value or a far page step cannot wrap before the clamp.
int32_t clampPosition(int64_t wanted, int32_t maximum, int32_t page) {
  int64_t top = mapMaxPosition(maximum, page);
  if (wanted < 0) return 0;
  if (wanted >= top) return int32_t(top);
  return int32_t(wanted);
}

} // namespace

uint32_t mapRowCount(uint32_t count) {
  // Rounds up without first adding 15, which would wrap for counts near 0xFFFFFFFF. 33 entries
  // give 2 + 1 = 3 rows.
  return count / MapColumns + (count % MapColumns != 0 ? 1 : 0);
}

int32_t mapScrollMaximum(uint32_t count) { return int32_t(mapRowCount(count)) - 1; }

int32_t mapMaxPosition(int32_t maximum, int32_t page) {
  // The position at which the last page is full: 20 rows have maximum 19, and a page of 8 gives 19
  // - 8 + 1 = 12, showing rows 12 to 19.
  int64_t top = int64_t(maximum) - page + 1;
  return top < 0 ? 0 : int32_t(top);
}

bool mapScrollPosition(uint32_t code, int32_t position, uint32_t thumbPosition,
                       int32_t maximum, int32_t page, int32_t* newPosition) {
  int64_t wanted;
  switch (code) {
  case ScrollTop: wanted = 0; break;
  case ScrollLineUp: wanted = int64_t(position) - 1; break;
  case ScrollLineDown: wanted = int64_t(position) + 1; break;
  case ScrollPageUp: wanted = int64_t(position) - int64_t(MapRows); break;
  case ScrollPageDown: wanted = int64_t(position) + int64_t(MapRows); break;
  case ScrollThumbPosition:
  case ScrollThumbTrack: wanted = thumbPosition; break;
  // Leaves newPosition unwritten, so callers must test the result before using it.
  default: return false;
  }
  *newPosition = clampPosition(wanted, maximum, page);
  return true;
}

uint32_t mapVisibleCount(uint32_t count, uint32_t firstVisible) {
  // Guards the unsigned subtraction below, which would wrap to a huge count.
  if (firstVisible >= count) return 0;
  uint32_t left = count - firstVisible;
  return left < MapCells ? left : MapCells;
}

void mapCellOrigin(uint32_t k, int32_t* x, int32_t* y) {
  *x = int32_t(k % MapColumns * MapCellPixels);
  *y = int32_t(k / MapColumns * MapCellPixels);
}

int32_t mapGlyphLeft(int32_t cellX, uint16_t advance) {
  if (advance == AdvanceUnmeasured) return cellX; // no width to centre by: the cell's edge
  // An advance of 20 starts (32 - 20) / 2 = 6 pixels into the cell, and one of 40 starts 4 pixels
  // left of it.
  return cellX + (int32_t(MapCellPixels) - int32_t(advance)) / 2;
}

int32_t mapGlyphTop(int32_t textHeight) { return (int32_t(MapCellPixels) - textHeight) / 2; }

// A position right of column 15 or below row 7 would otherwise land on a cell of a later row.
uint32_t mapIndexAt(uint32_t position, uint32_t firstVisible) {
  // Position 0x00450025 is x 37 and y 69, so column 1, row 2 and index firstVisible + 33. A
  // negative coordinate reads as a large unsigned one and fails the grid test below.
  uint32_t column = (position & 0xFFFF) / MapCellPixels;
  uint32_t row = (position >> 16) / MapCellPixels;
  if (column >= MapColumns || row >= MapRows) return MapNoCell;
  return firstVisible + MapColumns * row + column;
}

uint32_t mapCodePointAt(const CharEntry* table, uint32_t count, uint32_t firstVisible,
                        uint32_t position) {
  uint32_t index = mapIndexAt(position, firstVisible);
  if (table == nullptr || index == MapNoCell || index >= count) return 0;
  return table[index].codePoint;
}

void writeMapRange(const CharEntry* table, uint32_t count, uint32_t firstVisible,
                   char16_t* out) {
  uint32_t shown = mapVisibleCount(count, firstVisible);
  if (table == nullptr || shown == 0) {
    *out = 0;
    return;
  }
  // A non-zero shown means firstVisible is below count, so both indexes lie in the table.
  // formatCodePoint moves out forward, so each part follows the last; a single shown cell appears
  // on both sides of the hyphen.
  formatCodePoint(table[firstVisible].codePoint, &out);
  *out++ = u'-';
  formatCodePoint(table[firstVisible + shown - 1].codePoint, &out);
  *out = 0;
}

void writeMapSelection(uint32_t codePoint, const NameTable* names, char16_t* out) {
  *out = 0;
  if (codePoint == 0) return;
  formatCodePoint(codePoint, &out);
  *out = 0;
  if (names == nullptr || names->bytes == nullptr) return;
  *out++ = u' ';
  // The space is already written, so a failed lookup puts the zero over it and leaves the code
  // point alone.
  if (characterName(names, codePoint, out, CharacterNameUnits) != StatusOk) out[-1] = 0;
}

uint32_t mapInsertionText(uint32_t codePoint, char16_t* out) {
  // One code point takes at most two units, which leaves the third unit of out for the zero.
  uint32_t units = codePoint == 0 ? 0 : codePointsToText(&codePoint, out, 1);
  out[units] = 0;
  return units;
}

uint32_t mapTableBytes(uint32_t count) {
  // An entry has 8 bytes, so the largest count is 0x1FFFFFFF; 0x20000000 * 8 would wrap to 0. An
  // empty table also answers 0, so the result alone does not tell the two apart.
  if (count > 0xFFFFFFFFu / sizeof(CharEntry)) return 0;
  return count * uint32_t(sizeof(CharEntry));
}
