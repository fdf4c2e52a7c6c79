/*
 * Formats a status as its decimal code, then the system's message in parentheses with trailing
 * line ends and spaces trimmed off.
 */
#include "app/report/report_status_win.h"

#include <windows.h>

#include "lib/runtime/error_text.h"

void describeStatus(uint32_t status, char16_t* out, uint32_t capacity) {
  char16_t* cursor = out;
  char16_t digits[10];
  uint32_t n = 0, v = status;
  do digits[n++] = char16_t(u'0' + v % 10), v /= 10; while (v);
  while (n) *cursor++ = digits[--n];
  *cursor++ = u' ';
  *cursor++ = u'(';
  char16_t text[1 + ErrorTextCapacity];
  systemErrorText(nullptr, text, status, 0);
  uint32_t units = text[0] ? text[0] - 1u : 0u;
  while (units > 0 && (text[units] == u'\r' || text[units] == u'\n' || text[units] == u' ')) --units;
  // Two units stay reserved for the closing parenthesis and the zero, so a longer message is cut.
  uint32_t room = capacity - uint32_t(cursor - out) - 2;
  for (uint32_t i = 0; i < units && i < room; ++i) *cursor++ = text[1 + i];
  *cursor++ = u')';
  *cursor = 0;
}

