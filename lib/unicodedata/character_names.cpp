// Character names from the table that tools/unicode/character_names.py writes.
//
// Layout (big-endian): a 60-byte header, the magic "UNAM" and fourteen 32-bit fields:
// runCount, runs offset; nameCount, name index offset, name stream offset and size;
// wordCount, word index offset, word stream offset and size; stringCount, string index
// offset, string stream offset and size. Then the regions:
// - runs: {first, last | kind << 24, argument}, ascending and not overlapping. A listed run
//   names its code points with the stored names argument, argument + 1, ...; a prefixed run
//   with string `argument` and the code point in at least four hexadecimal digits; a Hangul
//   run composes its syllables from the 68 short names at string `argument`; the other kinds
//   name a category. A code point in no run is unassigned.
// - name stream: per name a length byte and word tokens (a byte below 0xC0 is that word,
//   0xC0 + h followed by l is word 0xC0 + 256 h + l); words are joined by spaces.
// - word and string streams: per entry a length byte and ASCII text.
// - name and word indexes: the stream offset of every 16th entry; string index: of each.
// Everything is checked where it is read: a broken table gives 13 and an empty text, never
// a read outside the bytes.
#include "lib/unicodedata/character_names.h"

#include "lib/fontdata/byte_reader.h"

namespace {

const uint32_t HeaderBytes = 60;
const uint32_t RunBytes = 12;
const uint32_t Chunk = 16;
const uint32_t OneByteWords = 0xC0;
const uint32_t HangulStrings = 19 + 21 + 28;
const uint32_t HangulSyllables = 19 * 21 * 28;
const uint32_t NoEntry = 0xFFFFFFFFu;

enum RunKind : uint32_t {
  KindListed = 0,
  KindPrefixed,
  KindHangul,
  KindControl,
  KindPrivateUse,
  KindSurrogate,
  KindCount,
};

struct Run {
  uint32_t first;
  uint32_t last;
  uint32_t kind;
  uint32_t argument;
};

Run runAt(const NameTable* t, uint32_t i) {
  ByteReader r = byteReader(t->bytes, t->size);
  seekTo(&r, t->runs + i * RunBytes);
  Run run;
  run.first = readU32(&r);
  uint32_t packed = readU32(&r);
  run.last = packed & 0xFFFFFF;
  run.kind = packed >> 24;
  run.argument = readU32(&r);
  return run;
}

// Whether count entries of `bytes` bytes at offset lie inside the table (no overflow).
bool regionFits(uint32_t size, uint32_t offset, uint64_t count, uint32_t bytes) {
  return offset >= HeaderBytes && offset <= size && count * bytes <= size - offset;
}

bool runValid(const NameTable* t, const Run& run, uint32_t previousLast, bool first) {
  if (run.first > run.last || run.last > 0x10FFFF || run.kind >= KindCount) return false;
  if (!first && run.first <= previousLast) return false;
  uint64_t span = uint64_t(run.last) - run.first + 1;
  switch (run.kind) {
    case KindListed: return run.argument <= t->nameCount && span <= t->nameCount - run.argument;
    case KindPrefixed: return run.argument < t->stringCount;
    case KindHangul:
      return span <= HangulSyllables && run.argument <= t->stringCount &&
             HangulStrings <= t->stringCount - run.argument;
    default: return true;
  }
}

// The run that holds the code point, or false.
bool findRun(const NameTable* t, uint32_t codePoint, Run* found) {
  uint32_t low = 0, high = t->runCount;
  while (low < high) {
    uint32_t middle = low + (high - low) / 2;
    Run run = runAt(t, middle);
    if (run.last < codePoint) low = middle + 1;
    else high = middle;
  }
  if (low == t->runCount) return false;
  *found = runAt(t, low);
  return found->first <= codePoint;
}

// A text being written: it refuses to pass the capacity, with a sticky error.
struct Output {
  char16_t* text;
  uint32_t capacity; // units, the terminator included
  uint32_t length;
  bool ok;
};

void put(Output* o, char16_t unit) {
  if (o->length + 1 >= o->capacity) {
    o->ok = false;
    return;
  }
  o->text[o->length++] = unit;
}

void putAscii(Output* o, const char* s) {
  while (*s) put(o, char16_t(uint8_t(*s++)));
}

void putHex(Output* o, uint32_t value) {
  const char digits[] = "0123456789ABCDEF";
  uint32_t n = value > 0xFFFFF ? 6 : value > 0xFFFF ? 5 : 4;
  while (n-- > 0) put(o, char16_t(digits[(value >> (4 * n)) & 0xF]));
}

// Copies the length-prefixed ASCII entry at `offset` of a stream.
void putEntry(Output* o, ByteReader* stream, uint32_t offset) {
  seekTo(stream, offset);
  uint32_t n = stream->ok && haveBytes(stream, 1) ? stream->bytes[stream->offset++] : 0;
  if (!haveBytes(stream, n)) {
    o->ok = false;
    return;
  }
  for (uint32_t i = 0; i < n; ++i) put(o, char16_t(stream->bytes[stream->offset + i]));
  stream->offset += n;
}

// The offset in its stream of entry k of a chunk-indexed stream: the chunk's start from the
// index, then over the length bytes of the entries before it. NoEntry when the index or the
// stream runs out.
uint32_t chunkedEntry(const NameTable* t, uint32_t index, uint32_t stream, uint32_t streamSize,
                      uint32_t k) {
  ByteReader r = byteReader(t->bytes, t->size);
  seekTo(&r, index + (k / Chunk) * 4);
  uint32_t offset = readU32(&r);
  if (!r.ok) return NoEntry;
  for (uint32_t skip = k % Chunk; skip > 0; --skip) {
    if (offset >= streamSize) return NoEntry;
    offset += 1u + t->bytes[stream + offset];
  }
  return offset < streamSize ? offset : NoEntry;
}

ByteReader streamReader(const NameTable* t, uint32_t stream, uint32_t size) {
  return byteReader(t->bytes + stream, size);
}

void putWord(Output* o, const NameTable* t, uint32_t word) {
  if (word >= t->wordCount) {
    o->ok = false;
    return;
  }
  uint32_t at = chunkedEntry(t, t->wordIndex, t->words, t->wordsSize, word);
  if (at == NoEntry) {
    o->ok = false;
    return;
  }
  ByteReader words = streamReader(t, t->words, t->wordsSize);
  putEntry(o, &words, at);
}

void putString(Output* o, const NameTable* t, uint32_t string) {
  ByteReader r = byteReader(t->bytes, t->size);
  seekTo(&r, t->stringIndex + string * 4);
  uint32_t at = readU32(&r);
  ByteReader strings = streamReader(t, t->strings, t->stringsSize);
  if (!r.ok) o->ok = false;
  else putEntry(o, &strings, at);
}

void putListed(Output* o, const NameTable* t, uint32_t name) {
  uint32_t at = chunkedEntry(t, t->nameIndex, t->names, t->namesSize, name);
  if (at == NoEntry) {
    o->ok = false;
    return;
  }
  ByteReader r = streamReader(t, t->names, t->namesSize);
  seekTo(&r, at);
  uint32_t n = haveBytes(&r, 1) ? r.bytes[r.offset++] : 0;
  if (n == 0 || !haveBytes(&r, n)) {
    o->ok = false;
    return;
  }
  uint32_t end = r.offset + n;
  for (bool firstWord = true; o->ok && r.offset < end; firstWord = false) {
    uint32_t token = r.bytes[r.offset++];
    if (token >= OneByteWords) {
      if (r.offset >= end) {
        o->ok = false;
        return;
      }
      token = OneByteWords + ((token - OneByteWords) << 8 | r.bytes[r.offset++]);
    }
    if (!firstWord) put(o, u' ');
    putWord(o, t, token);
  }
}

// "HANGUL SYLLABLE " and the short names of the syllable's leading consonant, vowel and
// trailing consonant, in the order of the standard's syllable numbering.
void putHangul(Output* o, const NameTable* t, const Run& run, uint32_t codePoint) {
  uint32_t s = codePoint - run.first;
  putAscii(o, "HANGUL SYLLABLE ");
  putString(o, t, run.argument + s / (21 * 28));
  putString(o, t, run.argument + 19 + (s % (21 * 28)) / 28);
  putString(o, t, run.argument + 19 + 21 + s % 28);
}

void putName(Output* o, const NameTable* t, uint32_t codePoint) {
  Run run;
  if (codePoint > 0x10FFFF || !findRun(t, codePoint, &run)) {
    putAscii(o, "<unassigned>");
    return;
  }
  switch (run.kind) {
    case KindListed: putListed(o, t, run.argument + (codePoint - run.first)); break;
    case KindPrefixed:
      putString(o, t, run.argument);
      putHex(o, codePoint);
      break;
    case KindHangul: putHangul(o, t, run, codePoint); break;
    case KindControl: putAscii(o, "<control>"); break;
    case KindPrivateUse: putAscii(o, "<private use>"); break;
    default: putAscii(o, "<surrogate>"); break;
  }
}

} // namespace

