// The portable rules of the owner-drawn controls: kinds from class and style, the flags of
// each style function (and the flags each leaves alone), colour values, dialog codes and
// focus notification codes.
#include <gtest/gtest.h>

#include "lib/odc/control_style.h"

namespace {

// Checks the rules that turn a control's class and style bits into its kind, flags and sort order,
// and its kind into dialog and focus codes, along with the test for colour values. It creates no
// window: numbers go in and numbers come out, so the rows of a table are independent and may be
// reordered. The flag functions take the old flags as well as the styles, and their rows separate
// the bits a function replaces, those it only adds and those it leaves alone.
TEST(KindOfClass, ButtonStylesGiveTheirKinds) {
  struct Case { uint32_t style; uint32_t kind; };
  // The low four bits are compared as one number, and the picture bit 0x80 counts only if they
  // name no radio button, check box or group box. 0x8B has type 0xB, which is none of these, so
  // 0x80 makes it a picture button; 0x19 has type 9 and is a radio button.
  const Case cases[] = {
      {0x0, KindTextButton},         {0x1, KindTextButton},        // push, default push
      {0x80, KindImageButton},       {0x81, KindImageButton},      // BS_BITMAP
      {0x50010080, KindImageButton}, {0x50010081, KindImageButton}, // the main dialog's
      {0x50010300, KindTextButton},  {0x50010301, KindTextButton},  // message box buttons
      {0x9, KindRadio},              {0x4, KindRadio},
      {0x89, KindRadio},             // BS_BITMAP does not turn a radio button into a picture
      {0x3, KindCheckBox},           {0x2, KindCheckBox},          {0x1083, KindCheckBox},
      {0x7, KindGroupBox},           {0x87, KindGroupBox},
      {0x5, KindTextButton},         {0x6, KindTextButton},        // 3-state styles
      {0x8, KindTextButton},         {0xB, KindTextButton},        {0xF, KindTextButton},
      {0x8B, KindImageButton},       {0x19, KindRadio},            // bits above 3 are not the type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style);
    EXPECT_EQ(kindOfClass(ClassButton, c.style), c.kind);
  }
}

TEST(KindOfClass, LabelStylesAndTheFixedClasses) {
  struct Case { uint32_t controlClass; uint32_t style; uint32_t kind; };
  // A label is a picture when its low five bits are exactly 0xE. 0x2E keeps 0xE after masking and
  // qualifies, but 0x1E has bit 4 set as well and is a plain label. The other four classes give
  // their one kind whatever the style says.
  const Case cases[] = {
      {ClassLabel, 0x0, KindLabel},          {ClassLabel, 0x50001000, KindLabel},
      {ClassLabel, 0xE, KindImageLabel},     {ClassLabel, 0x5000020E, KindImageLabel},
      {ClassLabel, 0x2E, KindImageLabel},    // bit 5 lies outside bits 0-4
      {ClassLabel, 0x1E, KindLabel},         {ClassLabel, 0xF, KindLabel},
      {ClassView, 0xE, KindView},            {ClassShape, 0x80, KindShape},
      {ClassList, 0x0, KindList},            {ClassCombo, 0x3, KindCombo},
      {ClassCount, 0x0, KindLabel},          // anything else is treated as the label class
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlClass << " " << std::hex << c.style);
    EXPECT_EQ(kindOfClass(c.controlClass, c.style), c.kind);
  }
}

// Old flags, the two style words, and the complete flag word expected back. The comparison is
// exact, so a stray extra flag fails as surely as a missing one.
struct FlagCase {
  uint32_t before;
  uint32_t style;
  uint32_t exStyle;
  uint32_t after;
};

