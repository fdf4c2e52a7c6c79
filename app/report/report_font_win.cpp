#include "app/report/report_font_win.h"

#include "app/font_names.h"
#include "app/report/report_output_win.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

namespace {

const uint32_t HeadTag = tableTag('h', 'e', 'a', 'd');
const uint32_t HeadBytes = 54;

struct FileBytes {
  uint8_t* data;
  uint32_t size;
};

bool readFile(const wchar_t* path, FileBytes* bytes) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr);
  DWORD got = 0;
  bytes->data = size == INVALID_FILE_SIZE ? nullptr
                                          : static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, size));
  bool ok = bytes->data && ReadFile(file, bytes->data, size, &got, nullptr) && got == size;
  bytes->size = size;
  CloseHandle(file);
  return ok;
}

void reportStatus(const char* what, uint32_t status) {
  char16_t text[300];
  describeStatus(status, text, 300);
  writeError(what, text);
}

// The message font stands in for a default face until the font creation of the library
// chooses one for the language.
void defaultFace(FaceDescription* face) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  lstrcpynW(reinterpret_cast<wchar_t*>(face->family), metrics.lfMessageFont.lfFaceName, FaceNameUnits);
  face->weight = 400;
  face->italic = 0;
}

void copyFace(const char16_t* name, FaceDescription* face) {
  lstrcpynW(reinterpret_cast<wchar_t*>(face->family), reinterpret_cast<const wchar_t*>(name),
            FaceNameUnits);
  face->weight = 400;
  face->italic = 0;
}

// precision: OUT_DEFAULT_PRECIS for a face by name, so that a raster face is drawn as
// itself; OUT_TT_ONLY_PRECIS for a font file, which is TrueType whatever shares its name.
HFONT createFace(HDC dc, const FaceDescription* face, uint32_t points, BYTE precision) {
  int height = -MulDiv(int(points), GetDeviceCaps(dc, LOGPIXELSY), 72);
  return CreateFontW(height, 0, 0, 0, int(face->weight), face->italic, 0, 0, DEFAULT_CHARSET,
                     precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                     reinterpret_cast<const wchar_t*>(face->family));
}

// The platform chose the file's own face when its 'head' table is the file's (source: the
// file's bytes, null when they are no font).
bool isFilesFace(HDC dc, const FontSource* source) {
  if (!source) return false;
  uint8_t fromFile[HeadBytes], fromDc[HeadBytes];
  if (source->read(source->context, HeadTag, 0, fromFile, HeadBytes) != HeadBytes) return false;
  if (GetFontData(dc, HeadTag, 0, fromDc, HeadBytes) != HeadBytes) return false;
  return memcmp(fromFile, fromDc, HeadBytes) == 0;
}

bool describeFile(const ReportOptions* o, const FontSource* source, FaceDescription* face) {
  if (o->face) {
    copyFace(o->face, face);
    return true;
  }
  if (!source || readFaceDescription(source, face) != StatusOk) {
    writeError("the file has no family name to find its face by",
               reinterpret_cast<const char16_t*>(o->file));
    return false;
  }
  return true;
}

bool openFile(const ReportOptions* o, HDC dc, ReportFont* font, FaceDescription* face) {
  const wchar_t* path = reinterpret_cast<const wchar_t*>(o->file);
  FileBytes bytes = {nullptr, 0};
  bool ok = readFile(path, &bytes);
  if (!ok) {
    reportStatus("cannot read the font file", GetLastError());
    memFree(AllocProcessHeap, bytes.data);
    return false;
  }
  // The platform refuses to load a second copy of some fonts it has installed already (its
  // own bitmap-only faces among them); the installed copy serves when it is the same face.
  bool added = AddFontResourceExW(path, FR_PRIVATE, nullptr) != 0;
  if (added) font->file = path;
  MemoryFontData data;
  FontSource source;
  const FontSource* fileSource =
      openMemoryFont(bytes.data, bytes.size, 0, &data, &source) ? &source : nullptr;
  ok = describeFile(o, fileSource, face);
  if (ok) {
    font->font = createFace(dc, face, o->points, OUT_TT_ONLY_PRECIS);
    font->previous = SelectObject(dc, font->font);
    ok = isFilesFace(dc, fileSource);
    if (!ok && !added) writeError("not a font file that the platform can load", o->file);
    else if (!ok) writeError("the platform does not draw this face from the file", face->family);
  }
  memFree(AllocProcessHeap, bytes.data);
  return ok;
}

} // namespace

bool openReportFont(const ReportOptions* o, HDC dc, ReportFont* font) {
  *font = ReportFont();
  FaceDescription face = {};
  if (o->file) return openFile(o, dc, font, &face);
  if (o->face) copyFace(o->face, &face);
  else defaultFace(&face);
  font->font = createFace(dc, &face, o->points, OUT_DEFAULT_PRECIS);
  font->previous = SelectObject(dc, font->font);
  wchar_t chosen[FaceNameUnits] = {};
  GetTextFaceW(dc, FaceNameUnits, chosen);
  if (lstrcmpiW(chosen, reinterpret_cast<const wchar_t*>(face.family)) != 0) {
    writeError("no installed face has this name", face.family);
    return false;
  }
  return true;
}

void closeReportFont(HDC dc, ReportFont* font) {
  if (font->previous) SelectObject(dc, font->previous);
  if (font->font) DeleteObject(font->font);
  if (font->file) RemoveFontResourceExW(font->file, FR_PRIVATE, nullptr);
  *font = ReportFont();
}
