// Character names: every code point's name from the built-in table equals what the installed
// database (read here at run time) gives it, and a damaged table is refused or answers 13.
#include "lib/unicodedata/character_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Compares characterName over the built-in table with names rebuilt from UnicodeData.txt and
// Jamo.txt, then checks short buffers and damaged tables. databaseNames makes one string per code
// point, taking the Hangul syllables from hangulNames, and nameOf narrows the UTF-16 answer for
// the comparison. The damage tests copy the loaded table's bytes, alter the copy and reopen it
// with openNameTable, so the built-in table itself is not written. Opening must catch bad header
// and run fields, while a bad token in the name stream comes to light only when that name is read.
std::string ucdPath(const char* file) { return std::string(VELMORA_UCD_DIR) + "/" + file; }

// Pads to four digits and grows beyond that when needed: 0x41 gives "0041", 0x20000 gives "20000".
std::string hex4(uint32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", cp);
  return text;
}

// The Hangul syllable names as the standard composes them from Jamo.txt's short names.
std::vector<std::string> hangulNames() {
  std::map<uint32_t, std::string> shortNames;
  std::ifstream in(ucdPath("Jamo.txt"));
  std::string line;
  while (std::getline(in, line)) {
    unsigned cp = 0;
    char name[16] = {};
    if (line.empty() || line[0] == '#') continue;
    // One match is enough because the short name of U+110B is empty: sscanf then returns 1 and
    // name keeps its zeros. The width 15 leaves room for the terminator.
    if (std::sscanf(line.c_str(), "%x; %15[A-Z]", &cp, name) >= 1) shortNames[cp] = name;
  }
  std::vector<std::string> names;
  // The nesting order makes the index (l * 21 + v) * 28 + t equal the distance from U+AC00. U+D4DB
  // is 10459 away, so l = 17, v = 16, t = 15: P, WI, LH, the syllable PWILH. A t of 0 means no
  // final consonant, which is why the finals count from 0x11A7, one before the first. The 11172
  // names end at U+D7A3.
  for (uint32_t l = 0; l < 19; ++l)
    for (uint32_t v = 0; v < 21; ++v)
      for (uint32_t t = 0; t < 28; ++t)
        names.push_back("HANGUL SYLLABLE " + shortNames[0x1100 + l] + shortNames[0x1161 + v] +
                        (t ? shortNames[0x11A7 + t] : ""));
  return names;
}

// What the database names every code point 0..0x10FFFF, with the labels for the rest.
std::vector<std::string> databaseNames() {
  // The index is the code point itself, and whatever the file does not mention keeps this label.
  std::vector<std::string> names(0x110000, "<unassigned>");
  std::vector<std::string> hangul = hangulNames();
  std::ifstream in(ucdPath("UnicodeData.txt"));
  std::string line;
  uint32_t rangeFirst = 0;
  while (std::getline(in, line)) {
    size_t a = line.find(';'), b = line.find(';', a + 1), c = line.find(';', b + 1);
    uint32_t cp = uint32_t(std::stoul(line.substr(0, a), nullptr, 16));
    std::string name = line.substr(a + 1, b - a - 1), category = line.substr(b + 1, c - b - 1);
    // A large range takes two lines. The First line only stores its start; the Last line then
    // fills everything from there to its own code point. An ordinary line has first equal to cp
    // and fills one entry.
    if (name.find(", First>") != std::string::npos) {
      rangeFirst = cp;
      continue;
    }
    uint32_t first = name.find(", Last>") != std::string::npos ? rangeFirst : cp;
    for (uint32_t p = first; p <= cp; ++p) {
      std::string& n = names[p];
      // The category is tested before the name because surrogates and private use also come as
      // bracketed range names, which would otherwise reach the last branch. The rfind calls with
      // position 0 are prefix tests, so "<CJK Ideograph" also catches the extension blocks.
      if (category == "Cs") n = "<surrogate>";
      else if (category == "Co") n = "<private use>";
      else if (name.rfind("<CJK Ideograph", 0) == 0) n = "CJK UNIFIED IDEOGRAPH-" + hex4(p);
      else if (name.rfind("<Tangut Ideograph", 0) == 0) n = "TANGUT IDEOGRAPH-" + hex4(p);
      else if (name.rfind("<Hangul Syllable", 0) == 0) n = hangul[p - 0xAC00];
      else n = name; // "<control>" included, as the file names controls
    }
  }
  return names;
}

