#include "app/char_table_win.h"

#include "app/app_state.h"
#include "app/char_entries.h"

namespace {

// A + B + C of the code point in the font of the DC; 0 when the query fails.
uint16_t advanceOnDc(void* context, uint32_t codePoint) {
  ABC abc;
  if (!GetCharABCWidthsW(static_cast<HDC>(context), codePoint, codePoint, &abc)) return 0;
  return uint16_t(abc.abcA + int(abc.abcB) + abc.abcC);
}

// Widths asked for a range of characters at once: one query for up to 256 code points in
// place of one a character. The platform gives the same values either way (the tests
// compare the two over whole fonts); the table's code points ascend, so a range serves many.
constexpr uint32_t AdvanceRangeSize = 256;
struct RangeAdvances {
  HDC dc;
  uint32_t first; // code point of abc[0]
  uint32_t count; // widths held; 0 none
  ABC abc[AdvanceRangeSize];
};

uint16_t advanceInRange(void* context, uint32_t codePoint) {
  RangeAdvances* r = static_cast<RangeAdvances*>(context);
  if (r->count == 0 || codePoint < r->first || codePoint - r->first >= r->count) {
    uint32_t last = codePoint > 0xFFFFFFFFu - (AdvanceRangeSize - 1)
                        ? 0xFFFFFFFFu : codePoint + (AdvanceRangeSize - 1);
    r->first = codePoint;
    r->count = GetCharABCWidthsW(r->dc, codePoint, last, r->abc) ? last - codePoint + 1 : 0;
    if (r->count == 0) return advanceOnDc(r->dc, codePoint);
  }
  const ABC& abc = r->abc[codePoint - r->first];
  return uint16_t(abc.abcA + int(abc.abcB) + abc.abcC);
}

bool rangeAdvances = true;

} // namespace

void setRangeAdvances(bool byRanges) { rangeAdvances = byRanges; }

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
