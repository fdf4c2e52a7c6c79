#include <windows.h>
#include <usp10.h>

#include "lib/fontdata/code_points.h"
#include "lib/fontdata/font_reader_win.h"
#include "lib/graphics/bidi_levels.h"
#include "lib/graphics/device_context.h"
#include "lib/graphics/font_create.h"
#include "lib/graphics/font_fallback_win.h"
#include "lib/graphics/layout_fonts_win.h"
#include "lib/graphics/text_layout.h"
#include "lib/graphics/text_layout_reuse.h"
#include "lib/runtime/guard.h"
#include "lib/runtime/memory.h"

static_assert(sizeof(SCRIPT_ITEM) == sizeof(LayoutItem), "LayoutItem is a SCRIPT_ITEM");
static_assert(sizeof(GOFFSET) == sizeof(GlyphOffset), "GlyphOffset is a GOFFSET");

namespace {

// The tables of one layout, carved from one zeroed process-heap block.
struct WorkArea {
  LayoutBudgets budgets;
  uint16_t* unitFonts;     // font index of each unit
  LayoutRun* runs;         // runs in logical order
  uint32_t* runUnits;      // units of each run
  int* visual;             // logical run of each display position
  SCRIPT_ITEM* items;      // budget + 1: the platform writes an end item after the last
  WORD* glyphs;            // glyphs of all runs
  int* advances;           // their advances
  GOFFSET* offsets;        // their offsets
  SCRIPT_VISATTR* visattr; // scratch of one item
  WORD* clusters;          // scratch of one item
  BYTE* levels;            // embedding level of each run
  BYTE* unitLevels;        // embedding level of each unit
  BYTE* unitDirections;    // direction class of each unit (UnitDirection)
};

// One layoutText call: its arguments and everything it holds until the end.
struct LayoutCall {
  uint32_t mode;
  HFONT font;
  const char16_t* text;
  uint32_t length;
  TextLayout* layout;
  DcState memory;      // the memory context
  void* block;         // the work area's block
  WorkArea work;
  LayoutFonts* fonts;  // the font bookkeeping block
  RunFonts runFonts;   // each listed font and its script cache, made at its first run
  uint32_t itemsUsed;  // items written so far
  uint32_t glyphsUsed; // glyphs written so far
};

// Room for shaping an item of `units` units: four glyphs a unit and a little more, so that
// the platform's shaping, which costs more the more room it is given, costs in proportion to
// the item. The platform's engine writes all the glyphs it makes whatever room it was given
// (three a unit for lone Indic vowel signs with their dotted circles) and then overruns its
// own buffers, so the room must hold all it can make: the one and a half glyphs a unit of
// the platform's guidance do not, nor does the budget's end. The glyph tables have this
// much beyond the budget (roomSlack), and the budget is kept after shaping instead.
uint32_t shapingRoom(uint32_t units) { return 4 * units + 16; }

// What the glyph tables hold beyond the budget: the room of an item as long as the text.
uint32_t roomSlack(uint32_t textUnits) { return shapingRoom(textUnits); }

// The room after the platform found `room` too small: twice as much, within `capacity`.
uint32_t grownRoom(uint32_t room, uint32_t capacity) {
  return room <= capacity / 2 ? room * 2 : capacity;
}

// About a hundred bytes of tables a unit: beyond this many units they would not fit the
// 32-bit sizes (and addresses) they are carved with.
const uint32_t MaxLayoutUnits = 0x01000000;

template <typename T> T* take(uint8_t** cursor, uint32_t count) {
  T* at = reinterpret_cast<T*>(*cursor);
  *cursor += (uint64_t(count) * sizeof(T) + 3) & ~uint64_t(3);
  return at;
}

// Lays the work area's tables out from `base` (null: only measures). Returns the bytes used.
uint64_t carveWorkArea(uint8_t* base, LayoutBudgets b, WorkArea* w) {
  uint8_t* cursor = base;
  w->budgets = b;
  w->runs = take<LayoutRun>(&cursor, b.units);
  w->runUnits = take<uint32_t>(&cursor, b.units);
  w->visual = take<int>(&cursor, b.units);
  w->items = take<SCRIPT_ITEM>(&cursor, b.items + 1);
  w->advances = take<int>(&cursor, b.glyphs);
  w->offsets = take<GOFFSET>(&cursor, b.glyphs);
  // Beyond the budget, room for the most glyphs any one item may be given (shapingRoom).
  w->glyphs = take<WORD>(&cursor, b.glyphs + roomSlack(b.units));
  w->visattr = take<SCRIPT_VISATTR>(&cursor, b.glyphs + roomSlack(b.units));
  w->unitFonts = take<uint16_t>(&cursor, b.units);
  w->clusters = take<WORD>(&cursor, b.units);
  w->levels = take<BYTE>(&cursor, b.units);
  w->unitLevels = take<BYTE>(&cursor, b.units);
  w->unitDirections = take<BYTE>(&cursor, b.units);
  return uint64_t(cursor - base);
}

Status allocateWork(LayoutCall* call) {
  LayoutBudgets budgets = layoutBudgets(call->length);
  uint64_t size = carveWorkArea(nullptr, budgets, &call->work);
  // A text so long that its tables pass what one block can hold is refused, not wrapped.
  if (budgets.units > MaxLayoutUnits || size > 0x7FFFFFFFu) return StatusNotEnoughMemory;
  call->block = memAlloc(AllocProcessHeap, HeapZeroMemory, uint32_t(size));
  if (call->block == nullptr) return lastErrorStatus();
  carveWorkArea(static_cast<uint8_t*>(call->block), budgets, &call->work);
  return StatusOk;
}

// Whether any script item of the whole text is complex. 0 or the platform's error.
Status hasComplexItem(LayoutCall* call, bool* complex) {
  int count = 0;
  HRESULT hr = ScriptItemize(reinterpret_cast<const WCHAR*>(call->text), int(call->length),
                             int(call->work.budgets.items), nullptr, nullptr, call->work.items, &count);
  if (FAILED(hr)) return Status(hr);
  const SCRIPT_PROPERTIES** properties = nullptr;
  int scripts = 0;
  hr = ScriptGetProperties(&properties, &scripts);
  if (FAILED(hr)) return Status(hr);
  *complex = false;
  for (int i = 0; i < count && !*complex; ++i) {
    int script = call->work.items[i].a.eScript;
    *complex = script < scripts && properties[script]->fComplex;
  }
  return StatusOk;
}

enum SingleFontAnswer {
  SingleFontEmpty,     // a zero code point, or tables that cannot be read: the zeroed record
  SingleFontNeedsRuns, // a code point that the font does not map
  SingleFontMapped,    // the font maps every code point
};

SingleFontAnswer fontMapsText(LayoutCall* call) {
  FontTables tables;
  if (openFontTables(call->memory.dc, &tables) != StatusOk) return SingleFontEmpty;
  const char16_t* cursor = call->text;
  uint32_t remaining = call->length;
  SingleFontAnswer answer = SingleFontMapped;
  while (remaining > 0 && answer == SingleFontMapped) {
    uint32_t codePoint = nextCodePoint(&cursor, &remaining);
    uint16_t glyph = 0;
    if (codePoint == 0) answer = SingleFontEmpty;
    else if (glyphOfCodePoint(&tables, codePoint, &glyph) != StatusOk) answer = SingleFontNeedsRuns;
  }
  releaseFontTables(&tables);
  return answer;
}

// Mode 0: the single-font result when the text is simple and the font maps all of it.
Status singleFont(LayoutCall* call, bool* needRuns) {
  bool complex = false;
  Status status = hasComplexItem(call, &complex);
  *needRuns = complex;
  if (status != StatusOk || complex) return status;
  SingleFontAnswer answer = fontMapsText(call);
  *needRuns = answer == SingleFontNeedsRuns;
  if (answer != SingleFontMapped) return StatusOk;
  SIZE extent = {};
  if (!GetTextExtentPoint32W(call->memory.dc, reinterpret_cast<const WCHAR*>(call->text),
                             int(call->length), &extent))
    return lastErrorStatus();
  TextLayout* layout = call->layout;
  layout->width = extent.cx;
  layout->height = uint32_t(extent.cy);
  layout->text = call->text;
  layout->textLength = int32_t(call->length);
  layout->font = call->font;
  return StatusOk;
}

// The status of a platform call that failed without saying why.
Status platformError() {
  Status status = lastErrorStatus();
  return status ? status : StatusInvalidParameter;
}

// Shapes and places one item of a run at the current glyph position.
Status shapeItem(LayoutCall* call, SCRIPT_CACHE* cache, const WCHAR* runText, SCRIPT_ITEM* item,
                 LayoutRun* run) {
  WorkArea& w = call->work;
  int length = item[1].iCharPos - item[0].iCharPos;
  int glyphs = 0;
  HDC dc = call->memory.dc;
  uint32_t left = w.budgets.glyphs - call->glyphsUsed;
  uint32_t capacity = left + roomSlack(w.budgets.units); // the glyph tables from here on
  HRESULT hr = E_OUTOFMEMORY;
  // Grown only when the platform asks for more, within what the tables hold.
  for (uint32_t room = shapingRoom(uint32_t(length));; room = grownRoom(room, capacity)) {
    hr = ScriptShape(dc, cache, runText + item->iCharPos, length, int(room), &item->a,
                     w.glyphs + call->glyphsUsed, w.clusters, w.visattr, &glyphs);
    if (hr != E_OUTOFMEMORY || room == capacity) break;
  }
  if (FAILED(hr)) return Status(hr);
  // A text with more glyphs than the budget fails as the platform would have failed it.
  if (uint32_t(glyphs) > left) return Status(E_OUTOFMEMORY);
  ABC abc = {};
  hr = ScriptPlace(dc, cache, w.glyphs + call->glyphsUsed, glyphs, w.visattr, &item->a,
                   w.advances + call->glyphsUsed, w.offsets + call->glyphsUsed, &abc);
  if (FAILED(hr)) return Status(hr);
  call->glyphsUsed += uint32_t(glyphs);
  run->glyphCount += uint32_t(glyphs);
  int width = abc.abcA + int(abc.abcB) + abc.abcC;
  run->width += width;
  call->layout->width += width;
  return StatusOk;
}

// Itemises the run's units alone and shapes its items with the font's script cache. The
// run's units all have the run's level, so its items get that level and its direction; the
// items of a right-to-left run are shaped from the last to the first, so that the run's
// glyphs, each item's already in display order, are in display order as a whole.
Status shapeItems(LayoutCall* call, const WCHAR* runText, uint32_t units, uint8_t level,
                  LayoutRun* run) {
  WorkArea& w = call->work;
  SCRIPT_CONTROL control = {};
  SCRIPT_STATE state = {};
  state.uBidiLevel = level;
  state.fCharShape = 1;
  state.fDisplayZWG = 1;
  int count = 0;
  SCRIPT_ITEM* items = w.items + call->itemsUsed;
  HRESULT hr = ScriptItemize(runText, int(units), int(w.budgets.items - call->itemsUsed),
                             &control, &state, items, &count);
  if (FAILED(hr)) return Status(hr);
  call->itemsUsed += uint32_t(count);
  run->itemCount = uint32_t(count);
  bool rightToLeft = (level & 1) != 0;
  for (int i = 0; i < count; ++i) {
    items[i].a.s.uBidiLevel = level;
    items[i].a.fRTL = rightToLeft;
    items[i].a.fLayoutRTL = rightToLeft;
  }
  SCRIPT_CACHE* cache = call->runFonts.caches[run->fontIndex];
  Status status = StatusOk;
  for (int k = 0; k < count && status == StatusOk; ++k)
    status = shapeItem(call, cache, runText, items + (rightToLeft ? count - 1 - k : k), run);
  long height = 0;
  if (status == StatusOk) {
    hr = ScriptCacheGetHeight(call->memory.dc, cache, &height);
    if (FAILED(hr)) status = Status(hr);
  }
  if (status == StatusOk && uint32_t(height) > call->layout->height)
    call->layout->height = uint32_t(height);
  return status;
}

// Selects the run's font and shapes the run.
Status shapeRun(LayoutCall* call, uint32_t index, uint32_t firstUnit) {
  LayoutRun* run = &call->work.runs[index];
  run->glyphOffset = call->glyphsUsed * 2;
  run->advanceOffset = call->glyphsUsed * 4;
  run->offsetOffset = call->glyphsUsed * 8;
  run->itemOffset = call->itemsUsed * 8;
  run->glyphCount = 0;
  run->width = 0;
  SCRIPT_CACHE* cache = nullptr;
  HFONT font = runFontOf(&call->runFonts, call->memory.dc, run->fontIndex,
                         &call->fonts->templates[run->fontIndex],
                         call->fonts->checksums[run->fontIndex], confirmedFacesGeneration(), &cache);
  if (font == nullptr) return platformError();
  SelectObject(call->memory.dc, font);
  const WCHAR* runText = reinterpret_cast<const WCHAR*>(call->text) + firstUnit;
  return shapeItems(call, runText, call->work.runUnits[index], call->work.levels[index], run);
}

// The direction class of every unit, as the platform classifies characters. The clusters
// table serves as scratch; shaping writes over it afterwards.
void classifyUnits(LayoutCall* call) {
  WorkArea& w = call->work;
  WORD* types = w.clusters;
  const WCHAR* text = reinterpret_cast<const WCHAR*>(call->text);
  if (!GetStringTypeW(CT_CTYPE2, text, int(call->length), types))
    for (uint32_t u = 0; u < call->length; ++u) types[u] = C2_NOTAPPLICABLE;
  for (uint32_t u = 0; u < call->length; ++u) {
    uint8_t d = UnitOther;
    if (isExplicitDirectional(call->text[u])) d = UnitExplicit;
    else if (types[u] == C2_LEFTTORIGHT) d = UnitLeft;
    else if (types[u] == C2_RIGHTTOLEFT) d = UnitRight;
    else if (types[u] == C2_ARABICNUMBER) d = UnitArabicNumber;
    else if (types[u] == C2_EUROPENUMBER) d = UnitEuropeanNumber;
    w.unitDirections[u] = d;
  }
}

// The embedding level of every unit in a left-to-right paragraph, from the platform's
// itemising of the whole text with the bidirectional algorithm (which it applies only when
// given both a control and a state), with its levels of European digits settled. The work
// area's items serve as scratch; the runs' items are written over them afterwards.
Status resolveLevels(LayoutCall* call) {
  WorkArea& w = call->work;
  SCRIPT_CONTROL control = {};
  SCRIPT_STATE state = {}; // level 0: a left-to-right paragraph
  int count = 0;
  HRESULT hr = ScriptItemize(reinterpret_cast<const WCHAR*>(call->text), int(call->length),
                             int(w.budgets.items), &control, &state, w.items, &count);
  if (FAILED(hr)) return Status(hr);
  for (int i = 0; i < count; ++i) {
    uint32_t end = i + 1 < count ? uint32_t(w.items[i + 1].iCharPos) : call->length;
    for (uint32_t u = uint32_t(w.items[i].iCharPos); u < end && u < call->length; ++u)
      w.unitLevels[u] = BYTE(w.items[i].a.s.uBidiLevel);
  }
  classifyUnits(call);
  settleDigitLevels(w.unitDirections, w.unitLevels, call->length);
  return StatusOk;
}

// Display order of the runs from their levels: the runs are cut where the level changes, so
// reordering them is reordering the units.
Status orderRuns(LayoutCall* call, uint32_t runCount) {
  WorkArea& w = call->work;
  HRESULT hr = ScriptLayout(int(runCount), w.levels, w.visual, nullptr);
  return FAILED(hr) ? Status(hr) : StatusOk;
}

// Mode 1, and mode 0 when the font alone cannot show the text.
Status layOutRuns(LayoutCall* call) {
  WorkArea& w = call->work;
  call->fonts = static_cast<LayoutFonts*>(
      memAlloc(AllocProcessHeap, HeapZeroMemory, uint32_t(sizeof(LayoutFonts))));
  if (call->fonts == nullptr) return lastErrorStatus();
  Status status = assignFonts(call->memory.dc, call->text, call->length, w.unitFonts, call->fonts);
  if (status != StatusOk || call->fonts->count == 0) return status; // no font: an empty text
  LayoutKey key = {call->text, call->length, w.unitFonts, call->fonts->templates,
                   call->fonts->checksums, call->fonts->count};
  if (reuseLayout(&key, call->layout, &status)) return status;
  status = resolveLevels(call);
  if (status != StatusOk) return status;
  call->layout->kind = LayoutKindRuns;
  uint32_t runCount = cutRuns(w.unitFonts, w.unitLevels, call->length, w.runs, w.runUnits, w.levels);
  uint32_t firstUnit = 0;
  for (uint32_t r = 0; r < runCount && status == StatusOk; ++r) {
    status = shapeRun(call, r, firstUnit);
    firstUnit += w.runUnits[r];
  }
  if (status == StatusOk) status = orderRuns(call, runCount);
  if (status != StatusOk) return status;
  LayoutLists lists = {call->fonts->templates, call->fonts->count, w.runs, w.visual, runCount,
                       reinterpret_cast<const LayoutItem*>(w.items), call->itemsUsed,
                       w.glyphs, w.advances, reinterpret_cast<const GlyphOffset*>(w.offsets),
                       call->glyphsUsed};
  status = packLayout(&lists, call->layout);
  if (status == StatusOk) rememberLayout(&key, call->layout);
  return status;
}

void zeroRecord(TextLayout* layout) {
  memset(layout, 0, sizeof(*layout));
  layout->size = TextLayoutSize;
}

uint32_t layoutBody(void* context) {
  auto* call = static_cast<LayoutCall*>(context);
  TextLayout* layout = call->layout;
  if (isAbsent(layout) || layout->size != TextLayoutSize || call->font == nullptr ||
      isAbsent(call->text) || call->length == 0)
    return StatusInvalidParameter;
  zeroRecord(layout);
  if (createMemoryDc(nullptr, &call->memory) != StatusOk) return StatusInvalidParameter;
  SelectObject(call->memory.dc, call->font);
  Status status = allocateWork(call);
  if (status != StatusOk) return status;
  bool needRuns = call->mode != 0;
  if (!needRuns) status = singleFont(call, &needRuns);
  return status == StatusOk && needRuns ? layOutRuns(call) : status;
}

// Frees what the layout held; on a failure other than 87, the record too.
uint32_t finishBody(void* context) {
  auto* call = static_cast<LayoutCall*>(context);
  if (call->memory.dc) SelectObject(call->memory.dc, call->font);
  releaseRunFonts(&call->runFonts);
  releaseMemoryDc(&call->memory);
  memFree(AllocProcessHeap, call->block);
  memFree(AllocProcessHeap, call->fonts);
  return StatusOk;
}

uint32_t dropRecordBody(void* context) {
  TextLayout* layout = static_cast<TextLayout*>(context);
  Status status = releaseLayout(layout);
  zeroRecord(layout);
  return status;
}

// Draws one run with a fresh script cache in its own font.
Status drawRun(HDC dc, int32_t x, int32_t y, uint32_t options, const RECT* clip,
               const TextLayout* layout, const LayoutRun* run) {
  if (run->glyphCount == 0) return StatusOk; // nothing to draw, and the platform refuses it
  const LogFontRecord* template_ = &layout->fontList[run->fontIndex];
  HFONT font = createFont(dc, 0, 0, reinterpret_cast<const LOGFONTA*>(template_));
  if (font == nullptr) return platformError();
  HGDIOBJ previous = SelectObject(dc, font);
  const auto* item = reinterpret_cast<const SCRIPT_ITEM*>(
      reinterpret_cast<const uint8_t*>(layout->itemList) + run->itemOffset);
  const auto* glyphs = reinterpret_cast<const WORD*>(
      reinterpret_cast<const uint8_t*>(layout->glyphList) + run->glyphOffset);
  const auto* advances = reinterpret_cast<const int*>(
      reinterpret_cast<const uint8_t*>(layout->advanceList) + run->advanceOffset);
  const auto* offsets = reinterpret_cast<const GOFFSET*>(
      reinterpret_cast<const uint8_t*>(layout->offsetList) + run->offsetOffset);
  SCRIPT_CACHE cache = nullptr;
  // Fill the fresh cache from the font first: the platform's engine under Wine takes the
  // glyphs for characters when it draws with an empty cache.
  long height = 0;
  HRESULT hr = ScriptCacheGetHeight(dc, &cache, &height);
  if (SUCCEEDED(hr))
    hr = ScriptTextOut(dc, &cache, x, y, options | ETO_GLYPH_INDEX, clip, &item->a,
                             nullptr, 0, glyphs, int(run->glyphCount), advances, nullptr, offsets);
  ScriptFreeCache(&cache);
  SelectObject(dc, previous);
  DeleteObject(font);
  return FAILED(hr) ? Status(hr) : StatusOk;
}

// An opaque draw fills the rectangle once and then draws the runs transparently: drawn one
// by one with the caller's options, each run would fill the whole rectangle again and wipe
// out the runs before it, and its own background would cover its neighbours' overhangs.
Status drawRuns(HDC dc, int32_t x, int32_t y, uint32_t options, const RECT* clip,
                const TextLayout* layout) {
  if (layout->runList == nullptr || layout->runCount == 0 || layout->visualOrder == nullptr)
    return StatusInvalidParameter;
  bool fillOnce = (options & ETO_OPAQUE) && clip != nullptr;
  if (fillOnce && !ExtTextOutW(dc, 0, 0, ETO_OPAQUE, clip, nullptr, 0, nullptr))
    return platformError();
  int previousMode = fillOnce ? SetBkMode(dc, TRANSPARENT) : 0;
  if (fillOnce) options &= ~uint32_t(ETO_OPAQUE);
  Status status = StatusOk;
  for (uint32_t k = 0; k < layout->runCount && status == StatusOk; ++k) {
    uint32_t index = uint32_t(layout->visualOrder[k]);
    if (index >= layout->runCount) {
      status = StatusInvalidParameter;
      break;
    }
    const LayoutRun* run = &layout->runList[index];
    status = drawRun(dc, x, y, options, clip, layout, run);
    x += run->width;
  }
  if (previousMode) SetBkMode(dc, previousMode);
  return status;
}

} // namespace

Status layoutText(uint32_t mode, HFONT font, const char16_t* text, uint32_t length,
                  TextLayout* layout) {
  LayoutCall call = {};
  call.mode = mode;
  call.font = font;
  call.text = text;
  call.length = length;
  call.layout = layout;
  Status status = guardedCall(layoutBody, &call);
  guardedCall(finishBody, &call);
  if (status != StatusOk && status != StatusInvalidParameter) guardedCall(dropRecordBody, layout);
  return status;
}

Status drawLayout(HDC dc, int32_t x, int32_t y, uint32_t options, const tagRECT* clip,
                  const TextLayout* layout) {
  if (dc == nullptr || isAbsent(layout) || layout->size != TextLayoutSize)
    return StatusInvalidParameter;
  if (layout->kind != LayoutKindRuns) {
    if (layout->text == nullptr) return StatusOk; // an empty text draws nothing
    HGDIOBJ previous = SelectObject(dc, layout->font);
    ExtTextOutW(dc, x, y, options, clip, reinterpret_cast<const WCHAR*>(layout->text),
                UINT(layout->textLength), nullptr);
    SelectObject(dc, previous);
    return StatusOk;
  }
  return drawRuns(dc, x, y, options, clip, layout);
}
