// Standard output and error of velmora-report: UTF-8, one row a line.
#pragma once
#include <cstdint>

// Writes the columns joined by TAB and a line feed to standard output.
void writeRow(void* context, const char16_t* const* columns, uint32_t columnCount);

// Writes one line to standard output.
void writeLine(const char16_t* text);

// Writes "velmora-report: " and the message (ASCII) and the detail (UTF-16, may be null)
// as one line to standard error.
void writeError(const char* message, const char16_t* detail);

// The platform's text for a status with its code in hexadecimal, e.g. "87 (...)".
void describeStatus(uint32_t status, char16_t* out, uint32_t capacity);
