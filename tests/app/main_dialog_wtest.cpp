// The main dialog under Wine, in-process: its modes and the controls each shows, the font
// chooser, exit and the close confirmation in every mode, the error exit of the
// initialisation, and what many font loads and dialogs leave behind.
#include "tests/app/main_dialog_driver.h"
#include "tests/app/window_png.h"
#include "tests/window/popup_menu_driver.h"

#include "lib/runtime/about_box.h"
#include "lib/runtime/object_counts.h"

using namespace dialogdriver;

namespace {

// The controls whose visibility depends on the mode. expectShown checks each of them both ways, so
// one that is missing from the expected list has to be hidden, not merely ignored.
const uint16_t modeControls[] = {IdRangeCount, IdTextRanges, IdScan, IdLookup, IdCharMap,
                                 IdSample, IdList, IdMapScrollBar, IdMapWindow};
const uint16_t alwaysShown[] = {IdFontName, IdTextBox, IdAbout, IdExit, IdStatusBar};

// Checks that exactly the listed mode-dependent controls are shown, and the fixed ones.
void expectShown(std::vector<uint16_t> expected) {
  for (uint16_t id : modeControls) {
    bool wanted = std::find(expected.begin(), expected.end(), id) != expected.end();
    EXPECT_EQ(wanted, shown(id)) << "control " << id;
  }
  for (uint16_t id : alwaysShown) EXPECT_TRUE(shown(id)) << "control " << id;
}

const std::vector<uint16_t> listModeNoText = {IdRangeCount, IdCharMap, IdSample, IdList};
const std::vector<uint16_t> listModeText = {IdRangeCount, IdTextRanges, IdScan, IdLookup,
                                            IdCharMap,    IdSample,     IdList};
// The map takes the place of the analysis buttons too, including the button that opened it.
const std::vector<uint16_t> mapMode = {IdMapScrollBar, IdMapWindow};

class MainDialog : public ::testing::Test {
protected:
  void TearDown() override { closeDialog(); }
};

TEST_F(MainDialog, OpensOnTheDefaultFontWithTheFaceTheContextReports) {
  ASSERT_NE(nullptr, openDialog());
  ASSERT_EQ(ModeList, app.mode) << "the isolated set's default face is TrueType";
  char reported[LF_FACESIZE] = {};
  // In list mode the memory context holds the current font. The default font goes in only to ask
  // for its face name, and the previous object is put back at once so that the context is left as
  // it was.
  HGDIOBJ old = SelectObject(app.memoryDc, dialogResources.colors.font);
  GetTextFaceA(app.memoryDc, LF_FACESIZE, reported);
  SelectObject(app.memoryDc, old);
  EXPECT_STRNE(" ", reported);
  EXPECT_EQ(std::string(reported), fontNameText());
  EXPECT_EQ(u"Char count: ", statusText().substr(0, 12));
  // The status line, a text of the user-interface language, is in the default font too.
  EXPECT_EQ(HGDIOBJ(dialogResources.colors.font),
            HGDIOBJ(SendMessageW(dialogControl(IdStatusBar), WM_GETFONT, 0, 0)));
  // Layout 1, "Block" 430 and "#" 70, scaled to the list's width.
  std::vector<Column> columns = listColumns();
  ASSERT_EQ(2u, columns.size());
  EXPECT_EQ(u"Block", columns[0].title);
  EXPECT_EQ(u"#", columns[1].title);
  // The layout's ratio is about 6.14. The tolerance leaves room for widths rounded to whole
  // pixels, while swapped or equal columns would fall far outside it.
  EXPECT_NEAR(430.0 / 70.0, double(columns[0].width) / columns[1].width, 0.1);
  expectShown(listModeNoText);
  windowpng::saveWindow(app.dialog, "screenshots/main_dialog_list_mode.png");
}

TEST_F(MainDialog, TextBringsTheTextButtonsAndEmptyingTakesThemAway) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  ASSERT_EQ(ModeList, app.mode);
  typeText(u"AB");
  EXPECT_EQ(2u, app.textLength);
  expectShown(listModeText);
  typeText(u"");
  EXPECT_EQ(0u, app.textLength);
  expectShown(listModeNoText);
}