TEST(ButtonStyleFlags, StyleBitsSetTheirFlagsAndRunTimeStateStays) {
  // State that comes from use and not from the style. Flags are worked out again when a style
  // changes, and losing these bits then would make a control forget its focus or its check mark.
  const uint32_t runTime = FlagPressed | FlagFocused | FlagChecked | FlagCaptured | FlagNoRedraw;
  // Alignment is a two-bit field, not two switches: 0x300 gives centre alone, not right as well.
  // Likewise bit 0 means default only for a push button, so 0x3 and 0x9 give FlagAuto without
  // FlagDefault. The combined row 0x50010301 adds up from 0x10000000 visible, 0x00010000 tab stop,
  // 0x300 centre and 0x1 default, with the edge from the extended style 0x200.
  const FlagCase cases[] = {
      {0, 0x10000000, 0, FlagVisible},
      {0, 0, 0x20, FlagTransparent},
      {0, 0x08000000, 0, FlagDisabled},
      {0, 0x00010000, 0, FlagTabStop},
      {0, 0x00800000, 0, FlagThinBorder},            // WS_BORDER
      {0, 0x8000, 0, FlagThinBorder},                // BS_FLAT
      {0, 0x00800000, 0x200, FlagEdge},              // the client edge clears the thin border
      {0, 0x1000, 0, FlagPushLike},
      {0, 0x1, 0, FlagDefault},
      {0, 0x9, 0, FlagAuto},                         // BS_AUTORADIOBUTTON
      {0, 0x3, 0, FlagAuto},                         // BS_AUTOCHECKBOX
      {0, 0x4, 0, 0},                                // BS_RADIOBUTTON is not automatic
      {0, 0x300, 0, FlagCentre},
      {0, 0x200, 0, FlagRight},
      {0, 0x100, 0, 0},                              // BS_LEFT
      {0, 0x50010301, 0x200, FlagVisible | FlagTabStop | FlagCentre | FlagDefault | FlagEdge},
      // Owned bits are replaced: a style without them clears them.
      {FlagVisible | FlagTransparent | FlagCentre | FlagRight | FlagDefault | FlagAuto |
           FlagThinBorder | FlagEdge | FlagTabStop,
       0, 0, 0},
      // Disabling and push-like only ever add; run-time state is never touched.
      {FlagDisabled | FlagPushLike | runTime, 0, 0, FlagDisabled | FlagPushLike | runTime},
      // Bits a button does not own stay.
      {FlagNotify | FlagMultiSelect, 0, 0, FlagNotify | FlagMultiSelect},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.before << " " << c.style << " " << c.exStyle);
    EXPECT_EQ(buttonStyleFlags(c.before, c.style, c.exStyle), c.after);
  }
}

TEST(LabelStyleFlags, StaticStylesSetTheirFlags) {
  // The same bits mean other things here than for a button: 0x200 centres and 0x100 asks for
  // notifications. A label clears the edge and thin border flags although its styles do not set
  // them, but an old tab stop flag stays, because that bit is not its own.
  const FlagCase cases[] = {
      {0, 0x1, 0, FlagCentre},     {0, 0x200, 0, FlagCentre},  // SS_CENTER, SS_CENTERIMAGE
      {0, 0x2, 0, FlagRight},      {0, 0x800, 0, FlagAuto},     // SS_RIGHT, SS_REALSIZEIMAGE
      {0, 0x100, 0, FlagNotify},   {0, 0x10000000, 0x20, FlagVisible | FlagTransparent},
      {0, 0x50001000, 0x200, FlagVisible}, // a label has no tab stop, edge or border flag
      {0, 0x00810000, 0, 0},
      {FlagThinBorder | FlagEdge | FlagNotify, 0, 0, 0}, // owned: cleared
      {FlagFocused | FlagDisabled | FlagTabStop, 0, 0, FlagFocused | FlagDisabled | FlagTabStop},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.before << " " << c.style << " " << c.exStyle);
    EXPECT_EQ(labelStyleFlags(c.before, c.style, c.exStyle), c.after);
  }
}

TEST(OtherStyleFlags, ViewShapeAndListOwnTheirBits) {
  EXPECT_EQ(viewStyleFlags(0, 0x10010100, 0x20),
            FlagVisible | FlagTabStop | FlagNotify | FlagTransparent);
  EXPECT_EQ(viewStyleFlags(FlagEdge | FlagThinBorder | FlagFocused, 0, 0), FlagFocused);
  // Bit 0x100 gives FlagNotify for the view on the line above but nothing for a shape, and the
  // next line shows that a shape does not clear the flag either.
  EXPECT_EQ(shapeStyleFlags(0, 0x10010100, 0), FlagVisible | FlagTabStop); // no notify
  EXPECT_EQ(shapeStyleFlags(FlagNotify, 0, 0), FlagNotify);
  EXPECT_EQ(listStyleFlags(FlagDisabled, 0x00010000, 0), FlagDisabled | FlagTabStop);
}

