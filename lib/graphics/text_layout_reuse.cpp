/*
 * Keeps one finished layout in a static record whose heap block holds the key bytes followed by
 * the packed lists. reuseLayout compares a new key with those bytes and on a match packs a
 * separate block for the caller, so releasing that result leaves the remembered copy intact.
 * rememberLayout replaces the copy and forgetLayout drops it. The record is read and written
 * without a lock, so callers must not overlap these calls.
 */
#include "lib/graphics/text_layout_reuse.h"

#include <cstring>

#include "lib/runtime/memory.h"

namespace {

// One process-heap block: the key (text, unit fonts, templates, checksums), then a copy of
// the result block as packLayout lays it out.
struct Remembered {
  uint8_t* block;
  uint32_t length, fontCount;
  uint32_t runCount, itemCount, glyphCount;
  uint32_t height;
  int32_t width;
};

Remembered remembered;

uint32_t keyBytes(uint32_t length, uint32_t fonts) {
  // Two bytes of text and two of font index per unit, then a template and a checksum per font. The
  // total is a multiple of 4, which keeps the lists behind the key aligned.
  return 4 * length + fonts * uint32_t(sizeof(LogFontRecord) + 4);
}

uint8_t* put(uint8_t* at, const void* from, uint32_t bytes) {
  if (bytes) memcpy(at, from, bytes);
  return at + bytes;
}

bool sameKey(const LayoutKey* key) {
  // Equal counts are required before comparing bytes, because the offsets and lengths below come
  // from the new key and must fit the stored block.
  if (remembered.block == nullptr || remembered.length != key->length ||
      remembered.fontCount != key->fontCount)
    return false;
  const uint8_t* at = remembered.block;
  uint32_t textBytes = 2 * key->length, fontBytes = key->fontCount * uint32_t(sizeof(LogFontRecord));
  if (memcmp(at, key->text, textBytes) != 0) return false;
  at += textBytes;
  if (memcmp(at, key->unitFonts, textBytes) != 0) return false;
  at += textBytes;
  if (fontBytes && memcmp(at, key->fonts, fontBytes) != 0) return false;
  at += fontBytes;
  return key->fontCount == 0 || memcmp(at, key->checksums, 4 * key->fontCount) == 0;
}

// The lists of a block that packLayout laid out, in its order.
LayoutLists listsOf(const uint8_t* block, uint32_t fonts, uint32_t runs, uint32_t items,
                    uint32_t glyphs) {
  // The pointers refer into the block, so they last only as long as it does. The steps must follow
  // the order in which packLayout carves.
  LayoutLists l = {};
  l.fonts = reinterpret_cast<const LogFontRecord*>(block);
  l.fontCount = fonts;
  block += fonts * sizeof(LogFontRecord);
  l.runs = reinterpret_cast<const LayoutRun*>(block);
  l.runCount = runs;
  block += runs * sizeof(LayoutRun);
  l.items = reinterpret_cast<const LayoutItem*>(block);
  l.itemCount = items;
  block += items * sizeof(LayoutItem);
  l.advances = reinterpret_cast<const int32_t*>(block);
  block += glyphs * 4;
  l.visualOrder = reinterpret_cast<const int32_t*>(block);
  block += runs * 4;
  l.offsets = reinterpret_cast<const GlyphOffset*>(block);
  block += glyphs * sizeof(GlyphOffset);
  l.glyphs = reinterpret_cast<const uint16_t*>(block);
  l.glyphCount = glyphs;
  return l;
}

} // namespace

bool reuseLayout(const LayoutKey* key, TextLayout* layout, Status* status) {
  if (!sameKey(key)) return false;
  const Remembered& r = remembered;
  LayoutLists lists = listsOf(r.block + keyBytes(r.length, r.fontCount), r.fontCount, r.runCount,
                              r.itemCount, r.glyphCount);
  *status = packLayout(&lists, layout);
  if (*status == StatusOk) {
    layout->kind = LayoutKindRuns;
    layout->height = r.height;
    layout->width = r.width;
  }
  // True even when packing failed: the key matched, and the error is in *status.
  return true;
}

void rememberLayout(const LayoutKey* key, const TextLayout* layout) {
  // Dropping the old copy first means that the early returns below leave nothing remembered.
  forgetLayout();
  uint32_t items = 0, glyphs = 0;
  for (uint32_t i = 0; i < layout->runCount; ++i) {
    // The record has no totals for items and glyphs, so they are summed over the runs.
    items += layout->runList[i].itemCount;
    glyphs += layout->runList[i].glyphCount;
  }
  uint32_t result = layoutBlockSize(key->fontCount, layout->runCount, items, glyphs);
  // Added in 64 bits so that the limit below sees the sum before it is narrowed.
  uint64_t size = uint64_t(keyBytes(key->length, key->fontCount)) + result;
  if (size > 0x7FFFFFFFu) return;
  auto* block = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, uint32_t(size)));
  if (block == nullptr) return;
  uint8_t* at = put(block, key->text, 2 * key->length);
  at = put(at, key->unitFonts, 2 * key->length);
  at = put(at, key->fonts, key->fontCount * uint32_t(sizeof(LogFontRecord)));
  at = put(at, key->checksums, 4 * key->fontCount);
  // Copies the packed lists in one piece from fontList, the start of their block. The key's font
  // count must therefore be the one the layout was packed with.
  put(at, layout->fontList, result);
  remembered = {block, key->length, key->fontCount, layout->runCount, items, glyphs,
                layout->height, layout->width};
}

void forgetLayout() {
  memFree(AllocProcessHeap, remembered.block);
  // Clearing the record keeps sameKey from reading the freed block and a second call from freeing
  // it again.
  remembered = Remembered();
}