TEST_F(MainDialog, RasterDefaultOpensWithoutAnalysesUntilATrueTypeFontIsChosen) {
  ASSERT_NE(nullptr, openDialog("System"));
  EXPECT_EQ(ModeNoFont, app.mode);
  EXPECT_EQ(nullptr, app.currentFont);
  // The refused font is deleted, never while the memory context still holds it.
  HGDIOBJ held = GetCurrentObject(app.memoryDc, OBJ_FONT);
  EXPECT_EQ(HGDIOBJ(dialogResources.colors.font), held) << "the default font is back in";
  // GetObjectType returns 0 for a handle that is no longer valid, so this shows that the font in
  // the context is a live object.
  EXPECT_EQ(DWORD(OBJ_FONT), GetObjectType(held));
  EXPECT_EQ("System", fontNameText());
  std::u16string error = statusText();
  EXPECT_FALSE(error.empty());
  EXPECT_NE(u"Char count: ", error.substr(0, 12));
  expectShown({});
  // Text alone must not bring the text buttons while there is no usable font. It stays in the box,
  // though, which is why the full set of buttons is expected once a TrueType font has been chosen
  // below.
  typeText(u"text");
  expectShown({});
  windowpng::saveWindow(app.dialog, "screenshots/main_dialog_no_font_mode.png");

  // The face set here is the answer the chooser gives to the next double click; a null face stands
  // for Cancel.
  chooserLog().face = "Velmora Fixture Formats";
  doubleClickFontName();
  ASSERT_EQ(1, chooserLog().calls);
  EXPECT_EQ(DWORD(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT), chooserLog().flags);
  EXPECT_EQ(60u, chooserLog().structSize);
  EXPECT_EQ(app.dialog, chooserLog().owner) << "the chooser is modal to the dialog";
  EXPECT_TRUE(chooserLog().logFontIsChosen);
  EXPECT_EQ(ModeList, app.mode);
  EXPECT_EQ("Velmora Fixture Formats", fontNameText());
  EXPECT_EQ(u"Char count: 66 Glyph count: 93 cmap: 12", statusText());
  expectShown(listModeText);
}

TEST_F(MainDialog, AFailedChoiceKeepsThePreviousFontAndShowsTheError) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  HFONT before = app.currentFont;
  // The addresses of the font and the counts are kept, not just their contents: a failed load must
  // leave the very same objects in place, not rebuild equal ones.
  uint32_t* countsBefore = app.blockCounts;
  chooserLog().face = "System";
  doubleClickFontName();
  EXPECT_EQ(ModeList, app.mode);
  EXPECT_EQ(before, app.currentFont);
  EXPECT_EQ(countsBefore, app.blockCounts);
  EXPECT_EQ(66u, app.charCount);
  EXPECT_EQ(12u, app.fontTables.format);
  EXPECT_EQ("Velmora Fixture Formats", fontNameText()) << "the label shows the previous font";
  std::u16string error = statusText();
  EXPECT_FALSE(error.empty());
  EXPECT_NE(u"Char count: ", error.substr(0, 12));
  // The font in the memory context is still the current one, so its analysis stays valid.
  EXPECT_EQ(HGDIOBJ(before), GetCurrentObject(app.memoryDc, OBJ_FONT));
  expectShown(listModeNoText);
}

// The busy blocks of the process heap: what the program allocates and has not freed.
int liveHeapBlocks() {
  HANDLE heap = GetProcessHeap();
  int busy = 0;
  // A zeroed entry tells HeapWalk to start at the first block. The heap stays locked during the
  // walk so that no other thread changes it between two steps.
  PROCESS_HEAP_ENTRY entry = {};
  HeapLock(heap);
  while (HeapWalk(heap, &entry))
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
  HeapUnlock(heap);
  return busy;
}

std::string faceOf(HFONT font) {
  // With the structure zeroed, a handle that GetObjectA refuses gives an empty name and not
  // leftover bytes.
  LOGFONTA made = {};
  GetObjectA(font, sizeof made, &made);
  return made.lfFaceName;
}

