// The buttons' portable rules: hit test of mouse positions (also those of a captured drag
// outside the control), the state BM_GETSTATE reports, which bit BM_SETCHECK reads, the
// flags after a drag or a release, and the checks of an effect record.
#include <gtest/gtest.h>

#include "lib/odc/odc_button.h"

namespace {

uintptr_t point(int x, int y) { return uintptr_t(uint16_t(x)) | (uintptr_t(uint16_t(y)) << 16); }

TEST(ButtonRules, PointsInsideTheClientRectangle) {
  struct Row {
    int32_t width, height;
    int x, y;
    bool inside;
  } rows[] = {
      {96, 96, 0, 0, true},    {96, 96, 95, 95, true},  {96, 96, 96, 10, false},
      {96, 96, 10, 96, false}, {96, 96, -1, 10, false}, {96, 96, 10, -1, false},
      {0, 20, 0, 0, false}, // a zero-width button has no inside: BM_CLICK does not click
      {20, 0, 0, 0, false},
      {40000, 20, -1, 5, false}, // left of a captured control: 65535 as unsigned 16-bit
      {40000, 20, 39999, 5, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.width << "x" << r.height << " at " << r.x << "," << r.y);
    EXPECT_EQ(buttonPointInside(r.width, r.height, point(r.x, r.y)), r.inside);
  }
}

TEST(ButtonRules, StateReportsCheckedOrPushedAndFocus) {
  struct Row {
    uint32_t flags;
    uint32_t state;
  } rows[] = {
      {0, 0},
      {FlagPressed, 0}, // being held is not reported
      {FlagChecked, ButtonStateChecked},
      {FlagChecked | FlagPushLike, ButtonStatePushed},
      {FlagPushLike, 0},
      {FlagFocused, ButtonStateFocus},
      {FlagChecked | FlagFocused, ButtonStateChecked | ButtonStateFocus},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    EXPECT_EQ(buttonState(r.flags), r.state);
  }
}

TEST(ButtonRules, SetCheckReadsThePushedBitOfPushLikeBoxes) {
  struct Row {
    uint32_t flags;
    uintptr_t wParam;
    bool checked;
  } rows[] = {
      {0, 1, true},           {0, 0, false},          {0, 4, false}, {0, 5, true},
      {FlagPushLike, 1, false}, {FlagPushLike, 4, true}, {FlagPushLike, 5, true},
      {FlagPushLike, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.flags << " " << r.wParam);
    EXPECT_EQ(buttonCheckRequested(r.flags, r.wParam), r.checked);
  }
}

TEST(ButtonRules, DragAndReleaseFlags) {
  const uint32_t kept = FlagFocused | FlagEdge;
  EXPECT_EQ(buttonTrackedFlags(kept, true), kept | FlagCaptured | FlagPressed);
  EXPECT_EQ(buttonTrackedFlags(kept | FlagPressed | FlagCaptured, false), kept | FlagCaptured);
  const uint32_t held = kept | FlagPressed | FlagCaptured;
  // Released inside: toggled and default; outside: only let go.
  EXPECT_EQ(buttonReleasedFlags(held, true), kept | FlagChecked | FlagDefault);
  EXPECT_EQ(buttonReleasedFlags(held | FlagChecked, true), kept | FlagDefault);
  EXPECT_EQ(buttonReleasedFlags(held | FlagChecked, false), kept | FlagChecked);
  // A key release toggles and lets go, but does not make the button the default.
  EXPECT_EQ(buttonKeyReleasedFlags(kept | FlagPressed), kept | FlagChecked);
  EXPECT_EQ(buttonKeyReleasedFlags(kept | FlagChecked), kept);
}

TEST(ButtonRules, EffectRecordChecks) {
  static const uint8_t mask[1] = {0};
  const uint8_t* present = mask;
  const uint8_t* small = reinterpret_cast<const uint8_t*>(uintptr_t(0x1234));
  struct Row {
    uint32_t flags;
    const uint8_t* halo;
    const uint8_t* overlay;
    Status status;
  } rows[] = {
      {0, nullptr, nullptr, 0},
      {9, present, nullptr, 0}, // the main dialog's: halo and focus brightening
      {8, nullptr, nullptr, 0},
      {0x10, nullptr, nullptr, 0},
      {0x1F, present, present, 0},
      {0x20, nullptr, nullptr, 87},
      {0x80000000u, present, present, 87},
      {1, nullptr, nullptr, 87},
      {1, small, nullptr, 87},
      {2, present, nullptr, 87},
      {4, present, small, 87},
      {6, nullptr, present, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    EffectRecord e = {r.flags, 25, 0, 0, r.halo, r.overlay};
    EXPECT_EQ(checkEffectRecord(&e), r.status);
  }
}

TEST(ButtonRules, SpaceAndReturnClick) {
  EXPECT_TRUE(buttonClickKey(0x20));
  EXPECT_TRUE(buttonClickKey(0x0D));
  EXPECT_FALSE(buttonClickKey(0x09));
  EXPECT_FALSE(buttonClickKey(0x41));
}

} // namespace
