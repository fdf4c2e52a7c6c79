// The status-line format of every interface language, as the module carries it, run through
// the wide formatting engine: each language's table must give a format that the engine takes
// whole, puts the three numbers in their order, and fits the 128-unit status text with the
// largest numbers.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/format/format.h"
#include "lib/text/string_tables.h"

namespace {

const uint32_t interfaceLanguages[] = {
    1025, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037,
    1038, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1048, 1049, 1050, 1051,
    1053, 1054, 1055, 1060, 1061, 1062, 1063, 1066, 1069, 2052, 2070,
};

constexpr uint32_t StatusFormat = 13;
constexpr uint32_t StatusTextUnits = 128; // the application's status text, terminator included

std::u16string countedText(const char16_t* counted) {
  if (counted == nullptr || counted[0] == 0) return u"";
  return std::u16string(counted + 1, counted + counted[0]); // without the zero
}

// The literal pieces between the directives of a status format.
std::vector<std::u16string> literalPieces(const std::u16string& format) {
  std::vector<std::u16string> pieces;
  size_t from = 0;
  for (size_t at = format.find(u"!UL"); at != std::u16string::npos;
       at = format.find(u"!UL", from)) {
    pieces.push_back(format.substr(from, at - from));
    from = at + 3;
  }
  pieces.push_back(format.substr(from));
  return pieces;
}

std::u16string decimal(uint32_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Formats the language's status line; *status receives the engine's result.
std::u16string formatStatus(uint32_t language, const FormatSlot (&values)[3], uint32_t capacity,
                            Status* status) {
  const char16_t* format = findString(GetModuleHandleA(nullptr), StatusFormat, language);
  const FormatArguments arguments = {3, format, values};
  std::vector<char16_t> line(capacity + 1, u'#');
  uint32_t bytes = 0;
  *status = formatWideBounded(line.data(), capacity, &bytes, &arguments);
  return *status == StatusOk ? std::u16string(line.data(), bytes / 2) : u"";
}

TEST(StatusFormats, EveryLanguagePutsTheThreeNumbersInOrder) {
  const FormatSlot values[3] = {1234567, 65535, 12};
  for (uint32_t language : interfaceLanguages) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    std::u16string format =
        countedText(findString(GetModuleHandleA(nullptr), StatusFormat, language));
    std::vector<std::u16string> pieces = literalPieces(format);
    ASSERT_EQ(pieces.size(), 4u);
    // The numbers may not touch a digit of the text, or they could not be read apart.
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_FALSE(!pieces[i].empty() && pieces[i][0] >= u'0' && pieces[i][0] <= u'9');
      EXPECT_FALSE(!pieces[i - 1].empty() && pieces[i - 1].back() >= u'0' &&
                   pieces[i - 1].back() <= u'9');
    }
    Status status;
    std::u16string line = formatStatus(language, values, StatusTextUnits - 1, &status);
    ASSERT_EQ(status, StatusOk);
    EXPECT_EQ(line, pieces[0] + u"1234567" + pieces[1] + u"65535" + pieces[2] + u"12" + pieces[3]);
  }
}

TEST(StatusFormats, TheLargestNumbersFitTheStatusText) {
  const FormatSlot values[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  for (uint32_t language : interfaceLanguages) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    Status status;
    std::u16string line = formatStatus(language, values, StatusTextUnits - 1, &status);
    EXPECT_EQ(status, StatusOk);
    EXPECT_NE(line.find(decimal(0xFFFFFFFFu)), std::u16string::npos);
  }
}

} // namespace
