// Locale-ordered comparison of texts and of list items, through the platform.
#include "lib/format/string_utils.h"

#include <windows.h>

#include "lib/format/compare_buffer.h"
#include "lib/runtime/memory.h"

namespace {

// The platform's answer (1, 2 or 3) as -1, 0 or 1; a failed comparison (0) counts as equal.
int32_t orderOf(int answer) { return answer == 0 ? 0 : answer - 2; }

uint32_t localeOf(uint32_t selector) { return selector & 0xFFFF; }
uint32_t codePageOf(uint32_t selector) { return selector >> 16; }

int compareUtf16(uint32_t selector, const char16_t* text1, int length1, const char16_t* text2,
                 int length2) {
  return CompareStringW(localeOf(selector), NORM_IGNORECASE,
                        reinterpret_cast<const wchar_t*>(text1), length1,
                        reinterpret_cast<const wchar_t*>(text2), length2);
}

// Bytes produced by converting count units into room bytes; 0 when it fails. A room of 0
// never reaches the platform, which would answer it with the size it needs.
int toCodePage(uint32_t selector, const char16_t* text, uint32_t count, char* out, uint32_t room) {
  if (count == 0 || room == 0) return 0;
  int bytes = WideCharToMultiByte(codePageOf(selector), 0, reinterpret_cast<const wchar_t*>(text),
                                  static_cast<int>(count), out, static_cast<int>(room), nullptr,
                                  nullptr);
  return bytes > 0 ? bytes : 0;
}

// Converts both texts into their buffers (twice their lengths each) and compares the bytes.
int compareConverted(uint32_t selector, const char16_t* text1, uint32_t length1, char* buffer1,
                     const char16_t* text2, uint32_t length2, char* buffer2) {
  int bytes1 = toCodePage(selector, text1, length1, buffer1, length1 * 2);
  int bytes2 = toCodePage(selector, text2, length2, buffer2, length2 * 2);
  return CompareStringA(localeOf(selector), NORM_IGNORECASE, buffer1, bytes1, buffer2, bytes2);
}

// A text of at most this many units still has a byte buffer of twice its length.
constexpr uint32_t MaxConvertedUnits = 0x7FFFFFFF;

const char16_t* itemText(const void* item) {
  if (isAbsent(item)) return nullptr;
  const char16_t* text = *static_cast<const char16_t* const*>(item);
  return isAbsent(text) ? nullptr : text;
}

int compareItemTexts(const char16_t* counted1, const char16_t* counted2,
                     const ItemCompareState* state) {
  uint32_t count1 = counted1[0];
  uint32_t count2 = counted2[0];
  if (state->wide) {
    return compareUtf16(state->locale, counted1 + 1, static_cast<int>(count1), counted2 + 1,
                        static_cast<int>(count2));
  }
  char* buffer1 = static_cast<char*>(compareBufferAlloc(count1 * 2));
  char* buffer2 = static_cast<char*>(compareBufferAlloc(count2 * 2));
  int answer = 0;
  if (buffer1 && buffer2) {
    answer = compareConverted(state->locale, counted1 + 1, count1, buffer1, counted2 + 1, count2,
                              buffer2);
  }
  compareBufferFree(buffer1);
  compareBufferFree(buffer2);
  return answer;
}

} // namespace

int32_t compareText(const char16_t* text1, const char16_t* text2, int32_t length1,
                    int32_t length2, uint32_t selector, uint32_t wide) {
  if (isAbsent(text1) || isAbsent(text2)) return 0;
  if (wide) return orderOf(compareUtf16(selector, text1, length1, text2, length2));
  // Any negative length counts as "up to the zero", not only -1: a byte size of twice a
  // negative length would be meaningless.
  uint32_t units1 = length1 < 0 ? wideLength(text1) : static_cast<uint32_t>(length1);
  uint32_t units2 = length2 < 0 ? wideLength(text2) : static_cast<uint32_t>(length2);
  if (units1 > MaxConvertedUnits || units2 > MaxConvertedUnits) return 0;
  char* buffer1 = static_cast<char*>(memAlloc(AllocProcessHeap, 0, units1 * 2));
  char* buffer2 = static_cast<char*>(memAlloc(AllocProcessHeap, 0, units2 * 2));
  int answer = 0;
  if (buffer1 && buffer2) {
    answer = compareConverted(selector, text1, units1, buffer1, text2, units2, buffer2);
  }
  memFree(AllocProcessHeap, buffer1);
  memFree(AllocProcessHeap, buffer2);
  return orderOf(answer);
}

int32_t compareItems(const void* item1, const void* item2, const ItemCompareState* state) {
  if (item1 == item2) return 0;
  const char16_t* text1 = itemText(item1);
  const char16_t* text2 = itemText(item2);
  if (text1 == nullptr) return text2 == nullptr ? 0 : -1;
  if (text2 == nullptr) return 1;
  if (isAbsent(state)) return 0;
  int32_t order = orderOf(compareItemTexts(text1, text2, state));
  return state->sortOrder == -1 ? -order : order;
}
