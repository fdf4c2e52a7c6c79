#include "lib/text/string_tables.h"

#include <windows.h>

#include "lib/runtime/memory.h"

namespace {

// The wanted locale, or the user's default for 0 or one the platform has not installed.
uint32_t localeOrUserDefault(uint32_t wanted) {
  LCID locale = wanted & 0xFFFF;
  if (locale == 0 || !IsValidLocale(locale, LCID_INSTALLED)) locale = GetUserDefaultLCID();
  return locale & 0xFFFF;
}

// Reads a numeric locale field into value. Returns false when the platform has none.
bool localeNumber(uint32_t locale, uint32_t field, uint32_t* value) {
  DWORD number = 0;
  int written = GetLocaleInfoA(locale, LOCALE_RETURN_NUMBER | field,
                               reinterpret_cast<LPSTR>(&number), sizeof number);
  *value = number;
  return written != 0;
}

} // namespace

LocaleSelector selectLocale(uint32_t wanted) {
  uint32_t locale = localeOrUserDefault(wanted);
  return codePageOfLanguage(locale & PrimaryLanguageMask) << 16 | locale;
}

LocaleSelector selectLocaleBySystem(uint32_t wanted) {
  uint32_t locale = localeOrUserDefault(wanted);
  uint32_t codePage;
  if (!localeNumber(locale, LOCALE_IDEFAULTANSICODEPAGE, &codePage) &&
      !localeNumber(locale, LOCALE_IDEFAULTCODEPAGE, &codePage)) {
    codePage = 0;
  }
  return (codePage & 0xFFFF) << 16 | locale;
}

uint32_t charsetOfLocale(LocaleSelector selector) {
  CHARSETINFO info = {};
  uintptr_t codePage = selector >> 16;
  if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(codePage), &info, TCI_SRCCODEPAGE)) {
    return 0xFFFFFFFFu;
  }
  return info.ciCharset;
}

namespace {

// Which of the wanted languages a resource exists in.
struct LanguagesPresent {
  const uint16_t* wanted;
  uint32_t count;
  bool present[MaxCandidateLanguages];
};

BOOL CALLBACK noteLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR context) {
  LanguagesPresent* languages = reinterpret_cast<LanguagesPresent*>(context);
  for (uint32_t i = 0; i < languages->count; ++i) {
    if (languages->wanted[i] == language) languages->present[i] = true;
  }
  return TRUE;
}

// The platform's resource search falls back on its own: a language to its neutral
// sublanguage and to the neutral resources, the neutral language to the user's language
// and then to any. Asked for one language after the other it would answer from the wrong
// one, so the languages the module really has are listed first.
void listLanguages(HMODULE module, const char* type, const char* name,
                   LanguagesPresent* languages) {
  for (uint32_t i = 0; i < languages->count; ++i) languages->present[i] = false;
  EnumResourceLanguagesA(module, type, name, noteLanguage,
                         reinterpret_cast<LONG_PTR>(languages));
}

HRSRC findFirstPresent(HMODULE module, const char* type, const char* name,
                       const uint16_t* wanted, uint32_t count) {
  LanguagesPresent languages = {wanted, count, {}};
  listLanguages(module, type, name, &languages);
  for (uint32_t i = 0; i < count; ++i) {
    // The language exists, so the platform's search finds exactly it.
    if (languages.present[i]) return FindResourceExA(module, type, name, wanted[i]);
  }
  return nullptr;
}

} // namespace

HRSRC findResourceInLanguage(HMODULE module, const char* name, LocaleSelector selector,
                             const char* type) {
  uint16_t languages[MaxCandidateLanguages];
  uint32_t count = candidateLanguages(selector, languages);
  return findFirstPresent(module, type, name, languages, count);
}

HRSRC findResourceExactly(HMODULE module, const char* name, uint32_t language,
                          const char* type) {
  uint16_t only = static_cast<uint16_t>(language);
  return findFirstPresent(module, type, name, &only, 1);
}

const void* loadFoundResource(HMODULE module, HRSRC resource, uint32_t* sizeOut) {
  *sizeOut = 0;
  if (resource == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(module, resource);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data != nullptr) *sizeOut = SizeofResource(module, resource);
  return data;
}

const char16_t* findString(HMODULE module, uint32_t number, LocaleSelector selector) {
  uint32_t blockName = number / StringsPerBlock + 1;
  if (blockName > 0xFFFF) return nullptr; // no resource number can name its block
  HRSRC found = findResourceInLanguage(module, MAKEINTRESOURCEA(blockName), selector,
                                       MAKEINTRESOURCEA(ResourceTypeString));
  uint32_t size;
  const void* block = loadFoundResource(module, found, &size);
  if (block == nullptr) return nullptr;
  return stringBlockEntry(block, size, number % StringsPerBlock);
}

void loadStrings(HMODULE module, const StringSlot* table, LocaleSelector selector) {
  if (isAbsent(table)) return;
  for (const StringSlot* row = table; row->number != 0; ++row) {
    if (isAbsent(row->slot)) continue;
    *row->slot = findString(module, row->number, selector);
  }
}

uint32_t loadStringNarrow(HMODULE module, uint32_t number, char* buffer,
                          LocaleSelector selector) {
  if (isAbsent(buffer)) return 0;
  buffer[0] = 0;
  const char16_t* counted = findString(module, number, selector);
  if (counted == nullptr) return 0;
  int written = WideCharToMultiByte(selector >> 16, WC_COMPOSITECHECK,
                                    reinterpret_cast<LPCWCH>(counted + 1), counted[0],
                                    buffer, NarrowStringBufferBytes - 2, nullptr, nullptr);
  if (written < 0) written = 0;
  buffer[written] = 0;
  buffer[written + 1] = 0;
  return static_cast<uint32_t>(written);
}

char* copyCountedNarrow(const char16_t* counted, uint32_t codePage) {
  LPCWCH text = reinterpret_cast<LPCWCH>(counted + 1);
  uint32_t units = counted[0];
  // Asked first: a double-byte code page needs up to two bytes a unit.
  int needed = units != 0
                   ? WideCharToMultiByte(codePage, 0, text, units, nullptr, 0, nullptr, nullptr)
                   : 0;
  char* block = static_cast<char*>(memAlloc(AllocProcessHeap, 0, needed + 1));
  if (block == nullptr) return nullptr;
  int written = needed != 0 ? WideCharToMultiByte(codePage, 0, text, units, block, needed,
                                                  nullptr, nullptr)
                            : 0;
  block[written] = 0;
  return block;
}

void loadStringsNarrow(HMODULE module, const NarrowStringSlot* table,
                       LocaleSelector selector) {
  if (isAbsent(table)) return;
  for (const NarrowStringSlot* row = table; row->number != 0; ++row) {
    if (isAbsent(row->slot)) continue;
    const char16_t* counted = findString(module, row->number, selector);
    *row->slot = counted != nullptr ? copyCountedNarrow(counted, CP_ACP) : nullptr;
  }
}

void freeStringsNarrow(const NarrowStringSlot* table) {
  if (isAbsent(table)) return;
  for (const NarrowStringSlot* row = table; row->number != 0; ++row) {
    if (isAbsent(row->slot)) continue;
    memFree(AllocProcessHeap, *row->slot);
    *row->slot = nullptr;
  }
}
