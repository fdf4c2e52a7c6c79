// Portable pieces of the localised string tables: the language-to-code-page table, the
// chain of candidate languages, walkers over string-table blocks and message-table
// resources, the trimming of message texts and the layout of dialog templates with extra
// items. Every walker is given the resource's size and never reads past it.
#pragma once
#include <cstdint>

// A language identifier's primary language lies in bits 0 to 9.
constexpr uint32_t PrimaryLanguageMask = 0x3FF;
constexpr uint32_t EnglishUnitedStates = 0x409;

// Most candidate languages a search tries: the language, its default sublanguage,
// English (United States), neutral.
constexpr uint32_t MaxCandidateLanguages = 4;

// Entries in one string-table block; string n lies in block n / 16 + 1 as entry n mod 16.
constexpr uint32_t StringsPerBlock = 16;

// One row of the language-to-code-page table.
struct LanguageCodePage {
  uint16_t language; // primary language identifier; 0 ends the table
  uint16_t codePage; // its ANSI code page
};
static_assert(sizeof(LanguageCodePage) == 4, "a code page row is two 16-bit fields");

// The table, ended by {0, 0}.
extern const LanguageCodePage languageCodePages[];

// ANSI code page of the locale's primary language (bits 0 to 9): the first row that
// names it; 0 when no row does.
uint32_t codePageOfLanguage(uint32_t locale);

// Writes the candidate languages of a search for the selector's low 16 bits into out, in
// the order they are tried. Returns how many (1 to MaxCandidateLanguages).
uint32_t candidateLanguages(uint32_t selector, uint16_t out[MaxCandidateLanguages]);

// Address of entry index of a string-table block of size bytes (the entry's 16-bit count,
// then that many UTF-16 units); null when the block ends before the entry's count or text.
const char16_t* stringBlockEntry(const void* block, uint32_t size, uint32_t index);

// An entry of a message-table resource.
struct MessageEntry {
  const uint8_t* text;  // the bytes after the entry's 4-byte head
  uint32_t textBytes;   // entry length minus the head
  uint32_t flags;       // non-zero: UTF-16 text; 0: ANSI text
};

// Finds the entry of identifier in a message-table resource of size bytes: the first
// block whose range holds it, then its entries stepped over by their lengths. Returns true
// and fills entry when found; false when no block holds it or the walk meets an entry
// shorter than its head or running past the end.
bool findMessageEntry(const void* resource, uint32_t size, uint32_t identifier,
                      MessageEntry* entry);

// Completes a counted-string buffer whose first unit is the count and whose next units
// units hold a message text: drops trailing 0, CR and LF units (never the first unit),
// writes the terminating zero and the count. Returns the count (terminating zero included).
uint32_t completeMessageText(char16_t* buffer, uint32_t units);

// Byte offsets of the 16-bit item count in the two dialog template shapes.
constexpr uint32_t ClassicItemCountOffset = 8;
constexpr uint32_t ExtendedItemCountOffset = 16;
constexpr uint32_t ExtendedTemplateSignature = 0xFFFF0001;

// The extra items that go with one dialog template shape.
struct DialogExtraItems {
  uint32_t count;           // items to add; 0: the template is copied alone
  const void* classic;      // item templates for a classic template
  uint32_t classicSize;     // their size in bytes
  const void* extended;     // item templates for an extended template
  uint32_t extendedSize;    // their size in bytes
};

// Bytes a block needs for the template of size bytes with the extra items: the template
// alone without extra items, else the template, 4 bytes of alignment and the items of its
// shape. 0 when the template is too short to hold its item count, or its items are absent.
uint32_t dialogTemplateBlockSize(const void* dialogTemplate, uint32_t size,
                                 const DialogExtraItems* extra);

// Writes the template into block (of dialogTemplateBlockSize bytes) and, with extra
// items, the items of its shape at the next multiple of 4 after it, adding their count to
// the template's item count. Returns the bytes written up to the end of the items.
uint32_t composeDialogTemplate(uint8_t* block, const void* dialogTemplate, uint32_t size,
                               const DialogExtraItems* extra);
