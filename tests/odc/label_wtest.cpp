// Labels under Wine, in real windows: odcSetText's line counting and copying as the line
// store and the laid-out lines show it, its refusals, the text metrics and a new font, the
// SS_NOTIFY click and double click (sent and from the mouse), STM_SETIMAGE, and creating
// and destroying many labels without leaking.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/text_block.h"
#include "lib/runtime/object_counts.h"
#include "tests/odc/odc_wtest_support.h"

namespace {

using odc_test::parentLog;
using odc_test::parentWindow;
using odc_test::recordOf;

// The tests make real child windows of one shared parent, act on them through odcSetText,
// odcSetImage or plain messages, and then look in two places: the control's own record, reached
// with recordOf, and the parent's log of received commands. The id given here travels as the menu
// handle and comes back in the low word of those commands. The parent and its log outlive a single
// test, so a test that counts notifications clears the log first. A reference into a record is
// good only until its window is destroyed, and each test destroys the windows and fonts it made.
HWND makeLabel(DWORD style, int width = 200, int height = 60, int id = 200, DWORD exStyle = 0) {
  return CreateWindowExA(exStyle, OdcLabelClass, "", WS_CHILD | WS_VISIBLE | style, 20, 20,
                         width, height, parentWindow(),
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

// A TrueType face of Wine's own: the text layout reads the font's tables, which the
// platform's raster default font does not have.
HFONT tahoma(int height) {
  // A negative height asks GDI for the character height rather than the cell height, so the line
  // height is larger than the number passed. The caller owns the font and deletes it.
  return CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS, 0, 0,
                     0, "Tahoma");
}

// Lines have no index in the store: each is found from the one before it. The step is therefore
// taken only from the second line on, so the walk never moves past the last line. A label without
// text has a null store and gives an empty list.
std::vector<std::u16string> storedLines(const TextBlock& t) {
  std::vector<std::u16string> out;
  if (!t.lineStore) return out;
  StoredLine line = firstStoredLine(t.lineStore);
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    if (i > 0) line = nextStoredLine(line);
    out.emplace_back(line.units, line.length);
  }
  return out;
}

// The text carries its own length, so a zero unit in the middle reaches odcSetText instead of
// ending the literal.
struct TextCase {
  const char* name;
  std::u16string text;
  std::vector<std::u16string> lines;
};

TEST(Labels, SetTextCountsAndCopiesTheLines) {
  HWND label = makeLabel(0);
  HFONT font = tahoma(13);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  const TextCase cases[] = {
      {"CR LF", u"one\r\ntwo", {u"one", u"two"}},
      {"CR", u"one\rtwo", {u"one", u"two"}},
      {"LF CR: an empty line between", u"one\n\rtwo", {u"one", u"", u"two"}},
      {"last unit LF", u"one\n", {u"one"}},
      {"a single CR", u"\r", {u""}},
      {"a zero unit in the middle", std::u16string(u"one\0two\ntail", 12), {u"one", u""}},
      {"multi-script", u"Caf\u00E9 \u03A9\n\u05E9\u05DC\u05D5\u05DD", {u"Caf\u00E9 \u03A9", u"\u05E9\u05DC\u05D5\u05DD"}},
  };
  // One label serves all the cases, so each text also replaces the previous one, and anything left
  // over from a wider or longer text would show.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(odcSetText(label, uint32_t(c.text.size()), c.text.data()), 1u);
    const TextBlock& t = recordOf(label)->part.text;
    // Counting goes on past a zero unit while copying stops there. "one", zero, "two", LF, "tail"
    // thus has 2 lines, the first holding "one" and the second empty.
    EXPECT_EQ(t.lineCount, c.lines.size());
    EXPECT_EQ(t.firstLine, 0u);
    EXPECT_EQ(storedLines(t), c.lines);
    // The allocation holds the layouts first and the line store right behind them.
    EXPECT_EQ(reinterpret_cast<const void*>(t.lineStore),
              reinterpret_cast<const void*>(t.lineLayouts + t.lineCount));
    int32_t widest = 0;
    for (uint32_t i = 0; i < t.lineCount; ++i) {
      SCOPED_TRACE(i);
      const TextLayout& layout = t.lineLayouts[i];
      EXPECT_EQ(layout.size, TextLayoutSize);
      if (c.lines[i].empty()) {
        EXPECT_EQ(layout.width, 0);
      } else {
        EXPECT_GT(layout.width, 0);
        EXPECT_GT(layout.height, 0u);
      }
      if (layout.width > widest) widest = layout.width;
    }
    // The width belongs to the current text alone: after the lone CR it is 0, although earlier
    // cases were wider. The line height behaves differently and is kept from text to text.
    EXPECT_EQ(t.maxLineWidth, widest);
    EXPECT_EQ(t.linePitch, t.maxLineHeight);
  }
  DestroyWindow(label);
  DeleteObject(font);
}

