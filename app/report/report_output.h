// Standard output and error of velmora-report: UTF-8, one row a line, buffered. The platform
// gives the two byte writers; everything above them is the same on every system.
#pragma once
#include <cstdint>

// Writes `count` bytes to one of the process's standard streams.
typedef void (*WriteBytes)(void* context, const char* bytes, uint32_t count);

constexpr uint32_t StreamBufferBytes = 65536;

struct ReportStream {
  WriteBytes write;
  void* context;
  uint32_t used;                  // bytes waiting in `bytes`
  char bytes[StreamBufferBytes];
};

extern ReportStream reportOut; // standard output: flushed when full and at the end
extern ReportStream reportErr; // standard error: flushed after every message

// Binds the two streams to the platform's writers.
void setReportStreams(WriteBytes out, void* outContext, WriteBytes err, void* errContext);

// Appends UTF-16 text as UTF-8 (a lone surrogate becomes U+FFFD).
void streamText(ReportStream* stream, const char16_t* text, uint32_t units);

// Appends ASCII (or UTF-8) bytes up to their terminator.
void streamAscii(ReportStream* stream, const char* text);

// Appends `count` bytes.
void streamBytes(ReportStream* stream, const char* bytes, uint32_t count);

// Appends a number in decimal.
void streamNumber(ReportStream* stream, uint32_t value);

// Hands the waiting bytes to the writer.
void flushStream(ReportStream* stream);

// Units of a zero-terminated text.
uint32_t textUnits(const char16_t* text);

// Writes the columns joined by TAB and a line feed to standard output (a RowSink).
void writeRow(void* context, const char16_t* const* columns, uint32_t columnCount);

// Writes one line to standard output.
void writeLine(const char16_t* text);

// Writes "velmora-report: ", the subject when one is set ("PATH (face N): "), the message
// (ASCII) and the detail (UTF-16, may be null) as one line to standard error. The line
// without its prefix stays readable through lastErrorText until the next message.
void writeError(const char* message, const char16_t* detail);

// The face that later messages are about; a null path sets none.
void setErrorSubject(const char16_t* path, uint32_t faceIndex);

// The last message written, without the program's prefix and subject; empty if none since
// a subject was last set.
const char16_t* lastErrorText();
