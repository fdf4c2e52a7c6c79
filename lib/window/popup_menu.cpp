// The portable half of the popup menus: item texts, their split into label and shortcut,
// and the arithmetic of measuring and placing an item.
#include "lib/window/popup_menu.h"

#include <cstddef>
#include <cstring>

#include "lib/format/format.h"
#include "lib/window/message_map.h"

// WM_MENUCHAR walks item records through the message map's view of their first fields.
static_assert(offsetof(MenuItemRecord, command) == offsetof(MenuItemHead, command) &&
                  offsetof(MenuItemRecord, options) == offsetof(MenuItemHead, options) &&
                  offsetof(MenuItemRecord, mnemonic) == offsetof(MenuItemHead, mnemonic) &&
                  offsetof(MenuItemRecord, menuCharAction) ==
                      offsetof(MenuItemHead, menuCharAction),
              "an item record begins with the message map's MenuItemHead");

namespace {

// The counted string in the slot, or null when the slot or the string is missing. A string
// that its table lacks (count 0) counts as missing.
const char16_t* countedInSlot(const char16_t* const* slot) {
  if (isAbsent(slot) || isAbsent(*slot) || (*slot)[0] == 0) return nullptr;
  return *slot;
}

int32_t layoutWidth(const TextLayout* layout) {
  return layout->size == TextLayoutSize ? layout->width : 0;
}

int32_t layoutHeight(const TextLayout* layout) {
  return layout->size == TextLayoutSize ? int32_t(layout->height) : 0;
}

} // namespace

void fillMenuItemText(const MenuDescriptor* row) {
  if (isAbsent(row) || isAbsent(row->item)) return;
  char16_t* text = row->item->text;
  // Zeroed first: when the bounded engine refuses an overlong result, what it wrote within
  // the 63 units is the start of that result, and the zeros end it.
  memset(text, 0, sizeof(row->item->text));
  const char16_t* label = countedInSlot(row->label);
  if (label == nullptr) return;
  const char16_t* format = countedInSlot(row->format);
  if (format != nullptr) {
    FormatSlot slot = reinterpret_cast<FormatSlot>(label);
    FormatArguments arguments = {1, format, &slot};
    uint32_t bytes = 0;
    if (formatWideBounded(text, MenuTextLimit, &bytes, &arguments) == StatusOk)
      text[bytes / 2] = 0;
    text[MenuTextLimit] = 0;
    return;
  }
  uint32_t units = uint32_t(label[0]) - 1;
  if (units > MenuTextLimit) units = MenuTextLimit;
  memcpy(text, label + 1, units * sizeof(char16_t));
}

MenuTextParts splitMenuText(const char16_t* text) {
  MenuTextParts parts = {0, 0, 0};
  if (isAbsent(text)) return parts;
  uint32_t length = 0;
  int32_t firstTab = -1;
  int32_t lastTab = -1;
  for (; length < MenuTextUnits && text[length] != 0; ++length) {
    if (text[length] != u'\t') continue;
    if (firstTab < 0) firstTab = int32_t(length);
    lastTab = int32_t(length);
  }
  if (firstTab < 0) {
    parts.labelLength = length;
    parts.shortcutStart = length;
    return parts;
  }
  parts.labelLength = uint32_t(firstTab);
  parts.shortcutStart = uint32_t(lastTab) + 1;
  parts.shortcutLength = length - parts.shortcutStart;
  return parts;
}

int32_t menuItemWidth(const MenuItemRecord* item, int32_t blankWidth) {
  if (isAbsent(item)) return 0;
  int32_t width = layoutWidth(&item->labelLayout);
  if (item->options & MenuItemTitle) return width;
  return width + blankWidth + MenuExtraWidth + layoutWidth(&item->shortcutLayout);
}

MenuItemPlacement placeMenuItem(const MenuItemRecord* item, int32_t left, int32_t top,
                                int32_t right, int32_t bottom, bool selected) {
  MenuItemPlacement place = {left, top, right, false};
  if (isAbsent(item)) return place;
  int32_t labelHeight = layoutHeight(&item->labelLayout);
  int32_t itemHeight = bottom - top;
  if (labelHeight <= itemHeight) place.labelY = top + (itemHeight - labelHeight) / 2;
  if (item->options & MenuItemTitle) {
    place.labelX = left + (right - left - layoutWidth(&item->labelLayout)) / 2;
    place.pressed = selected;
    if (selected) {
      place.labelX += 1;
      place.labelY += 1;
    }
    return place;
  }
  place.labelX = left + MenuLabelIndent;
  place.shortcutX = right - MenuShortcutMargin - layoutWidth(&item->shortcutLayout);
  return place;
}
