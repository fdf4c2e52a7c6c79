/*
 * Writes rows and messages straight to the process's standard handles and keeps no buffer between
 * calls. UTF-16 parts go through writeUtf8 and fixed ASCII parts through writeAscii, so one line
 * takes several WriteFile calls.
 */
#include "app/report/report_output_win.h"

#include <windows.h>

#include "lib/format/numbers.h"
#include "lib/runtime/error_text.h"

namespace {

// Sends UTF-16 text to a standard handle as UTF-8.
void writeUtf8(DWORD which, const char16_t* text, uint32_t units) {
  // A chunk has at most 1024 units and a unit needs at most 3 bytes in UTF-8, so 3072 bytes are
  // the most a chunk can fill.
  char bytes[4096];
  HANDLE handle = GetStdHandle(which);
  while (units > 0) {
    uint32_t chunk = units > 1024 ? 1024 : units;
    // Keep a surrogate pair in one chunk.
    if (chunk < units && text[chunk - 1] >= 0xD800 && text[chunk - 1] <= 0xDBFF) --chunk;
    int n = WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(text), int(chunk),
                                bytes, int(sizeof(bytes)), nullptr, nullptr);
    DWORD written = 0;
    // A chunk that cannot be converted gives n == 0 and is skipped; the loop moves on by units,
    // not by bytes written.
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
  char16_t text[1 + ErrorTextCapacity];
  systemErrorText(nullptr, text, status, 0);
  // text[0] is one more than the number of units, which start at text[1], so text[n] is the last
  // one. Two letters and a line feed give n = 3, trimmed to 2.
  uint32_t n = text[0] ? text[0] - 1u : 0u;
  while (n > 0 && (text[n] == u'\r' || text[n] == u'\n' || text[n] == u' ')) --n;
  // Two units are kept for the closing bracket and the terminator. The subtraction is unsigned, so
  // capacity must reach at least that far past the cursor.
  uint32_t room = capacity - uint32_t(cursor - out) - 2;
  for (uint32_t i = 0; i < n && i < room; ++i) *cursor++ = text[1 + i];
  *cursor++ = u')';
  *cursor = 0;
}