TEST_F(MainDialog, TheTextBoxAndTheSampleFollowTheChosenFont) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  // The dialog starts on the second face, so both passes are real changes: away from it and back
  // again.
  for (const char* face : {"Velmora Fixture Format0", "Velmora Fixture Formats"}) {
    SCOPED_TRACE(face);
    chooserLog().face = face;
    doubleClickFontName();
    CHARFORMAT2W format = {};
    format.cbSize = sizeof format;
    // SCF_DEFAULT asks for the control's default format and not the selection's, and cbSize tells
    // the control which version of the structure it is filling.
    SendMessageW(control(IdTextBox), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    wchar_t wide[LF_FACESIZE] = {};
    MultiByteToWideChar(CP_ACP, 0, face, -1, wide, LF_FACESIZE);
    EXPECT_STREQ(wide, format.szFaceName) << "the text box";
    ControlRecord* sample = controlRecord(control(IdSample), 0xFFFFFFFFu);
    ASSERT_NE(nullptr, sample);
    EXPECT_EQ(face, faceOf(sample->font)) << "the sample label";
  }
}

TEST_F(MainDialog, AFontChangeRedoesTheAnalysisOnShow) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  chooserLog().face = "Velmora Fixture Format0";
  doubleClickFontName();
  press(IdRangeCount);
  // These rows, made by pressing the button, are the reference for the later font change, after
  // which the button is not pressed again.
  std::vector<Row> format0Rows = listRows();
  chooserLog().face = "Velmora Fixture Formats";
  doubleClickFontName();
  press(IdRangeCount);
  std::vector<Row> formatsRows = listRows();
  // The test needs two fonts with different rows. If they were equal, a list that was never
  // refreshed would pass the comparison below.
  ASSERT_NE(format0Rows, formatsRows);
  chooserLog().face = "Velmora Fixture Format0";
  doubleClickFontName();
  EXPECT_EQ(format0Rows, listRows()) << "the rows are the new font's";
  typeText(u"AB");
  press(IdScan);
  chooserLog().face = "Velmora Fixture Formats";
  doubleClickFontName();
  std::vector<Row> afterChange = listRows();
  // Pressing the button again runs the scan afresh under the new font. Equal rows mean that the
  // font change had already produced the same result by itself.
  press(IdScan);
  EXPECT_EQ(listRows(), afterChange) << "the scan starts from the new font";
  chooserLog().face = "System"; // fails: the font stays, and so do the rows
  doubleClickFontName();
  EXPECT_EQ(afterChange, listRows());
}

// Every load frees the counts and tables of the font it replaces, and the dialog frees
// its blocks when it is destroyed: the heap's live blocks do not grow with the loads.
TEST_F(MainDialog, FontLoadsAndDialogsLeaveNoHeapBlocks) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  auto loads = [](int n) {
    for (int i = 0; i < n; ++i) {
      // The faces alternate, starting with the one the dialog was not opened on, so every load
      // replaces the font by a different one. An even number of loads ends on the starting font,
      // which keeps the two heap counts comparable.
      chooserLog().face = i % 2 ? "Velmora Fixture Formats" : "Velmora Fixture Format0";
      doubleClickFontName();
    }
  };
  // The first loads may allocate things that are then kept for good, so they run before the
  // baseline is taken.
  loads(4);
  int before = liveHeapBlocks();
  loads(30);
  // The margin of 4 absorbs unrelated allocations, while one lost block per load would already add
  // 30.
  EXPECT_LE(liveHeapBlocks() - before, 4) << "a load leaves blocks behind";
  closeDialog();
  // Two unmeasured rounds play the same part for whole dialogs: what is allocated once on the
  // first openings is already in the new baseline.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
    press(IdCharMap);
    closeDialog();
  }
  before = liveHeapBlocks();
  for (int round = 0; round < 20; ++round) {
    ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
    press(IdCharMap);
    ASSERT_NE(nullptr, app.charTable);
    closeDialog();
  }
  EXPECT_LE(liveHeapBlocks() - before, 4) << "a dialog leaves blocks behind";
}

TEST_F(MainDialog, CancelledChooserChangesNothing) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  HFONT before = app.currentFont;
  std::u16string status = statusText();
  chooserLog().face = nullptr;
  doubleClickFontName();
  EXPECT_EQ(1, chooserLog().calls);
  EXPECT_EQ(before, app.currentFont);
  EXPECT_EQ(status, statusText());
}

