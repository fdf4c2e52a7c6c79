#include <windows.h>

#include <cstring>

#include "lib/text/string_tables.h"

namespace {

// Copies or converts the entry's text after the buffer's count unit; at most room units.
// Returns the units written.
uint32_t copyMessageUnits(const MessageEntry* entry, char16_t* text, uint32_t room) {
  if (entry->flags != 0) {
    uint32_t units = entry->textBytes / 2;
    if (units > room) units = room;
    memcpy(text, entry->text, units * 2);
    return units;
  }
  if (entry->textBytes == 0 || room == 0) return 0;
  int written = MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<LPCCH>(entry->text),
                                    entry->textBytes, reinterpret_cast<LPWSTR>(text), room);
  return written > 0 ? static_cast<uint32_t>(written) : 0;
}

} // namespace

uint32_t findMessageText(HMODULE module, uint32_t identifier, char16_t* buffer,
                         uint32_t capacity, LocaleSelector selector) {
  // Room for the terminating zero at least; else nothing can be written.
  if (isAbsent(buffer) || capacity == 0) return 0;
  for (uint32_t name = 1; name <= 0xFFFF; ++name) {
    HRSRC found = findResourceInLanguage(module, MAKEINTRESOURCEA(name), selector,
                                         MAKEINTRESOURCEA(ResourceTypeMessageTable));
    if (found == nullptr) return 0;
    uint32_t size;
    const void* table = loadFoundResource(module, found, &size);
    MessageEntry entry;
    if (table == nullptr || !findMessageEntry(table, size, identifier, &entry)) continue;
    uint32_t units = copyMessageUnits(&entry, buffer + 1, capacity - 1);
    return completeMessageText(buffer, units);
  }
  return 0;
}
