/*
 * Sizes the working tables of a layout, cuts its text into runs and packs the finished lists into
 * one heap block. That block starts with the fonts, so fontList doubles as the pointer that owns
 * it. The other list pointers point into the same block and must not be freed or used after
 * releaseLayout.
 */
#include "lib/graphics/text_layout.h"

#include <cstring>

#include "lib/runtime/memory.h"

namespace {

// Carves `bytes` off the block at *cursor and returns where they start.
uint8_t* carve(uint8_t** cursor, const void* from, uint32_t bytes) {
  uint8_t* at = *cursor;
  if (bytes) memcpy(at, from, bytes);
  *cursor += bytes;
  return at;
}

} // namespace

LayoutBudgets layoutBudgets(uint32_t length) {
  LayoutBudgets b = {LayoutUnitLimit, LayoutItemLimit, LayoutGlyphLimit};
  if (length <= LayoutUnitLimit) return b;
  // As the platform recommends: room for one and a half glyphs a unit and a little more.
  b.units = length;
  // A length of 300 gives 300 units, 450 items and 466 glyphs.
  b.items = length + length / 2;
  b.glyphs = length + length / 2 + 16;
  return b;
}

uint32_t cutRuns(const uint16_t* unitFonts, const uint8_t* unitLevels, uint32_t length,
                 LayoutRun* runs, uint32_t* runUnits, uint8_t* runLevels) {
  uint32_t count = 0;
  for (uint32_t u = 0; u < length; ++u) {
    // The test for the first unit must stay in front, since there is no previous run to compare
    // with yet. Fonts 0, 0, 1 at one level give two runs, of 2 and 1 units.
    if (count == 0 || unitFonts[u] != runs[count - 1].fontIndex ||
        unitLevels[u] != runLevels[count - 1]) {
      memset(&runs[count], 0, sizeof(LayoutRun));
      runs[count].fontIndex = unitFonts[u];
      runLevels[count] = unitLevels[u];
      runUnits[count++] = 0;
    }
    ++runUnits[count - 1];
  }
  return count;
}

uint32_t layoutBlockSize(uint32_t fonts, uint32_t runs, uint32_t items, uint32_t glyphs) {
  // Must equal the bytes packLayout carves. One font, run and item with 5 glyphs take 60 + 36 + 8
  // + 70 = 174.
  return 60 * fonts + 32 * runs + 4 * runs + 8 * items + 4 * glyphs + 8 * glyphs + 2 * glyphs;
}

Status packLayout(const LayoutLists* l, TextLayout* layout) {
  uint32_t size = layoutBlockSize(l->fontCount, l->runCount, l->itemCount, l->glyphCount);
  auto* block = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, size));
  if (block == nullptr) return allocationFailureStatus(); // never 0: the heap may set no error
  uint8_t* cursor = block;
  layout->fontList = reinterpret_cast<LogFontRecord*>(
      carve(&cursor, l->fonts, l->fontCount * uint32_t(sizeof(LogFontRecord))));
  layout->runList = reinterpret_cast<LayoutRun*>(
      carve(&cursor, l->runs, l->runCount * uint32_t(sizeof(LayoutRun))));
  layout->itemList = reinterpret_cast<LayoutItem*>(
      carve(&cursor, l->items, l->itemCount * uint32_t(sizeof(LayoutItem))));
  layout->advanceList = reinterpret_cast<int32_t*>(carve(&cursor, l->advances, l->glyphCount * 4));
  layout->visualOrder = reinterpret_cast<int32_t*>(carve(&cursor, l->visualOrder, l->runCount * 4));
  layout->offsetList = reinterpret_cast<GlyphOffset*>(
      carve(&cursor, l->offsets, l->glyphCount * uint32_t(sizeof(GlyphOffset))));
  // The 2-byte glyphs come last, so the 4-byte lists before them stay aligned. listsOf depends on
  // this order.
  layout->glyphList = reinterpret_cast<uint16_t*>(carve(&cursor, l->glyphs, l->glyphCount * 2));
  layout->runCount = l->runCount;
  return StatusOk;
}

Status releaseLayout(TextLayout* layout) {
  if (isAbsent(layout) || layout->size != TextLayoutSize || layout->kind != LayoutKindRuns)
    return StatusOk;
  // Taking the pointer and clearing it in one step lets only one of several callers free the
  // block; a repeated release finds null.
  LogFontRecord* block = __atomic_exchange_n(&layout->fontList, nullptr, __ATOMIC_SEQ_CST);
  return block ? memFree(AllocProcessHeap, block) : StatusOk;
}
