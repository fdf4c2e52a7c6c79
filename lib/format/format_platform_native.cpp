// Native test stand-in for the platform's code-page conversion: it knows code page 1252 only
// and maps just the units below 256, each to the byte of the same value (the true code page
// differs in 0x80 to 0x9F); any other unit or code page fails, as an unmappable conversion
// does. The native build serves the tests and fuzzers only.
#include "lib/format/format_platform.h"

uint32_t userCodePage() { return 1252; }

uint32_t wideToCodePage(uint32_t codePage, const char16_t* units, uint32_t count, char* out,
                        uint32_t capacity) {
  if (codePage != 1252 || count == 0 || count > capacity) return 0;
  for (uint32_t i = 0; i < count; i++) {
    if (units[i] >= 256) return 0;
    out[i] = static_cast<char>(units[i]);
  }
  return count;
}
