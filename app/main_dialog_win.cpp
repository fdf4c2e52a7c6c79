// The main dialog's message map, its initialisation and release, the control table, the
// display modes and the column layouts.
#include "app/main_dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include "app/analysis_handlers.h"
#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/char_map.h"
#include "app/dialog_layout.h"
#include "app/load_font.h"
#include "app/text_caret.h"
#include "app/main_dialog_commands.h"
#include "lib/odc/odc.h"
#include "lib/runtime/error_text.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/message_box.h"
#include "lib/window/control_helpers.h"
#include "lib/window/list_view.h"
#include "lib/window/rich_edit.h"
#include "lib/window/window_record.h"

DialogResources dialogResources = {{0x8000000Fu, 0x80000012u, nullptr}, {}, {}, {}};

// The map window has no row here, so dialogControl gives null for IdMapWindow. The row with id 0
// ends the search; a control added after it would never be found.
ControlRow dialogControls[] = {
    {IdFontName, 0, nullptr},   {IdSample, ControlNoSubclass, nullptr},
    {IdTextBox, 0, nullptr},    {IdList, 0, nullptr},
    {IdRangeCount, 0, nullptr}, {IdTextRanges, 0, nullptr},
    {IdScan, 0, nullptr},       {IdLookup, 0, nullptr},
    {IdCharMap, 0, nullptr},    {IdAbout, 0, nullptr},
    {IdExit, 0, nullptr},       {IdStatusBar, ControlNoSubclass, nullptr},
    {IdMapScrollBar, ControlNoSubclass, nullptr}, {0, 0, nullptr},
};

namespace {

const ToolRow toolRows[] = {
    {IdRangeCount, nullptr, &appTexts.tipRangeCount}, {IdTextRanges, nullptr, &appTexts.tipTextRanges},
    {IdScan, nullptr, &appTexts.tipScan},             {IdLookup, nullptr, &appTexts.tipLookup},
    {IdCharMap, nullptr, &appTexts.tipCharMap},       {IdAbout, nullptr, &appTexts.version},
    {IdExit, nullptr, &appTexts.exit},                {IdTextBox, nullptr, &appTexts.tipTextBox},
    {IdFontName, nullptr, &appTexts.tipFontName},     {IdMapWindow, nullptr, &appTexts.tipMap},
    {0, nullptr, nullptr},
};

const ColorRow colorRows[] = {
    {IdFontName, &dialogResources.colors},
    {IdSample, &dialogResources.colors},
    {IdStatusBar, &dialogResources.colors},
    {0, nullptr},
};

// The buttons in the order they get their effects and pictures.
const uint16_t buttonOrder[ButtonCount] = {IdRangeCount, IdTextRanges, IdScan, IdLookup,
                                           IdCharMap,    IdAbout,      IdExit};

const uint32_t EffectHaloAndFocus = 9;
const int32_t ButtonBrightenPercent = 25;
const int32_t MapX = 8, MapY = 40;

void zeroDialogState(HWND dialog) {
  app.fontTables = FontTables();
  // Must go back to 0: with a 1 left from an earlier dialog, setColumnLayout(1) would return at
  // once and the new list would get no columns.
  app.columnLayout = 0;
  app.blockCounts = nullptr;
  app.charCount = 0;
  app.textLength = 0;
  app.mode = ModeNoFont;
  app.mapBitmap = nullptr;
  app.mapWindow = nullptr;
  app.tooltip = nullptr;
  app.dialog = dialog;
}

void prepareWindowRecord(HWND dialog) {
  setWindowLanguage(dialog, app.uiLanguage);
  setQuitOnDestroy(dialog, true);
  setOwnerDrawMenus(dialog, true);
  buildFrameFonts(dialog);
}

// Without WS_VISIBLE the map stays hidden until a mode shows it. The class is given by its atom in
// place of a name, and for a child window the menu argument carries the control id.
HWND createMapWindow(HWND dialog) {
  return CreateWindowExA(WS_EX_STATICEDGE | WS_EX_NOPARENTNOTIFY,
                         reinterpret_cast<LPCSTR>(uintptr_t(app.mapClassAtom)), nullptr,
                         WS_CHILD | WS_BORDER, MapX, MapY, MapWidth, MapHeight, dialog,
                         reinterpret_cast<HMENU>(uintptr_t(IdMapWindow)), app.instance, nullptr);
}

void createDialogTooltip(HWND dialog) {
  HWND tooltip = createWindowTooltip(dialog, toolRows);
  if (!tooltip) return;
  app.tooltip = tooltip;
  setWindowFont(tooltip, dialogResources.colors.font);
  activateTooltip(tooltip, true);
}

// The index ties three arrays together: buttonOrder[i] names the control that gets haloMasks[i]
// and buttonPictures[i]. With i = 5 that is IdAbout, so a change of order must be made in all
// three.
void dressButtons() {
  EffectRecord effects = {EffectHaloAndFocus, ButtonBrightenPercent, 0, 0, nullptr, nullptr};
  for (uint32_t i = 0; i < ButtonCount; ++i) {
    effects.haloMask = dialogResources.haloMasks[i];
    odcSetEffects(dialogControl(buttonOrder[i]), &effects);
  }
  for (uint32_t i = 0; i < ButtonCount; ++i)
    odcSetImage(dialogControl(buttonOrder[i]), &dialogResources.buttonPictures[i]);
}

void prepareTextBox() {
  // Static, because the constant array below holds this variable's address; the handle itself is
  // fetched anew for every dialog.
  static HWND textBox;
  static HWND* const boxes[] = {&textBox, nullptr};
  textBox = dialogControl(IdTextBox);
  prepareTextBoxes(boxes, TextBoxKeepColor, TextBoxKeepColor, app.currentFont, 1);
  // Selection changes too: the caret's end of a selection is known only from them.
  addTextBoxEvents(textBox, ENM_CHANGE | ENM_SELCHANGE);
  textBoxCaret = TextCaret();
}

// The error exit: the system's text of the last error in a box, and no dialog.
MsgResult failInitialisation(HWND dialog) {
  // Read before anything else, as the calls below may change the last error.
  Status error = GetLastError();
  char16_t text[1 + ErrorTextCapacity];
  systemErrorText(nullptr, text, error, 0);
  messageBox(nullptr, app.instance, text, nullptr, MB_OK | MB_ICONHAND);
  DestroyWindow(dialog);
  return 1;
}

// WM_INITDIALOG: answers 1.
MsgResult onInitDialog(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  zeroDialogState(dialog);
  prepareWindowRecord(dialog);
  SendMessageA(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(app.smallIcon));
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app.largeIcon));
  app.mapWindow = createMapWindow(dialog);
  if (!app.mapWindow) return failInitialisation(dialog);
  fitDialogToMap(dialog, app.mapWindow);
  createDialogTooltip(dialog);
  // Fills the window column of dialogControls. The later steps that go through dialogControl need
  // it, loadChosenFont included, which writes its result to the status bar.
  attachControls(dialog, dialogControls);
  applyControlColors(dialog, colorRows);
  dressButtons();
  setListColorsAndFont(dialogControl(IdList), ListKeepColor, ListKeepColor,
                       reinterpret_cast<intptr_t>(dialogResources.colors.font));
  const int32_t wholeBar[] = {-1};
  setStatusParts(dialogControl(IdStatusBar), 1, wholeBar, nullptr, nullptr);
  // The status line is a text of the user-interface language: in the platform's own bar
  // font a language that font lacks would show as boxes.
  setWindowFont(dialogControl(IdStatusBar), dialogResources.colors.font);
  // The result is not tested: a font that cannot be analysed leaves app.mode at ModeNoFont, and
  // the dialog still opens so that another can be chosen. A failed load may put back
  // app.chosenFont, so the label is written afterwards.
  loadChosenFont();
  SendMessageA(dialogControl(IdFontName), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(app.chosenFont.lfFaceName));
  prepareTextBox();
  app.mapBitmap = CreateBitmap(MapWidth, MapHeight, 1, 1, nullptr);
  if (!app.mapBitmap) return failInitialisation(dialog);
  setColumnLayout(1);
  // Comes last, once the load has settled the mode that decides what is shown.
  updateVisibility();
  return 1;
}

