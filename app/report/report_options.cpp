#include "app/report/report_options.h"

#include "lib/format/numbers.h"

namespace {

struct CommandName {
  const char* name;
  uint32_t command;
};

const CommandName Commands[] = {
    {"ranges", CommandRanges},   {"text-ranges", CommandTextRanges},
    {"codepoints", CommandCodePoints}, {"charmap", CommandCharMap},
    {"counts", CommandCounts},   {"status", CommandStatus},
    {"scan", CommandScan},       {"default-font", CommandDefaultFont},
};

bool equals(const char16_t* a, const char* b) {
  while (*a && *b && *a == char16_t(uint8_t(*b))) ++a, ++b;
  return *a == 0 && *b == 0;
}

uint32_t length(const char16_t* s) {
  uint32_t n = 0;
  while (s[n]) ++n;
  return n;
}

// A whole decimal number, or 0x and hexadecimal digits; false for anything else.
bool parseNumber(const char16_t* s, uint32_t* value) {
  uint32_t n = length(s);
  const char16_t* after = nullptr;
  if (n > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) {
    char16_t upper[16];
    if (n - 2 > 8) return false;
    for (uint32_t i = 2; i <= n; ++i)
      upper[i - 2] = (s[i] >= u'a' && s[i] <= u'f') ? char16_t(s[i] - 32) : s[i];
    *value = parseHex(upper, n - 2, &after);
    return after == upper + (n - 2);
  }
  if (n == 0 || n > 9) return false;
  int32_t v = parseDecimal(s, n, &after);
  *value = uint32_t(v);
  return after == s + n && v >= 0;
}

// "HEX,HEX,..." into UTF-16 units; lower-case digits are taken too.
bool parseUnits(const char16_t* s, ReportOptions* o) {
  o->textLength = 0;
  while (*s) {
    char16_t digits[5];
    uint32_t n = 0;
    while (*s && *s != u',') {
      if (n == 4) return false;
      char16_t c = *s++;
      digits[n++] = (c >= u'a' && c <= u'f') ? char16_t(c - 32) : c;
    }
    if (n == 0 || o->textLength == ReportTextUnits) return false;
    const char16_t* after = nullptr;
    o->text[o->textLength++] = char16_t(parseHex(digits, n, &after));
    if (after != digits + n) return false;
    if (*s == u',' && *++s == 0) return false;
  }
  return o->textLength != 0;
}

bool setText(const char16_t* s, ReportOptions* o) {
  uint32_t n = length(s);
  if (n > ReportTextUnits) return false;
  for (uint32_t i = 0; i < n; ++i) o->text[i] = s[i];
  o->textLength = n;
  return true;
}

const char* takeOption(const char16_t* name, const char16_t* value, ReportOptions* o) {
  if (value == nullptr) return "an option lacks its value";
  if (equals(name, "--face")) o->face = value;
  else if (equals(name, "--file")) o->file = value;
  else if (equals(name, "--size")) {
    if (!parseNumber(value, &o->points) || o->points == 0 || o->points > 1000)
      return "--size takes a number of points from 1 to 1000";
  } else if (equals(name, "--lang")) {
    if (!parseNumber(value, &o->language) || o->language > 0xFFFF)
      return "--lang takes a locale identifier such as 1033 or 0x0409";
  } else if (equals(name, "--blocks")) {
    if (equals(value, "ucd")) o->blocks = BlocksUcd;
    else if (equals(value, "program")) o->blocks = BlocksProgram;
    else return "--blocks takes ucd or program";
  } else if (equals(name, "--text")) {
    if (!setText(value, o)) return "--text is too long";
  } else if (equals(name, "--units")) {
    if (!parseUnits(value, o)) return "--units takes hexadecimal UTF-16 units: HEX,HEX,...";
  } else {
    return "unknown option";
  }
  return nullptr;
}

} // namespace

void parseReportOptions(int argc, const char16_t* const* argv, ReportOptions* o) {
  o->face = o->file = nullptr;
  o->points = 12;
  o->language = 0;
  o->textLength = 0;
  o->command = CommandNone;
  o->blocks = BlocksProgram;
  o->error = nullptr;
  for (int i = 0; i < argc && !o->error; ++i) {
    const char16_t* arg = argv[i];
    if (arg[0] == u'-' && arg[1] == u'-') {
      o->error = takeOption(arg, i + 1 < argc ? argv[i + 1] : nullptr, o);
      ++i;
      continue;
    }
    if (o->command != CommandNone) {
      o->error = "only one command may be given";
      break;
    }
    for (const CommandName& c : Commands)
      if (equals(arg, c.name)) o->command = c.command;
    if (o->command == CommandNone) o->error = "unknown command";
  }
  if (!o->error && o->command == CommandNone) o->error = "no command given";
}

bool commandNeedsFont(uint32_t command) {
  return command != CommandTextRanges && command != CommandCodePoints &&
         command != CommandDefaultFont;
}