TEST_F(MainDialog, CharacterMapHidesTheListAndRefusesTheChooserAndExitLeavesIt) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  typeText(u"A");
  press(IdCharMap);
  ASSERT_EQ(ModeCharMap, app.mode);
  expectShown(mapMode);
  EXPECT_NE(nullptr, app.charTable);
  windowpng::saveWindow(app.dialog, "screenshots/main_dialog_character_map_mode.png");
  chooserLog().face = "Velmora Fixture Format0";
  doubleClickFontName();
  EXPECT_EQ(0, chooserLog().calls) << "the font cannot change under the character map";
  // No box is expected. Should one open all the same, the waiting Yes would answer it, so the test
  // would fail on the count and not hang in a modal loop.
  BoxAnswerer answer(IDYES);
  press(IdExit);
  EXPECT_EQ(0, boxLog().boxes) << "leaving the map asks nothing";
  EXPECT_EQ(ModeList, app.mode);
  EXPECT_TRUE(IsWindow(app.dialog));
  // Leaving the map frees its table, but the text typed before it is still there, so the text
  // buttons come back with the list.
  EXPECT_EQ(nullptr, app.charTable);
  expectShown(listModeText);
}

TEST_F(MainDialog, TheDialogsScrollMessagesMoveTheCharacterMap) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Format0")); // 256 characters: 16 rows
  press(IdCharMap);
  ASSERT_EQ(ModeCharMap, app.mode);
  ASSERT_EQ(256u, app.charTableCount);
  HWND bar = control(IdMapScrollBar);
  // A scroll bar control reports to its parent, with its own handle in lParam, so the message goes
  // to the dialog and not to the map window.
  SendMessageA(app.dialog, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(16u, app.firstVisible);
  SendMessageA(app.dialog, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(bar));
  // From 16 a full page would lead to 144, but the last page of 256 characters starts at 256 - 128
  // = 128, and the position is clamped there.
  EXPECT_EQ(128u, app.firstVisible) << "the last page starts at row 8";
  SendMessageA(app.dialog, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(0u, app.firstVisible);
}

TEST_F(MainDialog, ContextMenuOpensOverTheTextBoxOnly) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  menu_driver::repairMenuHeight();
  struct Click {
    uint16_t id;
    bool menu;
  };
  const Click clicks[] = {{IdTextBox, true}, {IdList, false}, {IdFontName, false}};
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.id);
    RECT r;
    GetWindowRect(control(click.id), &r);
    menu_driver::Script script;
    // An open menu runs its own message loop and SendMessageA does not return until it ends, so
    // the Escape that closes it has to be arranged beforehand.
    script.keys = {{WM_KEYDOWN, VK_ESCAPE}};
    menu_driver::run(&script, [&] {
      // WM_CONTEXTMENU carries the clicked window in wParam and a screen position in lParam, which
      // is why the control's window rectangle is used without conversion.
      SendMessageA(app.dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control(click.id)),
                   MAKELPARAM(r.left + 5, r.top + 5));
    });
    EXPECT_EQ(click.menu, script.sawMenu);
  }
}

// How the dialog is brought into each mode before it is closed.
struct CloseCase {
  const char* name;
  const char* face; // the first font
  bool enterMap;
  uint32_t mode;
};

const CloseCase closeCases[] = {
    {"no font", "System", false, ModeNoFont},
    {"list", "Velmora Fixture Formats", false, ModeList},
    {"character map", "Velmora Fixture Formats", true, ModeCharMap},
};

TEST_F(MainDialog, NoToTheConfirmationLeavesEverythingInEveryMode) {
  for (const CloseCase& c : closeCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(nullptr, openDialog(c.face));
    if (c.enterMap) press(IdCharMap);
    ASSERT_EQ(c.mode, app.mode);
    // Answering No must keep the same table, not a rebuilt one, so the pointer itself is compared
    // afterwards.
    CharEntry* table = app.charTable;
    {
      // The answerer lives in its own block so that it is gone before closeDialog and the next
      // case run.
      BoxAnswerer answer(IDNO);
      SendMessageA(app.dialog, WM_CLOSE, 0, 0);
      pump();
      EXPECT_EQ(1, boxLog().boxes);
      EXPECT_EQ(app.dialog, boxLog().lastOwner);
      EXPECT_EQ(std::u16string(countedText(appTexts.exit)), boxLog().lastCaption);
    }
    EXPECT_TRUE(IsWindow(app.dialog));
    EXPECT_FALSE(takeQuit());
    EXPECT_EQ(c.mode, app.mode);
    EXPECT_EQ(table, app.charTable);
    closeDialog();
  }
}

