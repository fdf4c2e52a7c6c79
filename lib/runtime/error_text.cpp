// The fallback error text, built without the platform.
#include "lib/runtime/error_text.h"

#include "lib/format/numbers.h"

const char16_t ErrorWordBuiltIn[] = u"Error";

namespace {

// ": " and eight digits follow the word.
constexpr uint32_t FallbackTailLength = 10;

} // namespace

uint32_t writeErrorFallback(const char16_t* word, uint32_t wordLength, char16_t* buffer,
                            uint32_t code) {
  // A translated word of any length must leave room for the tail and the zero.
  uint32_t room = ErrorTextCapacity - 1 - FallbackTailLength;
  if (wordLength > room) wordLength = room;
  char16_t* out = buffer + 1;
  for (uint32_t i = 0; i < wordLength; ++i) *out++ = word[i];
  *out++ = u':';
  *out++ = u' ';
  out = writeHex32(code, out);
  *out++ = 0;
  uint32_t count = static_cast<uint32_t>(out - (buffer + 1));
  buffer[0] = static_cast<char16_t>(count);
  return count;
}
