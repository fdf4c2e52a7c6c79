// Inside the formatting engine: the per-call records, the bounded output, the format cursor,
// the dispatch table and the directive handlers shared by the narrow and the wide engine.
// Not for callers outside lib/format.
#pragma once
#include <cstdint>

#include "lib/format/format.h"

// What the cursor reads at (and past) the end of the format.
constexpr uint32_t FormatEnd = 0xFFFFFFFFu;

// Directive kinds that the handlers branch on (1 to 40; see the letter table).
enum FormatKind : uint32_t {
  KindChoice = 1, KindMask = 2,
  KindAnsiZ = 3, KindAnsiCounted = 4, KindAnsiDescriptor = 5,
  KindRealSingle = 6, KindRealDouble = 7,
  KindSignedByte = 8, KindSignedQuad = 11,
  KindUnsignedByte = 12, KindUnsignedQuad = 15,
  KindWideZ = 16, KindWideCounted = 17, KindWideDescriptor = 18,
  KindHexByte = 19, KindHexQuad = 22,
  KindZeroByte = 23, KindZeroQuad = 26,
  KindDate1 = 27, KindDate5 = 31, KindDate6 = 32,
  KindSkip = 33, KindNewLine = 34, KindTab = 35, KindFill = 36, KindBack = 37,
  KindGuid = 38, KindIpBytes = 39, KindIpLong = 40,
};
constexpr uint32_t FormatKindCount = 40;

// The destination: bytes (unitSize 1) or UTF-16 units (unitSize 2). Every write of the
// engine goes through putUnit, which refuses to pass the capacity.
struct FormatOutput {
  void* base;
  uint32_t unitSize;
  uint32_t capacity;   // units the text may take (narrow: the zero's room excluded)
  uint32_t used;       // units written
  uint32_t fieldStart; // where the current field's text starts
  uint32_t fieldLimit; // units of the current field kept; more are cut off (0xFFFFFFFF: all)
};

// The format: bytes up to a zero byte (end 0xFFFFFFFF), or `end` UTF-16 units.
struct FormatCursor {
  const void* base;
  uint32_t unitSize;
  uint32_t position;
  uint32_t end;
};

// State of one directive, cleared at every `!`.
struct Directive {
  uint32_t kind;
  uint32_t width;
  int32_t precision;
  bool widthWritten; // digits, '-' or '#'
  bool rightAlign;   // the width was negative
  bool byAddress;    // '@'
  FormatSlot slot;   // the directive's slot, when it takes one
  FormatSlot slot2;  // the picture of !D5 and !D6
};

struct FormatCall;
// Runs one directive of call->directive.kind. Returns false when the call must fail with 87.
typedef bool (*DirectiveHandler)(FormatCall* call);

// State of one engine call. A nested call has its own.
struct FormatCall {
  FormatCursor format;
  FormatOutput out;
  const FormatSlot* slots;
  uint32_t nextSlot;  // index of the next slot to take
  int32_t remaining;  // slots not yet taken
  uint32_t codePage;  // narrow `W`: the user's code page, asked at the first use (0: not yet)
  Directive directive;
};

// --- format_run.cpp -----------------------------------------------------------------------

// Sets up a call over the arguments and the output; the format and slots are not read yet.
// The format and the output share the unit size: 1 (narrow) or 2 (wide).
void beginCall(FormatCall* call, const FormatArguments* arguments, uint32_t unitSize,
               void* destination, uint32_t capacity);
// Runs the main loop over the whole format. Returns 0 or 87.
uint32_t runFormat(FormatCall* call);

// --- format_tables.cpp --------------------------------------------------------------------

// Reads a directive letter and its suffix at the cursor. Returns the kind, or 0 when they
// are no directive (the call then fails).
uint32_t readDirectiveKind(FormatCursor* cursor);
// Whether a directive of the kind uses up a slot (the first one; !D5 and !D6 take a second).
bool kindTakesSlot(uint32_t kind);

// --- format_cursor.cpp --------------------------------------------------------------------

// The character at the cursor, or FormatEnd.
uint32_t peekChar(const FormatCursor* cursor);
// The character at the cursor, which is stepped over; FormatEnd at the end (not stepped).
uint32_t nextChar(FormatCursor* cursor);
// Reads an optional '-' and ASCII digits (wrapping at 32 bits). Returns whether anything
// was read; *value = the number (0 without digits).
bool readDecimalAt(FormatCursor* cursor, int32_t* value);
// Reads upper-case hexadecimal digits. Returns their value (0 without digits).
uint32_t readHexAt(FormatCursor* cursor);

// --- format_output.cpp --------------------------------------------------------------------

// Writes one character (a byte or unit of that value). Returns false when it does not fit.
bool putUnit(FormatOutput* out, uint32_t value);
// Writes count bytes, each as the character of the same value. false when they do not fit.
bool putBytes(FormatOutput* out, const char* bytes, uint32_t count);
// Writes count UTF-16 units (wide output only). false when they do not fit.
bool putUnits(FormatOutput* out, const char16_t* units, uint32_t count);
// Starts a field at the present position for the directive's width.
void beginField(FormatCall* call);
// Ends the field: cuts or fills it to the width with `fill`, after the text, or before it when
// rightAlign. Returns false when the filled field does not fit.
bool endField(FormatCall* call, uint32_t fill, bool rightAlign);

// --- handlers (one per letter; the table in format_run.cpp) ---------------------------------

// Reads the value of `bytes` (1, 2, 4 or 8) bytes from the slot, or through it with '@'.
// Returns false for an absent address.
bool readSlotValue(const Directive* directive, uint32_t bytes, uint64_t* value);

bool runPercent(FormatCall* call);   // !%C choice block, !%M mask block
bool runAnsi(FormatCall* call);      // !AZ !AC !AD
bool runReal(FormatCall* call);      // !RS !RD
bool runSigned(FormatCall* call);    // !SB !SW !SL !SQ
bool runUnsigned(FormatCall* call);  // !UB !UW !UL !UQ
bool runHex(FormatCall* call);       // !XB !XW !XL !XQ
bool runZeroFilled(FormatCall* call);// !ZB !ZW !ZL !ZQ
bool runDate(FormatCall* call);      // !D1 to !D6
bool runSkip(FormatCall* call);      // !LD
bool runNewLine(FormatCall* call);   // !\ .
bool runTab(FormatCall* call);       // !T
bool runFill(FormatCall* call);      // !F
bool runBack(FormatCall* call);      // !<
bool runGuid(FormatCall* call);      // !G
bool runIpAddress(FormatCall* call); // !IB !IL
bool runWide(FormatCall* call);      // !WZ !WC !WD: copied (wide engine) or converted (narrow)

// --- guarded entry --------------------------------------------------------------------------

// Runs one engine call as a guarded section; on success terminates narrow text and stores the
// length (narrow: bytes with the zero; wide: bytes). Returns the call's status.
uint32_t runGuardedFormat(const FormatArguments* arguments, bool wide, void* destination,
                          uint32_t capacity, uint32_t* lengthOut);