TEST(OtherStyleFlags, ListAndComboBits) {
  struct Case {
    uint32_t before, style, exStyle, after;
  };
  // Three bits are set but not cleared by a list: FlagNoHighlight and the two scroll flags. The
  // others shown are replaced from the style, among them FlagNoRedraw, which a button leaves alone
  // as run-time state.
  const Case list[] = {
      {0, 0x1, 0, FlagNotify},
      {0, 0x4, 0, FlagNoRedraw},
      {0, 0x8, 0, FlagMultiSelect},
      {0, 0x4000, 0, FlagNoSelect},
      {0, 0x40, 0, FlagNoHighlight},
      {FlagNoHighlight, 0, 0, FlagNoHighlight}, // only ever set
      {0, 0x00300000, 0, FlagVScroll | FlagHScroll},
      {FlagVScroll, 0, 0, FlagVScroll},         // kept when the platform hides the bar
      {FlagNotify | FlagNoRedraw | FlagMultiSelect | FlagNoSelect | FlagEdge, 0, 0, 0},
      {FlagFocused, 0x10010000, 0x20, FlagFocused | FlagVisible | FlagTabStop | FlagTransparent},
  };
  for (const Case& c : list) {
    SCOPED_TRACE(testing::Message() << "list " << std::hex << c.before << " " << c.style);
    EXPECT_EQ(listStyleFlags(c.before, c.style, c.exStyle), c.after);
  }
  // The combo box notifies unless WS_EX_NOPARENTNOTIFY; its extended-interface flag stays.
  EXPECT_EQ(comboStyleFlags(FlagDefault, 0x00010000, 0), FlagDefault | FlagTabStop | FlagNotify);
  // The old FlagNotify goes away, so the combo box owns this bit and works it out from the
  // extended style again at each call.
  EXPECT_EQ(comboStyleFlags(FlagNotify, 0, 0x4), 0u);
  // The result is 1 for ascending, -1 for descending and 0 for unsorted. Bit 0x20 reverses the
  // order, and the bit that asks for sorting differs by class: 0x2 for a list, 0x100 for a combo
  // box. Each class ignores the other's bit, hence the two zeros.
  EXPECT_EQ(sortOrderOfStyle(ClassList, 0x2), 1);
  EXPECT_EQ(sortOrderOfStyle(ClassList, 0x22), -1);
  EXPECT_EQ(sortOrderOfStyle(ClassList, 0x100), 0);
  EXPECT_EQ(sortOrderOfStyle(ClassCombo, 0x120), -1);
  EXPECT_EQ(sortOrderOfStyle(ClassCombo, 0x2), 0);
}

TEST(ValidateColor, SystemIndicesAndColorRefsOnly) {
  struct Case { uint32_t value; bool valid; };
  // Two forms pass: a top byte of zero, or 0x80000000 plus an index up to 0xFF. 0x80000100 is one
  // past the last index, and 0x80800000 has a stray bit between the marker and the index.
  const Case cases[] = {
      {0x00000000, true},  {0x00FFFFFF, true},  {0x00123456, true},
      {0x80000000, true},  {0x8000000F, true},  {0x800000FF, true},
      {0x01000000, false}, {0x7F000000, false}, {0x80000100, false},
      {0xC000000F, false}, {0x80800000, false}, {0xFF000000, false},
      {0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.value);
    // A valid colour comes back unchanged and a refused one as ColorValueKeep. 0xFFFFFFFF gives
    // that answer too, so the result alone does not tell a colour to be kept from a bad one.
    EXPECT_EQ(validateColor(c.value), c.valid ? c.value : ColorValueKeep);
  }
  EXPECT_TRUE(isSystemColor(0x8000000F));
  EXPECT_FALSE(isSystemColor(0x000000FF));
}

TEST(DialogCodeOfKind, EachKindAnswersItsCode) {
  struct Case { uint32_t kind; uint32_t flags; uint32_t code; };
  // FlagDefault matters to the two push button kinds alone. The check box and group box rows pass
  // it on purpose and still expect their usual codes.
  const Case cases[] = {
      {KindImageButton, 0, 0x20},  {KindImageButton, FlagDefault, 0x10},
      {KindTextButton, 0, 0x20},   {KindTextButton, FlagDefault, 0x10},
      {KindCheckBox, FlagDefault, 0x2080}, {KindRadio, 0, 0x40},
      {KindView, 0, 0x1},          {KindList, 0, 0x81},          {KindCombo, 0, 0x81},
      {KindLabel, 0, 0x100},       {KindGroupBox, FlagDefault, 0x100},
      {KindShape, 0, 0x100},       {KindImageLabel, 0, 0x100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(dialogCodeOfKind(c.kind, c.flags), c.code);
  }
}

TEST(FocusCodesOfKind, OnlyViewListAndComboNotify) {
  EXPECT_EQ(focusCodesOfKind(KindView).setFocus, 6u);
  EXPECT_EQ(focusCodesOfKind(KindView).killFocus, 7u);
  EXPECT_EQ(focusCodesOfKind(KindList).setFocus, 4u);
  EXPECT_EQ(focusCodesOfKind(KindList).killFocus, 5u);
  // The numbers belong to the kind: 4 means focus lost for a combo box but focus gained for a
  // list, so a code cannot be read without knowing its sender.
  EXPECT_EQ(focusCodesOfKind(KindCombo).setFocus, 3u);
  EXPECT_EQ(focusCodesOfKind(KindCombo).killFocus, 4u);
  // 0xFFFF stands for no notification. Zero would not do as clearly, since these are plain code
  // numbers.
  EXPECT_EQ(focusCodesOfKind(KindTextButton).setFocus, 0xFFFFu);
}

TEST(EnableLeavesEnabled, OnlyExactlyOne) {
  // The whole value is compared with 1. Treating any non-zero value as true, as is usual for a
  // BOOL, would wrongly enable for 2 and 0x101.
  EXPECT_TRUE(enableLeavesEnabled(1));
  EXPECT_FALSE(enableLeavesEnabled(0));
  EXPECT_FALSE(enableLeavesEnabled(2));
  EXPECT_FALSE(enableLeavesEnabled(0x101));
}

} // namespace
