#include "app/char_table_win.h"

#include "app/app_state.h"
#include "app/char_entries.h"

namespace {

// The platform may answer success and leave the buffer as it was (a font whose glyphs it
// cannot load): every buffer starts with this black-box width, which no glyph has, and an
// entry that still holds it was not measured.
constexpr UINT UnmeasuredWidth = 0xFFFFFFFFu;

void markUnmeasured(ABC* abc, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) abc[i] = ABC{0, UnmeasuredWidth, 0};
}

// A + B + C in pixels; AdvanceUnmeasured when the platform gave no width, 0 for a width
// below 0 (a glyph drawn wholly left of its origin) and the largest width for one above it.
uint16_t advanceOf(const ABC& abc) {
  if (abc.abcB == UnmeasuredWidth) return AdvanceUnmeasured;
  int64_t sum = int64_t(abc.abcA) + int64_t(abc.abcB) + abc.abcC;
  if (sum < 0) return 0;
  return sum >= AdvanceUnmeasured ? uint16_t(AdvanceUnmeasured - 1) : uint16_t(sum);
}

// A + B + C of the code point in the font of the DC; AdvanceUnmeasured when the query fails.
uint16_t advanceOnDc(void* context, uint32_t codePoint) {
  ABC abc;
  markUnmeasured(&abc, 1);
  if (!GetCharABCWidthsW(static_cast<HDC>(context), codePoint, codePoint, &abc))
    return AdvanceUnmeasured;
  return advanceOf(abc);
}

bool rangeAdvances = true;

} // namespace

// Widths asked for a range of characters at once: one query for up to 256 code points in
// place of one a character. The platform gives the same values either way (the tests
// compare the two over whole fonts); the table's code points ascend, so a range serves many.
uint16_t advanceInRange(void* context, uint32_t codePoint) {
  RangeAdvances* r = static_cast<RangeAdvances*>(context);
  if (r->count == 0 || codePoint < r->first || codePoint - r->first >= r->count) {
    uint32_t last = codePoint > 0xFFFFFFFFu - (AdvanceRangeSize - 1)
                        ? 0xFFFFFFFFu : codePoint + (AdvanceRangeSize - 1);
    r->first = codePoint;
    markUnmeasured(r->abc, AdvanceRangeSize);
    r->count = GetCharABCWidthsW(r->dc, codePoint, last, r->abc) ? last - codePoint + 1 : 0;
    if (r->count == 0) return advanceOnDc(r->dc, codePoint);
  }
  return advanceOf(r->abc[codePoint - r->first]);
}

void setRangeAdvances(bool byRanges) { rangeAdvances = byRanges; }

void fillCharCells(uint32_t capacity) {
  app.charTableCount = 0;
  if (app.charCount == 0 || app.charTable == nullptr) return;
  app.charTableCount = fillCharEntries(&app.fontTables, app.charTable, capacity, nullptr, nullptr);
  for (uint32_t i = 0; i < app.charTableCount; ++i) app.charTable[i].advance = AdvanceUnmeasured;
}

void measureShownAdvances(uint32_t first, uint32_t count) {
  if (app.charTable == nullptr || first >= app.charTableCount) return;
  uint32_t end = app.charTableCount - first < count ? app.charTableCount : first + count;
  RangeAdvances ranges;
  ranges.dc = app.memoryDc;
  ranges.count = 0;
  for (uint32_t i = first; i < end; ++i) {
    uint32_t codePoint = app.charTable[i].codePoint;
    app.charTable[i].advance =
        rangeAdvances ? advanceInRange(&ranges, codePoint) : advanceOnDc(app.memoryDc, codePoint);
  }
}

void fillCharTable(uint32_t capacity) {
  app.charTableCount = 0;
  if (app.charCount == 0 || app.charTable == nullptr) return;
  if (!rangeAdvances) {
    app.charTableCount =
        fillCharEntries(&app.fontTables, app.charTable, capacity, advanceOnDc, app.memoryDc);
    return;
  }
  RangeAdvances ranges;
  ranges.dc = app.memoryDc;
  ranges.count = 0;
  app.charTableCount =
      fillCharEntries(&app.fontTables, app.charTable, capacity, advanceInRange, &ranges);
}
