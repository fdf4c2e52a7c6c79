// The name table as the program carries it: raw-data resource CharacterNamesResource of the
// executable, in the language-neutral resources.
#include "lib/unicodedata/character_names.h"

#include <windows.h>

#include "lib/text/string_tables.h"

Status loadCharacterNames(NameTable* table) {
  if (table == nullptr) return StatusInvalidParameter;
  *table = NameTable();
  uint32_t size = 0;
  const void* bytes = findData(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(CharacterNamesResource), 0, &size);
  if (bytes == nullptr) return StatusNotFound;
  return openNameTable(static_cast<const uint8_t*>(bytes), size, table);
}