TEST(Labels, RefusedTextsKeepTheOldText) {
  HWND label = makeLabel(0);
  HWND picture = makeLabel(SS_BITMAP);
  HWND button = CreateWindowExA(0, OdcButtonClass, "", WS_CHILD | BS_BITMAP, 0, 0, 10, 10,
                                parentWindow(), nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_EQ(odcSetText(label, 7, u"kept\nit"), 1u);
  // An address in the lowest 64 KB is never valid on Windows. It is refused before the old text is
  // touched, unlike an unreadable page higher up, which costs the label its text.
  const char16_t* small = reinterpret_cast<const char16_t*>(uintptr_t(0x1234));
  EXPECT_EQ(odcSetText(label, 0, u"new"), 0u);
  EXPECT_EQ(odcSetText(label, 3, nullptr), 0u);
  EXPECT_EQ(odcSetText(label, 3, small), 0u);
  EXPECT_EQ(SendMessageA(label, ODCM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"new")), 0);
  // A label made for pictures and a button take no text, whether asked by function or by message.
  EXPECT_EQ(odcSetText(picture, 3, u"new"), 0u);
  EXPECT_EQ(SendMessageA(button, ODCM_SETTEXT, 3, reinterpret_cast<LPARAM>(u"new")), 0);
  EXPECT_EQ(odcSetText(parentWindow(), 3, u"new"), 0u);
  std::vector<std::u16string> kept = {u"kept", u"it"};
  EXPECT_EQ(storedLines(recordOf(label)->part.text), kept);
  // Through the message, as the function.
  EXPECT_EQ(SendMessageA(label, ODCM_SETTEXT, 3, reinterpret_cast<LPARAM>(u"abc")), 1);
  EXPECT_EQ(storedLines(recordOf(label)->part.text), std::vector<std::u16string>{u"abc"});
  DestroyWindow(label);
  DestroyWindow(picture);
  DestroyWindow(button);
}

TEST(Labels, AnUnreadableTextLeavesTheLabelWithoutText) {
  HWND label = makeLabel(0);
  ASSERT_EQ(odcSetText(label, 3, u"old"), 1u);
  // Measured with the old text in place, so that its block is part of the count and the result
  // must be exactly one lower.
  const OdcHeapUse before = odcHeapUse();
  // Committed address space that cannot be read: the copy faults inside its guard.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(odcSetText(label, 8, static_cast<const char16_t*>(page)), 0u);
  const TextBlock& t = recordOf(label)->part.text;
  EXPECT_EQ(t.lineCount, 0u);
  EXPECT_EQ(t.lineLayouts, nullptr);
  EXPECT_EQ(odcHeapUse().blocks, before.blocks - 1); // the old text went, nothing new stayed
  VirtualFree(page, 0, MEM_RELEASE);
  DestroyWindow(label);
}

