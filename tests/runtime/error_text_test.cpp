// The fallback error text "<word>: XXXXXXXX", natively.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/runtime/error_text.h"

namespace {

// Checks the counted buffer that writeErrorFallback fills: unit 0 holds the text length plus one
// for the closing zero, and the text starts at unit 1. A count of 0 would break this helper, since
// the subtraction would then ask for an enormous string.
std::u16string textOf(const std::vector<char16_t>& buffer) {
  return std::u16string(buffer.data() + 1, buffer[0] - 1);
}

TEST(ErrorFallback, WordColonBlankAndEightUpperCaseDigits) {
  struct Case {
    const char16_t* word;
    uint32_t code;
    std::u16string text;
  };
  const Case cases[] = {
      {ErrorWordBuiltIn, 0x2000FFFF, u"Error: 2000FFFF"},
      {ErrorWordBuiltIn, 0, u"Error: 00000000"},
      {ErrorWordBuiltIn, 0xC0000005, u"Error: C0000005"},
      {u"Fehler", 0xABCDEF, u"Fehler: 00ABCDEF"},
      {u"\u30A8\u30E9\u30FC", 87, u"\u30A8\u30E9\u30FC: 00000057"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c.code);
    std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
    uint32_t length = std::u16string(c.word).size();
    uint32_t count = writeErrorFallback(c.word, length, buffer.data(), c.code);
    // For "Error: 2000FFFF" the text has 15 units, so the count is 16, the zero is at index 16 and
    // index 17 keeps its '?'.
    EXPECT_EQ(count, c.text.size() + 1);
    EXPECT_EQ(buffer[0], count);
    EXPECT_EQ(textOf(buffer), c.text);
    EXPECT_EQ(buffer[count], 0);
    EXPECT_EQ(buffer[count + 1], u'?');
  }
}

TEST(ErrorFallback, ALongWordIsCutSoTheTextFitsTheBuffer) {
  std::u16string word(400, u'w');
  // The exact room, so that the sanitizer sees a write past it.
  std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
  uint32_t count = writeErrorFallback(word.data(), word.size(), buffer.data(), 0x12345678);
  EXPECT_EQ(count, ErrorTextCapacity);
  std::u16string text = textOf(buffer);
  EXPECT_EQ(text.substr(text.size() - 10), u": 12345678");
  // The count includes the zero, leaving ErrorTextCapacity - 1 text units; the colon, blank and
  // eight digits take 10, so the word is what gets cut.
  EXPECT_EQ(text.substr(0, text.size() - 10), std::u16string(ErrorTextCapacity - 11, u'w'));
  EXPECT_EQ(buffer[ErrorTextCapacity], 0);
}

} // namespace
