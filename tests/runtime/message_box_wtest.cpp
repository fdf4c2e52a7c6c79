// The message box on real windows under Wine, driven from inside its modal loop: the
// buttons, icon, texts and caption it shows for the flags, the results of its buttons and
// of Alt+F4, the label's size for one and two lines, a caption that widens the box, a box
// without text, texts in the owner's language, and no fonts left behind. Screenshots of
// the boxes go to the working directory (the build tree) for a person to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/runtime/allocation_failure.h"
#include "lib/runtime/message_box.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/frame_metrics.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"
#include "tests/runtime/box_driver.h"
#include "tests/window/test_dialog.h"

namespace {

typedef std::vector<std::u16string> Lines;
using box_driver::press;
using testdialog::counted;

// What the inspection saw of a box.
struct Seen {
  bool box = false;
  bool hasIcon = false;
  HICON icon = nullptr;
  Lines label;
  Lines buttons[3];
  bool buttonExists[3] = {};
  LONG buttonStyle[3] = {};
  RECT buttonRect[3] = {}; // in the box's client coordinates
  RECT labelRect = {};
  RECT client = {};
  std::u16string caption;
  LocaleSelector language = 0;
  LOGFONTA labelFont = {};
  int32_t captionWidth = 0; // the laid-out caption's width
  int32_t captionArea = 0;  // the width the caption is drawn in
};

// The caption's text area as the library's caption drawing computes it for the box.
int32_t captionAreaOf(HWND box, const WindowRecord* record) {
  RECT bounds = {};
  GetWindowRect(box, &bounds);
  CaptionGeometry g = {};
  g.windowWidth = bounds.right - bounds.left;
  g.dlgFrameX = GetSystemMetrics(SM_CXDLGFRAME);
  g.dlgFrameY = GetSystemMetrics(SM_CYDLGFRAME);
  g.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  g.smallButtonWidth = GetSystemMetrics(SM_CXSMSIZE);
  g.smallIconWidth = GetSystemMetrics(SM_CXSMICON);
  g.captionFontHeight = record->captionFontHeight;
  CaptionRect r = captionTextRect(&g);
  return r.right - r.left;
}

RECT rectInBox(HWND box, HWND control) {
  RECT r = {};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void look(HWND box, Seen* seen) {
  seen->box = true;
  seen->client = box_driver::clientRectOf(box);
  HWND icon = GetDlgItem(box, BoxIconId);
  seen->hasIcon = icon != nullptr;
  if (icon) seen->icon = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
  HWND label = GetDlgItem(box, BoxLabelId);
  seen->label = box_driver::controlLines(label);
  seen->labelRect = rectInBox(box, label);
  ControlRecord* record = label ? controlRecord(label, KindMaskText) : nullptr;
  if (record && record->font) GetObjectA(record->font, sizeof seen->labelFont, &seen->labelFont);
  for (int i = 0; i < 3; ++i) {
    HWND button = GetDlgItem(box, BoxFirstButtonId + i);
    seen->buttonExists[i] = button != nullptr;
    if (!button) continue;
    seen->buttons[i] = box_driver::controlLines(button);
    seen->buttonStyle[i] = GetWindowLongA(button, GWL_STYLE);
    seen->buttonRect[i] = rectInBox(box, button);
  }
  WindowRecord* windowRecord = windowRecordOf(box);
  if (windowRecord) {
    seen->caption = windowRecord->captionText;
    seen->language = windowRecord->language;
    seen->captionWidth = windowRecord->captionLayout.width;
    seen->captionArea = captionAreaOf(box, windowRecord);
  }
}

// Opens the box, looks at it, saves a screenshot when a file is named, then acts.
int32_t runBox(HWND owner, HMODULE module, const char16_t* text, const char16_t* caption,
               uint32_t flags, Seen* seen, const std::function<void(HWND)>& act,
               const char* png = nullptr) {
  box_driver::startOnce();
  box_driver::Script script;
  script.inspect = [&](HWND box) {
    look(box, seen);
    if (png) {
      EXPECT_TRUE(box_driver::screenshot(box, png));
    }
  };
  script.act = act;
  int32_t result = 0x5555;
  box_driver::run(&script, [&] { result = messageBox(owner, module, text, caption, flags); });
  EXPECT_TRUE(seen->box) << "the box was never seen";
  return result;
}

HICON systemIcon(const char* name) {
  return static_cast<HICON>(LoadImageA(nullptr, name, IMAGE_ICON, 32, 32, LR_SHARED));
}

int height(const RECT& r) { return r.bottom - r.top; }
int width(const RECT& r) { return r.right - r.left; }

// Dialog units round pixels down to whole units: a pixel size comes back within a unit.
constexpr int Slack = 2;

TEST(MessageBoxWine, QuestionYesNoAndNoReturns7) {
  std::u16string text = counted(u"Save the changes to the font list?");
  std::u16string caption = counted(u"Velmora");
  Seen seen;
  int32_t result = runBox(nullptr, nullptr, text.c_str(), caption.c_str(), 0x24, &seen,
                          press(4), "message_box_question.png");
  EXPECT_EQ(BoxResultNo, result);
  EXPECT_TRUE(seen.hasIcon);
  EXPECT_EQ(systemIcon(IDI_QUESTION), seen.icon);
  EXPECT_EQ(Lines{u"Save the changes to the font list?"}, seen.label);
  EXPECT_EQ(Lines{u"Yes"}, seen.buttons[0]);
  EXPECT_EQ(Lines{u"No"}, seen.buttons[1]);
  EXPECT_FALSE(seen.buttonExists[2]);
  EXPECT_EQ(u"Velmora", seen.caption);
  // The first button is the default one; the buttons sit side by side on one row, right of
  // the icon's column, below the label.
  EXPECT_EQ(BS_DEFPUSHBUTTON, seen.buttonStyle[0] & 0x0F);
  EXPECT_EQ(0, seen.buttonStyle[1] & 0x0F);
  EXPECT_EQ(seen.buttonRect[0].top, seen.buttonRect[1].top);
  EXPECT_LT(seen.buttonRect[0].right, seen.buttonRect[1].left);
  EXPECT_GE(seen.buttonRect[0].top, seen.labelRect.bottom);
  EXPECT_GE(seen.labelRect.left, 40);
  // The two buttons are centred in the box.
  int leftGap = seen.buttonRect[0].left;
  int rightGap = seen.client.right - seen.buttonRect[1].right;
  EXPECT_LE(abs(leftGap - rightGap), 2 * Slack);
}

TEST(MessageBoxWine, StopSignWithOkReturns1) {
  std::u16string text = counted(u"The font cannot be read.");
  Seen seen;
  int32_t result = runBox(nullptr, nullptr, text.c_str(), reinterpret_cast<const char16_t*>(1),
                          0x10, &seen, press(3), "message_box_stop.png");
  EXPECT_EQ(BoxResultOk, result);
  EXPECT_EQ(systemIcon(IDI_HAND), seen.icon);
  EXPECT_EQ(Lines{u"Ok"}, seen.buttons[0]);
  EXPECT_FALSE(seen.buttonExists[1]);
  EXPECT_EQ(u"Error", seen.caption) << "the default caption";
}

TEST(MessageBoxWine, EveryButtonGivesItsResult) {
  struct Row {
    uint32_t flags;
    uint16_t id;
    int32_t result;
    const char16_t* text;
  };
  const Row rows[] = {
      {0x00, 3, BoxResultOk, u"Ok"},         {0x01, 4, BoxResultCancel, u"Cancel"},
      {0x02, 3, BoxResultAbort, u"Abort"},   {0x02, 4, BoxResultRetry, u"Retry"},
      {0x02, 5, BoxResultIgnore, u"Ignore"}, {0x33, 3, BoxResultYes, u"Yes"},
      {0x43, 5, BoxResultCancel, u"Cancel"}, {0x05, 3, BoxResultRetry, u"Retry"},
      {0x07, 3, BoxResultOk, u"Ok"}, // type 7 is the Ok box
  };
  std::u16string text = counted(u"Which one?");
  for (const Row& row : rows) {
    SCOPED_TRACE("flags " + std::to_string(row.flags) + " button " + std::to_string(row.id));
    Seen seen;
    EXPECT_EQ(row.result, runBox(nullptr, nullptr, text.c_str(), nullptr, row.flags, &seen,
                                 press(row.id)));
    EXPECT_EQ(Lines{row.text}, seen.buttons[row.id - BoxFirstButtonId]);
  }
}

// Also the box of type 6, which has no buttons and closes only so.
TEST(MessageBoxWine, AltF4BeforeAnyButtonReturns0) {
  struct Row {
    uint32_t flags;
    bool buttons;
  };
  const Row rows[] = {{0x24, true}, {0x46, false}};
  std::u16string text = counted(u"Close without answering");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    Seen seen;
    EXPECT_EQ(BoxResultNone, runBox(nullptr, nullptr, text.c_str(), nullptr, row.flags, &seen,
                                    box_driver::altF4));
    EXPECT_EQ(row.buttons, seen.buttonExists[0]);
    EXPECT_EQ(Lines{u"Close without answering"}, seen.label);
  }
}

// The label is as high as its lines: a line height (one button's height) per line and 8.
TEST(MessageBoxWine, LabelHeightFollowsTheLines) {
  struct Row {
    const char* name;
    std::u16string text;
    Lines lines;
  };
  const Row rows[] = {
      {"one line", u"The first line", {u"The first line"}},
      {"LF", u"The first line\nthe second", {u"The first line", u"the second"}},
      {"CR LF", u"The first line\r\nthe second", {u"The first line", u"the second"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::u16string text = counted(row.text);
    Seen seen;
    std::string png = std::string("message_box_") + (row.lines.size() == 1 ? "one" : "two") +
                      "_line" + (row.name[0] == 'C' ? "_crlf" : "") + ".png";
    EXPECT_EQ(BoxResultOk,
              runBox(nullptr, nullptr, text.c_str(), nullptr, 0, &seen, press(3), png.c_str()));
    EXPECT_EQ(row.lines, seen.label);
    int lineHeight = height(seen.buttonRect[0]);
    ASSERT_GT(lineHeight, 8);
    int want = lineHeight * int(row.lines.size()) + 8;
    EXPECT_LE(abs(height(seen.labelRect) - want), Slack)
        << "label " << height(seen.labelRect) << ", line height " << lineHeight;
  }
}

TEST(MessageBoxWine, LongCaptionWidensTheBox) {
  std::u16string text = counted(u"Short");
  std::u16string shortCaption = counted(u"Hi");
  std::u16string longCaption = counted(u"A caption that is much longer than the message text");
  Seen narrow, wide;
  runBox(nullptr, nullptr, text.c_str(), shortCaption.c_str(), 0, &narrow, press(3));
  runBox(nullptr, nullptr, text.c_str(), longCaption.c_str(), 0, &wide, press(3),
         "message_box_long_caption.png");
  EXPECT_EQ(width(narrow.labelRect), width(wide.labelRect)) << "the label keeps the text's width";
  EXPECT_GT(width(wide.client), width(narrow.client) + 150);
  EXPECT_GT(width(wide.client), width(wide.labelRect) + 150);
  EXPECT_EQ(u"A caption that is much longer than the message text", wide.caption);
  // The whole caption fits in its area, and the button stays centred.
  EXPECT_GT(wide.captionWidth, 150);
  EXPECT_LE(wide.captionWidth, wide.captionArea);
  int leftGap = wide.buttonRect[0].left;
  int rightGap = wide.client.right - wide.buttonRect[0].right;
  EXPECT_LE(abs(leftGap - rightGap), 2 * Slack);
}

// Without text: the caption, the icon and the buttons; the height is the icon's (or 0),
// a line, 24 and the borders.
TEST(MessageBoxWine, BoxWithoutText) {
  struct Row {
    uint32_t flags;
    int body;
    const char* png;
  };
  const Row rows[] = {{0x30, 32, "message_box_no_text.png"}, {0x00, 0, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    Seen seen;
    std::u16string caption = counted(u"Nothing to say");
    EXPECT_EQ(BoxResultOk,
              runBox(nullptr, nullptr, nullptr, caption.c_str(), row.flags, &seen, press(3), row.png));
    EXPECT_TRUE(seen.label.empty());
    EXPECT_EQ(row.body != 0, seen.hasIcon);
    int lineHeight = height(seen.buttonRect[0]);
    int want = row.body + lineHeight + 24 + 2 * GetSystemMetrics(SM_CYBORDER);
    EXPECT_LE(abs(height(seen.client) - want), Slack)
        << "client " << height(seen.client) << ", line height " << lineHeight;
  }
}

// An owner with a per-window record gives the box its language and its menu font.
MsgResult ownerInit(HWND, uint32_t, MsgWParam, MsgLParam) { return TRUE; }
const MessageMapEntry OwnerMap[] = {{WM_INITDIALOG, 0, ownerInit}, {0, 0, nullptr}};
INT_PTR CALLBACK ownerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return dialogDispatch(w, m, wp, lp, OwnerMap);
}

HWND makeOwner(LocaleSelector language) {
  box_driver::startOnce();
  testdialog::TemplateBuilder b = testdialog::standardTemplate(L" ");
  HWND owner = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), b.data(), nullptr,
                                          ownerProc, 0);
  setWindowLanguage(owner, language);
  buildFrameFonts(owner);
  return owner;
}

TEST(MessageBoxWine, OwnerLanguageAndFont) {
  LocaleSelector german = selectLocale(0x0407);
  ASSERT_EQ(0x0407u, german & 0xFFFF);
  HWND owner = makeOwner(german);
  ASSERT_NE(nullptr, windowMenuFont(owner));
  LOGFONTA menuFont = {};
  GetObjectA(windowMenuFont(owner), sizeof menuFont, &menuFont);
  std::u16string text = counted(u"Speichern?");
  Seen seen;
  EXPECT_EQ(BoxResultYes, runBox(owner, GetModuleHandleA(nullptr), text.c_str(), nullptr, 0x23,
                                 &seen, press(3), "message_box_german.png"));
  EXPECT_EQ(german, seen.language);
  EXPECT_EQ(Lines{u"Ja"}, seen.buttons[0]);
  EXPECT_EQ(Lines{u"Nein"}, seen.buttons[1]);
  EXPECT_EQ(Lines{u"Abbrechen"}, seen.buttons[2]);
  EXPECT_EQ(u"Fehler", seen.caption);
  EXPECT_EQ(menuFont.lfHeight, seen.labelFont.lfHeight);
  EXPECT_STREQ(menuFont.lfFaceName, seen.labelFont.lfFaceName);

  // Without a module the built-in English texts stand in, whatever the language.
  Seen builtin;
  EXPECT_EQ(BoxResultNo,
            runBox(owner, nullptr, text.c_str(), nullptr, 0x04, &builtin, press(4)));
  EXPECT_EQ(Lines{u"Yes"}, builtin.buttons[0]);
  EXPECT_EQ(Lines{u"No"}, builtin.buttons[1]);
  EXPECT_EQ(u"Error", builtin.caption);
  DestroyWindow(owner);
}

// Every font the box makes for a call is gone when the call returns.
TEST(MessageBoxWine, NoFontsLeftBehind) {
  box_driver::startOnce();
  HWND owner = makeOwner(selectLocale(0x0409));
  std::u16string text = counted(u"Again and again");
  Seen warmUp;
  runBox(nullptr, nullptr, text.c_str(), nullptr, 0x10, &warmUp, press(3));
  int32_t fonts = liveObjectCount(ObjectFont);
  for (int i = 0; i < 4; ++i) {
    Seen seen;
    runBox(i % 2 ? owner : nullptr, nullptr, text.c_str(), nullptr, 0x24, &seen,
           i % 3 ? press(3) : box_driver::altF4);
  }
  EXPECT_EQ(fonts, liveObjectCount(ObjectFont));
  DestroyWindow(owner);
}

// Whatever allocation of the box fails (its template, its per-window record, its controls'
// records and surfaces), a button it shows still ends it with that button's result: the
// box keeps its record where the buttons find it even without the per-window record.
TEST(MessageBoxWine, EveryAllocationFailureLeavesAButtonThatEndsTheBox) {
  std::u16string text = counted(u"The font cannot be read.");
  Seen warmUp;
  failAllocation(0);
  runBox(nullptr, nullptr, text.c_str(), nullptr, 0x10, &warmUp, press(3));
  uint32_t total = allocationsCounted();
  ASSERT_GT(total, 0u);
  uint32_t withButton = 0;
  for (uint32_t n = 1; n <= total; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << total << " fails");
    Seen seen;
    box_driver::Script script;
    script.inspect = [&](HWND box) { look(box, &seen); };
    script.act = press(3);
    int32_t result = 0x5555;
    failAllocation(n);
    box_driver::run(&script, [&] { result = messageBox(nullptr, nullptr, text.c_str(), nullptr, 0x10); });
    failAllocation(0);
    if (!seen.buttonExists[0]) continue; // no box, or no button to press: nothing to end
    ++withButton;
    EXPECT_EQ(BoxResultOk, result);
  }
  EXPECT_GT(withButton, 0u);
}

} // namespace
