// The name table where programs carry no resources: the bytes compiled in at build time.
#include "lib/unicodedata/character_names.h"

extern const uint32_t CharacterNameByteCount;
extern const uint8_t CharacterNameBytes[];

Status loadCharacterNames(NameTable* table) {
  if (table == nullptr) return StatusInvalidParameter;
  return openNameTable(CharacterNameBytes, CharacterNameByteCount, table);
}
