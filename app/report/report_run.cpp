/*
 * Carries out one parsed command line, from reading its text to the exit code. runReport chooses
 * the block set, loads the text and takes one of five paths: installed fonts, a comparison, a text
 * command, one face without a file, or a list of files. Files pass from runFiles through runFile
 * and faceBlock to runFace, which opens, analyses, reports and closes a face. The paths share a
 * Run: its failed flag records an error while other files go on, and its halted flag ends the
 * loops over faces and files. The writer's beginFace and endFace calls are paired between
 * beginDocument and endDocument.
 */
#include "app/report/report_run.h"

#include <algorithm>
#include <cstring>

#include "app/report/report_commands.h"
#include "app/report/report_compare.h"
#include "app/report/report_fonts.h"
#include "app/report/report_output.h"
#include "lib/runtime/memory.h"
#include "lib/unicodedata/ucd_blocks.h"

namespace {

const uint32_t MaxpTag = tableTag('m', 'a', 'x', 'p');
const uint32_t ProgressAbove = 4; // runs over more files than this show their progress
const uint32_t StatusTextUnits = 300;

// The font files of a run, in order: each --file as given, a folder's font files sorted.
struct FileList {
  // paths and owned are parallel arrays of room entries, of which the first count are in use. An
  // all-zero list is a valid empty one.
  char16_t** paths; // blocks of kind 0, zero-terminated
  bool* owned;      // whether the path is a block of the list (folder entries)
  uint32_t count;
  uint32_t room;
  bool folders;     // a folder was given
};

// State of one runReport call. The flags start false, and in this code failed, halted and usage
// are not reset once they have been set.
struct Run {
  const ReportPlatform* p;
  ReportOptions* o;
  ReportWriter writer;
  bool failed;
  bool headings; // one heading per face: several files, a folder, or every face
  bool halted;   // the platform can open no further face
  bool usage;    // the command line cannot run: exit 2
  BlockSet blocks; // --blocks
};

// Uses writeError, so the text is also what lastErrorText returns when the caller writes the
// face's error into the report.
void reportStatus(const Run* run, const char* what, Status status) {
  char16_t text[StatusTextUnits];
  run->p->describeStatus(status, text, StatusTextUnits);
  writeError(what, text);
}

// Why the reader refused the face, in the user's terms where the status alone says too
// little (87 stands for a missing cmap table and for no subtable the reader takes alike).
void reportAnalysisFailure(const Run* run, const FontSource* source, const FaceAnalysis* a) {
  const uint32_t cmapTag = tableTag('c', 'm', 'a', 'p');
  if (a->status != StatusInvalidParameter) {
    reportStatus(run, "the font cannot be analysed", a->status);
  } else if (source->read(source->context, cmapTag, 0, nullptr, 0) == FontDataError) {
    writeError("the font has no character map (no cmap table)", nullptr);
  } else {
    writeError("the font has no usable character map: no Windows Unicode or symbol cmap "
               "subtable of format 12, 4 or 0 that is whole and well formed", nullptr);
  }
}

// Makes room for one more entry: 0 becomes 64, then 128, 256 and so on. Both new arrays must exist
// before the old ones are freed, so a failure leaves the list as it was.
bool grow(FileList* list) {
  if (list->count < list->room) return true;
  uint32_t room = list->room ? list->room * 2 : 64;
  char16_t** paths = static_cast<char16_t**>(memAlloc(AllocProcessHeap, 0, room * uint32_t(sizeof(char16_t*))));
  bool* owned = static_cast<bool*>(memAlloc(AllocProcessHeap, 0, room));
  if (paths == nullptr || owned == nullptr) {
    memFree(AllocProcessHeap, paths);
    memFree(AllocProcessHeap, owned);
    return false;
  }
  // Moves the pointers, not the texts; an owned path keeps its block.
  for (uint32_t i = 0; i < list->count; ++i) paths[i] = list->paths[i], owned[i] = list->owned[i];
  memFree(AllocProcessHeap, list->paths);
  memFree(AllocProcessHeap, list->owned);
  list->paths = paths;
  list->owned = owned;
  list->room = room;
  return true;
}

// On false the path has not been taken, and an owned block is still the caller's to free.
bool addPath(FileList* list, char16_t* path, bool owned) {
  if (!grow(list)) return false;
  list->paths[list->count] = path;
  list->owned[list->count++] = owned;
  return true;
}

// Frees the entries marked as owned; paths from argv are left alone. The list ends up empty and
// can be filled again.
void releaseFiles(FileList* list) {
  for (uint32_t i = 0; i < list->count; ++i)
    if (list->owned[i]) memFree(AllocProcessHeap, list->paths[i]);
  memFree(AllocProcessHeap, list->paths);
  memFree(AllocProcessHeap, list->owned);
  *list = FileList();
}

// Returns a new block that the caller owns, or null for lack of memory or an overlong part.
// "fonts" and "a.ttf" take 5 + 5 + 2 = 12 units: the two names, a separator and the terminator.
char16_t* joinPath(const char16_t* folder, const char16_t* name, char16_t separator) {
  uint32_t a = textUnits(folder), b = textUnits(name);
  // With both lengths within this limit, (a + b + 2) * 2 is at most 0x20000000 and cannot
  // overflow.
  if (a > 0x7FFFFFF || b > 0x7FFFFFF) return nullptr;
  char16_t* path = static_cast<char16_t*>(memAlloc(AllocProcessHeap, 0, (a + b + 2) * 2u));
  if (path == nullptr) return nullptr;
  for (uint32_t i = 0; i < a; ++i) path[i] = folder[i];
  // A folder that already ends with the platform's separator or a slash gets no second one; the
  // spare unit then stays unused.
  bool ends = a > 0 && (folder[a - 1] == separator || folder[a - 1] == u'/');
  uint32_t n = a;
  if (!ends) path[n++] = separator;
  for (uint32_t i = 0; i < b; ++i) path[n++] = name[i];
  path[n] = 0;
  return path;
}

// Context handed through listFolder to takeEntry. Since the callback returns nothing, ok is how it
// reports that memory ran out.
struct FolderWalk {
  const ReportPlatform* p;
  const char16_t* folder;
  FileList* files;   // font files found
  FileList* folders; // folders found, walked after this one
  bool ok;
};

void takeEntry(void* context, const char16_t* name, bool folder) {
  FolderWalk* walk = static_cast<FolderWalk*>(context);
  // The entries "." and ".." must be left out, or the walk would enter the same folder or its
  // parent again without end. Other names with a leading dot pass.
  if (name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0))) return;
  if (!folder && !isFontFileName(name)) return;
  char16_t* path = joinPath(walk->folder, name, walk->p->separator);
  // Folders are kept whatever their name, files only when isFontFileName accepts them. A path that
  // could not be added is freed here because no list owns it.
  if (path == nullptr || !addPath(folder ? walk->folders : walk->files, path, true)) {
    memFree(AllocProcessHeap, path);
    walk->ok = false;
  }
}

