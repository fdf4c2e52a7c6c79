#include "lib/text/string_blocks.h"

#include <cstring>

// Rows grouped by code page. The first row of a language wins, so the rows behind an
// earlier one of the same language are never reached: Serbian/Croatian (26) gets 1250,
// and every Chinese locale, the simplified ones included, gets 950.
const LanguageCodePage languageCodePages[] = {
    {3, 1252},   {6, 1252},   {7, 1252},   {9, 1252},   {10, 1252},  {11, 1252},
    {12, 1252},  {15, 1252},  {16, 1252},  {19, 1252},  {20, 1252},  {22, 1252},
    {28, 1252},  {29, 1252},  {33, 1252},  {45, 1252},  {46, 1252},  {50, 1252},
    {52, 1252},  {54, 1252},  {56, 1252},  {58, 1252},  {59, 1252},  {60, 1252},
    {62, 1252},  {65, 1252},  {86, 1252},  {95, 1252},  {100, 1252}, {104, 1252},
    {107, 1252}, {108, 1252}, {110, 1252}, {111, 1252}, {122, 1252}, {124, 1252},
    {129, 1252}, {130, 1252}, {134, 1252}, {135, 1252}, {136, 1252},
    {5, 1250},   {14, 1250},  {21, 1250},  {24, 1250},  {26, 1250},  {27, 1250},
    {36, 1250},
    {2, 1251},   {25, 1251},  {26, 1251},  {34, 1251},  {35, 1251},  {40, 1251},
    {47, 1251},  {63, 1251},  {64, 1251},  {66, 1251},  {68, 1251},  {80, 1251},
    {133, 1251},
    {8, 1253},
    {31, 1254},  {44, 1254},  {67, 1254},
    {13, 1255},
    {1, 1256},   {32, 1256},  {41, 1256},  {128, 1256}, {140, 1256},
    {37, 1257},  {38, 1257},  {39, 1257},
    {42, 1258},
    {30, 874},
    {17, 932},
    {18, 949},
    {4, 950},    {4, 936},
    {0, 0},
};

uint32_t codePageOfLanguage(uint32_t locale) {
  uint32_t language = locale & PrimaryLanguageMask;
  for (const LanguageCodePage* row = languageCodePages; row->language != 0; ++row) {
    if (row->language == language) return row->codePage;
  }
  return 0;
}

uint32_t candidateLanguages(uint32_t selector, uint16_t out[MaxCandidateLanguages]) {
  uint32_t language = selector & 0xFFFF;
  uint32_t count = 0;
  if (language != 0) {
    out[count++] = static_cast<uint16_t>(language);
    uint32_t primary = (language & PrimaryLanguageMask) | 0x400;
    if (primary != language) out[count++] = static_cast<uint16_t>(primary);
    if (primary != EnglishUnitedStates) out[count++] = EnglishUnitedStates;
  }
  out[count++] = 0;
  return count;
}

namespace {

// Resource bytes are read through memcpy: a block handed to the walkers may lie at any
// address (fuzz inputs, blocks built by tests).
uint32_t read16(const uint8_t* p) {
  uint16_t v;
  memcpy(&v, p, sizeof v);
  return v;
}

uint32_t read32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, sizeof v);
  return v;
}

void write16(uint8_t* p, uint32_t value) {
  uint16_t v = static_cast<uint16_t>(value);
  memcpy(p, &v, sizeof v);
}

} // namespace

const char16_t* stringBlockEntry(const void* block, uint32_t size, uint32_t index) {
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  uint32_t offset = 0;
  for (uint32_t i = 0;; ++i) {
    if (size - offset < 2) return nullptr;
    // 64-bit so that a count near 0xFFFF cannot wrap the test.
    uint64_t entryBytes = 2 + 2 * static_cast<uint64_t>(read16(bytes + offset));
    if (entryBytes > size - offset) return nullptr;
    if (i == index) return reinterpret_cast<const char16_t*>(bytes + offset);
    offset += static_cast<uint32_t>(entryBytes);
  }
}

