#include "app/main_dialog_commands.h"

#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include "app/app_startup.h"
#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/char_map.h"
#include "app/char_map_keys.h"
#include "app/load_font.h"
#include "app/text_caret.h"
#include "app/main_dialog.h"
#include "lib/odc/odc.h"
#include "lib/runtime/about_box.h"
#include "lib/runtime/message_box.h"
#include "lib/window/context_menu.h"
#include "lib/window/list_view.h"
#include "lib/window/control_helpers.h"
#include "lib/window/rich_edit.h"

namespace {

// The common dialogs are loaded when the chooser first opens: no window of the program needs
// them before, and loading them with the program costs every start-up a few milliseconds.
int __stdcall platformChooseFont(tagCHOOSEFONTA* choice) {
  static ChooseFontCall call;
  if (call == nullptr) {
    HMODULE dialogs = LoadLibraryA("comdlg32.dll");
    if (dialogs)
      call = reinterpret_cast<ChooseFontCall>(
          reinterpret_cast<void*>(GetProcAddress(dialogs, "ChooseFontA")));
    if (call == nullptr) return FALSE;
  }
  return call(choice);
}

} // namespace

ChooseFontCall chooseFontCall = platformChooseFont;

namespace {

const DWORD ChooseFontFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT; // 0x40001
const UINT ConfirmFlags = MB_YESNO | MB_ICONQUESTION;                  // 0x24

// The analysis whose rows the list shows, by the column layout it set, or 0 for none.
uint16_t shownAnalysis() {
  static const uint16_t ofLayout[] = {IdRangeCount, IdTextRanges, IdScan, IdLookup};
  if (app.mode != ModeList || app.columnLayout < 1 || app.columnLayout > 4) return 0;
  if (listRowCount(dialogControl(IdList)) <= 0) return 0;
  return ofLayout[app.columnLayout - 1];
}

} // namespace

MsgResult onChooseFont(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  // The font cannot change under the character map.
  if (app.mode == ModeCharMap) return 1;
  CHOOSEFONTA choice = {};
  choice.lStructSize = sizeof(choice);
  // Owned by the dialog: modal, so that neither the map nor a second chooser can open.
  choice.hwndOwner = dialog;
  choice.lpLogFont = &app.chosenFont;
  choice.Flags = ChooseFontFlags;
  if (!chooseFontCall(&choice)) return 1;
  uint16_t shown = shownAnalysis();
  Status loaded = loadChosenFont();
  setTextBoxFont(dialogControl(IdTextBox), app.currentFont);
  SendMessageA(dialogControl(IdFontName), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(app.chosenFont.lfFaceName));
  odcSetFont(dialogControl(IdSample), app.currentFont);
  // A first TrueType font after a raster default brings the analysis buttons.
  updateVisibility();
  // The list shows no rows of a font that is no longer the current one.
  if (loaded == StatusOk && shown != 0)
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(shown, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialogControl(shown)));
  return 1;
}

MsgResult onAbout(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  aboutBox(dialog, appTexts.version, app.instance, app.uiLanguage);
  return 1;
}

MsgResult onExit(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  if (app.mode != ModeCharMap) {
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    return 1;
  }
  leaveCharMap(appTexts.exit);
  // The controls follow the mode whether or not the map's own operations show them.
  updateVisibility();
  return 1;
}

MsgResult onTextChanged(HWND, uint32_t, MsgWParam, MsgLParam) {
  int32_t length = textLength(dialogControl(IdTextBox));
  app.textLength = length > 0 ? uint32_t(length) : 0;
  updateVisibility();
  return 1;
}

MsgResult onTextNotify(HWND, uint32_t, MsgWParam, MsgLParam lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == EN_SELCHANGE) {
    const SELCHANGE* change = reinterpret_cast<const SELCHANGE*>(lParam);
    followSelection(&textBoxCaret, change->chrg.cpMin, change->chrg.cpMax);
  }
  return 0;
}

MsgResult onEnterCharMap(HWND, uint32_t, MsgWParam, MsgLParam) {
  enterCharMap(appTexts.tipExitCharMap);
  // The map takes the keys at once, before the button that brought it up is hidden: a
  // hidden focus would send the focus back to the text box, which selects all its text
  // and loses the selection the user made.
  showControl(app.mapWindow, true);
  SetFocus(app.mapWindow);
  updateVisibility();
  return 1;
}

MsgResult onScrollMap(HWND, uint32_t, MsgWParam wParam, MsgLParam) {
  scrollCharMap(wParam);
  return 1;
}

MsgResult onContextMenu(HWND dialog, uint32_t, MsgWParam wParam, MsgLParam lParam) {
  static HWND textBox;
  static HWND* const boxes[] = {&textBox, nullptr};
  textBox = dialogControl(IdTextBox);
  textBoxContextMenu(app.instance, dialog, reinterpret_cast<HWND>(wParam), uint32_t(lParam),
                     boxes, contextMenuPictures());
  return 1;
}

MsgResult onDialogWheel(HWND, uint32_t message, MsgWParam wParam, MsgLParam lParam) {
  // A turn over any control that does not scroll itself reaches the dialog.
  if (app.mode == ModeCharMap) onMapWheel(app.mapWindow, message, wParam, lParam);
  return 1;
}

MsgResult onClose(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  if (messageBox(dialog, app.instance, appTexts.confirm, appTexts.exit, ConfirmFlags) == IDYES)
    DestroyWindow(dialog);
  return 0;
}