// Compares by code unit, so "B" comes before "a", and a name comes before a longer one that starts
// with it. Equal names give false, as std::sort requires.
bool before(const char16_t* a, const char16_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a < *b;
}

// The font files under a folder and its subfolders, each folder's in name order.
bool addFolder(Run* run, const char16_t* folder, FileList* files) {
  FileList found = {}, subfolders = {};
  FolderWalk walk = {run->p, folder, &found, &subfolders, true};
  Status status = run->p->listFolder(run->p->context, folder, takeEntry, &walk);
  // An unreadable folder marks the run as failed but does not end it: entries delivered before the
  // failure are still used, and addFolder returns false for lack of memory only.
  if (status != StatusOk) {
    reportStatus(run, "cannot read the folder", status);
    run->failed = true;
  }
  bool ok = walk.ok;
  // Files and subfolders merged in name order, each subfolder's files where it sorts.
  std::sort(found.paths, found.paths + found.count, before);
  std::sort(subfolders.paths, subfolders.paths + subfolders.count, before);
  uint32_t f = 0, s = 0;
  while (ok && (f < found.count || s < subfolders.count)) {
    // Takes the smaller head of the two sorted lists. Files a.ttf and z.ttf with a subfolder m
    // give a.ttf, then everything under m, then z.ttf.
    if (s == subfolders.count || (f < found.count && before(found.paths[f], subfolders.paths[s]))) {
      ok = addPath(files, found.paths[f], true);
      // Once files holds the path, it must no longer count as owned by found, or releaseFiles
      // below would free it under the other list.
      found.owned[f++] = false;
    } else {
      // The subfolder's path stays with subfolders and is freed after the recursion; the paths
      // below it are new blocks made by joinPath.
      ok = addFolder(run, subfolders.paths[s++], files);
    }
  }
  releaseFiles(&found);
  releaseFiles(&subfolders);
  return ok;
}

