// Version information read straight from the module's version resources: the fixed file
// information record and the strings of the first string table, handed out as addresses
// inside the resource (nothing is copied; they stay valid while the module is loaded), and
// the list of translations. The block walker is portable and works on any byte range; the
// resource look-up binds the platform (version_info_win.cpp).
#pragma once
#include <cstdint>

typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

// Resource type of version information.
constexpr uint32_t ResourceTypeVersion = 16;

// The fixed file information record at the root's value (the platform's layout).
struct VersionFixedInfo {
  uint32_t signature;          // 0xFEEF04BD
  uint32_t structureVersion;   // version of this record
  uint32_t fileVersionHigh;    // file version: major << 16 | minor
  uint32_t fileVersionLow;     // file version: build << 16 | revision
  uint32_t productVersionHigh; // product version: major << 16 | minor
  uint32_t productVersionLow;  // product version: build << 16 | revision
  uint32_t fileFlagsMask;      // which fileFlags bits are valid
  uint32_t fileFlags;          // debug, pre-release, ...
  uint32_t fileOs;             // operating system the file was made for
  uint32_t fileType;           // application, library, ...
  uint32_t fileSubtype;        // kind of driver or font
  uint32_t fileDateHigh;       // time stamp, high half
  uint32_t fileDateLow;        // time stamp, low half
};
static_assert(sizeof(VersionFixedInfo) == 52, "the fixed information record is 52 bytes");

// Where the walker puts what it finds; each out may be null (not wanted). An out whose
// entry is missing is left as it was.
struct VersionStringOuts {
  const VersionFixedInfo** fixed; // the fixed information record
  const char16_t** productName;   // "ProductName"
  const char16_t** description;   // "FileDescription"
  const char16_t** legalNotice;   // "LegalCopyright"
  const char16_t** company;       // "CompanyName"
  const char16_t** comments;      // "Comments"
};

// Searches one string table's nodes (from firstNode, over areaLength bytes) for the key.
// On a match stores the address of its zero-terminated value. Returns 1 when found, else 0.
uint32_t findVersionString(const void* firstNode, uint32_t areaLength, const char16_t* key,
                           const char16_t** valueOut);

// Walks a version block of size bytes: the fixed record, then the five strings of the first
// string table of "StringFileInfo". Returns 1 when that string table was reached, else 0.
uint32_t versionStringsInBlock(const void* block, uint32_t size, const VersionStringOuts* outs);

// Finds "VarFileInfo" / "Translation" in a version block. Returns the number of 32-bit
// entries (language low, code page high) with the first one's address in listOut; 0 when
// there is none (listOut unchanged).
uint32_t translationsInBlock(const void* block, uint32_t size, const uint32_t** listOut);

// The module's version resource of name (below 0x10000: a number), found in the module's
// default language: versionStringsInBlock over it. 1 when the string table was reached; 0
// (every out unchanged) when the resource is missing or not version information.
uint32_t readVersionStrings(HMODULE module, const char* name, const VersionFixedInfo** fixedOut,
                            const char16_t** productNameOut, const char16_t** descriptionOut,
                            const char16_t** legalNoticeOut, const char16_t** companyOut,
                            const char16_t** commentsOut);

// translationsInBlock over the module's version resource of name. The number of entries,
// or 0.
uint32_t readTranslations(HMODULE module, const char* name, const uint32_t** listOut);
