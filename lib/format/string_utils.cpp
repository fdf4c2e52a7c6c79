// Copying, measuring and raw comparison of narrow and wide text. One implementation per
// routine serves both widths.
#include "lib/format/string_utils.h"

#include <type_traits>

#include "lib/runtime/guard.h"

namespace {

template <typename Char>
struct CopyArgs {
  const Char* source;
  Char** cursor;
  bool withZero;
};

// The cursor is stored back only after the loop, so an exception partway leaves *cursor at its old
// position even though some units may already be written.
template <typename Char>
uint32_t copyBody(void* context) {
  const CopyArgs<Char>* a = static_cast<CopyArgs<Char>*>(context);
  const Char* in = a->source;
  Char* out = *a->cursor;
  while (*in != 0) *out++ = *in++;
  // Stepping past the zero means "ab" moves the cursor by three units; a further copy from there
  // starts a new text instead of extending this one.
  if (a->withZero) *out++ = 0;
  *a->cursor = out;
  return StatusOk;
}

// The cursor is checked at both levels because copyBody reads the position through it and then
// writes to that position.
template <typename Char>
Status copyText(const Char* source, Char** cursor, bool withZero) {
  if (isAbsent(source) || isAbsent(cursor) || isAbsent(*cursor)) return StatusInvalidParameter;
  CopyArgs<Char> args = {source, cursor, withZero};
  return guardedCall(copyBody<Char>, &args);
}

template <typename Char>
uint32_t lengthBody(void* context) {
  const Char* text = *static_cast<const Char**>(context);
  uint32_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// guardedCall hands its body a single pointer, so the address of the parameter itself serves as
// the argument record and lengthBody reads the text's address back from it.
template <typename Char>
uint32_t lengthOf(const Char* text) {
  if (isAbsent(text)) return 0;
  return guardedCall(lengthBody<Char>, &text);
}

template <typename Char>
struct CompareArgs {
  const Char* text1;
  const Char* text2;
};

// The differing pair packs text 1's character low and text 2's above it.
template <typename Char>
uint32_t compareBody(void* context) {
  const CompareArgs<Char>* a = static_cast<CompareArgs<Char>*>(context);
  constexpr uint32_t shift = 8 * sizeof(Char);
  for (uint32_t i = 0;; ++i) {
    // Going through the unsigned type keeps a byte such as 0xE9 at 233. A signed char would be
    // sign-extended, and its high bits would overwrite the place of text 2's character in the
    // packed result.
    uint32_t c1 = static_cast<typename std::make_unsigned<Char>::type>(a->text1[i]);
    uint32_t c2 = static_cast<typename std::make_unsigned<Char>::type>(a->text2[i]);
    // Narrow "a" against "b" gives 0x61 | 0x62 << 8 = 0x6261. The result cannot be 0 here, since
    // two differing characters are not both zero.
    if (c1 != c2) return c1 | c2 << shift;
    // Both characters are equal at this point, so one test finds the end of both texts. A shorter
    // text already differs at its terminator: "a" against "ab" returns 0x6200.
    if (c1 == 0) return 0;
  }
}

template <typename Char>
uint32_t compareUnits(const Char* text1, const Char* text2) {
  if (isAbsent(text1) || isAbsent(text2)) return 0;
  CompareArgs<Char> args = {text1, text2};
  return guardedCall(compareBody<Char>, &args);
}

struct BytesArgs {
  const uint8_t* block1;
  const uint8_t* block2;
  uint32_t count;
};

uint32_t compareBytesBody(void* context) {
  const BytesArgs* a = static_cast<BytesArgs*>(context);
  for (uint32_t i = 0; i < a->count; ++i) {
    // The guarded body returns an unsigned value; 0xFFFFFFFF becomes -1 in compareBytes' cast.
    if (a->block1[i] != a->block2[i]) return a->block1[i] > a->block2[i] ? 1 : 0xFFFFFFFFu;
  }
  return 0;
}

} // namespace

Status copyNarrowText(const char* source, char** cursor) { return copyText(source, cursor, false); }
Status copyWideText(const char16_t* source, char16_t** cursor) { return copyText(source, cursor, false); }
Status copyNarrowZ(const char* source, char** cursor) { return copyText(source, cursor, true); }
Status copyWideZ(const char16_t* source, char16_t** cursor) { return copyText(source, cursor, true); }

uint32_t narrowLength(const char* text) { return lengthOf(text); }
uint32_t wideLength(const char16_t* text) { return lengthOf(text); }

uint32_t compareNarrow(const char* text1, const char* text2) { return compareUnits(text1, text2); }
uint32_t compareWide(const char16_t* text1, const char16_t* text2) { return compareUnits(text1, text2); }

int32_t compareBytes(const void* block1, const void* block2, uint32_t count) {
  if (isAbsent(block1) || isAbsent(block2)) return 0;
  BytesArgs args = {static_cast<const uint8_t*>(block1), static_cast<const uint8_t*>(block2), count};
  return static_cast<int32_t>(guardedCall(compareBytesBody, &args));
}