// The files of the --file arguments; false when memory ran out.
bool collectFiles(Run* run, FileList* files) {
  for (uint32_t i = 0; i < run->o->fileCount; ++i) {
    const char16_t* path = run->o->files[i];
    if (run->p->pathKind(run->p->context, path) == PathFolder) {
      // Recorded even if the folder turns out to hold one font or none, so that runFiles still
      // gives headings.
      files->folders = true;
      if (!addFolder(run, path, files)) return false;
    } else if (!addPath(files, const_cast<char16_t*>(path), false)) {
      // A path from the command line belongs to argv, hence the cast and the false for owned.
      return false;
    }
  }
  return true;
}

// Redraws one line on standard error: a carriage return goes back to its start and the new text
// covers the old. A null path blanks the line and leaves the cursor at its start for whatever is
// printed next.
void showProgress(uint32_t done, uint32_t total, const char16_t* path) {
  static uint32_t shown = 0; // units of the line on screen
  streamAscii(&reportErr, "\r");
  uint32_t units = 0;
  if (path) {
    streamAscii(&reportErr, "[");
    streamNumber(&reportErr, done);
    streamAscii(&reportErr, "/");
    streamNumber(&reportErr, total);
    streamAscii(&reportErr, "] ");
    uint32_t n = textUnits(path);
    // A long path keeps its last 60 units, where the file name stands.
    const char16_t* tail = n > 60 ? path + n - 60 : path;
    streamText(&reportErr, tail, textUnits(tail));
    // 24 is the widest counter: two numbers of up to 10 digits and the 4 characters of "[", "/"
    // and "] ". A shorter counter just means a few spaces more than needed.
    units = 24 + textUnits(tail);
  }
  // Blanks what is left of a longer line: after 84 units, a line of 44 is followed by 40 spaces.
  for (uint32_t i = units; i < shown; ++i) streamAscii(&reportErr, " ");
  if (!path) streamAscii(&reportErr, "\r");
  shown = units;
  flushStream(&reportErr);
}

// Opens, analyses and reports one face. False when it failed.
bool runFace(Run* run, const FaceRequest* request) {
  ReportFace face = {};
  if (!run->p->openFace(run->p->context, request, &face)) {
    // A face that did not open is not closed. Its halt flag is the platform's word that trying
    // further faces is pointless.
    run->halted = face.halt;
    return false;
  }
  FaceAnalysis analysis;
  analyseFace(&face.source, &run->blocks, &analysis);
  int result = 0;
  // The status command runs even for a face that could not be analysed; for the others a failed
  // analysis is the result.
  if (analysis.status != StatusOk && run->o->command != CommandStatus) {
    reportAnalysisFailure(run, &face.source, &analysis);
    result = 1;
  } else {
    result = runFaceCommand(run->o, &face, &analysis, &run->blocks, &run->writer);
    // A negative result means that runFaceCommand did not handle the command, so it goes to the
    // platform if it offers faceCommand.
    if (result < 0 && run->p->faceCommand)
      result = run->p->faceCommand(run->p->context, run->o, &face, &analysis, &run->writer);
    else if (result < 0) {
      writeError("this command needs the platform's fonts, which this build does not reach", nullptr);
      result = 1;
    }
  }
  // Both are released on success and failure alike, the face last, since its source serves the
  // analysis and the command.
  releaseFaceAnalysis(&analysis);
  run->p->closeFace(run->p->context, &face);
  return result == 0;
}

