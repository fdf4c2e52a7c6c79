// The string-table block walker and the message-table walker over any bytes. The first
// byte picks the walker, the next four the entry index or message identifier; the rest is
// the resource, copied into a block of exactly its size so that any read past it is caught.
#include <cstdint>
#include <cstring>
#include <memory>

#include "lib/text/string_blocks.h"

namespace {

// Reads every unit of a found entry: the walker promised they lie inside the block.
uint32_t sumEntry(const char16_t* entry) {
  uint32_t sum = 0;
  for (uint32_t i = 0; i <= entry[0]; ++i) sum += entry[i];
  return sum;
}

uint32_t sumMessage(const MessageEntry& entry) {
  uint32_t sum = entry.flags;
  for (uint32_t i = 0; i < entry.textBytes; ++i) sum += entry.text[i];
  return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  uint32_t which = data[0];
  uint32_t key;
  memcpy(&key, data + 1, 4);
  uint32_t length = static_cast<uint32_t>(size - 5);
  // new[] gives an address fit for 16-bit units, as the module's resource data is.
  std::unique_ptr<uint8_t[]> resource(new uint8_t[length ? length : 1]);
  memcpy(resource.get(), data + 5, length);
  volatile uint32_t sink = 0;
  if (which & 1) {
    MessageEntry entry;
    if (findMessageEntry(resource.get(), length, key, &entry)) sink = sink + sumMessage(entry);
  } else {
    const char16_t* entry = stringBlockEntry(resource.get(), length, key & 0xFF);
    if (entry != nullptr) sink = sink + sumEntry(entry);
    // Every entry of a block, as loading a string table does.
    for (uint32_t i = 0; i < StringsPerBlock; ++i) {
      entry = stringBlockEntry(resource.get(), length, i);
      if (entry == nullptr) break;
      sink = sink + entry[0];
    }
    std::unique_ptr<char16_t[]> text(new char16_t[2 + length / 2]);
    memcpy(text.get() + 1, resource.get(), length & ~1u);
    sink = sink + completeMessageText(text.get(), length / 2);
  }
  (void)sink;
  return 0;
}
