// Row matching of the message maps and built-in tables, and the dispatch over them.
#include "lib/window/message_map.h"

#include "lib/runtime/status.h"

bool selectorMatches(uint32_t selector, MsgWParam wParam) {
  if (selector == 0) return true;
  uint32_t control = selector & 0xFFFFu;
  uint32_t code = selector >> 16;
  uint32_t w = static_cast<uint32_t>(wParam);
  if (control != (w & 0xFFFFu)) return false;
  return code == SelectorAnyCode || code == (w >> 16);
}

const MessageMapEntry* findMapRow(const MessageMapEntry* map, uint32_t message,
                                  MsgWParam wParam) {
  if (!map) return nullptr;
  for (const MessageMapEntry* row = map; row->message != 0; ++row) {
    if (row->message == message && selectorMatches(row->selector, wParam)) return row;
  }
  return nullptr;
}

// The first row of the message in a table that ends with a message-0 row, or null.
template <typename Row>
static const Row* findRowOf(const Row* table, uint32_t message) {
  if (!table) return nullptr;
  for (const Row* row = table; row->message != 0; ++row) {
    if (row->message == message) return row;
  }
  return nullptr;
}

const BuiltinEntry* findBuiltinRow(const BuiltinEntry* table, uint32_t message) {
  return findRowOf(table, message);
}

const ChildBuiltinEntry* findChildRow(const ChildBuiltinEntry* table, uint32_t message) {
  return findRowOf(table, message);
}

MsgResult dispatchMessageMap(HWND window, uint32_t message, MsgWParam wParam,
                             MsgLParam lParam, const BuiltinEntry* builtins,
                             const MessageMapEntry* map) {
  // Only the first built-in row for a message is tried: a zero result hands the message
  // straight to the map.
  const BuiltinEntry* builtin = findBuiltinRow(builtins, message);
  if (builtin && builtin->handler) {
    MsgResult result = builtin->handler(window, message, wParam, lParam);
    if (result != 0) return result;
  }
  const MessageMapEntry* row = findMapRow(map, message, wParam);
  if (!row || !row->handler) return 0;
  return row->handler(window, message, wParam, lParam);
}

uint32_t menuCharAnswer(const MenuItemHead* item, uint32_t position, MsgWParam wParam) {
  if (isAbsent(item)) return 0xFFFFFFFFu;
  // An exact byte comparison: an upper-case mnemonic is not chosen by its lower-case letter.
  if (item->mnemonic != static_cast<uint8_t>(wParam & 0xFFu)) return 0xFFFFFFFFu;
  return (static_cast<uint32_t>(item->menuCharAction) << 16) | (position & 0xFFFFu);
}
