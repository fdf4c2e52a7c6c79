// The portable string-table pieces: code pages of languages, the candidate languages, the
// string-block and message-table walkers over blocks built in memory (corrupt and cut ones
// included: every block lies in a heap copy of exactly its size, so a read past it is an
// AddressSanitizer failure), message trimming and dialog templates with extra items.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lib/text/string_blocks.h"

namespace {

// Bytes in a heap block of exactly their size.
struct ExactBytes {
  // Freed when the ExactBytes goes out of scope, so an entry pointer found inside it must not be
  // used after that.
  std::unique_ptr<uint8_t[]> data;
  uint32_t size;
};

// A size below bytes.size() cuts the block short, which is how the truncated cases are made. It
// must not exceed bytes.size(), because memcpy reads that many bytes from the vector.
ExactBytes exactCopy(const std::vector<uint8_t>& bytes, uint32_t size) {
  // For size 0 one byte is still allocated, but the recorded size stays 0, so a walker is told
  // that there is nothing to read.
  ExactBytes out{std::unique_ptr<uint8_t[]>(new uint8_t[size ? size : 1]), size};
  memcpy(out.data.get(), bytes.data(), size);
  return out;
}

// Appends the low byte first, as Windows resources store numbers: 0x1234 becomes 34 12. Bits above
// the low 16 are dropped, so a count passed in has to stay below 65536.
void put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(v & 0xFF);
  out->push_back((v >> 8) & 0xFF);
}

// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void put32(std::vector<uint8_t>* out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// A string-table block: each text becomes its count, then its units; the texts carry their
// own terminating zero as the module's tables do (an empty text: a missing string).
std::vector<uint8_t> stringBlock(const std::vector<std::u16string>& texts) {
  std::vector<uint8_t> out;
  for (const std::u16string& text : texts) {
    // The count includes the terminating zero, since that is part of the text: "Ok" with its zero
    // gives count 3 and takes 2 + 6 = 8 bytes. An empty text leaves just the two bytes of a zero
    // count.
    put16(&out, static_cast<uint32_t>(text.size()));
    for (char16_t unit : text) put16(&out, unit);
  }
  return out;
}

// Keeps the terminating zero in the result, so it can be compared directly with the text handed to
// stringBlock. The entry must not be null, as its count is read first.
std::u16string entryText(const char16_t* entry) {
  return std::u16string(entry + 1, entry + 1 + entry[0]);
}

TEST(CodePageOfLanguage, EveryListedLanguageGetsItsGroupsCodePage) {
  struct Group {
    uint32_t codePage;
    const char* languages;
  } groups[] = {
      {1252, "3 6 7 9 10 11 12 15 16 19 20 22 28 29 33 45 46 50 52 54 56 58 59 60 62 65 86 "
             "95 100 104 107 108 110 111 122 124 129 130 134 135 136"},
      {1250, "5 14 21 24 26 27 36"},
      {1251, "2 25 34 35 40 47 63 64 66 68 80 133"},
      {1253, "8"},
      {1254, "31 44 67"},
      {1255, "13"},
      {1256, "1 32 41 128 140"},
      {1257, "37 38 39"},
      {1258, "42"},
      {874, "30"},
      {932, "17"},
      {949, "18"},
      {950, "4"},
  };
  // A primary language number has 10 bits, hence 1024 slots. The first loop marks the numbers it
  // has checked, and the last loop demands code page 0 for the rest, so a language added to
  // codePageOfLanguage must be added to a group here too.
  bool listed[1024] = {};
  for (const Group& group : groups) {
    std::istringstream in(group.languages);
    uint32_t language;
    // The extraction fails at the end of the string, which ends the group.
    while (in >> language) {
      SCOPED_TRACE(language);
      listed[language] = true;
      EXPECT_EQ(codePageOfLanguage(language), group.codePage);
      // The sublanguage bits do not take part.
      EXPECT_EQ(codePageOfLanguage(language | 0x400), group.codePage);
      // 0xFC00 sets the six bits above the primary language: 7 becomes 0xFC07 and must still give
      // 1252.
      EXPECT_EQ(codePageOfLanguage(language | 0xFC00), group.codePage);
    }
  }
  for (uint32_t language = 0; language < 1024; ++language) {
    if (listed[language]) continue;
    SCOPED_TRACE(language);
    EXPECT_EQ(codePageOfLanguage(language), 0u);
  }
}

