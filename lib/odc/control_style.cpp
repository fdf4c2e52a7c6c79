#include "lib/odc/control_style.h"

namespace {

// Window style bits, named here so that the portable rules need no platform header.
constexpr uint32_t StyleVisible = 0x10000000u;
constexpr uint32_t StyleDisabled = 0x08000000u;
constexpr uint32_t StyleBorder = 0x00800000u;
constexpr uint32_t StyleTabStop = 0x00010000u;
constexpr uint32_t StyleVScroll = 0x00200000u;
constexpr uint32_t StyleHScroll = 0x00100000u;
constexpr uint32_t ExTransparent = 0x20u;
constexpr uint32_t ExClientEdge = 0x200u;

constexpr uint32_t ButtonFlat = 0x8000u;
constexpr uint32_t ButtonPushLike = 0x1000u;
constexpr uint32_t ButtonBitmap = 0x80u;
constexpr uint32_t ButtonHorizontal = 0x300u; // BS_CENTER is both bits, BS_RIGHT 0x200
constexpr uint32_t ButtonRight = 0x200u;

constexpr uint32_t StaticCentre = 1u;
constexpr uint32_t StaticRight = 2u;
constexpr uint32_t StaticBitmap = 14u;
constexpr uint32_t StaticNotify = 0x100u;
constexpr uint32_t StaticCentreImage = 0x200u;
constexpr uint32_t StaticRealSize = 0x800u;

constexpr uint32_t ViewNotify = 0x100u;

constexpr uint32_t ListNotify = 0x1u;          // LBS_NOTIFY
constexpr uint32_t ListSort = 0x2u;            // LBS_SORT
constexpr uint32_t ListNoRedraw = 0x4u;        // LBS_NOREDRAW
constexpr uint32_t ListMultipleSel = 0x8u;     // LBS_MULTIPLESEL
constexpr uint32_t ListNoHighlight = 0x40u;
constexpr uint32_t ListNoSel = 0x4000u;        // LBS_NOSEL
constexpr uint32_t ComboSort = 0x100u;         // CBS_SORT
constexpr uint32_t SortDescending = 0x20u;     // with a sort bit: descending
constexpr uint32_t ExNoParentNotify = 0x4u;    // WS_EX_NOPARENTNOTIFY

constexpr uint32_t replaceOwned(uint32_t flags, uint32_t owned, uint32_t computed) {
  return (flags & ~owned) | (computed & owned);
}

uint32_t commonFlags(uint32_t style, uint32_t exStyle) {
  uint32_t f = 0;
  if (style & StyleVisible) f |= FlagVisible;
  if (exStyle & ExTransparent) f |= FlagTransparent;
  return f;
}

uint32_t buttonKind(uint32_t style) {
  switch (style & 0xF) {
  case 9: case 4: return KindRadio;      // BS_AUTORADIOBUTTON, BS_RADIOBUTTON
  case 3: case 2: return KindCheckBox;   // BS_AUTOCHECKBOX, BS_CHECKBOX
  case 7: return KindGroupBox;           // BS_GROUPBOX
  default: return (style & ButtonBitmap) ? KindImageButton : KindTextButton;
  }
}

} // namespace

uint32_t kindOfClass(uint32_t controlClass, uint32_t style) {
  switch (controlClass) {
  case ClassButton: return buttonKind(style);
  case ClassView: return KindView;
  case ClassShape: return KindShape;
  case ClassList: return KindList;
  case ClassCombo: return KindCombo;
  default: return (style & 0x1F) == StaticBitmap ? KindImageLabel : KindLabel;
  }
}

uint32_t buttonStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle) {
  const uint32_t owned = FlagTransparent | FlagVisible | FlagCentre | FlagRight | FlagDefault |
                         FlagAuto | FlagThinBorder | FlagEdge | FlagTabStop;
  uint32_t f = commonFlags(style, exStyle);
  if (style & StyleTabStop) f |= FlagTabStop;
  if (style & (StyleBorder | ButtonFlat)) f |= FlagThinBorder;
  if (exStyle & ExClientEdge) f = (f | FlagEdge) & ~FlagThinBorder;
  uint32_t type = style & 0xF;
  if (type == 1) f |= FlagDefault;
  if (type == 9 || type == 3) f |= FlagAuto;
  if ((style & ButtonHorizontal) == ButtonHorizontal) f |= FlagCentre;
  else if ((style & ButtonHorizontal) == ButtonRight) f |= FlagRight;
  // Disabling and push-like only ever add their flag; WM_ENABLE clears the first.
  uint32_t added = 0;
  if (style & StyleDisabled) added |= FlagDisabled;
  if (style & ButtonPushLike) added |= FlagPushLike;
  return replaceOwned(flags, owned, f) | added;
}