void faceBlock(Run* run, const FaceRequest* request) {
  beginFace(&run->writer, request->path, request->faceIndex, run->headings);
  // The subject is set before the face is opened, so that every message about it names the path
  // and face. With a single face there is no heading and the message stands alone.
  if (run->headings) setErrorSubject(request->path, request->faceIndex);
  if (!runFace(run, request)) {
    run->failed = true;
    // Must come before the next face sets its subject, because a new subject empties the last
    // message.
    writeFaceError(&run->writer, lastErrorText());
  }
  endFace(&run->writer);
  setErrorSubject(nullptr, 0);
}

void runFile(Run* run, const char16_t* path) {
  FileBytes bytes = {nullptr, 0, false};
  Status status = run->p->readFile(run->p->context, path, &bytes);
  if (status != StatusOk) {
    // An unreadable file still gets a block of its own with the error in it, so the report has an
    // entry for it.
    beginFace(&run->writer, path, 0, run->headings);
    if (run->headings) setErrorSubject(path, 0);
    reportStatus(run, "cannot read the font file", status);
    writeFaceError(&run->writer, lastErrorText());
    endFace(&run->writer);
    setErrorSubject(nullptr, 0);
    run->failed = true;
    return;
  }
  // Without --all-faces a single request with index 0 is made. All requests share the bytes read
  // above, which are released after the last face.
  uint32_t faces = run->o->allFaces ? faceCountOfFile(bytes.data, bytes.size) : 1;
  const char16_t* name = run->o->faceCount ? run->o->faces[0] : nullptr;
  for (uint32_t i = 0; i < faces && !run->halted; ++i) {
    FaceRequest request = {path, &bytes, i, name, run->o->points};
    faceBlock(run, &request);
  }
  run->p->releaseFile(run->p->context, &bytes);
}

void runFiles(Run* run) {
  FileList files = {};
  if (!collectFiles(run, &files)) {
    writeError("not enough memory for the list of font files", nullptr);
    // Files gathered before memory ran out are still reported below; the run ends with a failure
    // all the same.
    run->failed = true;
  }
  // Settled before the first file, because faceBlock and runFile both read it.
  run->headings = files.count > 1 || files.folders || run->o->allFaces;
  bool progress = run->p->progress && files.count > ProgressAbove;
  for (uint32_t i = 0; i < files.count && !run->halted; ++i) {
    if (progress) showProgress(i + 1, files.count, files.paths[i]);
    runFile(run, files.paths[i]);
  }
  if (progress) showProgress(0, 0, nullptr);
  releaseFiles(&files);
}

// One font of a comparison, analysed; false after its error.
bool analyseOne(Run* run, const FaceRequest* request, FaceAnalysis* analysis) {
  ReportFace face = {};
  *analysis = FaceAnalysis();
  if (run->headings) setErrorSubject(request->path, request->faceIndex);
  bool ok = !run->halted && run->p->openFace(run->p->context, request, &face);
  // Read even when the face did not open, and combined with the old value so that a halt from the
  // first font also stops the second.
  run->halted = run->halted || face.halt;
  if (ok) {
    analyseFace(&face.source, &run->blocks, analysis);
    ok = analysis->status == StatusOk;
    if (!ok) reportAnalysisFailure(run, &face.source, analysis);
    // The face is closed here, but its analysis is used later by compareCommand, and runCompare
    // keeps the file's bytes until after that.
    run->p->closeFace(run->p->context, &face);
  }
  setErrorSubject(nullptr, 0);
  return ok;
}

