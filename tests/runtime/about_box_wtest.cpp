// The about box on real windows under Wine, driven from inside its modal loop: the version
// text composed from this program's version blocks 1 and 32000, the caption given by the
// caller, the button texts in the caller's language, closing with Ok and with Alt+F4, and
// the web-page button's request to the shell (recorded, never sent, so no browser starts).
// A screenshot of the box goes to the working directory (the build tree).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/runtime/about_box.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/window_record.h"
#include "tests/runtime/box_driver.h"
#include "tests/window/test_dialog.h"

namespace {

typedef std::vector<std::u16string> Lines;
using box_driver::press;
using testdialog::counted;

struct Seen {
  bool box = false;
  Lines label;
  Lines ok;
  Lines web;
  bool webVisible = false;
  std::u16string caption;
  RECT labelRect = {};
};

void look(HWND box, Seen* seen) {
  seen->box = true;
  HWND label = GetDlgItem(box, AboutLabelId);
  seen->label = box_driver::controlLines(label);
  seen->ok = box_driver::controlLines(GetDlgItem(box, AboutOkId));
  HWND web = GetDlgItem(box, AboutWebPageId);
  seen->web = box_driver::controlLines(web);
  seen->webVisible = web && IsWindowVisible(web);
  GetClientRect(label, &seen->labelRect);
  WindowRecord* record = windowRecordOf(box);
  if (record) seen->caption = record->captionText;
}

// Opens the box and returns when it has closed.
void runAbout(const char16_t* caption, LocaleSelector language, Seen* seen,
              const std::function<void(HWND)>& act, const char* png = nullptr) {
  box_driver::startOnce();
  box_driver::Script script;
  script.inspect = [&](HWND box) {
    look(box, seen);
    if (png) {
      EXPECT_TRUE(box_driver::screenshot(box, png));
    }
  };
  script.act = act;
  box_driver::run(&script, [&] { aboutBox(nullptr, caption, GetModuleHandleA(nullptr), language); });
  EXPECT_TRUE(seen->box) << "the box was never seen";
  EXPECT_FALSE(script.forced) << "the box stayed open until the driver closed it";
  EXPECT_EQ(nullptr, box_driver::findBox()) << "the box is still open";
}

TEST(AboutBoxWine, VersionTextCaptionAndButtons) {
  std::u16string caption = counted(u"Version");
  Seen seen;
  runAbout(caption.c_str(), selectLocale(0x0409), &seen, press(AboutOkId), "about_box.png");
  ASSERT_GE(seen.label.size(), 4u);
  EXPECT_EQ(u"Velmora True Type Font Analyzer", seen.label[0]);
  EXPECT_EQ(u"Quillfern", seen.label[1]);
  EXPECT_EQ(u"Copyright (C) Quillfern", seen.label[2]);
  EXPECT_EQ(u"1.0.0.0\\2.1.0.0S", seen.label[3]);
  // No comments: whatever follows the version line is empty.
  for (size_t i = 4; i < seen.label.size(); ++i) EXPECT_EQ(u"", seen.label[i]);
  EXPECT_EQ(u"Version", seen.caption);
  EXPECT_EQ(Lines{u"Ok"}, seen.ok);
  EXPECT_EQ(Lines{u"Quillfern Web Site"}, seen.web);
  EXPECT_TRUE(seen.webVisible);
  EXPECT_GT(seen.labelRect.right, 200);
}

TEST(AboutBoxWine, TextsInTheCallersLanguage) {
  std::u16string caption = counted(u"Version");
  Seen seen;
  runAbout(caption.c_str(), selectLocale(0x0407), &seen, press(AboutOkId),
           "about_box_german.png");
  EXPECT_EQ(Lines{u"OK"}, seen.ok);
  EXPECT_EQ(Lines{u"Quillfern-Website"}, seen.web);
  ASSERT_GE(seen.label.size(), 4u);
  EXPECT_EQ(u"1.0.0.0\\2.1.0.0S", seen.label[3]) << "version information is not translated";
}

TEST(AboutBoxWine, AltF4ClosesTheBox) {
  std::u16string caption = counted(u"Version");
  Seen seen;
  runAbout(caption.c_str(), selectLocale(0x0409), &seen, box_driver::altF4);
}

// What the box asked the shell for, and whether the box was still open then.
struct ShellRequest {
  int calls = 0;
  SHELLEXECUTEINFOA info = {};
  std::string verb, file;
  bool boxOpen = false;
};

ShellRequest* recorded = nullptr;

int __stdcall recordShell(_SHELLEXECUTEINFOA* request) {
  ++recorded->calls;
  recorded->info = *request;
  recorded->verb = request->lpVerb ? request->lpVerb : "(null)";
  recorded->file = request->lpFile ? request->lpFile : "(null)";
  recorded->boxOpen = IsWindow(request->hwnd) && IsWindowVisible(request->hwnd);
  return FALSE; // as when no browser is there: nothing is reported
}

TEST(AboutBoxWine, WebPageButtonAsksTheShellToOpenThePage) {
  ShellRequest request;
  recorded = &request;
  AboutShellCall previous = setAboutShellCall(recordShell);
  std::u16string caption = counted(u"Version");
  Seen seen;
  HWND box = nullptr;
  bool openAfter = false;
  runAbout(caption.c_str(), selectLocale(0x0409), &seen, [&](HWND b) {
    box = b;
    box_driver::click(GetDlgItem(b, AboutWebPageId));
    openAfter = IsWindow(b) && IsWindowVisible(b);
    box_driver::click(GetDlgItem(b, AboutOkId));
  });
  setAboutShellCall(previous);
  recorded = nullptr;
  ASSERT_EQ(1, request.calls);
  EXPECT_EQ(60u, request.info.cbSize);
  EXPECT_EQ(0u, request.info.fMask);
  EXPECT_EQ(box, request.info.hwnd);
  EXPECT_EQ("open", request.verb);
  EXPECT_EQ("https://www.example.com/velmora", request.file);
  EXPECT_EQ(nullptr, request.info.lpParameters);
  EXPECT_EQ(nullptr, request.info.lpDirectory);
  EXPECT_EQ(SW_SHOWNORMAL, request.info.nShow);
  EXPECT_TRUE(request.boxOpen);
  EXPECT_TRUE(openAfter) << "the box stays open after the shell's failure";
}

TEST(AboutBoxWine, NoFontsLeftBehind) {
  std::u16string caption = counted(u"Version");
  Seen warmUp;
  runAbout(caption.c_str(), selectLocale(0x0409), &warmUp, press(AboutOkId));
  int32_t fonts = liveObjectCount(ObjectFont);
  for (int i = 0; i < 3; ++i) {
    Seen seen;
    runAbout(caption.c_str(), selectLocale(i ? 0x0407 : 0x0409), &seen,
             i % 2 ? box_driver::altF4 : press(AboutOkId));
  }
  EXPECT_EQ(fonts, liveObjectCount(ObjectFont));
}

} // namespace
