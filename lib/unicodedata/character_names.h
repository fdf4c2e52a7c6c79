// Character names of the Unicode database: a compact table made at build time from
// UnicodeData.txt (tools/unicode/character_names.py), looked up from its bytes. The program
// carries the table as a resource; loadCharacterNames finds it.
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"

constexpr uint16_t CharacterNamesResource = 31000; // raw-data resource of the table
constexpr uint32_t CharacterNameUnits = 128;       // the longest name and its terminator

// A checked view of a table's bytes (not owned; they must outlive the view).
struct NameTable {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t runCount;     // runs of code points, 12 bytes each, ascending
  uint32_t runs;         // offsets into bytes of the regions
  uint32_t nameCount;    // stored names
  uint32_t nameIndex;    // offset of every 16th name in the name stream
  uint32_t names;
  uint32_t namesSize;
  uint32_t wordCount;    // the dictionary's words
  uint32_t wordIndex;    // offset of every 16th word in the word stream
  uint32_t words;
  uint32_t wordsSize;
  uint32_t stringCount;  // prefixes of derived names and the Hangul short names
  uint32_t stringIndex;  // offset of each string in the string stream
  uint32_t strings;
  uint32_t stringsSize;
};

// Checks the header, that every region lies inside the bytes and that the runs ascend with
// valid kinds and arguments; fills `table`. 0, 87 (null argument), 13 (anything else).
Status openNameTable(const uint8_t* bytes, uint32_t size, NameTable* table);

// Writes the name of the code point as a zero-terminated text: its name in the database,
// or, for a code point without one, its category in angle brackets: "<control>",
// "<private use>", "<surrogate>", "<unassigned>" (also noncharacters and values past
// U+10FFFF). 0; 87 (null argument, capacity 0); 13 when the table's data is broken or the
// name does not fit: the text is then empty.
Status characterName(const NameTable* table, uint32_t codePoint, char16_t* text,
                     uint32_t capacity);

// The table built into the program (the resource, or the compiled bytes where there are no
// resources), opened; its status.
Status loadCharacterNames(NameTable* table);
