// The version-block walker over any bytes, copied into a block of exactly their size so that
// any read past it is caught. Every text handed out is read to its terminator and the
// fixed record and translations are read whole: the walker promised they lie inside.
#include <cstdint>
#include <cstring>
#include <memory>

#include "lib/text/version_info.h"

namespace {

uint32_t sumText(const char16_t* text) {
  uint32_t sum = 0;
  if (text == nullptr) return 0;
  for (; *text != 0; ++text) sum += *text;
  return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t length = static_cast<uint32_t>(size);
  // new[] gives an address fit for 32-bit fields, as the module's resource data is.
  std::unique_ptr<uint8_t[]> block(new uint8_t[length ? length : 1]);
  memcpy(block.get(), data, length);
  volatile uint32_t sink = 0;

  const VersionFixedInfo* fixed = nullptr;
  const char16_t* texts[5] = {};
  VersionStringOuts outs = {&fixed, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4]};
  versionStringsInBlock(block.get(), length, &outs);
  if (fixed != nullptr) sink = sink + fixed->productVersionHigh + fixed->fileDateLow;
  for (const char16_t* text : texts) sink = sink + sumText(text);

  const uint32_t* list = nullptr;
  uint32_t count = translationsInBlock(block.get(), length, &list);
  for (uint32_t i = 0; i < count; ++i) sink = sink + list[i];

  // The block read as one string table's nodes.
  const char16_t* value = nullptr;
  if (findVersionString(block.get(), length, u"ProductName", &value)) sink = sink + sumText(value);
  (void)sink;
  return 0;
}
