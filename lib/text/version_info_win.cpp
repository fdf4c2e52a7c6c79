// The module's version resources, found in its default language and walked in place.
#include <windows.h>

#include "lib/text/string_tables.h"
#include "lib/text/version_info.h"

namespace {

// The resource's data and size, or null when it is missing or cannot be loaded.
const void* versionBlock(HMODULE module, const char* name, uint32_t* size) {
  HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(ResourceTypeVersion));
  return loadFoundResource(module, found, size);
}

} // namespace

uint32_t readVersionStrings(HMODULE module, const char* name, const VersionFixedInfo** fixedOut,
                            const char16_t** productNameOut, const char16_t** descriptionOut,
                            const char16_t** legalNoticeOut, const char16_t** companyOut,
                            const char16_t** commentsOut) {
  uint32_t size = 0;
  const void* block = versionBlock(module, name, &size);
  if (block == nullptr) return 0;
  VersionStringOuts outs = {fixedOut,       productNameOut, descriptionOut,
                            legalNoticeOut, companyOut,     commentsOut};
  return versionStringsInBlock(block, size, &outs);
}

uint32_t readTranslations(HMODULE module, const char* name, const uint32_t** listOut) {
  uint32_t size = 0;
  const void* block = versionBlock(module, name, &size);
  if (block == nullptr) return 0;
  return translationsInBlock(block, size, listOut);
}
