/*
 * Converts between UTF-16 units and code points and writes the "U+" notation. The two array
 * conversions test their pointers, pack the arguments into a struct on the stack and run a body
 * through guardedCall, whose result they return unchanged. nextCodePoint runs unguarded and keeps
 * its whole state in the caller's cursor and remaining count, so both must be passed on untouched
 * between calls.
 */
#include "lib/fontdata/code_points.h"

#include "lib/format/numbers.h"
#include "lib/runtime/guard.h"

namespace {

bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

struct TextToCodePointsCall {
  const char16_t* text;
  uint32_t* codePoints;
  uint32_t length;
};

// Like nextCodePoint, but a unit of value 0 is stored as a code point of its own.
uint32_t textToCodePointsBody(void* context) {
  const TextToCodePointsCall* call = static_cast<const TextToCodePointsCall*>(context);
  const char16_t* text = call->text;
  // Never exceeds i, since each code point uses up one or two units; room for length entries is
  // therefore enough.
  uint32_t stored = 0;
  uint32_t i = 0;
  while (i < call->length) {
    uint32_t u = text[i++];
    if (!isHighSurrogate(u) && !isLowSurrogate(u)) {
      call->codePoints[stored++] = u;
    } else if (isHighSurrogate(u) && i < call->length && isLowSurrogate(text[i])) {
      // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      call->codePoints[stored++] = 0x10000 + ((u - 0xD800) << 10) + (text[i++] - 0xDC00);
    }
    // Any other surrogate is skipped; the unit after a lone high one is decoded itself.
  }
  return stored;
}

struct CodePointsToTextCall {
  const uint32_t* codePoints;
  char16_t* text;
  uint32_t count;
};

uint32_t codePointsToTextBody(void* context) {
  const CodePointsToTextCall* call = static_cast<const CodePointsToTextCall*>(context);
  char16_t* out = call->text;
  for (uint32_t i = 0; i < call->count; ++i) {
    uint32_t cp = call->codePoints[i];
    // Surrogate values and 0 also take this path and are written unchanged as one unit.
    if (cp <= 0xFFFF) {
      *out++ = char16_t(cp);
      continue;
    }
    cp &= 0x1FFFFF;
    *out++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
    *out++ = char16_t(0xDC00 + (cp & 0x3FF));
  }
  return uint32_t(out - call->text);
}

} // namespace

uint32_t nextCodePoint(const char16_t** cursor, uint32_t* remaining) {
  while (*remaining != 0) {
    uint32_t u = **cursor;
    ++*cursor;
    --*remaining;
    if (!isHighSurrogate(u) && !isLowSurrogate(u)) return u;
    // The count is tested before the next unit is read, so a high surrogate at the very end reads
    // nothing beyond it.
    if (isLowSurrogate(u) || *remaining == 0) continue;
    uint32_t v = **cursor;
    if (!isLowSurrogate(v)) continue; // v stays for the next round
    ++*cursor;
    --*remaining;
    return 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
  }
  return 0;
}

uint32_t textToCodePoints(const char16_t* text, uint32_t* codePoints, uint32_t length) {
  if (text == nullptr || codePoints == nullptr) return 0;
  TextToCodePointsCall call = {text, codePoints, length};
  return guardedCall(textToCodePointsBody, &call);
}

uint32_t codePointsToText(const uint32_t* codePoints, char16_t* text, uint32_t count) {
  if (codePoints == nullptr || text == nullptr) return 0;
  CodePointsToTextCall call = {codePoints, text, count};
  return guardedCall(codePointsToTextBody, &call);
}

void formatCodePoint(uint32_t codePoint, char16_t** cursor) {
  char16_t* out = *cursor;
  *out++ = u'U';
  *out++ = u'+';
  // 0x1F600 is split into 0x01 and 0xF600, giving U+01F600.
  out = writeHex8(codePoint >> 16, out);
  *cursor = writeHex16(codePoint, out);
}
