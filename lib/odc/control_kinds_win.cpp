// The kind table: each kind's message table, initialiser, style function and renderer, and
// the initialisers of the kinds whose defaults need nothing of their own.
#include <windows.h>

#include "lib/odc/control_style.h"
#include "lib/odc/odc.h"
#include "lib/odc/odc_combo.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_list.h"
#include "lib/odc/render.h"
#include "lib/odc/surface.h"

namespace {

// Maps a control's kind number to the functions that set up, style and draw it, and fills new
// records with their starting font and colours. During WM_CREATE, createControl looks up the row
// through kindFunctions and runs its initialiser, which stores the message table that
// controlWindowProc later searches for every message. Style flags are applied only after that.
struct KindDefaults {
  bool font;          // a copy of the device-default font
  uint32_t textColor; // colour values
  uint32_t backColor;
};

void setDefaults(ControlRecord* r, const KindDefaults& d) {
  if (d.font) r->font = copyFont(static_cast<HFONT>(GetStockObject(DEVICE_DEFAULT_FONT)));
  r->textColor = d.textColor;
  r->backColor = d.backColor;
}

void initImageButton(HWND, ControlRecord* r) {
  r->messageTable = pushButtonMessages;
  setDefaults(r, {false, 0, 0x8000000F});
}

// The text metrics come last, when the record already holds its font.
void initTextKind(HWND window, ControlRecord* r, const ControlMessageRow* table,
                  const KindDefaults& d) {
  r->messageTable = table;
  setDefaults(r, d);
  textBlockMetrics(window, r);
}

void initLabel(HWND w, ControlRecord* r) {
  initTextKind(w, r, labelMessages, {true, 0x80000008, 0x8000000F});
}
// Serves two kinds, 3 and 4, whose table rows are identical.
void initBoxButton(HWND w, ControlRecord* r) {
  initTextKind(w, r, boxButtonMessages, {true, 0x80000008, 0x8000000F});
}
// Answers messages as a label does, though its table row takes style flags from buttonStyleFlags.
void initGroupBox(HWND w, ControlRecord* r) {
  initTextKind(w, r, labelMessages, {true, 0x80000008, 0x8000000F});
}
void initTextButton(HWND w, ControlRecord* r) {
  initTextKind(w, r, pushButtonMessages, {true, 0x80000012, 0x8000000F});
}
void initView(HWND w, ControlRecord* r) {
  initTextKind(w, r, viewMessages, {true, 0x80000008, 0x80000005});
}

void initImageLabel(HWND, ControlRecord* r) {
  r->messageTable = imageLabelMessages;
  setDefaults(r, {false, 0, 0x8000000F});
}

// Indexed by kind; row 0 and row 9 are empty.
const KindFunctions kindTable[KindLimit] = {
    {nullptr, nullptr, nullptr, nullptr},
    {pushButtonMessages, initImageButton, buttonStyleFlags, renderImageButton},
    {labelMessages, initLabel, labelStyleFlags, renderTextLabel},
    {boxButtonMessages, initBoxButton, buttonStyleFlags, renderBoxButton},
    {boxButtonMessages, initBoxButton, buttonStyleFlags, renderBoxButton},
    {labelMessages, initGroupBox, buttonStyleFlags, renderGroupBox},
    {pushButtonMessages, initTextButton, buttonStyleFlags, renderTextButton},
    {viewMessages, initView, viewStyleFlags, renderView},
    {shapeMessages, initShape, shapeStyleFlags, renderShape},
    {nullptr, nullptr, nullptr, nullptr},
    {listMessages, initList, listStyleFlags, renderList},
    {imageLabelMessages, initImageLabel, labelStyleFlags, renderImageLabel},
    {comboMessages, initCombo, comboStyleFlags, renderComboFace},
};

} // namespace

// The range test must come first, since it guards the index. Empty rows are recognised by their
// null initialiser, so kind 9 gives null just as KindLimit does, while kind 6 gives the text
// button's row. Callers must check for null; the row itself is static and never freed.
const KindFunctions* kindFunctions(uint32_t kind) {
  if (kind >= KindLimit || !kindTable[kind].initialise) return nullptr;
  return &kindTable[kind];
}