TEST_F(MainDialog, YesToTheConfirmationEndsTheDialogAndReleasesItsBlocksInEveryMode) {
  for (const CloseCase& c : closeCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(nullptr, openDialog(c.face));
    if (c.enterMap) press(IdCharMap);
    ASSERT_EQ(c.mode, app.mode);
    // The bitmap and dialog handles are copied first, because the app's own bitmap field is null
    // after the close, and the checks need the old values to ask whether the objects still exist.
    HBITMAP bitmap = app.mapBitmap;
    ASSERT_NE(nullptr, bitmap);
    HWND dialog = app.dialog;
    {
      BoxAnswerer answer(IDYES);
      SendMessageA(dialog, WM_CLOSE, 0, 0);
      EXPECT_EQ(1, boxLog().boxes);
    }
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(takeQuit()) << "the destroyed dialog ends the message loop";
    EXPECT_EQ(nullptr, app.charTable);
    EXPECT_EQ(nullptr, app.blockCounts);
    EXPECT_EQ(nullptr, app.mapBitmap);
    // A result of 0 means the handle names no object any more; a null field alone would not show
    // that the bitmap was deleted.
    EXPECT_EQ(0u, GetObjectType(bitmap)) << "the map bitmap is deleted";
    closeDialog();
  }
}

TEST_F(MainDialog, ShutdownTakesTheCurrentFontOutOfTheMemoryContextBeforeDeletingIt) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  HFONT font = app.currentFont;
  // The test is only meaningful if the font is still selected in the context, the state in which
  // deleting it needs care.
  ASSERT_EQ(HGDIOBJ(font), GetCurrentObject(app.memoryDc, OBJ_FONT));
  {
    BoxAnswerer answer(IDYES);
    SendMessageA(app.dialog, WM_CLOSE, 0, 0);
  }
  // Closing the dialog leaves the current font to this call. It must put the default font back
  // into the context before deleting the old one, since a font should not be deleted while it is
  // selected.
  releaseCurrentFont(); // shutdown's first step
  EXPECT_EQ(nullptr, app.currentFont);
  // The character map subtable belongs to the font's tables, so its pointer may not outlive the
  // font.
  EXPECT_EQ(nullptr, app.fontTables.subtable);
  EXPECT_EQ(0u, GetObjectType(font)) << "the font is really gone";
  EXPECT_EQ(HGDIOBJ(dialogResources.colors.font), GetCurrentObject(app.memoryDc, OBJ_FONT));
}

TEST_F(MainDialog, ExitButtonOutsideTheMapAsksForConfirmation) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  BoxAnswerer answer(IDNO);
  press(IdExit);
  EXPECT_EQ(1, boxLog().boxes);
  EXPECT_TRUE(IsWindow(app.dialog));
}

TEST_F(MainDialog, EveryToolHasItsText) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  ASSERT_NE(nullptr, app.tooltip);
  struct Tip {
    uint16_t id;
    const char16_t* text;
  };
  const Tip tips[] = {
      {IdRangeCount, u"UNICODE range count"},
      {IdTextRanges, u"UNICODE ranges of text"},
      {IdScan, u"Scan best TrueType fonts to display text"},
      {IdLookup, u"Lookup UNICODE code point of text"},
      {IdCharMap, u"Character map"},
      {IdAbout, u"Version"},
      {IdExit, u"Exit"},
      {IdTextBox, u"UNICODE text/Right-click for options"},
      {IdFontName, u"Double-click to select font"},
      {IdMapWindow, u"Left-click to select character/Double left-click to add to text selection"},
  };
  // Ten is also the number of entries in tips, so the count rules out a tool that the loop below
  // would not look at.
  EXPECT_EQ(10, SendMessageW(app.tooltip, TTM_GETTOOLCOUNT, 0, 0));
  for (const Tip& tip : tips) {
    SCOPED_TRACE(tip.id);
    wchar_t text[160] = {};
    TTTOOLINFOW info = {};
    // This size leaves out the structure's last field, so versions of the common controls that do
    // not know that field accept it too.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = app.dialog;
    // The tools are identified by the control's window handle, not by its id. For a tool that is
    // not found the zeroed buffer stays empty and the comparison fails.
    info.uId = reinterpret_cast<UINT_PTR>(control(tip.id));
    info.lpszText = text;
    SendMessageW(app.tooltip, TTM_GETTEXTW, 160, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::u16string(tip.text), std::u16string(reinterpret_cast<char16_t*>(text)));
  }
}