std::string nameOf(const NameTable* table, uint32_t cp, Status* status = nullptr) {
  // The buffer starts uninitialised, so the loop below depends on characterName ending the text
  // even when it fails. Narrowing each unit to char is enough because the names are ASCII.
  char16_t text[CharacterNameUnits];
  Status s = characterName(table, cp, text, CharacterNameUnits);
  if (status) *status = s;
  std::string out;
  for (uint32_t i = 0; text[i]; ++i) out += char(text[i]);
  return out;
}

TEST(CharacterNames, EveryCodePointAsTheDatabaseNamesIt) {
  NameTable table;
  ASSERT_EQ(loadCharacterNames(&table), StatusOk);
  std::vector<std::string> expected = databaseNames();
  // Stops after 20 mismatches, so a wrong table does not print a million failures.
  uint32_t failures = 0;
  for (uint32_t cp = 0; cp < expected.size() && failures < 20; ++cp) {
    Status status = 0;
    std::string got = nameOf(&table, cp, &status);
    if (status != StatusOk || got != expected[cp]) {
      ADD_FAILURE() << "U+" << hex4(cp) << ": got \"" << got << "\", expected \""
                    << expected[cp] << "\" (status " << status << ")";
      ++failures;
    }
  }
}

// Names the standard itself gives as examples, so the test does not only agree with itself.
TEST(CharacterNames, KnownNames) {
  NameTable table;
  ASSERT_EQ(loadCharacterNames(&table), StatusOk);
  const struct {
    uint32_t cp;
    const char* name;
  } cases[] = {
      {0x0041, "LATIN CAPITAL LETTER A"},
      {0xAC00, "HANGUL SYLLABLE GA"},
      {0xD4DB, "HANGUL SYLLABLE PWILH"},
      {0xD7A3, "HANGUL SYLLABLE HIH"},
      {0xAC01, "HANGUL SYLLABLE GAG"},
      {0x4E00, "CJK UNIFIED IDEOGRAPH-4E00"},
      {0x20000, "CJK UNIFIED IDEOGRAPH-20000"},
      {0xF900, "CJK COMPATIBILITY IDEOGRAPH-F900"},
      {0x2F800, "CJK COMPATIBILITY IDEOGRAPH-2F800"},
      {0x17000, "TANGUT IDEOGRAPH-17000"},
      {0x1B170, "NUSHU CHARACTER-1B170"},
      {0x1F600, "GRINNING FACE"},
      {0x0000, "<control>"},
      {0x009F, "<control>"},
      {0xE000, "<private use>"},
      {0x10FFFD, "<private use>"},
      {0xD800, "<surrogate>"},
      {0xDFFF, "<surrogate>"},
      {0x0378, "<unassigned>"},
      {0xFFFF, "<unassigned>"},
      {0x110000, "<unassigned>"},
      {0xFFFFFFFF, "<unassigned>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameOf(&table, c.cp), c.name);
  }
}

TEST(CharacterNames, TheTextMustFit) {
  NameTable table;
  ASSERT_EQ(loadCharacterNames(&table), StatusOk);
  const char expected[] = "LATIN CAPITAL LETTER A";
  // The name has 22 letters. Room for 23 units holds it with its terminator, while 22 is one short
  // and must fail.
  const uint32_t n = sizeof expected - 1;
  char16_t text[n + 1];
  EXPECT_EQ(characterName(&table, 0x41, text, n + 1), StatusOk);
  EXPECT_EQ(text[n - 1], u'A');
  EXPECT_EQ(characterName(&table, 0x41, text, n), StatusInvalidData);
  // The successful call before left an L here, so a zero shows that the failing call emptied the
  // text.
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(characterName(&table, 0x41, text, 0), StatusInvalidParameter);
  EXPECT_EQ(characterName(nullptr, 0x41, text, n + 1), StatusInvalidParameter);
  EXPECT_EQ(text[0], 0);
}

uint32_t be32(const std::vector<uint8_t>& b, uint32_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Writes the highest byte first: the shifts are 24, 16, 8 and 0, so 0x10000000 becomes 10 00 00
// 00.
void setBe32(std::vector<uint8_t>* b, uint32_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = uint8_t(v >> (24 - 8 * i));
}

// Damage the header, the regions or the runs: the table is refused.
TEST(CharacterNames, DamagedTablesAreRefused) {
  NameTable table;
  ASSERT_EQ(loadCharacterNames(&table), StatusOk);
  const std::vector<uint8_t> good(table.bytes, table.bytes + table.size);
  // The header word at 8 is the offset of the runs, the word at 4 their count. A run takes 12
  // bytes, with its first code point at 0, its kind at 4 and another word at 8.
  const uint32_t runs = be32(good, 8);
  struct Case {
    const char* name;
    // The offset comes in as an argument because only lambdas without captures convert to a
    // function pointer. Of the two bad counts, 0x10000000 * 12 is 0xC0000000, far past the end,
    // while 0x40000000 * 12 wraps to 0 in 32 bits and would pass a check on the product alone. The
    // order case gives the second run the start of the third, so equal starts must be refused too.
    void (*damage)(std::vector<uint8_t>*, uint32_t runs);
  } cases[] = {
      {"magic", [](std::vector<uint8_t>* b, uint32_t) { (*b)[0] = 'X'; }},
      {"header cut short", [](std::vector<uint8_t>* b, uint32_t) { b->resize(40); }},
      {"cut in half", [](std::vector<uint8_t>* b, uint32_t) { b->resize(b->size() / 2); }},
      {"runs past the end", [](std::vector<uint8_t>* b, uint32_t) { setBe32(b, 4, 0x10000000); }},
      {"names index past the end",
       [](std::vector<uint8_t>* b, uint32_t) { setBe32(b, 16, uint32_t(b->size()) - 2); }},
      {"run count wraps", [](std::vector<uint8_t>* b, uint32_t) { setBe32(b, 4, 0x40000000); }},
      {"runs out of order",
       [](std::vector<uint8_t>* b, uint32_t r) { setBe32(b, r + 12, be32(*b, r + 12 + 12)); }},
      {"unknown kind", [](std::vector<uint8_t>* b, uint32_t r) { (*b)[r + 4] = 9; }},
      // The second run holds the names of U+0020 on; the first, the controls, names none.
      {"listed past the names",
       [](std::vector<uint8_t>* b, uint32_t r) { setBe32(b, r + 12 + 8, 0xFFFFFFF0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that one damage cannot hide behind another.
    std::vector<uint8_t> bytes = good;
    c.damage(&bytes, runs);
    NameTable damaged;
    EXPECT_EQ(openNameTable(bytes.data(), uint32_t(bytes.size()), &damaged), StatusInvalidData);
  }
}

// A name stream that points at words the dictionary lacks gives 13 and an empty text.
TEST(CharacterNames, DamagedNamesAnswerInvalidData) {
  NameTable table;
  ASSERT_EQ(loadCharacterNames(&table), StatusOk);
  std::vector<uint8_t> bytes(table.bytes, table.bytes + table.size);
  uint32_t names = be32(bytes, 20);
  bytes[names + 1] = 0xFF; // the first name's first token: a two-byte word past the dictionary
  bytes[names + 2] = 0xFF;
  NameTable damaged;
  // Opening must still succeed, since only the name stream was changed.
  ASSERT_EQ(openNameTable(bytes.data(), uint32_t(bytes.size()), &damaged), StatusOk);
  Status status = 0;
  // U+0020 is the first code point with a listed name, so its text begins with the damaged token.
  EXPECT_EQ(nameOf(&damaged, 0x20, &status), "");
  EXPECT_EQ(status, StatusInvalidData);
}

} // namespace
