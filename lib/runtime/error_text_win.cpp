// System error texts through the module's tables and the platform; drawing-object checks.
#include "lib/runtime/error_text.h"

#include <windows.h>

#include "lib/runtime/os_version.h"
#include "lib/runtime/status.h"
#include "lib/runtime/startup.h"
#include "lib/text/string_tables.h"

namespace {

constexpr uint32_t ErrorWordString = 20008;
constexpr uint32_t AnsiTextRoom = 255;

// The platform's text for code, into ansi (AnsiTextRoom bytes); its length, 0 when it has none.
DWORD platformText(uint32_t code, uint32_t language, char* ansi) {
  return FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                        language, ansi, AnsiTextRoom, nullptr);
}

// Converts the platform's text with its zero into the counted buffer; the count, or 0.
uint32_t widenPlatformText(const char* ansi, DWORD length, char16_t* buffer) {
  int units = MultiByteToWideChar(CP_ACP, MB_COMPOSITE, ansi, static_cast<int>(length + 1),
                                  reinterpret_cast<wchar_t*>(buffer + 1), AnsiTextRoom);
  if (units <= 0) return 0;
  buffer[0] = static_cast<char16_t>(units);
  return static_cast<uint32_t>(units);
}

// Steps 2 and 3: the platform's text in the language, else in the default language.
bool systemText(char16_t* buffer, uint32_t code, uint32_t language) {
  char ansi[AnsiTextRoom + 1];
  DWORD length = platformText(code, language, ansi);
  if (length == 0) length = platformText(code, 0, ansi);
  if (length == 0 || length >= AnsiTextRoom) return false;
  return widenPlatformText(ansi, length, buffer) != 0;
}

// Units of a counted string before its zero (or its count).
uint32_t countedLength(const char16_t* counted) {
  uint32_t count = counted[0];
  uint32_t length = 0;
  while (length < count && counted[1 + length] != 0) ++length;
  return length;
}

// Step 4: the module's word for "Error" (string 20008), else the built-in one.
void fallbackText(HINSTANCE module, char16_t* buffer, uint32_t code, uint32_t language) {
  const char16_t* word = module ? findString(module, ErrorWordString, language) : nullptr;
  uint32_t length = word != nullptr ? countedLength(word) : 0;
  if (length != 0) {
    writeErrorFallback(word + 1, length, buffer, code);
    return;
  }
  writeErrorFallback(ErrorWordBuiltIn, 5, buffer, code);
}

// On the NT family the platform knows the object's type; elsewhere any handle passes.
uint32_t isObjectOfType(void* handle, DWORD type) {
  if (osVersionFlags() & OsNtFamily) return GetObjectType(static_cast<HGDIOBJ>(handle)) == type;
  return handle != nullptr;
}

} // namespace

void systemErrorText(HINSTANCE module, char16_t* buffer, uint32_t code, uint32_t language) {
  if (isAbsent(buffer)) return;
  language &= 0xFFFF;
  if (module != nullptr && code > 0xFFFF &&
      findMessageText(module, code, buffer, ErrorTextCapacity, language) != 0)
    return;
  if (systemText(buffer, code, language)) return;
  fallbackText(module, buffer, code, language);
}

uint32_t isFontObject(void* handle) { return isObjectOfType(handle, OBJ_FONT); }

uint32_t isBitmapObject(void* handle) { return isObjectOfType(handle, OBJ_BITMAP); }