// Writes one font of the comparison as a JSON member; other output needs none.
void compareMember(Run* run, const char* key, const FaceRequest* r) {
  if (!run->writer.json) return;
  // The copy starts its own counts, so that the nested object begins without a comma, while
  // members++ below counts on the outer writer.
  ReportWriter inner = run->writer;
  inner.members = 0;
  inner.faces = 0;
  streamAscii(&reportOut, run->writer.members++ ? ",\"" : "\"");
  streamAscii(&reportOut, key);
  streamAscii(&reportOut, "\":");
  beginFace(&inner, r->path, r->faceIndex, false);
  if (!r->path && r->faceName) writeTextField(&inner, "name", r->faceName);
  endFace(&inner);
}

// "compare": two fonts: two --file (their first faces), one collection with --all-faces
// (its first two faces), or two --face.
void runCompare(Run* run) {
  ReportOptions* o = run->o;
  FaceRequest requests[2] = {};
  FileBytes bytes[2] = {};
  uint32_t count = 0;
  bool ok = true;
  if (o->fileCount == 0) {
    for (uint32_t i = 0; i < o->faceCount && count < 2; ++i)
      requests[count++] = FaceRequest{nullptr, nullptr, 0, o->faces[i], o->points};
    // Exactly two faces are needed: with three the loop stops at 2, and count is set back to 0 to
    // bring up the usage error.
    count = o->faceCount == 2 ? count : 0;
  } else if (o->fileCount <= 2) {
    for (uint32_t i = 0; i < o->fileCount && ok; ++i) {
      Status status = run->p->readFile(run->p->context, o->files[i], &bytes[i]);
      if (status != StatusOk) {
        setErrorSubject(o->files[i], 0);
        reportStatus(run, "cannot read the font file", status);
        setErrorSubject(nullptr, 0);
        ok = false;
      }
      uint32_t faces = o->allFaces ? faceCountOfFile(bytes[i].data, bytes[i].size) : 1;
      // A collection with --all-faces supplies faces 0 and 1. A single file without it gives one
      // request, which is refused below.
      for (uint32_t f = 0; ok && f < faces && count < 2; ++f)
        requests[count++] = FaceRequest{o->files[i], &bytes[i], f, nullptr, o->points};
    }
  }
  // Skipped after a read failure, whose own message would otherwise be replaced by this one.
  if (ok && count != 2) {
    writeError("compare takes two fonts: --file A --file B, one collection with --all-faces, or --face A --face B", nullptr);
    run->failed = true;
    run->usage = true;
  }
  // Zeroed, as bytes is, so that the release loop at the end can run over both entries however far
  // the work got.
  FaceAnalysis a[2] = {};
  ok = ok && count == 2;
  // Makes analyseOne name the font in its messages; the report's own block is still begun without
  // a heading.
  run->headings = true;
  ok = ok && analyseOne(run, &requests[0], &a[0]);
  ok = ok && analyseOne(run, &requests[1], &a[1]);
  beginFace(&run->writer, nullptr, 0, false);
  if (ok) {
    compareMember(run, "a", &requests[0]);
    compareMember(run, "b", &requests[1]);
    ok = compareCommand(&a[0], &a[1], &run->blocks, &run->writer) == 0;
  } else {
    // The last message is that of the step that failed: reading, opening, analysing or the usage
    // check.
    writeFaceError(&run->writer, lastErrorText());
  }
  endFace(&run->writer);
  run->failed = run->failed || !ok;
  for (uint32_t i = 0; i < 2; ++i) {
    releaseFaceAnalysis(&a[i]);
    run->p->releaseFile(run->p->context, &bytes[i]);
  }
}

struct FontsScan {
  FontsQuery query;
  bool ok;
};

