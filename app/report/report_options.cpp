/*
 * Turns an argument array into a ReportOptions, from left to right, and stops at the first
 * refusal. An argument is tried as a flag, then as an option that takes the next argument as its
 * value; one without two leading dashes is the command. Names are looked up in the tables Commands
 * and ValueOptions, and the bits in given catch repeats. Faces, files and paths are kept as
 * pointers into argv, so argv must outlive the options. An option that replaces the text goes
 * through setOwnedText, which frees the previous block if it was owned.
 */
#include "app/report/report_options.h"

#include "lib/format/numbers.h"
#include "lib/runtime/memory.h"

namespace {

struct CommandName {
  const char* name;
  uint32_t command;
};

// Parsing goes from name to value and commandName from value to name, so one row here serves both.
const CommandName Commands[] = {
    {"ranges", CommandRanges},   {"text-ranges", CommandTextRanges},
    {"codepoints", CommandCodePoints}, {"charmap", CommandCharMap},
    {"counts", CommandCounts},   {"status", CommandStatus},
    {"scan", CommandScan},       {"health", CommandHealth},
    {"fonts", CommandFonts},     {"compare", CommandCompare},
    {"default-font", CommandDefaultFont},
};

// Both texts must end together: "scan" matches neither "scanner" nor "sca". The cast through
// uint8_t keeps a byte of 0x80 or above from being widened as a negative char.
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
    // Eight digits fill 32 bits, and the limit also keeps the copy below within upper.
    if (n - 2 > 8) return false;
    // The copy runs to i == n so that the terminator comes along. 0x0409 leaves "0409", which
    // gives 1033.
    for (uint32_t i = 2; i <= n; ++i)
      upper[i - 2] = (s[i] >= u'a' && s[i] <= u'f') ? char16_t(s[i] - 32) : s[i];
    *value = parseHex(upper, n - 2, &after);
    return after == upper + (n - 2);
  }
  // Nine digits at most, so the largest value, 999999999, still fits an int32_t.
  if (n == 0 || n > 9) return false;
  int32_t v = parseDecimal(s, n, &after);
  *value = uint32_t(v);
  return after == s + n && v >= 0;
}

// "HEX,HEX,..." into UTF-16 units (a block of one unit per comma and one more); lower-case
// digits are taken too.
bool parseUnits(const char16_t* s, ReportOptions* o) {
  // "41,3b1" has one comma and so gets room for 2 units. A group adds at most one unit, so count
  // cannot pass room.
  uint32_t room = 1;
  for (const char16_t* p = s; *p; ++p) room += *p == u',';
  char16_t* units = static_cast<char16_t*>(memAlloc(AllocProcessHeap, 0, room * 2u));
  if (units == nullptr) return false;
  uint32_t count = 0;
  bool ok = *s != 0;
  while (ok && *s) {
    char16_t digits[5];
    uint32_t n = 0;
    while (ok && *s && *s != u',') {
      // A fifth character in a group refuses the list, since a UTF-16 unit has at most four
      // hexadecimal digits.
      if (n == 4) ok = false;
      else {
        char16_t c = *s++;
        digits[n++] = (c >= u'a' && c <= u'f') ? char16_t(c - 32) : c;
      }
    }
    const char16_t* after = nullptr;
    if (ok && n > 0) units[count++] = char16_t(parseHex(digits, n, &after));
    // An empty group, as in "41,,42", or a character that parseHex did not take refuses the whole
    // list.
    ok = ok && n > 0 && after == digits + n;
    // Steps over the comma and refuses a list that ends with one.
    if (ok && *s == u',' && *++s == 0) ok = false;
  }
  if (!ok) {
    memFree(AllocProcessHeap, units);
    return false;
  }
  // The block passes to the options on success only; a refused list leaves the earlier text as it
  // was.
  setOwnedText(o, units, count);
  return true;
}

void setText(const char16_t* s, ReportOptions* o) {
  // Frees an owned block before the pointer is replaced and leaves ownsText false, which keeps the
  // argv text stored next from ever reaching memFree.
  setOwnedText(o, nullptr, 0);
  o->text = const_cast<char16_t*>(s);
  o->textLength = length(s);
}

const char* takeText(const char16_t* name, const char16_t* value, ReportOptions* o) {
  if (equals(name, "--text")) {
    // A lone dash selects standard input; the text stays empty until it has been read from there.
    if (equals(value, "-")) {
      setOwnedText(o, nullptr, 0);
      o->textSource = TextInput;
    } else {
      setText(value, o);
      o->textSource = TextArgument;
    }
  } else if (equals(name, "--text-file")) {
    setOwnedText(o, nullptr, 0);
    o->textSource = TextFile;
    o->textPath = value;
  } else {
    if (!parseUnits(value, o)) return "--units takes hexadecimal UTF-16 units: HEX,HEX,...";
    o->textSource = TextUnits;
  }
  return nullptr;
}

// The options that take a value; those after --file may be given once only.
const char* const ValueOptions[] = {"--face", "--file", "--size", "--lang", "--blocks",
                                    "--text", "--text-file", "--units"};
const uint32_t FirstSingleOption = 2;
const uint32_t TextOptionsBit = 1u << 5; // --text, --text-file and --units give one text

