// Popup menus on the platform: building the owner-drawn menu, tracking it, laying out,
// measuring and drawing its items.
#include <windows.h>

#include <cstddef>
#include <cstring>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/device_context.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/popup_menu.h"
#include "lib/window/window_record.h"

namespace {

// The menu item structure without its last field, as the oldest systems know it.
constexpr UINT MenuItemInfoSize = offsetof(MENUITEMINFOA, hbmpItem);
static_assert(MenuItemInfoSize == 44, "the menu item structure of 44 bytes");

void releaseOneLayout(TextLayout* layout) {
  if (layout->size == TextLayoutSize) releaseLayout(layout);
  layout->size = 0;
}

// Lays out units of the item's text; a failure leaves the layout empty (width 0).
void layoutPart(HFONT font, const char16_t* text, uint32_t units, TextLayout* layout) {
  if (units == 0) return;
  layout->size = TextLayoutSize;
  if (layoutText(0, font, text, units, layout) != StatusOk) memset(layout, 0, sizeof(*layout));
}

BOOL insertRow(HMENU menu, UINT position, const MenuDescriptor* row, HFONT font, UINT state) {
  MENUITEMINFOA info = {};
  info.cbSize = MenuItemInfoSize;
  info.fMask = MIIM_ID | MIIM_TYPE;
  MenuItemRecord* item = row->item;
  if (item->command == MenuSeparatorCommand) {
    info.fType = MFT_SEPARATOR;
    info.wID = 0xFFFFFFFFu;
    return InsertMenuItemA(menu, position, TRUE, &info);
  }
  fillMenuItemText(row);
  layoutMenuItem(font, item);
  info.fMask |= MIIM_DATA | MIIM_STATE;
  info.fType = MFT_OWNERDRAW;
  info.wID = item->command;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
  info.fState = state;
  return InsertMenuItemA(menu, position, TRUE, &info);
}

void fillWithSystemColor(HDC dc, const RECT* rect, int index) {
  SetBkColor(dc, GetSysColor(index));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

// The system's menu check mark, drawn into a monochrome square and copied in menu colours.
void drawCheckMark(HDC dc, int32_t left, int32_t top) {
  DcState memory = {};
  if (createMemoryDc(dc, &memory) != StatusOk) return;
  HBITMAP mono = CreateBitmap(MenuPictureSize, MenuPictureSize, 1, 1, nullptr);
  if (mono != nullptr) {
    countObjectCreated(ObjectBitmap);
    SelectObject(memory.dc, mono);
    RECT square = {0, 0, MenuPictureSize, MenuPictureSize};
    DrawFrameControl(memory.dc, &square, DFC_MENU, DFCS_MENUCHECK);
    SetBkColor(dc, GetSysColor(COLOR_MENU));
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    BitBlt(dc, left, top, MenuPictureSize, MenuPictureSize, memory.dc, 0, 0, SRCCOPY);
  }
  releaseMemoryDc(&memory); // deselects the bitmap before it goes
  if (mono != nullptr && DeleteObject(mono)) countObjectDeleted(ObjectBitmap);
}

struct DrawCall {
  HWND owner;
  const DRAWITEMSTRUCT* draw;
};

// The title item: all of it in the menu colour, the label centred, sunken when pressed.
void drawTitleItem(HDC dc, const MenuItemRecord* item, const RECT* rect, bool selected) {
  MenuItemPlacement place =
      placeMenuItem(item, rect->left, rect->top, rect->right, rect->bottom, selected);
  fillWithSystemColor(dc, rect, COLOR_MENU);
  drawLayout(dc, place.labelX, place.labelY, ETO_CLIPPED, rect, &item->labelLayout);
  if (place.pressed) {
    RECT edge = *rect;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
}

// An ordinary item. The background is filled once before the texts, which are then drawn
// transparently: a layout of several runs draws each run separately, and an opaque run
// would wipe out the ones before it. The picture column is cleared to the menu colour on
// every drawing, so that a picture with soft edges is not blended over itself again.
void drawOrdinaryItem(HDC dc, const MenuItemRecord* item, const RECT* rect, UINT state,
                      int background) {
  MenuItemPlacement place = placeMenuItem(item, rect->left, rect->top, rect->right,
                                          rect->bottom, (state & ODS_SELECTED) != 0);
  RECT column = {rect->left, rect->top, place.labelX, rect->bottom};
  RECT text = {place.labelX, rect->top, rect->right, rect->bottom};
  fillWithSystemColor(dc, &column, COLOR_MENU);
  fillWithSystemColor(dc, &text, background);
  drawLayout(dc, place.labelX, place.labelY, ETO_CLIPPED, &text, &item->labelLayout);
  RECT shortcut = {place.shortcutX, rect->top, rect->right, rect->bottom};
  drawLayout(dc, place.shortcutX, place.labelY, ETO_CLIPPED, &shortcut, &item->shortcutLayout);
  if (state & ODS_CHECKED) drawCheckMark(dc, rect->left, rect->top);
  if ((item->options & MenuItemNoPicture) || item->picture == nullptr) return;
  RECT square = {rect->left, rect->top, rect->left + MenuPictureSize,
                 rect->top + MenuPictureSize};
  drawPicture(dc, &square, item->picture, 255);
}

uint32_t drawBody(void* context) {
  const DRAWITEMSTRUCT* draw = static_cast<DrawCall*>(context)->draw;
  const auto* item = reinterpret_cast<const MenuItemRecord*>(draw->itemData);
  if (isAbsent(item) || !(draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    return StatusInvalidParameter;
  DcState saved = {};
  saved.dc = draw->hDC;
  if (saveDcState(&saved) != StatusOk) return StatusInvalidParameter;
  UINT state = draw->itemState;
  bool selected = (state & ODS_SELECTED) != 0;
  bool title = (item->options & MenuItemTitle) != 0;
  int textColor = selected && !title ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  if (state & (ODS_GRAYED | ODS_DISABLED)) textColor = COLOR_GRAYTEXT;
  SetTextColor(draw->hDC, GetSysColor(textColor));
  SetBkMode(draw->hDC, TRANSPARENT);
  if (title) {
    drawTitleItem(draw->hDC, item, &draw->rcItem, selected);
  } else {
    drawOrdinaryItem(draw->hDC, item, &draw->rcItem, state,
                     selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  }
  restoreDcState(&saved);
  return StatusOk;
}

} // namespace

void layoutMenuItem(HFONT font, MenuItemRecord* item) {
  if (isAbsent(item)) return;
  releaseOneLayout(&item->labelLayout);
  releaseOneLayout(&item->shortcutLayout);
  MenuTextParts parts = splitMenuText(item->text);
  layoutPart(font, item->text, parts.labelLength, &item->labelLayout);
  layoutPart(font, item->text + parts.shortcutStart, parts.shortcutLength,
             &item->shortcutLayout);
}

void releaseMenuItems(const MenuDescriptor* table) {
  if (isAbsent(table)) return;
  for (const MenuDescriptor* row = table; row->item != nullptr; ++row) {
    if (isAbsent(row->item) || row->item->command == MenuSeparatorCommand) continue;
    releaseOneLayout(&row->item->labelLayout);
    releaseOneLayout(&row->item->shortcutLayout);
  }
}

uint32_t showPopupMenu(HWND owner, const MenuDescriptor* table, uint32_t position,
                       const uint32_t* states, uint32_t flags) {
  if (isAbsent(table)) return 0;
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return 0;
  HFONT font = windowMenuFont(owner);
  for (UINT k = 0; table[k].item != nullptr; ++k) {
    if (isAbsent(table[k].item)) continue;
    insertRow(menu, k, &table[k], font, isAbsent(states) ? 0 : states[k]);
  }
  int x = int16_t(position & 0xFFFF);
  int y = int16_t(position >> 16);
  BOOL result = TrackPopupMenuEx(menu, flags | TPM_RIGHTBUTTON, x, y, owner, nullptr);
  releaseMenuItems(table);
  DestroyMenu(menu);
  return uint32_t(result);
}

void measureMenuItem(HWND owner, MEASUREITEMSTRUCT* measure) {
  if (isAbsent(measure)) return;
  const auto* item = reinterpret_cast<const MenuItemRecord*>(measure->itemData);
  if (isAbsent(item)) return;
  measure->itemWidth = UINT(menuItemWidth(item, windowMenuBlankWidth(owner)));
  measure->itemHeight = UINT(windowMenuItemHeight(owner));
}

Status drawMenuItem(HWND owner, const DRAWITEMSTRUCT* draw) {
  if (isAbsent(draw)) return StatusInvalidParameter;
  DrawCall call = {owner, draw};
  return guardedCall(drawBody, &call);
}