// Called once for an installed face. A face whose tables cannot be read is passed over without a
// message.
void scoreInstalledFace(void* context, const char16_t* name, const FontSource* source) {
  FontsScan* scan = static_cast<FontsScan*>(context);
  FontTables tables;
  // The callback cannot stop the enumeration, so after a failed score the remaining faces return
  // at once.
  if (!scan->ok || readFontTables(source, &tables) != StatusOk) return;
  scan->ok = scoreFontsFace(&scan->query, name, &tables);
  releaseFontTables(&tables);
}

// "fonts": the installed faces that show the text, best first, and what none shows.
void runFonts(Run* run) {
  if (run->p->forEachInstalledFace == nullptr) {
    writeError("this command needs the platform's installed fonts, which this build does not reach", nullptr);
    run->failed = true;
    return;
  }
  FontsScan scan = {{}, true};
  Status status = beginFontsQuery(run->o->text, run->o->textLength, &run->blocks, &scan.query);
  beginFace(&run->writer, nullptr, 0, false);
  if (status == StatusOk) status = run->p->forEachInstalledFace(run->p->context, scoreInstalledFace, &scan);
  // Running out of memory while scoring shows up in scan.ok only, so it takes the place of
  // whatever status the enumeration gave.
  if (!scan.ok) status = StatusNotEnoughMemory;
  // A text with nothing to show lists nothing, as the other text commands do.
  if (status == StatusOk || status == StatusInvalidData) {
    endFontsQuery(&scan.query, &run->writer);
  } else {
    reportStatus(run, "the installed faces cannot be read", status);
    writeFaceError(&run->writer, lastErrorText());
    // The query is ended on this path too, with no writer, so the error stays the block's only
    // content.
    endFontsQuery(&scan.query, nullptr);
    run->failed = true;
  }
  endFace(&run->writer);
}

// The text of --text-file or of standard input, decoded.
bool loadText(Run* run) {
  ReportOptions* o = run->o;
  // A text from --text or --units is already in the options, and a command without a text has
  // nothing to load.
  if (o->textSource != TextFile && o->textSource != TextInput) return true;
  FileBytes bytes = {nullptr, 0, false};
  Status status = o->textSource == TextFile ? run->p->readFile(run->p->context, o->textPath, &bytes)
                                            : run->p->readInput(run->p->context, &bytes);
  if (status != StatusOk) {
    reportStatus(run, "cannot read the text", status);
    run->p->releaseFile(run->p->context, &bytes);
    return false;
  }
  // One unit per byte is enough: sequences of 1 to 3 bytes give one unit, and 4 bytes give a pair.
  char16_t* units = static_cast<char16_t*>(
      memAlloc(AllocProcessHeap, 0, bytes.size < 0x7FFFFFFF ? (bytes.size + 1) * 2u : 0u));
  if (units == nullptr) {
    writeError("not enough memory for the text", nullptr);
    run->p->releaseFile(run->p->context, &bytes);
    return false;
  }
  // The options own the block from here on, and releaseReportOptions frees it.
  setOwnedText(o, units, utf8ToUnits(bytes.data, bytes.size, units));
  run->p->releaseFile(run->p->context, &bytes);
  return true;
}

} // namespace

// Fills the analysis step by step; a step runs only if the one before it succeeded. Call
// releaseFaceAnalysis afterwards whatever the status, since tables or counts may already be held.
void analyseFace(const FontSource* source, const BlockSet* blocks, FaceAnalysis* a) {
  *a = FaceAnalysis();
  a->status = readFontTables(source, &a->tables);
  if (a->status == StatusOk) a->status = countCharacters(&a->tables, &a->blockCounts, &a->charCount);
  // The program's counts come with the total; another set counts the subtable afresh.
  if (a->status == StatusOk && blocks->rows != BlockTable) {
    // The counts made for the program's table are replaced, because another block set can have a
    // different number of buckets.
    memFree(AllocProcessHeap, a->blockCounts);
    a->blockCounts = static_cast<uint32_t*>(
        memAlloc(AllocProcessHeap, 0, blockSetBuckets(blocks) * uint32_t(sizeof(uint32_t))));
    a->status = a->blockCounts ? countFontBlocks(&a->tables, blocks, a->blockCounts) : StatusNotEnoughMemory;
  }
  uint8_t bytes[2];
  // Read whatever the status, so a face without a usable character map can still show its glyph
  // count. The value is big-endian: bytes 01 02 give 258. If the read fails, glyphs stays 0.
  if (source->read(source->context, MaxpTag, 4, bytes, 2) == 2) a->glyphs = uint32_t(bytes[0]) << 8 | bytes[1];
}

