// velmora-report on Linux: the commands that need only a font file, with the same command
// line and output as on the platform. Faces are read from the file's bytes; there are no
// advances (charmap prints notation and glyph), and no installed faces, status line or
// laid-out text.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/report/report_file_fault.h"
#include "app/report/report_options.h"
#include "app/report/report_outlines.h"
#include "app/report/report_output.h"
#include "app/report/report_run.h"
#include "lib/fontdata/block_table.h"
#include "lib/fontdata/font_file_check.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

// The block names of the language-neutral string table, made at build time.
extern const char16_t* const ReportBlockNames[BucketCount];

namespace {

const char Usage[] =
    "usage: velmora-report [--face NAME]... [--file PATH]... [--all-faces] [--json]\n"
    "                      [--text TEXT | --text - | --text-file PATH | --units HEX,HEX,...]\n"
    "                      [--blocks ucd|program] COMMAND\n"
    "commands: ranges, text-ranges, codepoints, charmap, counts, health, compare\n";

// The platform's error numbers for what the file system says.
const Status FileNotFound = 2, PathNotFound = 3, AccessDenied = 5;

struct NativeFace {
  MemoryFontData data;
};

// There is one static face, so opening another overwrites its data; only one face can be in use at
// a time.
NativeFace nativeFace;

// The descriptor travels as the pointer's value, not as an address. A write may take only part of
// the bytes, so the loop goes on from where it stopped and repeats after a signal; on other errors
// the rest is dropped.
void writeDescriptor(void* context, const char* bytes, uint32_t count) {
  int fd = int(reinterpret_cast<intptr_t>(context));
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= uint32_t(n);
  }
}

// Errors without a counterpart here become StatusInvalidData.
Status statusOfErrno(int error) {
  if (error == ENOENT) return FileNotFound;
  if (error == ENOTDIR) return PathNotFound;
  if (error == EACCES || error == EISDIR || error == EPERM) return AccessDenied;
  if (error == ENOMEM) return StatusNotEnoughMemory;
  return StatusInvalidData;
}

// Gives the number and its text, such as "2 (File not found.)", cut to the capacity, which must be
// at least 1 for the terminator.
void describe(Status status, char16_t* out, uint32_t capacity) {
  struct Text {
    Status status;
    const char* text;
  };
  static const Text Texts[] = {
      {FileNotFound, "File not found."},         {PathNotFound, "Path not found."},
      {AccessDenied, "Access denied."},          {StatusNotEnoughMemory, "Not enough memory."},
      {StatusInvalidData, "Invalid data."},      {StatusInvalidParameter, "Invalid parameter."},
  };
  const char* text = "Unknown error.";
  for (const Text& t : Texts)
    if (t.status == status) text = t.text;
  char line[64];
  int n = snprintf(line, sizeof line, "%u (%s)", status, text);
  uint32_t i = 0;
  for (; i + 1 < capacity && i < uint32_t(n); ++i) out[i] = char16_t(uint8_t(line[i]));
  out[i] = 0;
}

// UTF-16 paths become UTF-8 for the system (room: 3 bytes a unit and the terminator).
char* systemPath(const char16_t* path) {
  uint32_t units = textUnits(path);
  char* bytes = static_cast<char*>(memAlloc(AllocProcessHeap, 0, units * 3 + 1));
  if (bytes == nullptr) return nullptr;
  uint32_t n = 0;
  for (uint32_t i = 0; i < units; ++i) {
    uint32_t c = path[i];
    // A pair is joined into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
    // written as F0 9F 98 80. A surrogate without its partner falls through to the three-byte
    // form.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (path[++i] - 0xDC00u);
    if (c < 0x80) bytes[n++] = char(c);
    else if (c < 0x800) bytes[n++] = char(0xC0 | c >> 6), bytes[n++] = char(0x80 | (c & 0x3F));
    else if (c < 0x10000)
      bytes[n++] = char(0xE0 | c >> 12), bytes[n++] = char(0x80 | (c >> 6 & 0x3F)), bytes[n++] = char(0x80 | (c & 0x3F));
    else
      bytes[n++] = char(0xF0 | c >> 18), bytes[n++] = char(0x80 | (c >> 12 & 0x3F)),
      bytes[n++] = char(0x80 | (c >> 6 & 0x3F)), bytes[n++] = char(0x80 | (c & 0x3F));
  }
  bytes[n] = 0;
  return bytes;
}

