// The narrow engine's platform calls: the user's code page from the locale selection, and
// WideCharToMultiByte.
#include <windows.h>

#include "lib/format/format_platform.h"
#include "lib/text/string_tables.h"

uint32_t userCodePage() { return selectLocale(0) >> 16; }

uint32_t wideToCodePage(uint32_t codePage, const char16_t* units, uint32_t count, char* out,
                        uint32_t capacity) {
  if (count == 0 || count > 0x7FFFFFFFu || capacity > 0x7FFFFFFFu) return 0;
  int written = WideCharToMultiByte(codePage, 0, reinterpret_cast<const wchar_t*>(units),
                                    static_cast<int>(count), out, static_cast<int>(capacity),
                                    nullptr, nullptr);
  return written > 0 ? static_cast<uint32_t>(written) : 0;
}
