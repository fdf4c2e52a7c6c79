// The character map in the real dialog, as a user reaches it: real double clicks on the
// registered class, the insertion at the caret of a selection made from right to left, the
// keys that move the selection, insert and copy it, and the wheel.
#include "tests/app/key_script.h"

#include "app/char_map.h"

using namespace dialogdriver;
using keyscript::Step;
using keyscript::tap;

namespace {

// Input from SendInput arrives asynchronously, so one pump could run before it is there. Ten
// rounds of 15 ms give it about 150 ms.
void settle() {
  for (int i = 0; i < 10; ++i) {
    Sleep(15);
    pump();
  }
}

void cursorToCell(uint32_t k) {
  int32_t x, y;
  mapCellOrigin(k, &x, &y);
  // Cells are 32 pixels apart, so 16 from the origin is about the middle of the cell.
  POINT p = {x + 16, y + 16};
  ClientToScreen(app.mapWindow, &p);
  SetCursorPos(p.x, p.y);
  settle();
}

// The left button pressed and released `clicks` times at the cursor, as one burst.
void clickMouse(int clicks) {
  // Two events per click, even indexes down and odd ones up: two clicks give down, up, down, up.
  std::vector<INPUT> input(2 * clicks);
  for (size_t i = 0; i < input.size(); ++i) {
    input[i].type = INPUT_MOUSE;
    input[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  // A single call with no wait in between keeps the presses close enough in time to count as a
  // double click.
  SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
  settle();
}

std::u16string boxText() {
  wchar_t text[64] = {};
  GetWindowTextW(control(IdTextBox), text, 64);
  return reinterpret_cast<const char16_t*>(text);
}

std::u16string unitsOf(uint32_t codePoint) {
  // Room for a surrogate pair and the terminating zero.
  char16_t units[3] = {};
  mapInsertionText(codePoint, units);
  return units;
}

class MainDialogMap : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(nullptr, openDialog("Velmora Fixture Format0")); // 256 characters: 16 rows
    // SendInput feeds whichever window is in the foreground, so the dialog has to be there before
    // real keys and clicks are sent.
    SetForegroundWindow(app.dialog);
    app.selectedCodePoint = 0; // the selection outlives a dialog
    typeText(u"abcde");
  }
  void TearDown() override { closeDialog(); }
  void enterMap() {
    press(IdCharMap);
    ASSERT_EQ(ModeCharMap, app.mode);
    settle();
  }
};

TEST_F(MainDialogMap, ARealDoubleClickInsertsTheCharacterAtTheCaret) {
  enterMap();
  cursorToCell(20);
  clickMouse(2);
  uint32_t chosen = app.charTable[20].codePoint;
  EXPECT_EQ(chosen, app.selectedCodePoint);
  EXPECT_EQ(u"abcde" + unitsOf(chosen), boxText()) << "the class takes double clicks";
}

TEST_F(MainDialogMap, ADoubleClickInsertsAtTheCaretOfASelectionMadeFromRightToLeft) {
  keyscript::Run run;
  Step shift = {VK_SHIFT, false, {}}, unshift = {VK_SHIFT, true, {}};
  // Shift stays down over three Lefts, which takes the caret from 5 back to 2. EM_EXGETSEL reports
  // only the ends, 2 and 5, not which of them holds the caret; the final text shows that.
  run.steps = std::vector<Step>{shift} + tap(VK_LEFT) + tap(VK_LEFT) + tap(VK_LEFT) +
              std::vector<Step>{unshift};
  keyscript::play(&run, control(IdTextBox));
  CHARRANGE range = {};
  SendMessageW(control(IdTextBox), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  ASSERT_EQ(2, range.cpMin);
  ASSERT_EQ(5, range.cpMax);
  enterMap();
  // Client point (48, 144) lies in column 1 of row 4, and with 16 cells to a row that is cell 4 *
  // 16 + 1 = 65.
  SendMessageA(app.mapWindow, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(32 + 16, 4 * 32 + 16));
  pump();
  uint32_t chosen = app.charTable[65].codePoint;
  // A zero would end the string built by unitsOf and make the comparison below meaningless.
  ASSERT_NE(0u, chosen);
  EXPECT_EQ(u"ab" + unitsOf(chosen) + u"cde", boxText()) << "inserted at the caret";
}

TEST_F(MainDialogMap, EnteringGivesTheMapTheFocusAndTheKeysMoveTheSelection) {
  enterMap();
  EXPECT_EQ(app.mapWindow, GetFocus());
  const CharEntry* table = app.charTable;
  uint32_t count = app.charTableCount;
  struct Expect {
    uint32_t index, firstVisible;
  };
  keyscript::Run run;
  std::vector<Expect> expected;
  auto step = [&](WORD key, uint32_t index, uint32_t firstVisible) {
    std::vector<Step> pair = tap(key);
    // The check hangs on the key's release and runs later, inside play, so it captures index and
    // firstVisible by value; the parameters are gone by then.
    pair[1].then = [=] {
      SCOPED_TRACE(key);
      EXPECT_EQ(table[index].codePoint, app.selectedCodePoint);
      EXPECT_EQ(firstVisible, app.firstVisible);
    };
    run.steps = run.steps + pair;
  };
  // Code point 0, the cell drawn selected when nothing is, is where the keys start.
  ASSERT_EQ(0u, table[0].codePoint);
  step(VK_RIGHT, 1, 0);
  step(VK_RIGHT, 2, 0);
  step(VK_DOWN, 18, 0);
  step(VK_LEFT, 17, 0);
  // A page is 8 rows of 16: 17 + 128 = 145, which is in row 9. With row 9 shown last, row 2 is
  // first, and its first cell is 32.
  step(VK_NEXT, 145, 32); // a page down, scrolled so that its row is the last shown
  step(VK_END, count - 1, 128);
  step(VK_UP, count - 17, 128);
  step(VK_HOME, 0, 0);
  step(VK_PRIOR, 0, 0);
  keyscript::play(&run, app.mapWindow);
  EXPECT_TRUE(run.done);
  EXPECT_EQ(0, run.boxes);
}

TEST_F(MainDialogMap, EnterInsertsAndCtrlCCopiesTheSelectedCharacter) {
  enterMap();
  keyscript::Run run;
  run.steps = tap(VK_RIGHT) + tap(VK_RIGHT) + tap(VK_RETURN) +
              std::vector<Step>{{VK_CONTROL, false, {}}} + tap('C') +
              std::vector<Step>{{VK_CONTROL, true, {}}};
  keyscript::play(&run, app.mapWindow);
  uint32_t chosen = app.charTable[2].codePoint;
  EXPECT_EQ(chosen, app.selectedCodePoint);
  EXPECT_EQ(u"abcde" + unitsOf(chosen), boxText());
  EXPECT_EQ(0, run.boxes) << "Enter in the map asks nothing";
  EXPECT_TRUE(IsWindow(app.dialog));
  std::u16string copied;
  if (OpenClipboard(app.dialog)) {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    // The handle belongs to the clipboard, so the text is copied out before the unlock and the
    // close, and the handle is not freed.
    if (data) copied = static_cast<const char16_t*>(GlobalLock(data));
    if (data) GlobalUnlock(data);
    CloseClipboard();
  }
  EXPECT_EQ(unitsOf(chosen), copied);
}

TEST_F(MainDialogMap, TheWheelScrollsTheMapByRows) {
  enterMap();
  cursorToCell(40);
  INPUT wheel = {};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // A negative delta turns the wheel towards the user, which scrolls down; mouseData is unsigned,
  // hence the cast.
  wheel.mi.mouseData = DWORD(-WHEEL_DELTA);
  SendInput(1, &wheel, sizeof wheel);
  settle();
  // The system setting decides how many rows a notch moves; 3 stays in place if the query fails.
  // Three lines make 48 cells.
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  EXPECT_EQ(16u * lines, app.firstVisible) << "a notch down";
  wheel.mi.mouseData = DWORD(WHEEL_DELTA);
  SendInput(1, &wheel, sizeof wheel);
  settle();
  EXPECT_EQ(0u, app.firstVisible) << "a notch up";
}

} // namespace
