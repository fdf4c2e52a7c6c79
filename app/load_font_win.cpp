#include "app/load_font.h"

#include <windows.h>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/main_dialog.h"
#include "app/status_line.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/graphics/font_create.h"
#include "lib/runtime/error_text.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/control_helpers.h"

namespace {

// What a failed load puts back.
struct SavedFontState {
  FontTables tables;
  uint32_t* blockCounts;
  uint32_t mode;
  uint32_t charCount;
  LOGFONTA logFont;
  bool hasLogFont;
};

void saveState(SavedFontState* saved) {
  saved->tables = app.fontTables;
  saved->blockCounts = app.blockCounts;
  saved->mode = app.mode;
  saved->charCount = app.charCount;
  saved->hasLogFont = app.currentFont &&
                      GetObjectA(app.currentFont, sizeof(LOGFONTA), &saved->logFont) ==
                          int(sizeof(LOGFONTA));
}

void takeNewFont(HFONT font, SavedFontState* saved) {
  if (formatStatusLine(appTexts.statusFormat, app.charCount, glyphCount(app.memoryDc),
                       app.fontTables.format, app.statusText) != StatusOk)
    app.statusText[0] = 0;
  app.mode = ModeList;
  memFree(AllocProcessHeap, saved->blockCounts);
  releaseFontTables(&saved->tables);
  HFONT previous = app.currentFont;
  app.currentFont = font;
  if (previous && DeleteObject(previous)) countObjectDeleted(ObjectFont);
}

// The font that was selected before goes back in: the previous current font, or, when
// there was none, what the context held, so the new font is never deleted while selected.
void restoreState(HFONT font, HGDIOBJ selectedBefore, SavedFontState* saved, Status status) {
  if (selectedBefore) SelectObject(app.memoryDc, selectedBefore);
  if (font && DeleteObject(font)) countObjectDeleted(ObjectFont);
  releaseFontTables(&app.fontTables);
  memFree(AllocProcessHeap, app.blockCounts);
  app.charCount = saved->charCount;
  app.mode = saved->mode;
  app.blockCounts = saved->blockCounts;
  app.fontTables = saved->tables;
  if (saved->hasLogFont) app.chosenFont = saved->logFont;
  char16_t text[1 + ErrorTextCapacity];
  systemErrorText(nullptr, text, status, 0);
  copyStatusLine(text, app.statusText);
}

} // namespace

Status loadChosenFont() {
  SavedFontState saved;
  saveState(&saved);
  app.statusText[0] = 0;
  app.charCount = 0;
  app.mode = ModeNoFont;
  app.blockCounts = nullptr;
  app.fontTables = FontTables();
  HFONT font = createFont(app.memoryDc, 0, 0, &app.chosenFont);
  HGDIOBJ selectedBefore = nullptr;
  Status status;
  if (!font) {
    // Without a new font the context would still hold the old one, whose analysis would
    // pass for the new font's.
    status = lastErrorStatus() != StatusOk ? lastErrorStatus() : StatusInvalidParameter;
  } else {
    countObjectCreated(ObjectFont);
    selectedBefore = SelectObject(app.memoryDc, font);
    status = openFontTables(app.memoryDc, &app.fontTables);
    if (status == StatusOk) status = countCharacters(&app.fontTables, &app.blockCounts, &app.charCount);
  }
  if (status == StatusOk) takeNewFont(font, &saved);
  else restoreState(font, selectedBefore, &saved, status);
  setStatusText(dialogControl(IdStatusBar), 0, app.statusText);
  return status;
}

void releaseCurrentFont() {
  HFONT font = app.currentFont;
  app.currentFont = nullptr;
  if (font) {
    // A font still selected into the memory context must not be deleted: the default
    // font, which the context held before any font was loaded, goes back in.
    HGDIOBJ fallback = dialogResources.colors.font ? HGDIOBJ(dialogResources.colors.font)
                                                   : GetStockObject(SYSTEM_FONT);
    if (GetCurrentObject(app.memoryDc, OBJ_FONT) == font) SelectObject(app.memoryDc, fallback);
    if (DeleteObject(font)) countObjectDeleted(ObjectFont);
  }
  releaseFontTables(&app.fontTables);
}