// Whole locale numbers are reduced to their low 10 bits: 0xC1A gives 0x1A = 26, a language of the
// 1250 group. Both 0x404 and 0x804 reduce to 4 and so share 950. 0x439 gives 57, which is in no
// group, hence 0.
TEST(CodePageOfLanguage, Locales) {
  struct Case {
    uint32_t locale;
    uint32_t codePage;
  } cases[] = {
      {0x407, 1252}, {0x807, 1252}, {0x41E, 874},  {0x411, 932},  {0x412, 949},
      {0x404, 950},  {0x804, 950},  {0xC04, 950},  {2052, 950},   {0x41A, 1250},
      {0x81A, 1250}, {0xC1A, 1250}, {0x419, 1251}, {0x408, 1253}, {0x41F, 1254},
      {0x40D, 1255}, {0x401, 1256}, {0x425, 1257}, {0x42A, 1258}, {0x439, 0},
      {0x445, 0},    {0, 0},        {0x3FF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(codePageOfLanguage(c.locale), c.codePage);
  }
}

// The chain is the language itself, the same primary language with sublanguage 1, then 0x409, then
// the neutral 0, with repeats left out. So 0x807 gives four entries, while 0x809 gives three
// because its second step is already 0x409. Selector 0 gives the neutral language alone and does
// not go on to English.
TEST(CandidateLanguages, ChainOfTheSelectorsLowHalf) {
  struct Case {
    uint32_t selector;
    std::vector<uint16_t> chain;
  } cases[] = {
      {0x807, {0x807, 0x407, 0x409, 0}},
      {0x809, {0x809, 0x409, 0}},
      {0x409, {0x409, 0}},
      {0, {0}},
      {0xC04, {0xC04, 0x404, 0x409, 0}},
      {0x407, {0x407, 0x409, 0}},
      {0x04E40407, {0x407, 0x409, 0}}, // the code page half plays no part
      {0x04E40000, {0}},
      {0x0007, {0x0007, 0x407, 0x409, 0}}, // neutral sublanguage
      {0x0009, {0x0009, 0x409, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // The longest chains here have four entries. The slots start at a value that occurs in no
    // expected chain, so a slot counted but not written shows up as a difference.
    uint16_t out[MaxCandidateLanguages] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
    uint32_t count = candidateLanguages(c.selector, out);
    EXPECT_EQ(std::vector<uint16_t>(out, out + count), c.chain);
  }
}

TEST(StringBlockEntry, StepsOverEntriesByTheirCounts) {
  // A block holds 16 entries, and the 13 texts left empty here still take a two-byte count.
  // Reaching index 15 therefore means stepping over both empty and filled entries.
  std::vector<std::u16string> texts(16);
  texts[0] = u"Ok";
  texts[0].push_back(0);
  texts[3] = std::u16string(u"Caf\u00e9") + u'\0';
  // With its zero this text has 301 units, more than one byte can count, so a walker that used
  // just the low byte of the count would return a short text.
  texts[15] = std::u16string(300, u'x') + u'\0';
  std::vector<uint8_t> bytes = stringBlock(texts);
  ExactBytes block = exactCopy(bytes, static_cast<uint32_t>(bytes.size()));
  for (uint32_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const char16_t* entry = stringBlockEntry(block.data.get(), block.size, i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entryText(entry), texts[i]);
  }
  // Past the last entry the block has ended.
  EXPECT_EQ(stringBlockEntry(block.data.get(), block.size, 16), nullptr);
  // The walk has to end where the block ends, however large the index is.
  EXPECT_EQ(stringBlockEntry(block.data.get(), block.size, 0xFFFFFFFF), nullptr);
}

TEST(StringBlockEntry, CorruptAndCutBlocksGiveNullWithoutReadingPastTheirSize) {
  // The entries start at bytes 0, 8 and 10. The sizes in the cases below cut the block at or just
  // beside these borders.
  std::vector<std::u16string> texts = {std::u16string(u"ab") + u'\0', u"",
                                       std::u16string(u"cdef") + u'\0'};
  std::vector<uint8_t> good = stringBlock(texts); // 8 + 2 + 12 = 22 bytes
  ASSERT_EQ(good.size(), 22u);
  std::vector<uint8_t> hugeCount = good;
  // Bytes 10 and 11 are the count of entry 2. Entries 0 and 1 lie before them and have to stay
  // reachable.
  hugeCount[10] = 0xFF; // entry 2 claims 0xFFFF units
  hugeCount[11] = 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint32_t size;
    uint32_t index;
    // A missing string counts as found: its entry is a count of 0, not null. Null means that the
    // block cannot supply the whole entry, as with size 21, where entry 2 has 11 of its 12 bytes.
    bool found;
  } cases[] = {
      {"empty block", good, 0, 0, false},
      {"one byte: half a count", good, 1, 0, false},
      {"count only, text cut", good, 2, 0, false},
      {"first entry whole", good, 8, 0, true},
      {"second count cut", good, 9, 1, false},
      {"missing string", good, 10, 1, true},
      {"third text cut by one byte", good, 21, 2, false},
      {"third whole", good, 22, 2, true},
      {"count running past the end", hugeCount, 22, 2, false},
      {"a huge count is never stepped over", hugeCount, 22, 3, false},
      {"entries before a huge count still found", hugeCount, 22, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExactBytes block = exactCopy(c.bytes, c.size);
    const char16_t* entry = stringBlockEntry(block.data.get(), block.size, c.index);
    EXPECT_EQ(entry != nullptr, c.found);
    if (entry != nullptr) EXPECT_EQ(entryText(entry), texts[c.index]);
  }
}

// A message-table resource: blocks {lowest, highest, offset}, then the entries.
struct MessageBlockSpec {
  // The range includes both ends, so 100 to 102 needs three entries. messageTable does not check
  // this, which lets a test build a range that holds nothing.
  uint32_t lowest;
  uint32_t highest;
  // Entries differ in length, so a search starts at the block's offset and steps from one length
  // to the next.
  std::vector<std::vector<uint8_t>> entries; // whole entries, head included
};

std::vector<uint8_t> ansiEntry(const std::string& text) {
  std::vector<uint8_t> out;
  // The length counts the 4-byte head as well, so "aa" gives 6. No padding is added, and the next
  // entry may start at an odd offset.
  uint32_t length = 4 + static_cast<uint32_t>(text.size());
  put16(&out, length);
  put16(&out, 0);
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// The flag 1 marks UTF-16 text. The length is in bytes, not units: u"third" gives 4 + 2 * 5 = 14.
std::vector<uint8_t> wideEntry(const std::u16string& text) {
  std::vector<uint8_t> out;
  put16(&out, 4 + 2 * static_cast<uint32_t>(text.size()));
  put16(&out, 1);
  for (char16_t unit : text) put16(&out, unit);
  return out;
}

// Works in two passes, because the block heads come first and hold the offsets of entries that are
// written after them.
std::vector<uint8_t> messageTable(const std::vector<MessageBlockSpec>& blocks) {
  std::vector<uint8_t> out;
  put32(&out, static_cast<uint32_t>(blocks.size()));
  // Offsets count from the start of the table. With three blocks the first entry lies at 4 + 12 *
  // 3 = 40.
  uint32_t offset = 4 + 12 * static_cast<uint32_t>(blocks.size());
  for (const MessageBlockSpec& block : blocks) {
    put32(&out, block.lowest);
    put32(&out, block.highest);
    put32(&out, offset);
    for (const std::vector<uint8_t>& entry : block.entries) {
      // Moves the offset past this block's entries to where the next block's begin: the first
      // block of FindsEntriesInTheirBlocks takes 11 + 12 + 14 = 37 bytes, so the second starts at
      // 40 + 37 = 77.
      offset += static_cast<uint32_t>(entry.size());
    }
  }
  for (const MessageBlockSpec& block : blocks) {
    for (const std::vector<uint8_t>& entry : block.entries) {
      out.insert(out.end(), entry.begin(), entry.end());
    }
  }
  return out;
}

// Compares text as raw bytes whatever its flag, so a UTF-16 text appears with a zero byte after
// each ASCII letter.
std::string entryBytes(const MessageEntry& entry) {
  return std::string(reinterpret_cast<const char*>(entry.text), entry.textBytes);
}

TEST(FindMessageEntry, FindsEntriesInTheirBlocks) {
  // The blocks are not in ascending order: 0xC0000005 comes before 200. A search that stopped at
  // the first range above the identifier would miss 200.
  std::vector<uint8_t> bytes = messageTable({
      {100, 102, {ansiEntry("first\r\n"), ansiEntry("second\r\n"), wideEntry(u"third")}},
      {0xC0000005, 0xC0000005, {ansiEntry("far")}},
      {200, 200, {wideEntry(u"late")}},
  });
  ExactBytes table = exactCopy(bytes, static_cast<uint32_t>(bytes.size()));
  struct Case {
    uint32_t identifier;
    bool found;
    // The UTF-16 texts are given with an explicit length, since a plain literal would end at its
    // first zero byte.
    std::string text;
    uint32_t flags;
  } cases[] = {
      {100, true, "first\r\n", 0},
      {101, true, "second\r\n", 0},
      {102, true, std::string("t\0h\0i\0r\0d\0", 10), 1},
      {0xC0000005, true, "far", 0},
      {200, true, std::string("l\0a\0t\0e\0", 8), 1},
      {99, false, "", 0},
      {103, false, "", 0},
      {199, false, "", 0},
      {0, false, "", 0},
      {0xFFFFFFFF, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    MessageEntry entry = {};
    ASSERT_EQ(findMessageEntry(table.data.get(), table.size, c.identifier, &entry), c.found);
    if (!c.found) continue;
    EXPECT_EQ(entryBytes(entry), c.text);
    EXPECT_EQ(entry.flags, c.flags);
  }
}

TEST(FindMessageEntry, CorruptTablesAreNotFoundWithoutReadingPastTheirSize) {
  std::vector<uint8_t> good = messageTable({{1, 3, {ansiEntry("aa"), ansiEntry("bbbb"),
                                                    ansiEntry("c")}}});
  // Layout: count (4), block (12), entries at 16 (6 bytes), 22 (8 bytes), 30 (5 bytes).
  ASSERT_EQ(good.size(), 35u);
  // Overwrites two bytes, low byte first, in a fresh copy of the good table. Offset 0 is the block
  // count, 12 the low half of the entry offset, and 16, 22 and 30 are the lengths of the three
  // entries.
  auto with = [&](uint32_t at, uint32_t value16) {
    std::vector<uint8_t> b = good;
    b[at] = value16 & 0xFF;
    b[at + 1] = value16 >> 8;
    return b;
  };
  std::vector<uint8_t> manyBlocks = with(0, 0xFFFF);
  manyBlocks[2] = manyBlocks[3] = 0xFF; // 0xFFFFFFFF blocks
  std::vector<uint8_t> farOffset = with(12, 0xFFF0);
  std::vector<uint8_t> hugeOffset = farOffset;
  // Adding 16 to 0xFFFFFFF0 gives 0 in 32 bits, so a bounds check made by adding first would
  // accept the offset.
  hugeOffset[14] = hugeOffset[15] = 0xFF; // 0xFFFFFFF0: wraps a careless sum
  // A length of 0 would keep the walk on the same entry, and a length of 3 would give a text of
  // minus one byte, so both end the search. Length 4 is a valid empty text. Length 6 at offset 30
  // reaches byte 36 of 35. An excessive block count does not spoil the table at once: identifier 1
  // is still found in the first block.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint32_t size;
    uint32_t identifier;
    bool found;
  } cases[] = {
      {"whole table", good, 35, 3, true},
      {"shorter than the block count", good, 3, 1, false},
      {"block cut", good, 15, 1, false},
      {"entry head cut", good, 19, 1, false},
      {"entry running past the end", good, 21, 1, false},
      {"last entry cut by one byte", good, 34, 3, false},
      {"earlier entries of a cut table", good, 34, 2, true},
      {"zero length on the way", with(16, 0), 35, 2, false},
      {"zero length at the entry", with(22, 0), 35, 2, false},
      {"length shorter than the head", with(16, 3), 35, 1, false},
      {"length exactly the head", with(16, 4), 35, 1, true},
      {"length past the end", with(30, 6), 35, 3, false},
      {"block count past the end", manyBlocks, 35, 9, false},
      {"block count past the end, early block holds it", manyBlocks, 35, 1, true},
      {"entry offset past the end", farOffset, 35, 1, false},
      {"entry offset near 2^32", hugeOffset, 35, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExactBytes table = exactCopy(c.bytes, c.size);
    MessageEntry entry = {};
    EXPECT_EQ(findMessageEntry(table.data.get(), table.size, c.identifier, &entry), c.found);
  }
}

TEST(FindMessageEntry, AnEmptyRangeSendsTheSearchToTheNextBlock) {
  // Both blocks get the same offset, 4 + 12 * 2 = 28, as the first adds no entries. Identifier 5
  // is not below the first block's lowest, so the search has to compare it with the highest too
  // before taking the block.
  std::vector<uint8_t> bytes = messageTable({
      {5, 1, {}}, // lowest above highest: holds nothing
      {5, 5, {ansiEntry("five")}},
  });
  ExactBytes table = exactCopy(bytes, static_cast<uint32_t>(bytes.size()));
  MessageEntry entry = {};
  ASSERT_TRUE(findMessageEntry(table.data.get(), table.size, 5, &entry));
  EXPECT_EQ(entryBytes(entry), "five");
}

// completeMessageText works in place: the text stands from unit 1 on, unit 0 receives the count,
// and the count includes the terminating zero. "Invalid." with CR LF has 10 units, of which 8 are
// kept, so the count is 9.
TEST(CompleteMessageText, DropsTrailingZerosReturnsAndLineFeeds) {
  struct Case {
    std::u16string text;
    std::u16string kept;
  } cases[] = {
      {u"Invalid.\r\n", u"Invalid."},
      {std::u16string(u"ab\0\0", 4), u"ab"},
      {std::u16string(u"ab\r\n\0\0", 6), u"ab"},
      {u"a\r\nb", u"a\r\nb"},
      {u" x \n\r", u" x "},
      {u"\r\n", u"\r"}, // the first unit always stays
      {std::u16string(u"\0", 1), std::u16string(u"\0", 1)},
      {u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text.begin(), c.text.end())));
    // The three extra units are the count in front, the terminating zero and a guard. For the
    // four-unit text that loses nothing, the zero lands at index 5, right before the guard at 6.
    std::vector<char16_t> buffer(c.text.size() + 3, u'#');
    std::copy(c.text.begin(), c.text.end(), buffer.begin() + 1);
    uint32_t count = completeMessageText(buffer.data(), static_cast<uint32_t>(c.text.size()));
    // An empty text gives count 1, the zero alone. A found message thus has a count of at least 1.
    EXPECT_EQ(count, c.kept.size() + 1);
    EXPECT_EQ(buffer[0], count);
    EXPECT_EQ(std::u16string(buffer.data() + 1, buffer.data() + 1 + count), c.kept + u'\0');
    // Nothing written after the terminating zero.
    for (size_t i = count + 1; i <= c.text.size(); ++i) EXPECT_EQ(buffer[i], c.text[i - 1]) << i;
    EXPECT_EQ(buffer.back(), u'#');
  }
}

// A classic template of size bytes (style, extended style, item count 2, then filler) or
// an extended one (version 1, signature 0xFFFF, help id, extended style, style, count 3).
std::vector<uint8_t> dialogBytes(bool extended, uint32_t size) {
  std::vector<uint8_t> out;
  if (extended) {
    // The first 32 bits tell the two shapes apart: a classic template has its style there. The
    // item count then lies at byte 16 in the extended shape and at byte 8 in the classic one.
    put32(&out, ExtendedTemplateSignature);
    put32(&out, 0x11111111);
    put32(&out, 0x22222222);
    put32(&out, 0x33333333);
    put16(&out, 3);
  } else {
    put32(&out, 0x80C80000);
    put32(&out, 0);
    put16(&out, 2);
  }
  while (out.size() < size) out.push_back(0xA0 + out.size() % 16);
  // Also cuts the head when size is smaller: classic size 9 and extended size 17 leave half of the
  // item count.
  out.resize(size);
  return out;
}

TEST(DialogTemplate, ExtraItemsGoAfterTheTemplateAtAMultipleOf4) {
  const uint8_t classicItems[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t extendedItems[12] = {9, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7, 7};
  // Both shapes of items are passed together, and the template's own shape decides which is
  // appended. The arrays differ in length and content, so a wrong choice is seen.
  DialogExtraItems extra = {2, classicItems, sizeof classicItems, extendedItems,
                            sizeof extendedItems};
  struct Case {
    bool extended;
    uint32_t size;
    uint32_t itemsAt;
    uint32_t countAt;
    uint32_t countBefore;
  } cases[] = {
      {false, 18, 20, 8, 2}, {false, 20, 20, 8, 2}, {false, 21, 24, 8, 2},
      {true, 26, 28, 16, 3}, {true, 28, 28, 16, 3}, {true, 31, 32, 16, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.extended ? "extended " : "classic ") << c.size);
    std::vector<uint8_t> dialog = dialogBytes(c.extended, c.size);
    const uint8_t* items = c.extended ? extendedItems : classicItems;
    uint32_t itemsSize = c.extended ? sizeof extendedItems : sizeof classicItems;
    uint32_t blockSize = dialogTemplateBlockSize(dialog.data(), c.size, &extra);
    // The block size allows 4 bytes for alignment, whatever the padding turns out to be: a classic
    // size of 21 reserves 21 + 4 + 8 = 33 bytes, while the composed template uses 24 + 8 = 32.
    ASSERT_EQ(blockSize, c.size + 4 + itemsSize);
    // The filler differs from 0, so the zeros expected in the gap before the items must have been
    // written by composeDialogTemplate.
    std::vector<uint8_t> block(blockSize, 0xEE);
    EXPECT_EQ(composeDialogTemplate(block.data(), dialog.data(), c.size, &extra),
              c.itemsAt + itemsSize);
    // The low byte holds the sum, 2 + 2 or 3 + 2. The rest of the template must stay as it was.
    EXPECT_EQ(block[c.countAt], c.countBefore + 2);
    EXPECT_EQ(block[c.countAt + 1], 0);
    for (uint32_t i = 0; i < c.size; ++i) {
      if (i != c.countAt && i != c.countAt + 1) EXPECT_EQ(block[i], dialog[i]) << i;
    }
    for (uint32_t i = c.size; i < c.itemsAt; ++i) EXPECT_EQ(block[i], 0) << i;
    EXPECT_EQ(memcmp(block.data() + c.itemsAt, items, itemsSize), 0);
  }
}

TEST(DialogTemplate, WithoutExtraItemsTheBlockIsACopy) {
  std::vector<uint8_t> dialog = dialogBytes(false, 30);
  const uint8_t items[4] = {1, 2, 3, 4};
  // The count of 0 decides, not the pointers: items are given but not added. The size 30 is also
  // left without padding to 32.
  DialogExtraItems none = {0, items, sizeof items, items, sizeof items};
  ASSERT_EQ(dialogTemplateBlockSize(dialog.data(), 30, &none), 30u);
  ASSERT_EQ(dialogTemplateBlockSize(dialog.data(), 30, nullptr), 30u);
  std::vector<uint8_t> block(30);
  EXPECT_EQ(composeDialogTemplate(block.data(), dialog.data(), 30, &none), 30u);
  EXPECT_EQ(block, dialog);
}

TEST(DialogTemplate, TemplatesTooShortForTheirCountOrAbsentItemsAreRefused) {
  const uint8_t items[4] = {1, 2, 3, 4};
  DialogExtraItems extra = {1, items, sizeof items, items, sizeof items};
  // A count and sizes without item data: the result must be 0 rather than a block whose count
  // promises items that nobody supplied.
  DialogExtraItems noItems = {1, nullptr, 4, nullptr, 4};
  struct Case {
    const char* what;
    bool extended;
    uint32_t size;
    const DialogExtraItems* extra;
    // Zero means refused. A classic template of 10 bytes is just long enough to hold its count and
    // gives 10 + 4 + 4 = 18.
    uint32_t blockSize;
  } cases[] = {
      {"classic cut before the count", false, 9, &extra, 0},
      {"classic ending with the count", false, 10, &extra, 10 + 4 + 4},
      {"extended cut before the count", true, 17, &extra, 0},
      {"extended ending with the count", true, 18, &extra, 18 + 4 + 4},
      {"items absent", false, 20, &noItems, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> dialog = dialogBytes(c.extended, c.size);
    ExactBytes exact = exactCopy(dialog, c.size);
    EXPECT_EQ(dialogTemplateBlockSize(exact.data.get(), c.size, c.extra), c.blockSize);
  }
}

} // namespace