// UTF-8 from the system into a new UTF-16 text (kind 0).
char16_t* textOf(const char* bytes) {
  uint32_t size = uint32_t(strlen(bytes));
  // UTF-8 never yields more UTF-16 units than it has bytes, so one unit per byte and a terminator
  // suffice.
  char16_t* text = static_cast<char16_t*>(memAlloc(AllocProcessHeap, 0, (size + 1) * 2));
  if (text == nullptr) return nullptr;
  text[utf8ToUnits(reinterpret_cast<const uint8_t*>(bytes), size, text)] = 0;
  return text;
}

// A read of 0 bytes is passed on as StatusOk with a count of 0, the end of the input; a read
// interrupted by a signal is repeated.
Status readChunk(void* context, uint8_t* into, uint32_t room, uint32_t* got) {
  for (;;) {
    ssize_t n = read(*static_cast<const int*>(context), into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return statusOfErrno(errno);
    *got = uint32_t(n);
    return StatusOk;
  }
}

Status readDescriptor(int fd, FileBytes* bytes) { return readAllBytes(readChunk, &fd, bytes); }

// A regular file is mapped, not copied: the analysis reads a few tables of each font, and a
// run over a whole font folder would otherwise copy every byte of it.
Status mapDescriptor(int fd, const struct stat& info, FileBytes* bytes) {
  // Pipes and devices cannot be relied on to map, and a mapping of length 0 is refused. Some
  // regular files, such as those under /proc, also report size 0 yet have content, so these are
  // read to their end.
  if (!S_ISREG(info.st_mode) || info.st_size == 0) return readDescriptor(fd, bytes);
  // FileBytes holds a 32-bit size, so a file of 4 GiB or more is refused before the cast below
  // could cut its length.
  if (uint64_t(info.st_size) > 0xFFFFFFFFu) return StatusNotEnoughMemory;
  void* view = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // Some file systems do not support mapping; reading is then the way in. Only a mapped result
  // carries the true flag, by which releaseFile chooses between munmap and memFree.
  if (view == MAP_FAILED) return readDescriptor(fd, bytes);
  *bytes = FileBytes{static_cast<uint8_t*>(view), uint32_t(info.st_size), true};
  return StatusOk;
}

Status readFileBytes(void*, const char16_t* path, FileBytes* bytes) {
  *bytes = FileBytes{nullptr, 0, false};
  char* name = systemPath(path);
  if (name == nullptr) return StatusNotEnoughMemory;
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  memFree(AllocProcessHeap, name);
  if (fd < 0) return statusOfErrno(errno);
  struct stat info;
  // Opening a folder for reading succeeds on Linux, so folders are turned away here with the same
  // status that EISDIR gets.
  Status status = fstat(fd, &info) != 0 ? statusOfErrno(errno)
                  : S_ISDIR(info.st_mode) ? AccessDenied
                                          : mapDescriptor(fd, info, bytes);
  // A mapping outlives its descriptor, so closing here leaves the mapped bytes valid until
  // releaseFile.
  close(fd);
  return status;
}

Status readInput(void*, FileBytes* bytes) { return readDescriptor(0, bytes); }

// Clearing the record afterwards means that a second call finds no mapping to undo.
void releaseFile(void*, FileBytes* bytes) {
  if (bytes->mapped) munmap(bytes->data, bytes->size);
  else memFree(AllocProcessHeap, bytes->data);
  *bytes = FileBytes{nullptr, 0, false};
}

// stat follows links, so a link to a folder counts as a folder. Any failure, including a lack of
// memory for the name, is reported as missing.
uint32_t pathKind(void*, const char16_t* path) {
  char* name = systemPath(path);
  struct stat info;
  bool found = name && stat(name, &info) == 0;
  memFree(AllocProcessHeap, name);
  if (!found) return PathMissing;
  return S_ISDIR(info.st_mode) ? PathFolder : PathFile;
}

// Entries arrive in the system's order, unsorted, and include "." and "..". The status tells only
// whether the folder could be opened.
Status listFolder(void*, const char16_t* path, FolderEntrySink sink, void* context) {
  char* name = systemPath(path);
  DIR* folder = name ? opendir(name) : nullptr;
  Status status = name == nullptr ? StatusNotEnoughMemory : folder == nullptr ? statusOfErrno(errno) : StatusOk;
  while (folder) {
    dirent* entry = readdir(folder);
    if (entry == nullptr) break;
    bool isFolder = entry->d_type == DT_DIR;
    // Some file systems leave the type unknown, and a link's type says nothing of its target, so
    // only these two cases cost an extra stat. A link whose target is gone counts as no folder.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // The entry's own kind, following a link, as the platform's listing reports it.
      struct stat info;
      isFolder = fstatat(dirfd(folder), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }
    char16_t* text = textOf(entry->d_name);
    // The name is freed right after the call, so a sink that needs it longer must copy it.
    if (text) sink(context, text, isFolder);
    memFree(AllocProcessHeap, text);
  }
  if (folder) closedir(folder);
  memFree(AllocProcessHeap, name);
  return status;
}

// The tests run from cheap to specific: a path must be given, the bytes must pass the file check,
// the requested face must open, and it must have outlines. Each refusal writes its own error and
// returns false.
bool openFace(void*, const FaceRequest* request, ReportFace* face) {
  *face = ReportFace();
  if (request->path == nullptr) {
    writeError("this build analyses font files only: give --file", nullptr);
    return false;
  }
  // The same check of the bytes as before the platform is given a file, so that both sides
  // refuse the same files.
  FontFileCheck check = checkFontFile(request->bytes->data, request->bytes->size);
  if (check.fault != FontFileSound) {
    reportFileFault(check);
    return false;
  }
  // The source is set up over the request's bytes themselves, so they must not be released while
  // the face is in use.
  if (!openMemoryFont(request->bytes->data, request->bytes->size, request->faceIndex, &nativeFace.data,
                      &face->source)) {
    writeError("not a font file that the platform can load", request->path);
    return false;
  }
  if (!faceHasOutlines(&face->source)) {
    writeError("the face has bitmaps only, which the platform draws as a raster font", request->path);
    return false;
  }
  face->handle = &nativeFace;
  return true;
}

// The face's state is static and its bytes are given back through releaseFile, so nothing is
// released here.
void closeFace(void*, ReportFace*) {}

} // namespace