namespace {

constexpr uint32_t MessageBlockBytes = 12; // lowest, highest, offset of the first entry
constexpr uint32_t MessageHeadBytes = 4;   // length, flags

// Walks steps entries from offset; true with the entry's offset when every entry on the
// way, and the entry itself, is at least its head long and ends inside the resource.
bool stepMessageEntries(const uint8_t* bytes, uint32_t size, uint32_t offset,
                        uint32_t steps, uint32_t* found) {
  for (uint32_t i = 0;; ++i) {
    if (offset > size || size - offset < MessageHeadBytes) return false;
    uint32_t length = read16(bytes + offset);
    if (length < MessageHeadBytes || length > size - offset) return false;
    if (i == steps) {
      *found = offset;
      return true;
    }
    offset += length;
  }
}

} // namespace

bool findMessageEntry(const void* resource, uint32_t size, uint32_t identifier,
                      MessageEntry* entry) {
  const uint8_t* bytes = static_cast<const uint8_t*>(resource);
  if (size < 4) return false;
  uint32_t blocks = read32(bytes);
  // Blocks are checked one by one: a count running past the end reads nothing past it.
  for (uint32_t b = 0; b < blocks; ++b) {
    uint64_t at = 4 + static_cast<uint64_t>(b) * MessageBlockBytes;
    if (at + MessageBlockBytes > size) return false;
    const uint8_t* block = bytes + at;
    uint32_t lowest = read32(block);
    uint32_t highest = read32(block + 4);
    if (identifier < lowest || identifier > highest) continue;
    uint32_t offset;
    if (!stepMessageEntries(bytes, size, read32(block + 8), identifier - lowest, &offset)) {
      return false;
    }
    entry->text = bytes + offset + MessageHeadBytes;
    entry->textBytes = read16(bytes + offset) - MessageHeadBytes;
    entry->flags = read16(bytes + offset + 2);
    return true;
  }
  return false;
}

uint32_t completeMessageText(char16_t* buffer, uint32_t units) {
  char16_t* text = buffer + 1;
  while (units > 1) {
    char16_t last = text[units - 1];
    if (last != 0 && last != u'\r' && last != u'\n') break;
    --units;
  }
  text[units] = 0;
  buffer[0] = static_cast<char16_t>(units + 1);
  return units + 1;
}

namespace {

bool isExtendedTemplate(const uint8_t* bytes, uint32_t size) {
  return size >= 4 && read32(bytes) == ExtendedTemplateSignature;
}

uint32_t alignedTo4(uint32_t n) { return (n + 3) & ~3u; }

// The template's item count and the extra items of its kind (classic or extended).
struct ExtraItemsOfKind {
  uint32_t countAt;
  const void* items;
  uint32_t itemsSize;
};

ExtraItemsOfKind extraItemsOfKind(const uint8_t* bytes, uint32_t size,
                                  const DialogExtraItems* extra) {
  if (isExtendedTemplate(bytes, size))
    return {ExtendedItemCountOffset, extra->extended, extra->extendedSize};
  return {ClassicItemCountOffset, extra->classic, extra->classicSize};
}

} // namespace

uint32_t dialogTemplateBlockSize(const void* dialogTemplate, uint32_t size,
                                 const DialogExtraItems* extra) {
  if (extra == nullptr || extra->count == 0) return size;
  ExtraItemsOfKind kind =
      extraItemsOfKind(static_cast<const uint8_t*>(dialogTemplate), size, extra);
  if (size < kind.countAt + 2) return 0;
  if (kind.itemsSize != 0 && kind.items == nullptr) return 0;
  uint64_t total = static_cast<uint64_t>(size) + 4 + kind.itemsSize;
  return total > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(total);
}

uint32_t composeDialogTemplate(uint8_t* block, const void* dialogTemplate, uint32_t size,
                               const DialogExtraItems* extra) {
  const uint8_t* bytes = static_cast<const uint8_t*>(dialogTemplate);
  memcpy(block, bytes, size);
  if (extra == nullptr || extra->count == 0) return size;
  ExtraItemsOfKind kind = extraItemsOfKind(bytes, size, extra);
  uint32_t itemsAt = alignedTo4(size);
  memset(block + size, 0, itemsAt - size);
  if (kind.itemsSize != 0) memcpy(block + itemsAt, kind.items, kind.itemsSize);
  write16(block + kind.countAt, read16(block + kind.countAt) + extra->count);
  return itemsAt + kind.itemsSize;
}
