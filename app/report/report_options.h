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
  CommandHealth,     // where the OS/2 coverage bits and the cmap disagree
  CommandFonts,      // the installed faces that show the text
  CommandCompare,    // the blocks where two fonts' counts differ
  CommandDefaultFont, // the face of the default font for the language
};

// Where the text comes from.
enum TextSource : uint32_t {
  TextNone = 0,
  TextArgument, // --text TEXT
  TextUnits,    // --units HEX,...
  TextFile,     // --text-file PATH
  TextInput,    // --text - : standard input
};

// The blocks that the block analyses sort code points into (--blocks).
enum ReportBlocks : uint32_t {
  BlocksProgram = 0, // the program's own 189-row table (the default)
  BlocksUcd,         // the blocks of the installed Unicode database
};

struct ReportOptions {
  const char16_t** faces;  // every --face in order (null when argc is 0)
  uint32_t faceCount;
  const char16_t** files;  // every --file in order: font files or folders
  uint32_t fileCount;
  uint32_t points;         // --size, default 12
  uint32_t language;       // --lang, 0: the user's
  uint32_t textSource;     // TextSource
  const char16_t* textPath; // --text-file's path
  char16_t* text;          // the text: --text's own units, or a block the options own
  uint32_t textLength;
  bool ownsText;           // text is a block of the options (kind 0)
  bool allFaces;           // --all-faces: every face of a collection
  bool json;               // --json: one JSON document
  uint32_t command;        // ReportCommand
  uint32_t blocks;         // --blocks: ReportBlocks
  const char* error;       // why the command line was refused, or null
  const char16_t* errorArgument; // the argument the refusal is about, or null
  uint32_t given;          // the single-valued options given so far, one bit each
};

// Parses argv (UTF-16, without the program name). Sets options->error on a bad line.
// The options keep pointers into argv; releaseReportOptions frees what they own.
void parseReportOptions(int argc, const char16_t* const* argv, ReportOptions* options);

// Frees the lists and an owned text.
void releaseReportOptions(ReportOptions* options);

// Takes `length` units of a new text block (kind 0) as the text, freeing an owned one.
void setOwnedText(ReportOptions* options, char16_t* text, uint32_t length);

// Whether the command analyses a font (and so needs one to be loaded).
bool commandNeedsFont(uint32_t command);

// The command's name on the command line.
const char* commandName(uint32_t command);
