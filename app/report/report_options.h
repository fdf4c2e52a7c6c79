// The command line of velmora-report.
#pragma once
#include <cstdint>

enum ReportCommand : uint32_t {
  CommandNone = 0,
  CommandRanges,     // "UNICODE range count"
  CommandTextRanges, // "UNICODE ranges of text"
  CommandCodePoints, // "Lookup UNICODE code point of text"
  CommandCharMap,    // the character table
  CommandCounts,     // chars, glyphs, cmap format
  CommandStatus,     // the status line
  CommandScan,       // "Scan best TrueType fonts to display text"
  CommandDefaultFont, // the face of the default font for the language
};

constexpr uint32_t ReportTextUnits = 4096;

// The blocks that the block analyses sort code points into (--blocks).
enum ReportBlocks : uint32_t {
  BlocksProgram = 0, // the program's own 189-row table (the default)
  BlocksUcd,         // the blocks of the installed Unicode database
};

struct ReportOptions {
  const char16_t* face;  // --face, or null
  const char16_t* file;  // --file, or null
  uint32_t points;       // --size, default 12
  uint32_t language;     // --lang, 0: the user's
  char16_t text[ReportTextUnits]; // --text or --units, not terminated
  uint32_t textLength;
  uint32_t command;      // ReportCommand
  uint32_t blocks;       // --blocks: ReportBlocks
  const char* error;     // why the command line was refused, or null
};

// Parses argv (UTF-16, without the program name). Sets options->error on a bad line.
void parseReportOptions(int argc, const char16_t* const* argv, ReportOptions* options);

// Whether the command analyses a font (and so needs one to be loaded).
bool commandNeedsFont(uint32_t command);