// DM_GETDEFID: Enter clicks the push button that has the focus, and nothing anywhere else.
// The dialog has no default button: the exit button's style makes it one, and every Enter
// in the text box or the list would ask to end the program.
MsgResult onGetDefaultId(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  HWND focus = GetFocus();
  LONG answer = 0;
  // Only a push button that is a direct child of the dialog counts. With the focus on IdScan the
  // answer holds 16 in its low word and DC_HASDEFID in its high word; otherwise it stays 0.
  if (focus && GetParent(focus) == dialog &&
      (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    answer = MAKELONG(GetDlgCtrlID(focus), DC_HASDEFID);
  SetWindowLongA(dialog, DWLP_MSGRESULT, answer);
  return 1;
}

// WM_DESTROY: frees what the dialog's life left; answers 0.
MsgResult onDestroy(HWND, uint32_t, MsgWParam, MsgLParam) {
  // The app record outlives the window, so each pointer is cleared once freed; fillCharTable, for
  // one, does nothing when app.charTable is null. The current font and its tables are not freed
  // here but by releaseCurrentFont.
  memFree(AllocProcessHeap, app.charTable);
  app.charTable = nullptr;
  app.charTableCount = 0;
  memFree(AllocProcessHeap, app.blockCounts);
  app.blockCounts = nullptr;
  if (app.mapBitmap) DeleteObject(app.mapBitmap);
  app.mapBitmap = nullptr;
  return 0;
}

} // namespace

// For WM_COMMAND the second value has the form of wParam: control id low, notification code high.
// A bare id therefore means BN_CLICKED, which is 0, while IdTextBox with EN_CHANGE gives
// 0x0300000C.
const MessageMapEntry mainDialogMap[] = {
    {WM_COMMAND, MAKELONG(IdFontName, STN_DBLCLK), onChooseFont},
    {WM_COMMAND, IdRangeCount, onRangeCount},
    {WM_COMMAND, IdTextRanges, onTextRanges},
    {WM_COMMAND, IdScan, onScan},
    {WM_COMMAND, IdLookup, onLookup},
    {WM_COMMAND, IdCharMap, onEnterCharMap},
    {WM_COMMAND, IdAbout, onAbout},
    {WM_COMMAND, IdExit, onExit},
    {WM_COMMAND, MAKELONG(IdTextBox, EN_CHANGE), onTextChanged},
    {WM_NOTIFY, IdTextBox, onTextNotify},
    {WM_VSCROLL, 0, onScrollMap},
    {WM_MOUSEWHEEL, 0, onDialogWheel},
    {WM_CONTEXTMENU, 0, onContextMenu},
    {WM_INITDIALOG, 0, onInitDialog},
    {WM_CLOSE, 0, onClose},
    {WM_DESTROY, 0, onDestroy},
    {DM_GETDEFID, 0, onGetDefaultId},
    {0, 0, nullptr},
};

INT_PTR CALLBACK mainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogDispatch(dialog, message, wParam, lParam, mainDialogMap);
}