int main(int argc, char** argv) {
  // This must come before any writeError; descriptors 1 and 2 are standard output and standard
  // error.
  setReportStreams(writeDescriptor, reinterpret_cast<void*>(intptr_t(1)), writeDescriptor,
                   reinterpret_cast<void*>(intptr_t(2)));
  // The program name is skipped; the count is also 0 when the system passes no arguments at all.
  int count = argc > 1 ? argc - 1 : 0;
  char16_t** args = static_cast<char16_t**>(memAlloc(AllocProcessHeap, 0, uint32_t(count + 1) * 8u));
  for (int i = 0; args && i < count; ++i) args[i] = textOf(argv[i + 1]);
  ReportOptions options;
  parseReportOptions(count, args, &options);
  // A command line that cannot be parsed ends with exit code 2 and the usage text; otherwise the
  // run's own result is returned.
  int result = 2;
  if (options.error) {
    writeError(options.error, options.errorArgument);
    streamAscii(&reportErr, Usage);
    flushStream(&reportErr);
  } else {
    // Members not set below, such as faceCommand and forEachInstalledFace, stay null: this build
    // has no installed faces.
    ReportPlatform p = {};
    p.separator = u'/';
    p.progress = isatty(2) != 0;
    p.blockNames = ReportBlockNames;
    p.readFile = readFileBytes;
    p.readInput = readInput;
    p.releaseFile = releaseFile;
    p.pathKind = pathKind;
    p.listFolder = listFolder;
    p.openFace = openFace;
    p.closeFace = closeFace;
    p.describeStatus = describe;
    result = runReport(&p, &options);
  }
  releaseReportOptions(&options);
  for (int i = 0; args && i < count; ++i) memFree(AllocProcessHeap, args[i]);
  memFree(AllocProcessHeap, args);
  // Output still held in the stream's buffer would be lost without this flush.
  flushStream(&reportOut);
  return result;
}
