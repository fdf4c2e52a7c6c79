/*
 * Builds, at compile time, the two tables that pair string ids with the pointer slots in app and
 * appTexts. The start-up hands both to loadStrings, which must happen before the slots are read as
 * texts. A row with id 0 and a null slot ends each table, so new rows belong before it.
 */
#include "app/app_texts.h"

#include "app/app_state.h"

namespace {

constexpr uint32_t NamedBlocks = BucketCount - 1; // strings 100..287; 288 comes last
// 189 block names, 17 other texts and the zero row make 207. A text added to the list below needs
// the 17 raised too, or the constant evaluation writes past the array and does not compile.
constexpr uint32_t AppStringRows = BucketCount + 17 + 1;

// A function cannot return a bare array, so the rows travel inside a struct.
struct StringRows {
  StringSlot rows[AppStringRows];
};

// The order of the application's table: the block names, the texts, then "Other".
constexpr StringRows makeAppRows() {
  StringRows t = {};
  uint32_t n = 0;
  for (uint32_t b = 0; b < NamedBlocks; ++b) t.rows[n++] = {100 + b, &app.blockNames[b]};
  const StringSlot texts[] = {
      {7, &appTexts.tipRangeCount}, {8, &appTexts.tipTextRanges}, {9, &appTexts.tipScan},
      {10, &appTexts.tipLookup},    {12, &appTexts.tipTextBox},   {11, &appTexts.tipFontName},
      {15, &appTexts.tipCharMap},   {16, &appTexts.tipExitCharMap}, {17, &appTexts.tipMap},
      {2, &appTexts.block},         {3, &appTexts.number},        {4, &appTexts.font},
      {14, &appTexts.character},    {5, &appTexts.glyph},         {6, &appTexts.width},
      {13, &appTexts.statusFormat}, {18, &appTexts.name},
  };
  for (const StringSlot& row : texts) t.rows[n++] = row;
  // NamedBlocks is 188, so this is string 288 in the last slot.
  t.rows[n++] = {100 + NamedBlocks, &app.blockNames[NamedBlocks]};
  t.rows[n] = {0, nullptr};
  return t;
}

constexpr StringRows appRows = makeAppRows();

constexpr StringSlot libraryRows[] = {
    {20013, &appTexts.version},
    {20073, &appTexts.confirm},
    {20011, &appTexts.exit},
    {0, nullptr},
};

} // namespace

const StringSlot* const appStringTable = appRows.rows;
const StringSlot* const libraryStringTable = libraryRows;
