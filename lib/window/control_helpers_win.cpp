// Tooltips, the status bar and the one-line control wrappers on the platform. Texts go to
// the controls as UTF-16 with the wide messages.
#include <windows.h>
#include <commctrl.h>

#include "lib/runtime/guard.h"
#include "lib/window/control_helpers.h"
#include "lib/window/window_record.h"

// Room for a tool text taken from a counted string; longer texts are cut.
constexpr uint32_t ToolTextUnits = 512;

// Copies a counted string's units (count - 1, cut to fit) and a zero into text. A missing
// string or a count of 0 gives an empty text: the units after a count of 0 are the next
// string's, never this one's.
static void textOfCounted(const char16_t* counted, char16_t* text) {
  uint32_t units = 0;
  // The count includes itself, so 6 means five units, copied from counted[1] to counted[5] with
  // the zero at text[5]. A count of 600 gives 599, is cut to 511 and puts the zero at text[511],
  // the last place in the buffer.
  if (!isAbsent(counted) && counted[0] > 1) {
    units = counted[0] - 1u;
    if (units > ToolTextUnits - 1) units = ToolTextUnits - 1;
    for (uint32_t i = 0; i < units; ++i) text[i] = counted[1 + i];
  }
  text[units] = 0;
}

HWND createTooltip(HWND owner) {
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongA(owner, GWL_HINSTANCE));
  HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, module, nullptr);
  if (!tooltip) return nullptr;
  RECT bounds = {};
  GetWindowRect(owner, &bounds);
  // Setting a maximum width is what lets a tip wrap over several lines. It is measured once, here,
  // so resizing the owner later does not change it. Edges of 100 and 500 give 400 pixels.
  SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, bounds.right - bounds.left);
  return tooltip;
}

HWND createWindowTooltip(HWND owner, const ToolRow* table) {
  HWND tooltip = createTooltip(owner);
  if (!tooltip) return nullptr;
  // The record gets the tooltip before the tools are added, so it is still destroyed with the
  // record when addTooltips stops early. That status is not passed on: a non-null result says only
  // that the control exists.
  setWindowTooltip(owner, tooltip);
  if (table) addTooltips(tooltip, owner, table);
  return tooltip;
}

intptr_t addTooltip(HWND tooltip, HWND owner, uintptr_t idOrWindow, const tagRECT* rect,
                    const char16_t* text) {
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  // With TTF_IDISHWND the control reads uId as a window handle, otherwise as a plain number tied
  // to the rectangle. TTF_SUBCLASS is not set, so mouse messages have to be relayed to the tooltip
  // for tips to appear.
  info.uFlags = rect ? 0 : TTF_IDISHWND;
  info.hwnd = owner;
  info.uId = idOrWindow;
  if (rect) info.rect = *rect;
  info.lpszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(text));
  return SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Carries the arguments of addTooltips through the single context pointer that guardedCall hands
// to its body.
struct AddToolsCall {
  HWND tooltip;
  HWND owner;
  const ToolRow* table;
};

static uint32_t addToolsBody(void* context) {
  AddToolsCall* call = static_cast<AddToolsCall*>(context);
  RECT margins = {2, 2, 2, 2};
  SendMessageW(call->tooltip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
  // One buffer serves every row, which relies on the tooltip control keeping its own copy of each
  // text.
  char16_t text[ToolTextUnits];
  for (const ToolRow* row = call->table; row->id != 0; ++row) {
    uintptr_t id = row->id;
    // A row without a rectangle names a control, and addTooltip will flag its id as a window, so
    // the identifier is turned into the handle first.
    if (!row->rect) {
      HWND control = GetDlgItem(call->owner, int(row->id));
      if (!control) return StatusInvalidParameter;
      id = reinterpret_cast<uintptr_t>(control);
    }
    // The slot is read now, so a string stored in it later reaches the tip only through
    // updateTooltipText. An absent slot still adds the tool, with an empty text.
    textOfCounted(isAbsent(row->textSlot) ? nullptr : *row->textSlot, text);
    addTooltip(call->tooltip, call->owner, id, row->rect, text);
  }
  return StatusOk;
}

Status addTooltips(HWND tooltip, HWND owner, const ToolRow* table) {
  if (!tooltip || !owner || isAbsent(table)) return StatusInvalidParameter;
  AddToolsCall call = {tooltip, owner, table};
  return guardedCall(addToolsBody, &call);
}

intptr_t activateTooltip(HWND tooltip, bool on) {
  return SendMessageW(tooltip, TTM_ACTIVATE, on ? TRUE : FALSE, 0);
}

intptr_t updateTooltipText(HWND owner, HWND tooltip, uintptr_t idOrWindow,
                           const char16_t* counted) {
  char16_t text[ToolTextUnits];
  textOfCounted(counted, text);
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  // The owner and uId together find the tool, so they must be the pair it was added with: for a
  // whole control that is its window handle, not its dialog identifier.
  info.hwnd = owner;
  info.uId = idOrWindow;
  info.lpszText = reinterpret_cast<wchar_t*>(text);
  return SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void setStatusParts(HWND bar, uint32_t count, const int32_t* rightEdges, const intptr_t* texts,
                    const intptr_t* icons) {
  if (!SendMessageW(bar, SB_SETPARTS, count, reinterpret_cast<LPARAM>(rightEdges))) return;
  // The count does not bound this loop; the negative entry does. A skipped entry still uses up its
  // part: text, 0, text, -1 sets parts 0 and 2.
  for (uint32_t part = 0; texts && texts[part] >= 0; ++part) {
    if (!isAbsent(reinterpret_cast<const void*>(texts[part])))
      setStatusText(bar, part, reinterpret_cast<const char16_t*>(texts[part]));
  }
  for (uint32_t part = 0; icons && icons[part] >= 0; ++part) {
    if (isAbsent(reinterpret_cast<const void*>(icons[part]))) continue;
    // An icon entry needs one more step than a text entry: it is the address of a variable, whose
    // handle is read at this moment.
    HICON icon = *reinterpret_cast<const HICON*>(icons[part]);
    if (!setStatusIcon(bar, part, icon)) break;
  }
}

intptr_t setStatusText(HWND bar, uint32_t part, const char16_t* text) {
  // Drawing flags share the word with the part index, above its low byte: part 1 with
  // SBT_NOBORDERS (0x100) is 0x101.
  return SendMessageW(bar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text));
}

intptr_t setStatusIcon(HWND bar, uint32_t part, HICON icon) {
  return SendMessageW(bar, SB_SETICON, part, reinterpret_cast<LPARAM>(icon));
}

intptr_t showControl(HWND window, bool visible) {
  return ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

intptr_t invalidateWindow(HWND window) { return InvalidateRect(window, nullptr, TRUE); }

void setWindowFont(HWND window, HFONT font) {
  // The control does not take ownership of the font, so the handle must outlive its use there.
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

intptr_t setStaticImage(HWND control, uint32_t imageType, void* image) {
  return SendMessageW(control, STM_SETIMAGE, imageType, reinterpret_cast<LPARAM>(image));
}
