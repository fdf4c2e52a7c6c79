// System error texts and drawing-object checks on the real platform.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/runtime/error_text.h"
#include "lib/runtime/os_version.h"
#include "lib/runtime/startup.h"
#include "lib/text/string_tables.h"

namespace {

class ErrorText : public testing::Test {
protected:
  void SetUp() override { libraryStartup(GetModuleHandleA(nullptr)); }
};

// The text in a counted buffer, checked for its count and zero.
std::u16string textOf(const std::vector<char16_t>& buffer) {
  uint32_t count = buffer[0];
  EXPECT_GE(count, 1u);
  EXPECT_LE(count, ErrorTextCapacity);
  EXPECT_EQ(buffer[count], 0) << "the count includes the zero";
  return std::u16string(buffer.data() + 1, count - 1);
}

// What the platform says for code, as the library converts it.
std::u16string platformText(uint32_t code) {
  char ansi[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, ansi, sizeof(ansi) - 1, nullptr);
  if (length == 0) return u"";
  wchar_t wide[256];
  int units = MultiByteToWideChar(CP_ACP, MB_COMPOSITE, ansi, length, wide, 256);
  return std::u16string(reinterpret_cast<char16_t*>(wide), units);
}

TEST_F(ErrorText, PlatformTextWithItsLineEnd) {
  for (uint32_t code : {87u, 2u, 8u}) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    std::u16string expected = platformText(code);
    ASSERT_FALSE(expected.empty()) << "the platform has a text for this code";
    std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
    systemErrorText(nullptr, buffer.data(), code, 0);
    std::u16string text = textOf(buffer);
    EXPECT_EQ(text, expected);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
  }
}

TEST_F(ErrorText, AnUnknownLanguageFallsBackToTheDefaultOne) {
  std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
  systemErrorText(nullptr, buffer.data(), 87, 0x0436); // a language without system texts
  EXPECT_EQ(textOf(buffer), platformText(87));
}

TEST_F(ErrorText, NoTextAnywhereGivesErrorAndTheCode) {
  for (uint32_t code : {0x2000FFFFu, 0xE0001234u}) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << code);
    ASSERT_TRUE(platformText(code).empty());
    std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
    systemErrorText(nullptr, buffer.data(), code, 0);
    char16_t digits[9];
    for (int i = 0; i < 8; ++i) digits[i] = u"0123456789ABCDEF"[(code >> (28 - 4 * i)) & 15];
    digits[8] = 0;
    EXPECT_EQ(textOf(buffer), u"Error: " + std::u16string(digits));
  }
}

TEST_F(ErrorText, AModuleGivesItsOwnWordForError) {
  // German: the module's word differs from the built-in English one, so only the module's
  // string table can have given it.
  HMODULE module = GetModuleHandleA(nullptr);
  const uint32_t german = 0x0407;
  const char16_t* word = findString(module, 20008, german);
  ASSERT_NE(nullptr, word);
  ASSERT_EQ(u"Fehler", std::u16string(word + 1, word[0] - 1));
  std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
  // A code above 0xFFFF with no message table in the module and no system text.
  systemErrorText(module, buffer.data(), 0x2000FFFF, german);
  EXPECT_EQ(textOf(buffer), u"Fehler: 2000FFFF");
}

TEST_F(ErrorText, AnAbsentBufferIsNotWritten) {
  // A string identifier in place of a buffer must not be dereferenced.
  systemErrorText(nullptr, reinterpret_cast<char16_t*>(static_cast<uintptr_t>(0x100)), 87, 0);
  systemErrorText(nullptr, nullptr, 0x2000FFFF, 0);
  SUCCEED();
}

// The module's own text of code as the platform reads it from the module.
std::u16string moduleText(HMODULE module, uint32_t code, uint32_t language) {
  wchar_t wide[300];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                module, code, language, wide, 300, nullptr);
  return std::u16string(reinterpret_cast<char16_t*>(wide), length);
}

TEST_F(ErrorText, AModulesMessageTableAnswersCodesAboveFFFF) {
  // The platform's base library carries a message table with a few codes above 0xFFFF.
  HMODULE module = LoadLibraryExA("kernelbase.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  const uint32_t english = 0x0409;
  const uint32_t failure = 0x80004005;
  std::u16string tableText = moduleText(module, failure, english);
  ASSERT_GE(tableText.size(), 2u);
  ASSERT_EQ(tableText.substr(tableText.size() - 2), u"\r\n");

  std::vector<char16_t> buffer(1 + ErrorTextCapacity, u'?');
  systemErrorText(module, buffer.data(), failure, english);
  // The module's table gives the text without its line end, which the platform's keeps.
  EXPECT_EQ(textOf(buffer), tableText.substr(0, tableText.size() - 2));

  // A code up to 0xFFFF is the platform's even when the module has it.
  std::fill(buffer.begin(), buffer.end(), u'?');
  systemErrorText(module, buffer.data(), 87, english);
  EXPECT_EQ(textOf(buffer), platformText(87));
  FreeLibrary(module);
}

TEST_F(ErrorText, ObjectChecksOnTheNtFamily) {
  ASSERT_NE(osVersionFlags() & OsNtFamily, 0u) << "Wine reports an NT-family system";
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(bitmap && font && brush);
  struct Case {
    void* handle;
    uint32_t font;
    uint32_t bitmap;
  };
  const Case cases[] = {
      {bitmap, 0, 1},
      {font, 1, 0},
      {brush, 0, 0},
      {GetStockObject(DEFAULT_GUI_FONT), 1, 0},
      {nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
    EXPECT_EQ(isFontObject(c.handle), c.font);
    EXPECT_EQ(isBitmapObject(c.handle), c.bitmap);
  }
  DeleteObject(brush);
  DeleteObject(font);
  EXPECT_EQ(isBitmapObject(bitmap), 1u);
  DeleteObject(bitmap);
  EXPECT_EQ(isBitmapObject(bitmap), 0u) << "a deleted bitmap is no bitmap";
}

} // namespace
