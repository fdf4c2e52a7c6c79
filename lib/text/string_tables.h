// Localised string tables: the choice of the working locale, the search for a resource
// through the candidate languages, strings handed out as counted strings inside the
// module's resource data, narrow copies, message-table texts, raw data and dialog
// templates. Nothing is cached: every call searches the resources again.
//
// Strings and data handed out by address point into the loaded module and are never
// freed. An address argument below 0x10000 counts as absent (a resource name may be a
// number below 0x10000 instead).
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"
#include "lib/text/string_blocks.h"

typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HRSRC__* HRSRC;

// Low 16 bits: a locale identifier (the language of resource searches; 0 searches the
// neutral resources only). High 16 bits: its ANSI code page, 0 for the system's.
typedef uint32_t LocaleSelector;

// A row of a string slot table; the table ends with a row whose number is 0.
struct StringSlot {
  uint32_t number;       // the string's number
  const char16_t** slot; // receives the address of the counted string, or null
};

// A row of a slot table for narrow copies; the table ends with a row whose number is 0.
struct NarrowStringSlot {
  uint32_t number; // the string's number
  char** slot;     // receives a process-heap block with the narrow text, or null
};

// A row of a data slot table; the table ends with a row whose name is 0.
struct DataSlot {
  uintptr_t name;     // a resource number below 0x10000, or the address of a name
  const void** slot;  // receives the address of the raw data, or null; null: row passed over
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(StringSlot) == 8 && sizeof(NarrowStringSlot) == 8 &&
                  sizeof(DataSlot) == 8,
              "slot rows are two 32-bit fields on the target");
#endif

// Resource types used here.
constexpr uint32_t ResourceTypeDialog = 5;
constexpr uint32_t ResourceTypeString = 6;
constexpr uint32_t ResourceTypeData = 10;
constexpr uint32_t ResourceTypeMessageTable = 11;

// Buffer room that loadStringNarrow needs: 260 converted bytes and two zero bytes.
constexpr uint32_t NarrowStringBufferBytes = 262;

// The wanted locale (low 16 bits; 0, or one not installed: the user's default) with the
// code page of its language from the table. Returns the selector.
LocaleSelector selectLocale(uint32_t wanted);

// Like selectLocale, with the code page asked from the platform (default ANSI code page,
// failing that the default OEM code page, failing that 0). Returns the selector.
LocaleSelector selectLocaleBySystem(uint32_t wanted);

// Character set of the selector's code page; 0xFFFFFFFF when the platform knows none.
uint32_t charsetOfLocale(LocaleSelector selector);

// Resource (type, name) in the first candidate language of the selector that has it.
// Returns its handle, or null.
HRSRC findResourceInLanguage(HMODULE module, const char* name, LocaleSelector selector,
                             const char* type);

// Resource (type, name) in exactly the language (low 16 bits), never another one.
// Returns its handle, or null.
HRSRC findResourceExactly(HMODULE module, const char* name, uint32_t language,
                          const char* type);

// Loads a found resource. Returns the address of its data with its size in bytes into
// sizeOut; null (size 0) when the handle is null or the data cannot be loaded.
const void* loadFoundResource(HMODULE module, HRSRC resource, uint32_t* sizeOut);

// Address of the counted string of number inside the loaded string table; null when no
// candidate language has its block of 16. A string missing from a found block has count 0.
const char16_t* findString(HMODULE module, uint32_t number, LocaleSelector selector);

// Fills every slot of the table with findString of its number. No result.
void loadStrings(HMODULE module, const StringSlot* table, LocaleSelector selector);

// Converts the string (terminating zero included) into the selector's code page in buffer
// (NarrowStringBufferBytes at least), two zero bytes after it. Returns the converted bytes:
// 0 when the block is not found or the text needs more than 260 bytes.
uint32_t loadStringNarrow(HMODULE module, uint32_t number, char* buffer,
                          LocaleSelector selector);

// A new process-heap block with the counted string's text in the code page, zero-ended;
// an empty text when the conversion fails. Returns the block, or null without memory.
char* copyCountedNarrow(const char16_t* counted, uint32_t codePage);

// Gives every slot a copyCountedNarrow of its string in the system's ANSI code page, or
// null when the string is not found. No result.
void loadStringsNarrow(HMODULE module, const NarrowStringSlot* table,
                       LocaleSelector selector);

// Frees the blocks of loadStringsNarrow and empties their slots. No result.
void freeStringsNarrow(const NarrowStringSlot* table);

// Writes the text of the message identifier from the module's message tables 1, 2, ...
// into buffer as a counted string (buffer: the count unit and capacity units), without
// the trailing zeros, CR and LF. Returns the count (terminating zero included), or 0 with
// the buffer unchanged when no message table has the identifier.
uint32_t findMessageText(HMODULE module, uint32_t identifier, char16_t* buffer,
                         uint32_t capacity, LocaleSelector selector);

// Fills every slot of the table with the address of the raw data resource of its name, or
// null. 0; 87 for an absent table. Guarded.
Status loadDataTable(HMODULE module, LocaleSelector selector, const DataSlot* table);

// Address of the raw data resource of name, its size into sizeOut (when given). Null when
// not found.
const void* findData(HMODULE module, const char* name, LocaleSelector selector,
                     uint32_t* sizeOut);

// A new global memory block (movable when movable is non-zero, else fixed) holding the raw
// data resource and a 16-bit zero; the block into blockOut and the data size into sizeOut
// (each when given). Returns the block, or null when not found or out of memory.
void* copyData(HMODULE module, const char* name, void** blockOut, uint32_t* sizeOut,
               uint32_t movable, LocaleSelector selector);

// A new fixed global memory block with a copy of the dialog template of name in exactly
// the language (low 16 bits), with the extra items of its shape appended when
// extraCount is not 0. Returns the block, or null when not found, too short or out of
// memory.
void* loadDialogTemplate(HMODULE module, const char* name, uint32_t language,
                         uint32_t extraCount, const void* extraItems, uint32_t extraSize,
                         const void* extendedItems, uint32_t extendedSize);
