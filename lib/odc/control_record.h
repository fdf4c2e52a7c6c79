// The per-control record of the owner-drawn controls: kinds, state flags, the picture
// button's effects, the caption text block, and the record itself, which lives in the
// family's private heap from WM_CREATE to WM_NCDESTROY under the window's record slot.
#pragma once
#include <cstdint>

#include "lib/graphics/bitmaps.h"
#include "lib/graphics/text_layout.h"
#include "lib/odc/item_store.h"
#include "lib/window/message_map.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;
typedef struct HBITMAP__* HBITMAP;

// The kind of a control, fixed at creation from its class and window style.
enum ControlKind : uint16_t {
  KindImageButton = 1,
  KindLabel = 2,
  KindRadio = 3,
  KindCheckBox = 4,
  KindGroupBox = 5,
  KindTextButton = 6,
  KindView = 7,
  KindShape = 8,
  KindUnused = 9, // never produced; no table, no functions
  KindList = 10,
  KindImageLabel = 11,
  KindCombo = 12,
  KindLimit = 13, // one past the last kind
};

// A set of kinds: bit n stands for kind n.
constexpr uint32_t kindBit(uint32_t kind) { return 1u << kind; }
constexpr uint32_t KindMaskAll = 0xFFFFFFFFu;
constexpr uint32_t KindMaskText = kindBit(KindLabel) | kindBit(KindRadio) |
                                  kindBit(KindCheckBox) | kindBit(KindGroupBox) |
                                  kindBit(KindTextButton) | kindBit(KindView); // kinds 2 to 7
constexpr uint32_t KindMaskPushButtons = kindBit(KindImageButton) | kindBit(KindTextButton);
constexpr uint32_t KindMaskBoxButtons = kindBit(KindRadio) | kindBit(KindCheckBox);

// ControlFlags: the bits of ControlRecord::flags.
enum : uint32_t {
  FlagPressed = 1u << 0,      // the button is shown pressed
  FlagFocused = 1u << 1,      // the control has the keyboard focus
  FlagChecked = 1u << 2,      // checked; push buttons toggle it; combo box: list open
  FlagTransparent = 1u << 3,  // WS_EX_TRANSPARENT: background see-through
  FlagVisible = 1u << 4,      // WS_VISIBLE, then WM_SHOWWINDOW
  FlagCaptured = 1u << 5,     // the button holds the mouse capture
  FlagNoRedraw = 1u << 6,     // rendering off
  FlagMultiSelect = 1u << 7,  // list: several items can be selected
  FlagCentre = 1u << 8,       // content centred
  FlagRight = 1u << 9,        // content right-aligned
  FlagNoHighlight = 1u << 10, // list: selection drawn without highlight
  FlagNoSelect = 1u << 11,    // list: no selection
  FlagDefault = 1u << 12,     // push button: default; combo box: extended keyboard
  FlagNotify = 1u << 13,      // send the optional notifications
  FlagPushLike = 1u << 14,    // box button looks and reports like a push button
  FlagAuto = 1u << 15,        // box button checks itself; image label: real size
  FlagThinBorder = 1u << 16,  // button: one-pixel frame
  FlagEdge = 1u << 17,        // button: three-dimensional edge
  FlagTabStop = 1u << 18,     // WS_TABSTOP
  FlagDisabled = 1u << 19,    // disabled
  FlagVScroll = 1u << 20,     // view, list: created with WS_VSCROLL (the platform may hide it)
  FlagHScroll = 1u << 21,     // view, list: created with WS_HSCROLL
};

// EffectRecord::effectFlags bits.
enum : uint32_t {
  EffectHalo = 1u << 0,           // halo where the picture is transparent, when not pressed
  EffectPressedOverlay = 1u << 1, // pressedOverlayPixel under overlayMask, pressed and unfocused
  EffectFocusOverlay = 1u << 2,   // focusOverlayPixel under overlayMask, focused
  EffectFocusBrighten = 1u << 3,  // brightenPercent, focused
  EffectPressedInvert = 1u << 4,  // inverted opaque pixels, pressed
  EffectAll = 0x1Fu,              // the bits that may be set
};

// The look of a picture button, copied from the caller.
struct EffectRecord {
  uint32_t effectFlags;         // Effect... bits
  int32_t brightenPercent;      // focus brightening, clamped to -100..100
  uint32_t pressedOverlayPixel; // premultiplied pixel word
  uint32_t focusOverlayPixel;   // premultiplied pixel word
  const uint8_t* haloMask;      // one byte per picture pixel, in memory order
  const uint8_t* overlayMask;   // one byte per picture pixel, in memory order
};