TEST_F(MainDialog, AboutButtonShowsTheAboutBoxOwnedByTheDialog) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  // The about box is closed through its own button id, where the other tests pass a standard
  // answer such as IDYES or IDNO.
  BoxAnswerer answer(0, AboutOkId);
  press(IdAbout);
  EXPECT_EQ(1, boxLog().boxes);
  EXPECT_EQ(app.dialog, boxLog().lastOwner);
  EXPECT_EQ(u"Version", boxLog().lastCaption);
  EXPECT_TRUE(IsWindow(app.dialog));
  EXPECT_EQ(ModeList, app.mode);
}

TEST_F(MainDialog, InitialisationWithoutTheMapWindowShowsTheErrorAndEndsTheDialog) {
  // Startup has to be done before the atom is read, or the value saved and later restored would
  // not be the registered one.
  startOnce();
  uint32_t atom = app.mapClassAtom;
  app.mapClassAtom = 0xBEEF; // no class has this atom
  HWND dialog;
  {
    // The error box is modal, so without an answer openDialog would not return.
    BoxAnswerer answer(IDOK);
    dialog = openDialog("Velmora Fixture Formats");
    EXPECT_EQ(1, boxLog().boxes);
    EXPECT_EQ(nullptr, boxLog().lastOwner) << "the error box has no owner";
  }
  // The atom is shared by all tests of the program. It is restored before the remaining checks so
  // that later dialogs can create their map window.
  app.mapClassAtom = atom;
  EXPECT_EQ(nullptr, dialog);
  EXPECT_FALSE(IsWindow(app.dialog));
}

TEST_F(MainDialog, ManyFontLoadsLeaveOneFontAndFreeEveryReplacedOne) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  int32_t fonts = liveObjectCount(ObjectFont);
  const char* faces[] = {"Velmora Fixture Format0", "System", "Velmora Fixture Symbol",
                         "Velmora Fixture Formats"};
  std::vector<HFONT> replaced;
  for (int round = 0; round < 40; ++round) {
    HFONT before = app.currentFont;
    chooserLog().face = faces[round % 4];
    doubleClickFontName();
    // A load that fails leaves the handle unchanged and is not counted. One face in four is the
    // raster one, so 40 rounds have 10 failures and 30 replacements.
    if (app.currentFont != before) replaced.push_back(before);
  }
  EXPECT_EQ(30u, replaced.size()) << "every load but the raster face's replaces the font";
  for (HFONT font : replaced) EXPECT_EQ(0u, GetObjectType(font));
  // The count matches the one taken with a single font loaded: every font created in the loop,
  // also in the rounds that failed, has been paid for by a deletion.
  EXPECT_EQ(fonts, liveObjectCount(ObjectFont));
  EXPECT_EQ(OBJ_FONT, GetObjectType(app.currentFont));
}

TEST_F(MainDialog, OpeningAndClosingTheDialogKeepsTheLibrarysObjectCounts) {
  ASSERT_NE(nullptr, openDialog("Velmora Fixture Formats"));
  // One complete cycle comes before the baseline, so objects that are created once and kept are
  // not taken for a leak.
  closeDialog();
  int32_t counts[ObjectKindCount];
  for (uint32_t k = 0; k < ObjectKindCount; ++k) counts[k] = liveObjectCount(k);
  for (int round = 0; round < 10; ++round) {
    // Even rounds use the raster face, which leaves the dialog without a font and so without a
    // map; odd rounds close it with the map still open. Both ways of closing have to give back
    // every kind of object.
    ASSERT_NE(nullptr, openDialog(round % 2 ? "Velmora Fixture Formats" : "System"));
    typeText(u"AB");
    if (round % 2) press(IdCharMap);
    closeDialog();
  }
  for (uint32_t k = 0; k < ObjectKindCount; ++k) EXPECT_EQ(counts[k], liveObjectCount(k)) << k;
}

} // namespace