HWND dialogControl(uint16_t id) {
  for (const ControlRow* row = dialogControls; row->id != 0; ++row)
    if (row->id == id) return row->window;
  return nullptr;
}

HWND createMainDialog() {
  // onInitDialog runs inside this call, and failInitialisation may already have destroyed the
  // window, so the handle is tested before it is handed out.
  HWND dialog = CreateDialogParamA(app.instance, MAKEINTRESOURCEA(1), nullptr, mainDialogProc, 0);
  return dialog && IsWindow(dialog) ? dialog : nullptr;
}

intptr_t runMainDialog() {
  return runModelessDialog(app.instance, nullptr, MAKEINTRESOURCEA(1), mainDialogProc, 0, nullptr);
}

// The layout's widths scaled to the list: at any screen resolution and dialog font the
// columns fill the list without a horizontal scroll bar.
static uint32_t fittedWidths(uint32_t layout, int32_t* widths) {
  const LayoutColumn* source = columnLayouts[layout - 1];
  int32_t designed[MaxLayoutColumns] = {};
  uint32_t count = 0;
  for (; count < MaxLayoutColumns && source[count].title; ++count)
    designed[count] = source[count].width;
  RECT client = {};
  GetClientRect(dialogControl(IdList), &client);
  // A list 617 pixels wide inside, with a 17-pixel bar, leaves 600 for the columns, so the
  // vertical bar can appear without covering them.
  fitColumnWidths(designed, count, client.right - GetSystemMetrics(SM_CXVSCROLL), widths);
  return count;
}

void setColumnLayout(uint32_t layout) {
  if (layout == app.columnLayout || layout < 1 || layout > ColumnLayoutCount) return;
  // The font chooser's handler also reads this to tell which analysis to run again after a font
  // change.
  app.columnLayout = layout;
  // One zeroed entry more than a layout can use: setListColumns gets no count, so the end must
  // show in the array.
  ListColumn columns[MaxLayoutColumns + 1] = {};
  int32_t widths[MaxLayoutColumns] = {};
  uint32_t count = fittedWidths(layout, widths);
  const LayoutColumn* source = columnLayouts[layout - 1];
  for (uint32_t i = 0; i < count; ++i) columns[i] = {countedText(*source[i].title), widths[i]};
  setListColumns(dialogControl(IdList), columns);
}

void fitListColumns() {
  if (app.columnLayout < 1 || app.columnLayout > ColumnLayoutCount) return;
  HWND list = dialogControl(IdList);
  // LVM_SCROLL takes a distance, not a position: at 120 this sends -120. It comes before the
  // widths change, while the position still belongs to the old ones.
  SendMessageW(list, LVM_SCROLL, WPARAM(-GetScrollPos(list, SB_HORZ)), 0);
  int32_t widths[MaxLayoutColumns] = {};
  uint32_t count = fittedWidths(app.columnLayout, widths);
  for (uint32_t i = 0; i < count; ++i) SendMessageW(list, LVM_SETCOLUMNWIDTH, i, widths[i]);
}

// Keeps no state of its own, so it can follow any change of app.mode or app.textLength. In mode 1
// with an empty text box the mask is 0xB1: the row with bit 0x1 is shown, the one with 0x2 hidden.
void updateVisibility() {
  uint32_t mask = visibilityMask(app.mode, app.textLength);
  for (const VisibilityRow& row : visibilityRows) {
    HWND control = row.controlId == IdMapWindow ? app.mapWindow : dialogControl(row.controlId);
    showControl(control, (mask & row.bit) != 0);
  }
}
