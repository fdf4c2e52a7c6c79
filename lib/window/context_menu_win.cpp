// The text boxes' context menu on the platform: what the box can do, the menu's showing and
// its commands, and the menu strips decoded into the menu picture array.
#include <windows.h>
#include <richedit.h>

#include <cstring>

#include "lib/runtime/guard.h"
#include "lib/text/pictures.h"
#include "lib/text/string_tables.h"
#include "lib/window/context_menu.h"
#include "lib/window/window_record.h"

namespace {

// Shows the context menu for a listed text box and sends the chosen command to that box as a
// message. One showing runs in a fixed order: build the menu, fill its labels, ask the box for its
// abilities, derive the states, show, carry out. Separately, the strip table drives both loading
// and release of the picture array, in which all records of a strip share one bitmap. The menu
// points into that array, so the pictures must stay loaded while it is open.
bool isListed(TextBoxList list, HWND clicked) {
  if (isAbsent(list) || clicked == nullptr) return false;
  // The list holds addresses of window handles and ends at a null address, so each handle is read
  // as it is now; a box not yet created simply does not match.
  for (HWND* const* slot = list; *slot != nullptr; ++slot) {
    if (!isAbsent(*slot) && **slot == clicked) return true;
  }
  return false;
}

TextBoxAbilities askTextBox(HWND box) {
  CHARRANGE selection = {0, 0};
  SendMessageW(box, EM_EXGETSEL, 0, LPARAM(&selection));
  TextBoxAbilities abilities;
  abilities.canUndo = SendMessageW(box, EM_CANUNDO, 0, 0) != 0;
  abilities.hasSelection = selection.cpMin != selection.cpMax;
  // Format 0 asks whether anything on the clipboard can be pasted.
  abilities.canPaste = SendMessageW(box, EM_CANPASTE, 0, 0) != 0;
  abilities.readOnly = (SendMessageW(box, EM_GETOPTIONS, 0, 0) & ECO_READONLY) != 0;
  return abilities;
}

void carryOut(HWND box, uint32_t command) {
  static const WCHAR nothing[] = L"";
  CHARRANGE all = {0, -1};
  switch (command) {
  case ContextUndo: SendMessageW(box, EM_UNDO, 0, 0); break;
  case ContextCut: SendMessageW(box, WM_CUT, 0, 0); break;
  case ContextCopy: SendMessageW(box, WM_COPY, 0, 0); break;
  case ContextPaste: SendMessageW(box, WM_PASTE, 0, 0); break;
  // Replacing the selection with empty text deletes it; TRUE lets the box undo that.
  case ContextDelete: SendMessageW(box, EM_REPLACESEL, TRUE, LPARAM(nothing)); break;
  case ContextSelectAll: SendMessageW(box, EM_EXSETSEL, 0, LPARAM(&all)); break;
  default: break; // dismissed
  }
}

// A strip of the menu picture array.
struct Strip {
  uint32_t option;   // the option bit that asks for it
  uint32_t first;    // its first record
  uint32_t count;    // its records
  uint16_t resource; // the compressed picture
  int32_t size;      // square picture size
};

// The ranges must not overlap and must end within MenuPictureCount: the last strip fills 40 to 49.
const Strip strips[] = {
    {MenuStripFirst, 0, 20, 22001, 16},
    {MenuStripEdit, 20, 20, 22000, 16},
    {MenuStripThird, 40, 10, 20003, 16},
};

// Works on a copy, so the table keeps its 16-pixel entry for later loads. MenuStripLarge alone
// loads nothing.
Strip chosenStrip(const Strip& strip, uint32_t options) {
  Strip chosen = strip;
  if (strip.option == MenuStripFirst && (options & MenuStripLarge)) {
    chosen.resource = 22002;
    chosen.size = 24;
  }
  return chosen;
}

// Record i of the strip; one that would reach past the bitmap gets no size, so that it
// draws nothing, while it still holds the bitmap for the release.
void fillStrip(PictureRecord* pictures, const Strip& strip, HBITMAP bitmap) {
  int32_t width = 0;
  int32_t height = 0;
  pixelBitmapMemory(bitmap, &width, &height);
  for (uint32_t i = 0; i < strip.count; ++i) {
    PictureRecord* record = &pictures[strip.first + i];
    int32_t x = int32_t(i) * strip.size;
    // With 16-pixel pictures and a bitmap 300 wide, record 17 ends at 288 and fits; record 18
    // would end at 304 and gets size 0.
    bool fits = x + strip.size <= width && strip.size <= height;
    *record = {bitmap, x, 0, fits ? strip.size : 0, fits ? strip.size : 0};
  }
}

struct LoadCall {
  HINSTANCE module;
  uint32_t options;
  PictureRecord* pictures;
};

uint32_t loadBody(void* context) {
  const LoadCall* call = static_cast<LoadCall*>(context);
  // Clears handles without deleting their bitmaps, so a filled array must go through
  // releaseMenuPictures before it is loaded again.
  memset(call->pictures, 0, MenuPictureCount * sizeof(PictureRecord));
  for (const Strip& row : strips) {
    if (!(call->options & row.option)) continue;
    Strip strip = chosenStrip(row, call->options);
    HBITMAP bitmap = nullptr;
    Status status = decodePicture(call->module, MAKEINTRESOURCEA(strip.resource), 0, &bitmap);
    if (status != StatusOk) return status;
    fillStrip(call->pictures, strip, bitmap);
  }
  return StatusOk;
}

} // namespace

void textBoxContextMenu(HINSTANCE module, HWND dialog, HWND clicked, uint32_t position,
                        TextBoxList list, const PictureRecord* pictures) {
  if (!isListed(list, clicked)) return;
  ContextMenu menu;
  buildContextMenu(&menu, pictures);
  LocaleSelector language = windowLanguage(dialog);
  // Must follow buildContextMenu, which zeroes the labels; the rows see these strings through
  // their slot addresses.
  for (uint32_t k = 0; k < ContextMenuLabels; ++k)
    menu.labels[k] = findString(module, contextMenuLabelStrings[k], language);
  TextBoxAbilities abilities = askTextBox(clicked);
  contextMenuStates(&abilities, menu.states);
  // TPM_RETURNCMD makes the choice come back as the result, which carryOut needs; 0 matches no
  // case there.
  uint32_t command = showPopupMenu(dialog, menu.rows, position, menu.states, TPM_RETURNCMD);
  carryOut(clicked, command);
}

Status loadMenuPictures(HINSTANCE module, uint32_t options, PictureRecord* pictures) {
  if (isAbsent(pictures)) return StatusInvalidParameter;
  LoadCall call = {module, options, pictures};
  return guardedCall(loadBody, &call);
}

void releaseMenuPictures(PictureRecord* pictures) {
  if (isAbsent(pictures)) return;
  for (const Strip& strip : strips) {
    // Kept in a local because the loop empties this first record before comparing the others.
    // Emptied records also make a second release do nothing.
    HBITMAP bitmap = pictures[strip.first].bitmap;
    if (bitmap == nullptr) continue;
    DeleteObject(bitmap);
    for (uint32_t i = 0; i < strip.count; ++i) {
      if (pictures[strip.first + i].bitmap == bitmap) pictures[strip.first + i] = {};
    }
  }
}