TEST(Labels, MetricsComeFromTheFontAndANewFontKeepsTheText) {
  HWND label = makeLabel(0, 200, 100);
  HFONT font = tahoma(30);
  ASSERT_NE(font, nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  HDC dc = GetDC(label);
  // The font is measured here independently of the label. The old font goes back into the DC
  // before its release, because a font must not be deleted while it is selected.
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  // This reference stays bound to the record, so the checks below see each later change without
  // fetching it again.
  const TextBlock& t = recordOf(label)->part.text;
  EXPECT_EQ(t.linePitch, tm.tmHeight + 2); // no text yet: the font's pitch stays
  // The window has no border, so the whole height of 100 is divided by the pitch, and a part line
  // at the bottom is not counted.
  EXPECT_EQ(t.visibleLines, 100 / (tm.tmHeight + 2));
  EXPECT_EQ(t.areaWidth, 200);
  ASSERT_EQ(odcSetText(label, 6, u"Hi\r\nyo"), 1u);
  // Copied by value, since t.maxLineWidth itself changes with the next font.
  const int32_t bigWidth = t.maxLineWidth;
  // With text present, the pitch is no longer the font's height plus 2 but the height of the
  // tallest line.
  EXPECT_EQ(t.linePitch, t.maxLineHeight);
  EXPECT_GT(t.maxLineHeight, 20);
  // A smaller font: the text stays and is laid out again.
  HFONT small = tahoma(11);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(small), 0);
  EXPECT_EQ(t.lineCount, 2u);
  EXPECT_LT(t.maxLineWidth, bigWidth);
  EXPECT_LT(t.maxLineHeight, 20); // the font change forgot the larger height
  EXPECT_EQ(t.linePitch, t.maxLineHeight);
  EXPECT_EQ(storedLines(t), (std::vector<std::u16string>{u"Hi", u"yo"}));
  DestroyWindow(label);
  DeleteObject(font); // the label keeps copies of its own
  DeleteObject(small);
}

// A fixture font of the source tree, as the platform names it.
std::string fixturePath(const char* file) {
  // Wine maps drive Z: to the root of the Unix file system, so a Unix path becomes a Windows one
  // by adding the drive and turning the slashes. Without the variable the path starts right at
  // that root.
  const char* root = std::getenv("VELMORA_SOURCE_DIR");
  std::string path = std::string("Z:") + (root ? root : "") + "/tests/fixtures/fonts/" + file;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TEST(Labels, ATallerFallbackLineKeepsItsPitchUntilTheFontIsSetAgain) {
  // Tahoma has no Greek: a Greek line falls back to the fixture, whose line is twice its em.
  ASSERT_GT(AddFontResourceExA(fixturePath("label_tall_greek.ttf").c_str(), FR_PRIVATE, nullptr), 0);
  HWND label = makeLabel(0, 200, 100);
  HFONT font = tahoma(13);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  const TextBlock& t = recordOf(label)->part.text;
  ASSERT_EQ(odcSetText(label, 6, u"Latin\n"), 1u);
  // Saved as the reference height: the pitch of a line drawn in Tahoma alone.
  const int32_t latin = t.linePitch;
  ASSERT_EQ(odcSetText(label, 8, u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"), 1u);
  // Checked first because the rest means nothing unless the fallback font was really used.
  ASSERT_EQ(t.lineLayouts[0].kind, LayoutKindRuns); // drawn with the fallback font
  const int32_t tall = t.linePitch;
  EXPECT_GT(tall, latin);
  ASSERT_EQ(odcSetText(label, 5, u"Latin"), 1u);
  EXPECT_EQ(t.linePitch, tall); // the taller pitch stays
  // Only the pitch remembers the Greek line. The new line's own layout is back at the Latin
  // height, so the rows are spaced wider than the text needs.
  EXPECT_EQ(int32_t(t.lineLayouts[0].height), latin);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  EXPECT_EQ(t.linePitch, latin); // a font change starts again
  DestroyWindow(label);
  DeleteObject(font);
  // Has to repeat the path and flags of the load, as GDI matches both when it removes a font.
  RemoveFontResourceExA(fixturePath("label_tall_greek.ttf").c_str(), FR_PRIVATE, nullptr);
}

struct NotifyCase {
  const char* name;
  const char* className;
  DWORD style;
  std::vector<WORD> codes; // after a press and a double click
};

// No button release is sent, so the click must be reported on the press itself. In a button's
// style the SS_NOTIFY bit means left-aligned text, so the group box must stay silent although the
// bit is set.
TEST(Labels, NotifyLabelsReportClicksAndDoubleClicks) {
  const NotifyCase cases[] = {
      {"text label with SS_NOTIFY", OdcLabelClass, SS_NOTIFY, {STN_CLICKED, STN_DBLCLK}},
      {"picture label with SS_NOTIFY", OdcLabelClass, SS_BITMAP | SS_NOTIFY, {STN_CLICKED, STN_DBLCLK}},
      {"text label without", OdcLabelClass, 0, {}},
      {"group box", OdcButtonClass, BS_GROUPBOX | SS_NOTIFY, {}},
  };
  for (const NotifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = CreateWindowExA(0, c.className, "", WS_CHILD | WS_VISIBLE | c.style, 20, 20, 100,
                             30, parentWindow(), reinterpret_cast<HMENU>(intptr_t(210)),
                             GetModuleHandleA(nullptr), nullptr);
    // Cleared after the window exists, so the log holds nothing but the answers to the two
    // messages below.
    parentLog().commands.clear();
    EXPECT_EQ(SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)), 0);
    EXPECT_EQ(SendMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3)), 0);
    ASSERT_EQ(parentLog().commands.size(), c.codes.size());
    for (size_t k = 0; k < c.codes.size(); ++k) {
      // The low word is the control's id and the high word the notification code, while lParam
      // names the sending window.
      EXPECT_EQ(parentLog().commands[k].first, MAKEWPARAM(210, c.codes[k]));
      EXPECT_EQ(parentLog().commands[k].second, reinterpret_cast<LPARAM>(w));
    }
    EXPECT_EQ(GetFocus() == w, false); // labels take no focus
    DestroyWindow(w);
  }
}

