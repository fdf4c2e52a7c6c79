/*
 * Encodes UTF-16 rows and messages as UTF-8 into two fixed buffers and passes these to the
 * platform's writers. setReportStreams must bind the writers first, since a flush without a writer
 * drops the bytes. Rows wait in reportOut until it is full or the caller flushes it, while
 * writeError flushes reportErr itself. The last message is also kept in errors, from where
 * lastErrorText hands it to the report.
 */
#include "app/report/report_output.h"

ReportStream reportOut;
ReportStream reportErr;

namespace {

constexpr uint32_t ErrorTextUnits = 600;

struct ErrorState {
  const char16_t* path; // the subject's path, or null
  uint32_t face;
  // One unit above the limit, so the terminator has its place when a message is cut at 600 units.
  char16_t last[ErrorTextUnits + 1];
  uint32_t lastUnits;
};

ErrorState errors;

void putByte(ReportStream* s, char byte) {
  // Flushing before the store keeps used within the buffer; a full buffer waits for the next byte
  // before it is sent.
  if (s->used == StreamBufferBytes) flushStream(s);
  s->bytes[s->used++] = byte;
}

void putCodePoint(ReportStream* s, uint32_t c) {
  if (c < 0x80) {
    putByte(s, char(c));
  } else if (c < 0x800) {
    putByte(s, char(0xC0 | c >> 6));
    putByte(s, char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits are 2, the next 6 bits 02 and the last 6 bits 2C.
    putByte(s, char(0xE0 | c >> 12));
    putByte(s, char(0x80 | (c >> 6 & 0x3F)));
    putByte(s, char(0x80 | (c & 0x3F)));
  } else {
    putByte(s, char(0xF0 | c >> 18));
    putByte(s, char(0x80 | (c >> 12 & 0x3F)));
    putByte(s, char(0x80 | (c >> 6 & 0x3F)));
    putByte(s, char(0x80 | (c & 0x3F)));
  }
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void remember(const char16_t* text, uint32_t units) {
  for (uint32_t i = 0; i < units && errors.lastUnits < ErrorTextUnits; ++i)
    errors.last[errors.lastUnits++] = text[i];
  errors.last[errors.lastUnits] = 0;
}

void rememberAscii(const char* text) {
  while (*text && errors.lastUnits < ErrorTextUnits) errors.last[errors.lastUnits++] = char16_t(uint8_t(*text++));
  errors.last[errors.lastUnits] = 0;
}

} // namespace

// Bytes still waiting are discarded, so flush before binding anew.
void setReportStreams(WriteBytes out, void* outContext, WriteBytes err, void* errContext) {
  reportOut.write = out;
  reportOut.context = outContext;
  reportOut.used = 0;
  reportErr.write = err;
  reportErr.context = errContext;
  reportErr.used = 0;
}

void streamText(ReportStream* s, const char16_t* text, uint32_t units) {
  for (uint32_t i = 0; i < units; ++i) {
    char16_t u = text[i];
    if (isHigh(u) && i + 1 < units && isLow(text[i + 1])) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      putCodePoint(s, 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else {
      putCodePoint(s, isHigh(u) || isLow(u) ? 0xFFFD : u);
    }
  }
}

void streamAscii(ReportStream* s, const char* text) {
  while (*text) putByte(s, *text++);
}

void streamBytes(ReportStream* s, const char* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) putByte(s, bytes[i]);
}

void streamNumber(ReportStream* s, uint32_t value) {
  // Ten digits hold 4294967295, the largest value. They are produced lowest first and sent
  // backwards; the do loop makes 0 print one digit.
  char digits[10];
  uint32_t n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value);
  while (n) putByte(s, digits[--n]);
}

void flushStream(ReportStream* s) {
  if (s->used && s->write) s->write(s->context, s->bytes, s->used);
  s->used = 0;
}

uint32_t textUnits(const char16_t* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  return n;
}

void writeRow(void*, const char16_t* const* columns, uint32_t columnCount) {
  for (uint32_t i = 0; i < columnCount; ++i) {
    if (i > 0) putByte(&reportOut, '\t');
    streamText(&reportOut, columns[i], textUnits(columns[i]));
  }
  putByte(&reportOut, '\n');
}

void writeLine(const char16_t* text) { writeRow(nullptr, &text, 1); }

// The detail must not be the pointer from lastErrorText, because that buffer is rewritten before
// the detail is read.
void writeError(const char* message, const char16_t* detail) {
  streamAscii(&reportErr, "velmora-report: ");
  if (errors.path) {
    streamText(&reportErr, errors.path, textUnits(errors.path));
    streamAscii(&reportErr, " (face ");
    streamNumber(&reportErr, errors.face);
    streamAscii(&reportErr, "): ");
  }
  errors.lastUnits = 0;
  rememberAscii(message);
  streamAscii(&reportErr, message);
  if (detail) {
    streamAscii(&reportErr, ": ");
    rememberAscii(": ");
    streamText(&reportErr, detail, textUnits(detail));
    remember(detail, textUnits(detail));
  }
  putByte(&reportErr, '\n');
  flushStream(&reportErr);
}

void setErrorSubject(const char16_t* path, uint32_t faceIndex) {
  // The pointer is kept, not the text, so the path must live until the subject is changed or
  // cleared.
  errors.path = path;
  errors.face = faceIndex;
  // A new subject starts without a message; ending one keeps its last message readable.
  if (path == nullptr) return;
  errors.lastUnits = 0;
  errors.last[0] = 0;
}

const char16_t* lastErrorText() { return errors.last; }
