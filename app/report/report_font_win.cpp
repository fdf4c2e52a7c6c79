#include "app/report/report_font_win.h"

#include "app/font_names.h"
#include "app/report/report_face_choice_win.h"
#include "app/report/report_file_fault.h"
#include "app/report/report_outlines.h"
#include "app/report/report_output.h"
#include "app/report/report_status_win.h"
#include "lib/fontdata/font_file_check.h"
#include "lib/fontdata/font_source_memory.h"
#include "lib/runtime/memory.h"

namespace {

// The analysis reads these tables of the font the platform draws; each must be the file's
// own, byte for byte, or another font of the same name answers in the file's place.
const uint32_t AnalysedTables[] = {
    tableTag('c', 'm', 'a', 'p'), tableTag('O', 'S', '/', '2'),
    tableTag('m', 'a', 'x', 'p'), tableTag('h', 'e', 'a', 'd'),
};

void reportStatus(const char* what, uint32_t status) {
  char16_t text[300];
  describeStatus(status, text, 300);
  writeError(what, text);
}

void tagText(uint32_t tag, char16_t* out) {
  for (int i = 0; i < 4; ++i) out[i] = char16_t(uint8_t(tag >> (8 * i)));
  out[4] = 0;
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

// The whole table as the platform draws it and as the file holds it; both missing counts
// as equal.
bool sameTable(HDC dc, const FontSource* source, uint32_t tag) {
  uint32_t fileSize = source->read(source->context, tag, 0, nullptr, 0);
  uint32_t dcSize = GetFontData(dc, tag, 0, nullptr, 0);
  if (fileSize != dcSize) return false;
  if (fileSize == FontDataError || fileSize == 0) return true;
  uint8_t* fromFile = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, fileSize));
  uint8_t* fromDc = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, fileSize));
  bool same = fromFile && fromDc &&
              source->read(source->context, tag, 0, fromFile, fileSize) == fileSize &&
              GetFontData(dc, tag, 0, fromDc, fileSize) == fileSize &&
              memcmp(fromFile, fromDc, fileSize) == 0;
  memFree(AllocProcessHeap, fromFile);
  memFree(AllocProcessHeap, fromDc);
  return same;
}

// The first table the analysis reads whose bytes on the platform are not the file's, or 0.
uint32_t differingTable(HDC dc, const FontSource* source) {
  for (uint32_t tag : AnalysedTables)
    if (!sameTable(dc, source, tag)) return tag;
  return 0;
}

bool sameFamily(const char16_t* a, const char16_t* b) {
  return lstrcmpiW(reinterpret_cast<const wchar_t*>(a), reinterpret_cast<const wchar_t*>(b)) == 0;
}

// The face of the file to analyse: the one --face names, else the requested one. False after
// saying why when the file has no such face or no family name to find it by.
bool chooseFace(const FaceRequest* r, uint32_t faceCount, MemoryFontData* data,
                FontSource* source, FaceDescription* face) {
  const FileBytes* bytes = r->bytes;
  for (uint32_t i = r->faceName ? 0 : r->faceIndex; i < faceCount; ++i) {
    if (!openMemoryFont(bytes->data, bytes->size, i, data, source)) break;
    if (readFaceDescription(source, face) != StatusOk && !r->faceName) break;
    if (!r->faceName || sameFamily(r->faceName, face->family)) return true;
  }
  if (r->faceName) writeError("the font file has no face of this name", r->faceName);
  else writeError("the font's name table gives no family name to find its face by", nullptr);
  return false;
}

// A negative result of the private loading is a fault inside the platform's loader, which
// then still holds its font lock: every later font call would wait for it forever, so the
// run ends without another one.
bool loadPrivately(const wchar_t* path, ReportFont* font) {
  int added = AddFontResourceExW(path, FR_PRIVATE, nullptr);
  if (added < 0) {
    reportStatus("the platform failed while loading the font file", uint32_t(added));
    font->stuck = true;
    return false;
  }
  if (added > 0) font->file = path;
  return true;
}

// Asks for the file's face in each way of faceRequests until the platform draws the file's
// own tables; the last font tried stays selected. The first differing table of the last one,
// or 0.
uint32_t selectFilesFace(HDC dc, const FaceDescription* face, uint32_t points,
                         const FontSource* source, ReportFont* font) {
  FaceRequests requests;
  faceRequests(dc, face, &requests);
  uint32_t differs = 0;
  for (uint32_t i = 0; i < requests.count; ++i) {
    if (font->font) {
      SelectObject(dc, font->previous);
      DeleteObject(font->font);
    }
    font->font = createRequestedFont(dc, &requests.fonts[i], points);
    font->previous = SelectObject(dc, font->font);
    differs = differingTable(dc, source);
    if (differs == 0) break;
  }
  return differs;
}

// Reads, checks and loads the file, makes and selects the font of its face, and proves that
// the platform draws the file's own tables.
bool openFile(const FaceRequest* r, HDC dc, ReportFont* font, FaceDescription* face) {
  const wchar_t* path = reinterpret_cast<const wchar_t*>(r->path);
  FontFileCheck check = checkFontFile(r->bytes->data, r->bytes->size);
  bool ok = check.fault == FontFileSound;
  if (!ok) reportFileFault(check);
  MemoryFontData data;
  FontSource source;
  ok = ok && chooseFace(r, check.faceCount, &data, &source, face);
  // The platform refuses to load a second copy of some fonts it has installed already (its
  // own bitmap-only faces among them); the installed copy serves when its tables are the
  // file's.
  ok = ok && loadPrivately(path, font);
  if (ok) {
    uint32_t differs = selectFilesFace(dc, face, r->points, &source, font);
    wchar_t drawn[FaceNameUnits] = {};
    GetTextFaceW(dc, FaceNameUnits, drawn);
    char16_t tag[5];
    tagText(differs, tag);
    if (differs != 0 && !font->file && !faceHasOutlines(&source))
      writeError("the face has bitmaps only, which the platform draws as a raster font", r->path);
    else if (differs != 0 && !font->file)
      writeError("the platform cannot load this font file", r->path);
    else if (differs != 0 && !sameFamily(reinterpret_cast<const char16_t*>(drawn), face->family))
      writeError("the platform cannot draw the file's face (another face stands in)", face->family);
    else if (differs != 0 && face->fullName[0])
      writeError("every request for the file's face draws another face of its family", face->fullName);
    else if (differs != 0)
      writeError("another font of the same name answers in place of the file: this table differs", tag);
    ok = differs == 0;
  }
  return ok;
}

} // namespace

bool openReportFont(const FaceRequest* r, HDC dc, ReportFont* font) {
  *font = ReportFont();
  FaceDescription face = {};
  if (r->path) return openFile(r, dc, font, &face);
  if (r->faceName) copyFace(r->faceName, &face);
  else defaultFace(&face);
  font->font = createFace(dc, &face, r->points, OUT_DEFAULT_PRECIS);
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
  if (font->stuck) return;
  if (font->previous) SelectObject(dc, font->previous);
  if (font->font) DeleteObject(font->font);
  if (font->file) RemoveFontResourceExW(font->file, FR_PRIVATE, nullptr);
  *font = ReportFont();
}