// A group box lets the mouse through to a control inside its frame that lies below it, as
// the platform's group box does; a label over a control takes the point itself.
TEST(Labels, AGroupBoxLetsTheMouseThroughToTheControlsItFrames) {
  struct Case {
    const char* name;
    const char* className;
    DWORD style;
    bool through;
  };
  const Case cases[] = {
      {"group box", OdcButtonClass, BS_GROUPBOX, true},
      {"text label", OdcLabelClass, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made first, so it lies above the button made after it.
    HWND frame = CreateWindowExA(0, c.className, "Frame", WS_CHILD | WS_VISIBLE | c.style, 10,
                                 10, 200, 120, parentWindow(),
                                 reinterpret_cast<HMENU>(intptr_t(212)),
                                 GetModuleHandleA(nullptr), nullptr);
    HWND inside = CreateWindowExA(0, "BUTTON", "Inside", WS_CHILD | WS_VISIBLE, 40, 50, 80, 30,
                                  parentWindow(), reinterpret_cast<HMENU>(intptr_t(213)),
                                  GetModuleHandleA(nullptr), nullptr);
    // The test says something only if the frame really lies above the button, so the z-order is
    // confirmed first.
    ASSERT_EQ(GetWindow(inside, GW_HWNDPREV), frame);
    // The button starts at 40, 50 in the parent, so this is 80, 65 there, well within the frame's
    // 10 to 210 by 10 to 130. Hit testing works in screen coordinates, hence the conversion.
    POINT p = {40, 15}; // inside the button
    ClientToScreen(inside, &p);
    EXPECT_EQ(SendMessageA(frame, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)),
              c.through ? HTTRANSPARENT : HTCLIENT);
    // Here the system does the search: on HTTRANSPARENT it goes on to the next window of the same
    // thread below the point.
    EXPECT_EQ(WindowFromPoint(p), c.through ? inside : frame);
    DestroyWindow(inside);
    DestroyWindow(frame);
  }
}

// Returns as soon as the queue is empty and does not wait, so a caller expecting later input has
// to sleep and call again.
void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