// The option's bit in `given` (the text options share one), 0 for a repeatable one, or
// 0xFFFFFFFF for a name that is no option.
uint32_t optionBit(const char16_t* name) {
  // The order of ValueOptions decides the result: indexes 0 and 1 give 0, --size, --lang and
  // --blocks give 4, 8 and 16, and indexes from 5 up give 32. A new option must be placed on the
  // right side of these limits.
  for (uint32_t i = 0; i < sizeof(ValueOptions) / sizeof(ValueOptions[0]); ++i) {
    if (!equals(name, ValueOptions[i])) continue;
    if (i < FirstSingleOption) return 0;
    return i >= 5 ? TextOptionsBit : 1u << i;
  }
  return 0xFFFFFFFFu;
}

// Refusals of an option before its value is taken: an unknown name, a missing or empty
// value, a single-valued option given twice.
const char* refuseOption(const char16_t* name, const char16_t* value, ReportOptions* o) {
  // The bit is set only after all checks have passed. An empty --text is let through and gives a
  // text of no units.
  uint32_t bit = optionBit(name);
  if (bit == 0xFFFFFFFFu) return "unknown option";
  if (value == nullptr) return "this option lacks its value";
  if (value[0] == 0 && equals(name, "--file")) return "--file takes the name of a font file or folder";
  if (value[0] == 0 && equals(name, "--face")) return "--face takes the name of a face";
  if (bit == TextOptionsBit && (o->given & bit))
    return "the text is given twice: --text, --text-file and --units each give the whole text";
  // A repeatable option has bit 0, so this test cannot hold for it and marking it changes nothing.
  if (o->given & bit) return "this option is given twice";
  o->given |= bit;
  return nullptr;
}

const char* takeOption(const char16_t* name, const char16_t* value, ReportOptions* o) {
  if (const char* refusal = refuseOption(name, value, o)) return refusal;
  // The lists need no bound check here: parseReportOptions sizes both to argc, and a stored value
  // uses up two arguments.
  if (equals(name, "--face")) o->faces[o->faceCount++] = value;
  else if (equals(name, "--file")) o->files[o->fileCount++] = value;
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
  } else if (equals(name, "--text") || equals(name, "--text-file") || equals(name, "--units")) {
    return takeText(name, value, o);
  } else {
    return "unknown option";
  }
  return nullptr;
}

// Options that take no value.
bool takeFlag(const char16_t* name, ReportOptions* o) {
  if (equals(name, "--all-faces")) o->allFaces = true;
  else if (equals(name, "--json")) o->json = true;
  else return false;
  return true;
}

} // namespace

void parseReportOptions(int argc, const char16_t* const* argv, ReportOptions* o) {
  *o = ReportOptions();
  o->points = 12;
  // At least one slot, so that an empty command line does not ask for a block of zero bytes.
  uint32_t slots = argc > 0 ? uint32_t(argc) : 1u;
  o->faces = static_cast<const char16_t**>(memAlloc(AllocProcessHeap, 0, slots * uint32_t(sizeof(void*))));
  o->files = static_cast<const char16_t**>(memAlloc(AllocProcessHeap, 0, slots * uint32_t(sizeof(void*))));
  if (o->faces == nullptr || o->files == nullptr) {
    o->error = "not enough memory for the command line";
    return;
  }
  for (int i = 0; i < argc && !o->error; ++i) {
    const char16_t* arg = argv[i];
    if (arg[0] == u'-' && arg[1] == u'-') {
      // Flags come first because takeOption would treat the following argument as a value.
      if (takeFlag(arg, o)) continue;
      // The next argument is the value whatever it looks like, even with two leading dashes. At
      // the end of argv null is passed, which refuseOption reports as a missing value.
      o->error = takeOption(arg, i + 1 < argc ? argv[i + 1] : nullptr, o);
      if (o->error) o->errorArgument = arg;
      ++i;
      continue;
    }
    if (o->command != CommandNone) {
      o->error = "only one command may be given";
      break;
    }
    for (const CommandName& c : Commands)
      if (equals(arg, c.name)) o->command = c.command;
    // The check above ensures that command was CommandNone before the search, so CommandNone now
    // means that no row matched.
    if (o->command == CommandNone) {
      o->error = "unknown command";
      o->errorArgument = arg;
    }
  }
  if (!o->error && o->command == CommandNone) o->error = "no command given";
}

void releaseReportOptions(ReportOptions* o) {
  setOwnedText(o, nullptr, 0);
  memFree(AllocProcessHeap, o->faces);
  memFree(AllocProcessHeap, o->files);
  o->faces = o->files = nullptr;
  o->faceCount = o->fileCount = 0;
}

// A null text clears the text and drops ownership. The old block is freed before the new one is
// stored, so a caller must not pass the block the options already own.
void setOwnedText(ReportOptions* o, char16_t* text, uint32_t length) {
  if (o->ownsText) memFree(AllocProcessHeap, o->text);
  o->text = text;
  o->textLength = length;
  o->ownsText = text != nullptr;
}

// A command not listed here counts as needing a font, so a new text-only command must be added.
bool commandNeedsFont(uint32_t command) {
  return command != CommandTextRanges && command != CommandCodePoints && command != CommandFonts &&
         command != CommandDefaultFont;
}

const char* commandName(uint32_t command) {
  for (const CommandName& c : Commands)
    if (c.command == command) return c.name;
  // CommandNone and other values without a row give an empty name, not null.
  return "";
}
