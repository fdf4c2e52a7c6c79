/*
 * Turns compressed picture resources into bitmaps and loads plain bitmaps, icons and cursors into
 * slots named by the caller's tables. A picture goes from findData through a header check to
 * createPixelBitmap, and unpackPlanes then writes straight into the new bitmap's pixels. The table
 * loops end at a row whose name is 0 and pass over rows without a slot. No other list of handles
 * is kept here, so releasing them needs the same table that was loaded.
 */
#include <windows.h>

#include "lib/graphics/bitmaps.h"
#include "lib/runtime/guard.h"
#include "lib/text/pictures.h"

namespace {

// The platform's last error; one it left unset still reports that nothing was found.
Status notFoundStatus() {
  DWORD error = GetLastError();
  return error != 0 ? error : ERROR_RESOURCE_NAME_NOT_FOUND;
}

// guardedCall hands its body a single pointer, so the arguments of decodePictureTable travel in
// this struct.
struct PictureTableCall {
  HMODULE module;
  LocaleSelector selector;
  const PictureSlot* table;
};

uint32_t decodeTableBody(void* context) {
  const PictureTableCall* call = static_cast<const PictureTableCall*>(context);
  for (const PictureSlot* row = call->table; row->name != 0; ++row) {
    if (isAbsent(row->slot)) continue;
    // A row that fails leaves null in its slot; the others still load.
    decodePicture(call->module, reinterpret_cast<const char*>(row->name), call->selector,
                  row->slot);
  }
  // The result is success whatever the rows gave; a caller learns of a missing picture from the
  // null in its slot.
  return StatusOk;
}

uint16_t readUnsigned16(const uint8_t* bytes) {
  // Low byte first: the bytes 0x42, 0x4D give 0x42 | 0x4D00 = 0x4D42, which is PictureSignature.
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void* loadImageRow(HMODULE module, const ImageRow* row) {
  // Bit 31 is masked off because it is the library's own flag and not one for LoadImageA.
  HANDLE image = LoadImageA(module, MAKEINTRESOURCEA(row->name), row->type, row->width,
                            row->height, row->flags & ~ImageKeyToAlpha);
  if (image == nullptr || (row->flags & ImageKeyToAlpha) == 0 || row->type != IMAGE_BITMAP) {
    return image;
  }
  uint32_t key = (row->flags & LR_LOADTRANSPARENT) != 0 ? 0xFFFFFFFFu : 0x00FF00FFu;
  HBITMAP converted = keyColorToAlpha(static_cast<HBITMAP>(image), key);
  if (converted == nullptr) return image; // a failed conversion keeps the loaded bitmap
  // The converted bitmap takes the loaded one's place in the slot, so the loaded one has to be
  // deleted here or its handle would be lost.
  DeleteObject(image);
  return converted;
}

} // namespace

Status decodePicture(HMODULE module, const char* name, LocaleSelector selector,
                     HBITMAP* bitmapOut) {
  if (isAbsent(bitmapOut)) return StatusInvalidParameter;
  *bitmapOut = nullptr;
  uint32_t size = 0;
  // Cleared first, so that an error left by some earlier call is not reported as the reason for
  // this search failing.
  SetLastError(0);
  const uint8_t* data = static_cast<const uint8_t*>(findData(module, name, selector, &size));
  if (data == nullptr) return notFoundStatus();
  // The size test comes first: it keeps the header reads inside the data and the subtraction of
  // PictureHeaderBytes below from wrapping.
  if (size < PictureHeaderBytes || readUnsigned16(data) != PictureSignature) {
    return StatusInvalidData;
  }
  uint32_t* pixels = nullptr;
  HBITMAP bitmap = createPixelBitmap(readUnsigned16(data + 2), readUnsigned16(data + 4), &pixels);
  if (bitmap == nullptr) {
    DWORD error = GetLastError();
    // An error of 0 would read as success to the caller, hence the substitute.
    return error != 0 ? error : StatusNotEnoughMemory;
  }
  // The cast makes the product unsigned. The largest, 65535 * 65535 = 4294836225, still fits 32
  // bits but would overflow a signed int.
  uint32_t count = static_cast<uint32_t>(readUnsigned16(data + 2)) * readUnsigned16(data + 4);
  Status status = unpackPlanes(data + PictureHeaderBytes, size - PictureHeaderBytes, count, pixels);
  if (status != StatusOk) {
    // The bitmap has not been handed out yet, so it is deleted here and the caller's slot stays
    // null.
    DeleteObject(bitmap);
    return status;
  }
  *bitmapOut = bitmap;
  return StatusOk;
}

// Handles already in the slots are overwritten, not deleted, so run deletePictureTable before
// decoding the same table again.
Status decodePictureTable(HMODULE module, LocaleSelector selector, const PictureSlot* table) {
  if (isAbsent(table)) return StatusInvalidParameter;
  PictureTableCall call = {module, selector, table};
  return guardedCall(decodeTableBody, &call);
}

Status deletePictureTable(const PictureSlot* table) {
  if (isAbsent(table)) return StatusInvalidParameter;
  for (const PictureSlot* row = table; row->name != 0; ++row) {
    // Slots left null by a failed row or an earlier pass are skipped.
    if (isAbsent(row->slot) || *row->slot == nullptr) continue;
    DeleteObject(*row->slot);
    *row->slot = nullptr;
  }
  return StatusOk;
}

Status measurePictures(PictureRecord* const* list) {
  if (isAbsent(list)) return StatusInvalidParameter;
  for (PictureRecord* const* entry = list; *entry != nullptr; ++entry) {
    PictureRecord* record = *entry;
    BITMAP size;
    if (isAbsent(record) || record->bitmap == nullptr) continue;
    // GetObjectA returns the bytes it stored; on any other count the record keeps its former width
    // and height.
    if (GetObjectA(record->bitmap, sizeof(BITMAP), &size) != sizeof(BITMAP)) continue;
    record->width = size.bmWidth;
    record->height = size.bmHeight;
  }
  return StatusOk;
}

Status loadImageTable(HMODULE module, const ImageRow* table) {
  if (isAbsent(table)) return StatusInvalidParameter;
  for (const ImageRow* row = table; row->name != 0; ++row) {
    if (!isAbsent(row->slot)) *row->slot = loadImageRow(module, row);
  }
  return StatusOk;
}

void freeImageTable(const ImageRow* table) {
  if (isAbsent(table)) return;
  for (const ImageRow* row = table; row->name != 0; ++row) {
    if (isAbsent(row->slot) || *row->slot == nullptr) continue;
    // The release call is chosen by the row's type, so the type must not change between loading
    // and freeing.
    if (row->type == IMAGE_ICON) {
      DestroyIcon(static_cast<HICON>(*row->slot));
    } else if (row->type == IMAGE_CURSOR) {
      DestroyCursor(static_cast<HCURSOR>(*row->slot)); // a cursor is no graphics object
    } else {
      DeleteObject(*row->slot);
    }
    *row->slot = nullptr;
  }
}

HICON loadIconOfSize(HMODULE module, const char* name, int32_t width, int32_t height) {
  uint32_t size = 0;
  const void* group = loadFoundResource(module, FindResourceA(module, name, RT_GROUP_ICON), &size);
  if (group == nullptr) return nullptr;
  // The group resource is only a directory of sizes; this picks the number of the best fitting
  // entry, whose image is a separate RT_ICON resource.
  int id = LookupIconIdFromDirectoryEx(static_cast<PBYTE>(const_cast<void*>(group)), TRUE,
                                       width, height, 0x8000);
  if (id == 0) return nullptr;
  const void* icon =
      loadFoundResource(module, FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON), &size);
  if (icon == nullptr) return nullptr;
  // By now size holds the length of the icon image, since the second load replaced that of the
  // group. The caller owns the new icon.
  return CreateIconFromResourceEx(static_cast<PBYTE>(const_cast<void*>(icon)), size, TRUE,
                                  0x30000, width, height, 0);
}
