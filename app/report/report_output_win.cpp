#include "app/report/report_output_win.h"

#include <windows.h>

#include "lib/format/numbers.h"

namespace {

// Sends UTF-16 text to a standard handle as UTF-8.
void writeUtf8(DWORD which, const char16_t* text, uint32_t units) {
  char bytes[4096];
  HANDLE handle = GetStdHandle(which);
  while (units > 0) {
    uint32_t chunk = units > 1024 ? 1024 : units;
    // Keep a surrogate pair in one chunk.
    if (chunk < units && text[chunk - 1] >= 0xD800 && text[chunk - 1] <= 0xDBFF) --chunk;
    int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(text), int(chunk),
                                bytes, int(sizeof(bytes)), nullptr, nullptr);
    DWORD written = 0;
    if (n > 0) WriteFile(handle, bytes, DWORD(n), &written, nullptr);
    text += chunk;
    units -= chunk;
  }
}

uint32_t unitsOf(const char16_t* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  return n;
}

void writeAscii(DWORD which, const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(which), text, DWORD(lstrlenA(text)), &written, nullptr);
}

} // namespace

void writeRow(void*, const char16_t* const* columns, uint32_t columnCount) {
  const char16_t tab = u'\t';
  for (uint32_t i = 0; i < columnCount; ++i) {
    if (i > 0) writeUtf8(STD_OUTPUT_HANDLE, &tab, 1);
    writeUtf8(STD_OUTPUT_HANDLE, columns[i], unitsOf(columns[i]));
  }
  writeAscii(STD_OUTPUT_HANDLE, "\n");
}

void writeLine(const char16_t* text) { writeRow(nullptr, &text, 1); }

void writeError(const char* message, const char16_t* detail) {
  writeAscii(STD_ERROR_HANDLE, "velmora-report: ");
  writeAscii(STD_ERROR_HANDLE, message);
  if (detail) {
    writeAscii(STD_ERROR_HANDLE, ": ");
    writeUtf8(STD_ERROR_HANDLE, detail, unitsOf(detail));
  }
  writeAscii(STD_ERROR_HANDLE, "\n");
}

void describeStatus(uint32_t status, char16_t* out, uint32_t capacity) {
  char16_t* cursor = writeUnsigned(status, out);
  *cursor++ = u' ';
  *cursor++ = u'(';
  uint32_t room = capacity - uint32_t(cursor - out) - 2;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           status, 0, reinterpret_cast<wchar_t*>(cursor), room, nullptr);
  while (n > 0 && (cursor[n - 1] == u'\r' || cursor[n - 1] == u'\n' || cursor[n - 1] == u' ')) --n;
  if (n == 0) {
    cursor = writeHex32(status, cursor);
  } else {
    cursor += n;
  }
  *cursor++ = u')';
  *cursor = 0;
}
