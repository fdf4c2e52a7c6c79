// The run of velmora-report: the text, the fonts of the command line (files, folders, every
// face of a collection), one block of output per face, and the commands on each. Portable:
// the platform comes in through ReportPlatform, and gives for each face a FontSource over
// the tables it draws with.
#pragma once
#include <cstdint>

#include "app/char_entries.h"
#include "app/report/report_options.h"
#include "app/report/report_writer.h"
#include "lib/fontdata/block_set.h"
#include "lib/fontdata/font_reader.h"

// A file's bytes, given back with the platform's releaseFile.
struct FileBytes {
  uint8_t* data;
  uint32_t size;
  bool mapped; // a view of the file the platform mapped (else a block of kind 0)
};

// Reads up to room bytes of a stream into `into` and sets *got to their count (0 at its end);
// a failure to read is a status.
typedef Status (*ReadChunk)(void* context, uint8_t* into, uint32_t room, uint32_t* got);

// Reads a stream to its end into a new block (kind 0) that doubles as it fills; past 1 GiB
// it stops. On a failure nothing is kept.
Status readAllBytes(ReadChunk read, void* context, FileBytes* bytes);

enum PathKind : uint32_t { PathMissing = 0, PathFile, PathFolder };

// One face as the platform draws it.
struct ReportFace {
  FontSource source;          // its tables
  AdvanceOfCodePoint advance; // its advances in pixels, or null where there are none
  void* advanceContext;
  void* handle;               // the platform's own record
  bool halt;                  // set by a failed openFace: the platform can open no other face
};

// Which face to open: face faceIndex of the file at path (its bytes given), or with a null
// path the installed face of that name (null: the system's default face).
struct FaceRequest {
  const char16_t* path;
  const FileBytes* bytes;
  uint32_t faceIndex;
  const char16_t* faceName;
  uint32_t points;
};

// The reader's results for a face.
struct FaceAnalysis {
  FontTables tables;
  uint32_t* blockCounts; // blockSetBuckets counts of the run's block set, kind 0
  uint32_t charCount;
  uint32_t glyphs;       // maxp numGlyphs, 0 when unreadable
  Status status;         // of the reading and counting
};

// Receives one entry of a folder: its name (not the path) and whether it is a folder.
typedef void (*FolderEntrySink)(void* context, const char16_t* name, bool folder);

// Receives one installed face: its name and its tables, valid during the call.
typedef void (*InstalledFaceSink)(void* context, const char16_t* name, const FontSource* source);

struct ReportPlatform {
  char16_t separator;               // between a folder and its entries
  bool progress;                    // standard error is a terminal: show a progress line
  const char16_t* const* blockNames; // 189 counted strings
  Status (*readFile)(void* platform, const char16_t* path, FileBytes* bytes);
  Status (*readInput)(void* platform, FileBytes* bytes); // all of standard input
  void (*releaseFile)(void* platform, FileBytes* bytes);  // gives back what readFile/readInput gave
  uint32_t (*pathKind)(void* platform, const char16_t* path);
  Status (*listFolder)(void* platform, const char16_t* path, FolderEntrySink sink, void* context);
  // Opens the face; false after writing the reason to standard error.
  bool (*openFace)(void* platform, const FaceRequest* request, ReportFace* face);
  void (*closeFace)(void* platform, ReportFace* face);
  // The commands that need the platform itself ("status", "scan"); null where there is
  // none. It returns the exit code.
  int (*faceCommand)(void* platform, const ReportOptions* options, ReportFace* face,
                     const FaceAnalysis* analysis, ReportWriter* writer);
  // Gives every installed outline face by name with a source over its tables ("fonts");
  // null where there are no installed faces to ask.
  Status (*forEachInstalledFace)(void* platform, InstalledFaceSink sink, void* context);
  // "CODE (the platform's text)" of a status.
  void (*describeStatus)(Status status, char16_t* out, uint32_t capacity);
  void* context;
};

// Runs the command of the options; returns the exit code: 0, 1 when anything failed, 2 for
// a command line that cannot run.
int runReport(const ReportPlatform* platform, ReportOptions* options);

// Reads the tables of a face and counts its characters in the blocks of the set;
// analysis->status says how it went.
void analyseFace(const FontSource* source, const BlockSet* blocks, FaceAnalysis* analysis);
void releaseFaceAnalysis(FaceAnalysis* analysis);

// Faces in a font file: numFonts of a collection (never more than its header can list),
// 1 otherwise.
uint32_t faceCountOfFile(const uint8_t* bytes, uint32_t size);

// UTF-8 into UTF-16: `out` has room for `size` units; a byte-order mark at the start is
// dropped, a malformed sequence gives U+FFFD. Returns the units written.
uint32_t utf8ToUnits(const uint8_t* bytes, uint32_t size, char16_t* out);

// Whether a folder entry's name is a font file the report takes (.ttf, .ttc, .otf, .otc).
bool isFontFileName(const char16_t* name);
