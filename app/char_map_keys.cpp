/*
 * Turns keys and wheel turns into table indices and scroll rows, from the arguments alone. A key
 * passes through mapIndexOf, mapKeyTarget and mapPositionShowing in that order; the wheel needs
 * only mapWheelPosition. NoIndex means no selection going into mapKeyTarget and no move coming
 * out, so its result must be tested before it indexes the table.
 */
#include "app/char_map_keys.h"

#include "app/char_map.h"

namespace {
constexpr uint32_t NoIndex = 0xFFFFFFFFu;
constexpr uint32_t WheelNotch = 120;
constexpr uint32_t WheelPage = 0xFFFFFFFFu;

int32_t clampRow(int64_t row, int32_t maxPosition) {
  if (row < 0) return 0;
  return row > maxPosition ? maxPosition : int32_t(row);
}
} // namespace

uint32_t mapIndexOf(const CharEntry* table, uint32_t count, uint32_t codePoint) {
  if (table == nullptr) return NoIndex;
  // The table is in the subtable's order, which need not be sorted: searched through.
  for (uint32_t i = 0; i < count; ++i)
    if (table[i].codePoint == codePoint) return i;
  return NoIndex;
}

uint32_t mapKeyTarget(uint32_t key, uint32_t index, uint32_t firstVisible, uint32_t count) {
  if (count == 0) return NoIndex;
  int64_t step;
  switch (key) {
  case MapKeyHome: return 0;
  case MapKeyEnd: return count - 1;
  case MapKeyLeft: step = -1; break;
  case MapKeyRight: step = 1; break;
  case MapKeyUp: step = -int64_t(MapColumns); break;
  case MapKeyDown: step = MapColumns; break;
  case MapKeyPageUp: step = -int64_t(MapCells); break;
  case MapKeyPageDown: step = MapCells; break;
  default: return NoIndex;
  }
  // Catches NoIndex as well; a firstVisible past the table falls back to entry 0.
  if (index >= count) return firstVisible < count ? firstVisible : 0;
  int64_t target = int64_t(index) + step;
  if (target < 0) return 0;
  return target >= count ? count - 1 : uint32_t(target);
}

int32_t mapPositionShowing(uint32_t index, int32_t position, int32_t maxPosition) {
  int64_t row = index / MapColumns;
  if (row < position) return clampRow(row, maxPosition);
  // Puts the row on the last visible line, the smallest scroll down that shows it.
  if (row >= int64_t(position) + MapRows) return clampRow(row - MapRows + 1, maxPosition);
  return clampRow(position, maxPosition);
}

int32_t mapWheelPosition(int32_t position, int32_t delta, uint32_t lines, int32_t maxPosition) {
  int64_t rows = lines == WheelPage ? MapRows : lines;
  // Multiplying before dividing keeps part notches: delta 40 at 3 lines gives 40 * 3 / 120, 1 row
  // up.
  int64_t moved = int64_t(position) - int64_t(delta) * rows / int64_t(WheelNotch);
  return clampRow(moved, maxPosition);
}