uint32_t labelStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle) {
  const uint32_t owned = FlagTransparent | FlagVisible | FlagCentre | FlagRight | FlagNotify |
                         FlagAuto | FlagThinBorder | FlagEdge;
  uint32_t f = commonFlags(style, exStyle);
  // SS_CENTER and SS_RIGHT are tested as single bits, so SS_BITMAP (14) also carries
  // FlagRight; the picture label's renderer never reads it.
  if ((style & StaticCentre) || (style & StaticCentreImage)) f |= FlagCentre;
  if (style & StaticRight) f |= FlagRight;
  if (style & StaticRealSize) f |= FlagAuto;
  if (style & StaticNotify) f |= FlagNotify;
  return replaceOwned(flags, owned, f);
}

uint32_t viewStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle) {
  const uint32_t owned =
      FlagTransparent | FlagVisible | FlagNotify | FlagThinBorder | FlagEdge | FlagTabStop;
  uint32_t f = commonFlags(style, exStyle);
  if (style & ViewNotify) f |= FlagNotify;
  if (style & StyleTabStop) f |= FlagTabStop;
  // The scroll styles only add their flags: the platform drops a style when it hides the
  // bar of content that fits, and the view keeps its bars and keys all the same.
  if (style & StyleVScroll) f |= FlagVScroll;
  if (style & StyleHScroll) f |= FlagHScroll;
  return replaceOwned(flags, owned, f) | (f & (FlagVScroll | FlagHScroll));
}

uint32_t shapeStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle) {
  const uint32_t owned = FlagTransparent | FlagVisible | FlagThinBorder | FlagEdge | FlagTabStop;
  uint32_t f = commonFlags(style, exStyle);
  if (style & StyleTabStop) f |= FlagTabStop;
  return replaceOwned(flags, owned, f);
}

uint32_t listStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle) {
  const uint32_t owned = FlagTransparent | FlagVisible | FlagNoRedraw | FlagMultiSelect |
                         FlagNoSelect | FlagNotify | FlagThinBorder | FlagEdge | FlagTabStop;
  uint32_t f = commonFlags(style, exStyle);
  if (style & StyleTabStop) f |= FlagTabStop;
  if (style & ListNotify) f |= FlagNotify;
  if (style & ListNoRedraw) f |= FlagNoRedraw;
  if (style & ListMultipleSel) f |= FlagMultiSelect;
  if (style & ListNoSel) f |= FlagNoSelect;
  // The no-highlight bit and the scroll styles only add their flags: the platform drops a
  // scroll style when it hides the bar of items that fit, and the list keeps its bars.
  uint32_t added = (style & ListNoHighlight) ? uint32_t(FlagNoHighlight) : 0u;
  if (style & StyleVScroll) added |= FlagVScroll;
  if (style & StyleHScroll) added |= FlagHScroll;
  return replaceOwned(flags, owned, f) | added;
}

uint32_t comboStyleFlags(uint32_t flags, uint32_t style, uint32_t exStyle) {
  const uint32_t owned = FlagTransparent | FlagVisible | FlagTabStop | FlagNotify;
  uint32_t f = commonFlags(style, exStyle);
  if (style & StyleTabStop) f |= FlagTabStop;
  if (!(exStyle & ExNoParentNotify)) f |= FlagNotify;
  return replaceOwned(flags, owned, f);
}

int32_t sortOrderOfStyle(uint32_t controlClass, uint32_t style) {
  uint32_t sortBit = controlClass == uint32_t(ClassCombo) ? ComboSort : ListSort;
  if (!(style & sortBit)) return 0;
  return (style & SortDescending) ? -1 : 1;
}

uint32_t validateColor(uint32_t value) {
  if (value & ColorValueSystem) return (value & 0x7FFFFF00u) == 0 ? value : ColorValueKeep;
  return (value & 0xFF000000u) == 0 ? value : ColorValueKeep;
}

bool isSystemColor(uint32_t value) { return (value & ColorValueSystem) != 0; }

uint32_t dialogCodeOfKind(uint32_t kind, uint32_t flags) {
  switch (kind) {
  case KindImageButton:
  case KindTextButton: return (flags & FlagDefault) ? 0x10 : 0x20; // DEF/UNDEFPUSHBUTTON
  case KindCheckBox: return 0x2080;                                // WANTCHARS | BUTTON
  case KindRadio: return 0x40;                                     // RADIOBUTTON
  case KindView: return 0x1;                                       // WANTARROWS
  case KindList:
  case KindCombo: return 0x81;                                     // WANTARROWS | WANTCHARS
  default: return 0x100;                                           // STATIC
  }
}

FocusCodes focusCodesOfKind(uint32_t kind) {
  switch (kind) {
  case KindView: return {6, 7};
  case KindList: return {4, 5};  // LBN_SETFOCUS, LBN_KILLFOCUS
  case KindCombo: return {3, 4}; // CBN_SETFOCUS, CBN_KILLFOCUS
  default: return {0xFFFF, 0xFFFF};
  }
}