Status openNameTable(const uint8_t* bytes, uint32_t size, NameTable* table) {
  if (bytes == nullptr || table == nullptr) return StatusInvalidParameter;
  *table = NameTable();
  ByteReader r = byteReader(bytes, size);
  bool magic = size >= HeaderBytes && bytes[0] == 'U' && bytes[1] == 'N' && bytes[2] == 'A' &&
               bytes[3] == 'M';
  seekTo(&r, 4);
  NameTable t;
  t.bytes = bytes;
  t.size = size;
  uint32_t* fields[] = {&t.runCount,  &t.runs,        &t.nameCount,   &t.nameIndex, &t.names,
                        &t.namesSize, &t.wordCount,   &t.wordIndex,   &t.words,     &t.wordsSize,
                        &t.stringCount, &t.stringIndex, &t.strings,   &t.stringsSize};
  for (uint32_t* field : fields) *field = readU32(&r); // in the header's order
  if (!magic || !r.ok) return StatusInvalidData;
  bool fits = regionFits(size, t.runs, t.runCount, RunBytes) &&
              regionFits(size, t.nameIndex, (uint64_t(t.nameCount) + Chunk - 1) / Chunk, 4) &&
              regionFits(size, t.names, t.namesSize, 1) &&
              regionFits(size, t.wordIndex, (uint64_t(t.wordCount) + Chunk - 1) / Chunk, 4) &&
              regionFits(size, t.words, t.wordsSize, 1) &&
              regionFits(size, t.stringIndex, t.stringCount, 4) &&
              regionFits(size, t.strings, t.stringsSize, 1);
  if (!fits) return StatusInvalidData;
  for (uint32_t i = 0, previousLast = 0; i < t.runCount; ++i) {
    Run run = runAt(&t, i);
    if (!runValid(&t, run, previousLast, i == 0)) return StatusInvalidData;
    previousLast = run.last;
  }
  *table = t;
  return StatusOk;
}

Status characterName(const NameTable* table, uint32_t codePoint, char16_t* text,
                     uint32_t capacity) {
  if (text == nullptr || capacity == 0) return StatusInvalidParameter;
  text[0] = 0;
  if (table == nullptr || table->bytes == nullptr) return StatusInvalidParameter;
  Output o = {text, capacity, 0, true};
  putName(&o, table, codePoint);
  text[o.ok ? o.length : 0] = 0;
  return o.ok ? StatusOk : StatusInvalidData;
}
