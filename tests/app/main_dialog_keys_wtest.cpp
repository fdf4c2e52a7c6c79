// The main dialog's keys as the keyboard delivers them, press and release: Enter in the
// text box or the list, the close confirmation reached and answered with the keyboard, and
// the about box opened and closed with Enter. A box must answer only keys pressed in it.
#include "tests/app/key_script.h"

#include "lib/runtime/about_box.h"

using namespace dialogdriver;
using keyscript::tap;

namespace {

class MainDialogKeys : public ::testing::Test {
protected:
  // GoogleTest runs this even when a failed ASSERT leaves the test body early, so no dialog stays
  // open into the next test.
  void TearDown() override { closeDialog(); }
};

TEST_F(MainDialogKeys, EnterInTheTextBoxOrTheListOpensNothing) {
  for (uint16_t id : {IdTextBox, IdList}) {
    SCOPED_TRACE(id);
    ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
    typeText(u"AB");
    keyscript::Run run;
    // Each tap is a press and a release, so this makes four steps. If the first Enter opened a
    // box, the second would have something to answer.
    run.steps = tap(VK_RETURN) + tap(VK_RETURN);
    keyscript::play(&run, control(id));
    EXPECT_TRUE(run.done);
    EXPECT_EQ(0, run.boxes);
    EXPECT_EQ(0, run.leftOpen);
    EXPECT_TRUE(IsWindow(app.dialog));
    closeDialog();
  }
}

TEST_F(MainDialogKeys, EnterOnExitThenTabToNoAndEnterAnswersNoOnce) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  keyscript::Run run;
  run.steps = tap(VK_RETURN) + tap(VK_TAB) + tap(VK_RETURN);
  // Step 1 is the release of the first Enter. The box opened by the press must outlast it, because
  // the Tab and the second Enter are meant for that box.
  run.steps[1].then = [] { EXPECT_NE(nullptr, keyscript::openBox()) << "the release answered"; };
  keyscript::play(&run, control(IdExit));
  EXPECT_TRUE(run.done);
  EXPECT_EQ(1, run.boxes);
  EXPECT_EQ(0, run.leftOpen);
  ASSERT_EQ(1u, run.captions.size());
  EXPECT_EQ(std::u16string(countedText(appTexts.exit)), run.captions[0]);
  EXPECT_TRUE(IsWindow(app.dialog)) << "No keeps the dialog";
  EXPECT_FALSE(takeQuit());
}

TEST_F(MainDialogKeys, EnterOpensTheAboutBoxAndEnterClosesItOnce) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  keyscript::Run run;
  run.steps = tap(VK_RETURN) + tap(VK_RETURN);
  run.steps[1].then = [] { EXPECT_NE(nullptr, keyscript::openBox()) << "the release closed it"; };
  // Step 3 is the release of the Enter that closes the box. If it clicked the about button again,
  // a second box would be open here.
  run.steps[3].then = [] { EXPECT_EQ(nullptr, keyscript::openBox()) << "a new box opened"; };
  keyscript::play(&run, control(IdAbout));
  EXPECT_TRUE(run.done);
  EXPECT_EQ(1, run.boxes);
  EXPECT_EQ(0, run.leftOpen);
  EXPECT_TRUE(IsWindow(app.dialog));
}

TEST_F(MainDialogKeys, TabInTheTextBoxMovesTheFocusOnAndPutsNoTabIntoTheText) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"AB");
  keyscript::Run run;
  run.steps = tap(VK_TAB);
  keyscript::play(&run, control(IdTextBox));
  // The key has to move the focus instead of being typed: the length stays 2, where an inserted
  // tab would make it 3.
  EXPECT_EQ(control(IdRangeCount), GetFocus());
  EXPECT_EQ(2u, app.textLength);
}

TEST_F(MainDialogKeys, SpaceOnAButtonStillClicksIt) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  keyscript::Run run;
  run.steps = tap(VK_SPACE);
  keyscript::play(&run, control(IdCharMap));
  EXPECT_EQ(ModeCharMap, app.mode);
  EXPECT_EQ(0, run.boxes);
}

} // namespace