// The caption text of kinds 2 to 7 (and, in the same shape from itemCount on, the item
// metrics of the list and the combo box).
struct TextBlock {
  char16_t* lineStore;     // per line: a 16-bit count n, then n units
  TextLayout* lineLayouts; // one layout per line, the line store right behind; or null
  uint32_t selectionStart; // view: 1 when all lines are selected, else 0
  uint32_t selectionEnd;   // view: lineCount + 1 when all lines are selected, else 0
  uint32_t lineCount;      // number of lines
  uint32_t firstLine;      // first line shown (only the view scrolls)
  int32_t areaWidth;       // width when the metrics were computed
  int32_t scrollX;         // view: horizontal scroll position
  int32_t visibleLines;    // lines that fit, at least 1
  int32_t maxLineWidth;    // widest laid-out line
  int32_t linePitch;       // distance from one line to the next
  int32_t maxLineHeight;   // tallest laid-out line
};

// The kind part of a picture button.
struct ImageButtonPart {
  PictureRecord picture; // copy of the caller's picture record
  EffectRecord effects;  // copy of the caller's effects
};

// The kind part of the combo box: its drop-down list, then its items.
struct ComboPart {
  uint32_t faceOptions; // ComboFace... bits
  int32_t dropItems;    // items the open list shows at most
  HWND comboWindow;     // the combo's own window, stored when the list opens
  HWND listWindow;      // the open drop-down list, or null
  HBITMAP listSurface;  // the drop-down list's surface; owned
  int32_t listWidth;    // client width of the drop-down list
  int32_t hotItem;      // the item under the mouse in the open list
  int32_t currentItem;  // the item shown on the face, -1 for none
  HWND parent;          // the combo's parent at creation
  ItemStore store;      // the items, as the list's
};

// The kind part of a shape: its nine properties, indexed as ODCM_SETSHAPE numbers them.
constexpr uint32_t ShapePropertyCount = 9;
struct ShapePart {
  int32_t properties[ShapePropertyCount]; // figure, background mode and colour, pen, fill, ROP
};

constexpr uint32_t KindPartWords = 22;

// The kind's own fields, overlaid.
union ControlKindPart {
  ImageButtonPart image; // KindImageButton
  TextBlock text;        // kinds 2 to 7
  ItemStore list;        // KindList
  ComboPart combo;       // KindCombo
  ShapePart shape;       // KindShape
  uint32_t words[KindPartWords];
};

// A message table row; a table ends with message 0.
typedef MsgResult (*ControlHandler)(HWND window, MsgWParam wParam, MsgLParam lParam);
struct ControlMessageRow {
  uint32_t message;
  ControlHandler handler;
};

constexpr uint32_t ControlRecordMagic = 0xA5125AEDu;
constexpr int ControlRecordSlot = 4; // byte offset of the record in the window extra bytes
constexpr int ControlExtraBytes = 8; // two 32-bit slots; the first is unused

// Zero-filled from the private heap at WM_CREATE, freed at WM_NCDESTROY.
struct ControlRecord {
  uint32_t magic;                      // ControlRecordMagic
  uint16_t controlId;                  // low 16 bits of the creation identifier
  uint16_t kind;                       // ControlKind
  int32_t width;                       // client width, kept by WM_SIZE
  int32_t height;                      // client height, kept by WM_SIZE
  uint32_t flags;                      // Flag... bits
  HFONT font;                          // owned
  uint32_t textColor;                  // colour value of text and foreground
  uint32_t backColor;                  // colour value of the background
  const PictureRecord* pictureRef;     // KindImageLabel: the caller's picture, not owned
  HBITMAP surface;                     // 32-bit bottom-up section, width x height; owned
  uint32_t opacity;                    // 0..255 when composited; 255 at creation
  ControlKindPart part;                // the kind's own fields
  const ControlMessageRow* messageTable; // the kind's message table
  HWND notifyWindow;                   // receiver of WM_COMMAND notifications
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(EffectRecord) == 24, "EffectRecord is six 32-bit fields");
static_assert(sizeof(TextBlock) == 48, "TextBlock is twelve 32-bit fields");
static_assert(sizeof(ComboPart) == 88, "the combo box's part is 22 words");
static_assert(sizeof(ControlKindPart) == 88, "the kind part is 22 words");
static_assert(sizeof(ControlRecord) == 140, "ControlRecord keeps its 32-bit layout");
#endif