void releaseFaceAnalysis(FaceAnalysis* a) {
  releaseFontTables(&a->tables);
  memFree(AllocProcessHeap, a->blockCounts);
  a->blockCounts = nullptr;
}

int runReport(const ReportPlatform* p, ReportOptions* o) {
  Run run = {p, o, {}, false, false, false, false, {}};
  // The database's blocks are named by it, "Other" by the program's table in both.
  run.blocks = o->blocks == BlocksUcd ? ucdBlockSet(p->blockNames[BucketOther]) : programBlockSet(p->blockNames);
  run.writer.json = o->json;
  // Refused before anything is read or written, so standard output stays empty.
  if (o->faceCount > 1 && o->command != CommandCompare) {
    writeError("only compare takes more than one --face", nullptr);
    return 2;
  }
  // The text is loaded before the document begins; a failure is then reported on standard error
  // alone.
  if (!loadText(&run)) return 1;
  beginDocument(&run.writer, commandName(o->command));
  if (o->command == CommandFonts) {
    runFonts(&run);
  } else if (o->command == CommandCompare) {
    runCompare(&run);
  } else if (!commandNeedsFont(o->command)) {
    beginFace(&run.writer, nullptr, 0, false);
    run.failed = runTextCommand(o, &run.blocks, &run.writer) != 0;
    endFace(&run.writer);
  } else if (o->fileCount == 0) {
    // With no file there is no path and there are no bytes; the platform gets the face name, or
    // null if none was given.
    FaceRequest request = {nullptr, nullptr, 0, o->faceCount ? o->faces[0] : nullptr, o->points};
    faceBlock(&run, &request);
  } else {
    runFiles(&run);
  }
  endDocument(&run.writer);
  // Rows wait in the buffer until now, so leaving this out would lose the end of the report.
  flushStream(&reportOut);
  // usage is tested first because runCompare sets failed along with it: 2 for a command line that
  // cannot run, 1 for a failure, otherwise 0.
  return run.usage ? 2 : run.failed ? 1 : 0;
}

// Collects chunks until read delivers none. On success the block passes to the caller in bytes; on
// failure it is freed and bytes is left untouched.
Status readAllBytes(ReadChunk read, void* context, FileBytes* bytes) {
  uint32_t room = 65536, size = 0;
  uint8_t* data = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, room));
  for (;;) {
    // Covers both the first allocation and a failed doubling below, which leaves data null.
    if (data == nullptr) return StatusNotEnoughMemory;
    uint32_t got = 0;
    Status status = read(context, data + size, room - size, &got);
    if (status != StatusOk) {
      memFree(AllocProcessHeap, data);
      return status;
    }
    if (got == 0) break;
    size += got;
    // A short chunk is not the end of the input, so reading goes on while there is room. Only a
    // full block is doubled, from 65536 to 131072 and so on.
    if (size < room) continue;
    if (room > 0x3FFFFFFF) break;
    uint8_t* larger = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, room * 2));
    if (larger) memcpy(larger, data, size);
    // The old block is freed even when the larger one could not be had; the check at the top of
    // the loop then returns.
    memFree(AllocProcessHeap, data);
    data = larger;
    room *= 2;
  }
  *bytes = FileBytes{data, size, false};
  return StatusOk;
}