TEST(Labels, ARealDoubleClickGivesClickedThenDoubleClicked) {
  HWND parent = parentWindow();
  SetForegroundWindow(parent);
  HWND label = makeLabel(SS_NOTIFY, 120, 40, 211);
  UpdateWindow(label);
  POINT p = {30, 15};
  ClientToScreen(label, &p);
  SetCursorPos(p.x, p.y);
  // Delivers what creating the window and moving the cursor left in the queue, before the log is
  // cleared.
  pump();
  parentLog().commands.clear();
  INPUT clicks[4] = {};
  const DWORD flags[4] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                          MOUSEEVENTF_LEFTUP};
  for (int k = 0; k < 4; ++k) {
    clicks[k].type = INPUT_MOUSE;
    clicks[k].mi.dwFlags = flags[k];
  }
  // Sent in one call, the two presses fall within the double-click time at the same spot. The
  // system then turns the second into WM_LBUTTONDBLCLK, which only a window class with CS_DBLCLKS
  // receives.
  ASSERT_EQ(SendInput(4, clicks, sizeof(INPUT)), 4u);
  // Injected input arrives some time after SendInput returns, so the loop polls for about half a
  // second and leaves early once both notifications are in.
  for (int k = 0; k < 50 && parentLog().commands.size() < 2; ++k) {
    Sleep(10);
    pump();
  }
  ASSERT_EQ(parentLog().commands.size(), 2u);
  EXPECT_EQ(parentLog().commands[0].first, MAKEWPARAM(211, STN_CLICKED));
  EXPECT_EQ(parentLog().commands[1].first, MAKEWPARAM(211, STN_DBLCLK));
  DestroyWindow(label);
}

TEST(Labels, SetImageTakesThePictureRecordItself) {
  HWND label = makeLabel(SS_BITMAP, 40, 40);
  PictureRecord picture = {};
  picture.bitmap = createPixelBitmap(4, 4, nullptr);
  picture.width = 4;
  picture.height = 4;
  EXPECT_EQ(SendMessageA(label, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&picture)), 1);
  // The label stores the pointer, not a copy, so the record and its bitmap must outlive the label.
  // That is why the window is destroyed before the bitmap is deleted.
  EXPECT_EQ(recordOf(label)->pictureRef, &picture);
  EXPECT_EQ(SendMessageA(label, STM_SETIMAGE, IMAGE_BITMAP, 0), 0);
  // A record without a bitmap is refused just like a null pointer.
  PictureRecord empty = {};
  EXPECT_EQ(odcSetImage(label, &empty), 0u);
  EXPECT_EQ(recordOf(label)->pictureRef, &picture); // the old picture stays
  EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  DestroyWindow(label);
  DeleteObject(picture.bitmap);
  // A text label takes no picture.
  HWND text = makeLabel(0);
  EXPECT_EQ(odcSetImage(text, &picture), 0u);
  DestroyWindow(text);
}

TEST(Labels, ManyLabelsLeaveNothingBehind) {
  parentWindow();
  HFONT font = tahoma(14);
  PictureRecord picture = {createPixelBitmap(4, 4, nullptr), 0, 0, 4, 4};
  const std::u16string text = u"Line one\r\nL\u00EDnea dos \u03A9\n\nend";
  // One round covers what replaces memory or objects: a four-line text, a new layout for a new
  // font, a shorter text, a picture and a resize. An ASSERT in here leaves only the lambda, not
  // the test.
  auto cycle = [&](int rounds) {
    for (int k = 0; k < rounds; ++k) {
      HWND a = makeLabel(SS_NOTIFY | SS_CENTER, 200, 60, 220, WS_EX_CLIENTEDGE);
      HWND b = makeLabel(SS_BITMAP | SS_CENTERIMAGE, 30, 30, 221);
      ASSERT_TRUE(a && b);
      odcSetText(a, uint32_t(text.size()), text.data());
      SendMessageA(a, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
      odcSetText(a, 3, u"abc");
      odcSetImage(b, &picture);
      SetWindowPos(a, nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER);
      DestroyWindow(a);
      DestroyWindow(b);
    }
  };
  // Two rounds first, so that whatever is created once and then kept already exists when the
  // baseline is taken.
  cycle(2);
  const OdcHeapUse heap = odcHeapUse();
  const int32_t bitmaps = liveObjectCount(ObjectBitmap);
  const int32_t fonts = liveObjectCount(ObjectFont);
  // A single block lost per round would raise the count by 150.
  cycle(150);
  EXPECT_EQ(odcHeapUse().blocks, heap.blocks);
  EXPECT_EQ(odcHeapUse().bytes, heap.bytes);
  EXPECT_EQ(liveObjectCount(ObjectBitmap), bitmaps);
  EXPECT_EQ(liveObjectCount(ObjectFont), fonts);
  // The font and the picture are shared by the rounds and are deleted only after the counts have
  // been compared, so they do not disturb the result.
  DeleteObject(font);
  DeleteObject(picture.bitmap);
}

} // namespace
