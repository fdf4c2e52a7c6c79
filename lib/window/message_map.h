// Table-driven message dispatch. A window or dialog procedure hands its message and its own
// constant MessageMap to windowDispatch or dialogDispatch; the message is first offered to
// the library's built-in table (per-window record, coloured controls, library-drawn caption,
// owner-drawn menus, background picture, cursor, system changes), then to the map, whose
// rows select a handler by message and, for WM_COMMAND, by control identifier and
// notification code. Subclassed dialog controls run childSubclassProc with the child table.
// The row matching and dispatchMessageMap are portable; the tables bind the platform.
#pragma once
#include <cstdint>

typedef struct HWND__* HWND;
struct ChildRecord;
struct tagMEASUREITEMSTRUCT;
struct tagDRAWITEMSTRUCT;

// The platform's WPARAM, LPARAM and LRESULT, without its headers.
typedef uintptr_t MsgWParam;
typedef intptr_t MsgLParam;
typedef intptr_t MsgResult;

// A map handler (and a window or dialog built-in handler): the message's result.
typedef MsgResult (*MessageHandler)(HWND window, uint32_t message, MsgWParam wParam,
                                    MsgLParam lParam);

// A child-table handler: also takes the control's record.
typedef MsgResult (*ChildHandler)(HWND window, uint32_t message, MsgWParam wParam,
                                  MsgLParam lParam, ChildRecord* record);

// A map row; a map ends with a row whose message is 0.
// selector 0 takes every wParam. Otherwise its low half must equal wParam's low half (the
// control) and its high half wParam's high half (the notification), 0xFFFF taking any.
struct MessageMapEntry {
  uint32_t message;
  uint32_t selector;
  MessageHandler handler;
};

// A row of the window and dialog built-in tables; message 0 ends the table.
struct BuiltinEntry {
  uint32_t message;
  MessageHandler handler;
};

// A row of the child built-in table; message 0 ends the table.
struct ChildBuiltinEntry {
  uint32_t message;
  ChildHandler handler;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(MessageMapEntry) == 12, "a map row is three 32-bit fields");
static_assert(sizeof(BuiltinEntry) == 8, "a built-in row is two 32-bit fields");
#endif

constexpr uint32_t SelectorAnyCode = 0xFFFF; // high half of a selector: any notification

// Whether a row's selector takes this wParam.
bool selectorMatches(uint32_t selector, MsgWParam wParam);

// The first map row for the message whose selector takes wParam, or null.
const MessageMapEntry* findMapRow(const MessageMapEntry* map, uint32_t message,
                                  MsgWParam wParam);

// The first built-in row for the message, or null.
const BuiltinEntry* findBuiltinRow(const BuiltinEntry* table, uint32_t message);
const ChildBuiltinEntry* findChildRow(const ChildBuiltinEntry* table, uint32_t message);

// Offers the message to the built-in table's first row for it (a non-zero result is
// returned at once), then to the map's first matching row, whose result is returned
// whatever it is. 0 when nothing took it. Either table may be null.
MsgResult dispatchMessageMap(HWND window, uint32_t message, MsgWParam wParam,
                             MsgLParam lParam, const BuiltinEntry* builtins,
                             const MessageMapEntry* map);

// The built-in tables (target only).
extern const BuiltinEntry windowBuiltins[];
extern const BuiltinEntry dialogBuiltins[];
extern const ChildBuiltinEntry childBuiltins[];

// For a window procedure: the dispatch over windowBuiltins and the map, or DefWindowProcA
// when that gives 0.
MsgResult windowDispatch(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam,
                         const MessageMapEntry* map);

// For a dialog procedure: the dispatch over dialogBuiltins and the map, unchanged
// (0: not processed).
MsgResult dialogDispatch(HWND window, uint32_t message, MsgWParam wParam, MsgLParam lParam,
                         const MessageMapEntry* map);

#ifdef _WIN32
// The window procedure of subclassed dialog controls: the child table, then the control's
// previous procedure; 0 for every message once the control has no ChildRecord.
MsgResult __stdcall childSubclassProc(HWND window, uint32_t message, MsgWParam wParam,
                                      MsgLParam lParam);
#endif

// Implemented by the popup menus: the built-in WM_MEASUREITEM and WM_DRAWITEM rows call
// them for the owner-drawn items of a window with FlagOwnerDrawMenus.
// Fills the item's width and height from its menu item record and the owner's metrics.
void measureMenuItem(HWND owner, tagMEASUREITEMSTRUCT* item);
// Draws the item; 0, or a guarded section's exception code.
uint32_t drawMenuItem(HWND owner, const tagDRAWITEMSTRUCT* item);

// The leading fields of the popup menus' item record, which WM_MENUCHAR reads.
struct MenuItemHead {
  uint16_t command;       // command identifier; 0xFFFF a separator
  uint16_t options;       // item options
  uint8_t mnemonic;       // the character that chooses the item
  uint8_t menuCharAction; // high half of the WM_MENUCHAR result (2: execute)
};

// The WM_MENUCHAR answer for an item whose record is item at position: (action << 16) |
// position when item is present and its mnemonic equals the low 8 bits of wParam,
// otherwise 0xFFFFFFFF (no match).
uint32_t menuCharAnswer(const MenuItemHead* item, uint32_t position, MsgWParam wParam);
