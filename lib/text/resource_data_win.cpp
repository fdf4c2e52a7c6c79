/*
 * Gives access to raw data and dialog template resources, either in place or as global memory
 * copies. Raw data is searched through the selector's candidate languages, while a dialog template
 * must exist in exactly the language asked for. Addresses from loadDataTable and findData point
 * into the module and are not to be freed; blocks from copyData and loadDialogTemplate belong to
 * the caller.
 */
#include <windows.h>

#include <cstring>

#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"
#include "lib/text/string_tables.h"

namespace {

struct DataTableCall {
  HMODULE module;
  LocaleSelector selector;
  const DataSlot* table;
};

const char* dataType() { return MAKEINTRESOURCEA(ResourceTypeData); }

uint32_t loadDataTableBody(void* context) {
  const DataTableCall* call = static_cast<const DataTableCall*>(context);
  for (const DataSlot* row = call->table; row->name != 0; ++row) {
    if (isAbsent(row->slot)) continue;
    *row->slot = nullptr;
    const char* name = reinterpret_cast<const char*>(row->name);
    HRSRC found = findResourceInLanguage(call->module, name, call->selector, dataType());
    uint32_t size;
    // A row whose resource is not found keeps the null stored above, and the loop goes on. The
    // size is dropped, so callers that need it use findData.
    if (found != nullptr) *row->slot = loadFoundResource(call->module, found, &size);
  }
  return StatusOk;
}

} // namespace

Status loadDataTable(HMODULE module, LocaleSelector selector, const DataSlot* table) {
  if (isAbsent(table)) return StatusInvalidParameter;
  DataTableCall call = {module, selector, table};
  return guardedCall(loadDataTableBody, &call);
}

const void* findData(HMODULE module, const char* name, LocaleSelector selector,
                     uint32_t* sizeOut) {
  uint32_t size;
  const void* data =
      loadFoundResource(module, findResourceInLanguage(module, name, selector, dataType()), &size);
  if (!isAbsent(sizeOut)) *sizeOut = size;
  return data;
}

void* copyData(HMODULE module, const char* name, void** blockOut, uint32_t* sizeOut,
               uint32_t movable, LocaleSelector selector) {
  uint32_t size;
  const void* data = findData(module, name, selector, &size);
  void* block = nullptr;
  if (data != nullptr) {
    // Two bytes more than the data for the closing 16-bit zero: 5 bytes of data take a block of 7,
    // while sizeOut still reports 5.
    block = memAlloc(AllocGlobal, movable != 0 ? GMEM_MOVEABLE : GMEM_FIXED, size + 2);
  }
  if (block != nullptr) {
    // A movable block is a handle that must be locked to get an address; a fixed block is its own
    // address.
    uint8_t* bytes = static_cast<uint8_t*>(movable != 0 ? GlobalLock(block) : block);
    memcpy(bytes, data, size);
    bytes[size] = 0;
    bytes[size + 1] = 0;
    if (movable != 0) GlobalUnlock(block);
  }
  // Both outputs are written on failure too, as null and 0.
  if (!isAbsent(blockOut)) *blockOut = block;
  if (!isAbsent(sizeOut)) *sizeOut = block != nullptr ? size : 0;
  return block;
}

void* loadDialogTemplate(HMODULE module, const char* name, uint32_t language,
                         uint32_t extraCount, const void* extraItems, uint32_t extraSize,
                         const void* extendedItems, uint32_t extendedSize) {
  HRSRC found = findResourceExactly(module, name, language,
                                    MAKEINTRESOURCEA(ResourceTypeDialog));
  uint32_t size;
  const void* dialog = loadFoundResource(module, found, &size);
  if (dialog == nullptr) return nullptr;
  // Absent item addresses become null, which dialogTemplateBlockSize refuses when their size is
  // not 0.
  DialogExtraItems extra = {
      extraCount,
      isAbsent(extraItems) ? nullptr : extraItems, extraSize,
      isAbsent(extendedItems) ? nullptr : extendedItems, extendedSize,
  };
  // The size allows 4 bytes for alignment whatever the template's length. With 101 bytes and 20
  // bytes of items the block has 125; the items start at 104 and end at 124.
  uint32_t blockSize = dialogTemplateBlockSize(dialog, size, &extra);
  if (blockSize == 0) return nullptr;
  uint8_t* block = static_cast<uint8_t*>(memAlloc(AllocGlobal, GMEM_FIXED, blockSize));
  if (block != nullptr) composeDialogTemplate(block, dialog, size, &extra);
  return block;
}
