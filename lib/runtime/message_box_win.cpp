// The message box on the platform: texts, fonts, measuring, the template and the dialog.
#include <windows.h>

#include "lib/graphics/device_context.h"
#include "lib/graphics/font_create.h"
#include "lib/odc/odc.h"
#include "lib/runtime/memory.h"
#include "lib/runtime/message_box.h"
#include "lib/runtime/object_counts.h"
#include "lib/window/message_map.h"
#include "lib/window/window_record.h"

namespace {

constexpr uint32_t TemplateBytes = 1024; // the icon, the label and three buttons fit

// A copy of the font through the font creation, counted; null for none.
HFONT copyFont(HFONT font) {
  LOGFONTA logical = {};
  if (font == nullptr || GetObjectA(font, sizeof logical, &logical) != sizeof logical)
    return nullptr;
  HFONT copy = createFont(nullptr, 0, 0, &logical);
  if (copy) countObjectCreated(ObjectFont);
  return copy;
}

// A 10-point TrueType font of the language's face, counted.
HFONT languageFont(LocaleSelector language, int32_t weight) {
  LOGFONTA logical = {};
  logical.lfWeight = weight;
  logical.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  HFONT font = createFont(nullptr, 10, language, &logical);
  if (font) countObjectCreated(ObjectFont);
  return font;
}


int32_t measureLine(void* context, const char16_t* first, uint32_t count) {
  SIZE size = {};
  GetTextExtentPoint32W(static_cast<HDC>(context), reinterpret_cast<const wchar_t*>(first),
                        int(count), &size);
  return size.cx;
}

// Width of the caption's units (count - 1) in the caption font.
int32_t captionWidthIn(HDC dc, HFONT font, const char16_t* caption) {
  if (font) SelectObject(dc, font);
  uint32_t count = caption[0];
  return count > 1 ? measureLine(dc, caption + 1, count - 1) : 0;
}

// The button texts and the record's control table for the type.
void fillButtons(MessageBoxRecord* record, HMODULE module, uint32_t word) {
  uint32_t row = 0;
  record->controls[row++] = {BoxLabelId, ControlNoSubclass, nullptr};
  if (record->icon) record->controls[row++] = {BoxIconId, ControlNoSubclass, nullptr};
  record->buttonCount = word & 0xFF;
  for (uint32_t i = 0; i < record->buttonCount; ++i) {
    uint32_t number = boxButtonString(boxButtonResult(word, BoxFirstButtonId + i));
    record->buttonTexts[i] =
        boxText(module, number, record->language, builtinBoxText(number));
    record->controls[row++] = {uint16_t(BoxFirstButtonId + i), ControlNoSubclass, nullptr};
  }
  record->controls[row] = {0, 0, nullptr};
}

// The caption's text area of the box as the library's caption drawing computes it.
int32_t captionAreaWidth(HWND dialog, const WindowRecord* record) {
  CaptionRect r = captionRectOf(dialog, record);
  return r.right - r.left;
}

// The box was sized with the caption measured in the measuring font; the caption is drawn
// in the frame's caption font, which may be wider. A caption that would be cut widens the
// box, which stays centred, and its buttons move along to stay centred too.
void fitCaption(HWND dialog) {
  const WindowRecord* record = windowRecordOf(dialog);
  if (record == nullptr || record->captionLayout.size != TextLayoutSize) return;
  int32_t missing = record->captionLayout.width - captionAreaWidth(dialog, record);
  if (missing <= 0) return;
  RECT bounds = {};
  GetWindowRect(dialog, &bounds);
  SetWindowPos(dialog, nullptr, bounds.left - missing / 2, bounds.top,
               bounds.right - bounds.left + missing, bounds.bottom - bounds.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (uint16_t id = BoxFirstButtonId; id < BoxFirstButtonId + 3; ++id) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) continue;
    RECT r = {};
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(button, nullptr, r.left + missing / 2, r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The box's record: in the per-window record, or, when that could not be allocated, in the
// dialog's user slot, so that the buttons and the close box still end the box.
MessageBoxRecord* boxRecord(HWND dialog) {
  void* record = windowAppData(dialog);
  if (!record) record = reinterpret_cast<void*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return static_cast<MessageBoxRecord*>(record);
}

// WM_INITDIALOG: the record joins the dialog's per-window record; caption, controls, texts.
MsgResult onInit(HWND dialog, uint32_t, MsgWParam, MsgLParam lParam) {
  MessageBoxRecord* record = reinterpret_cast<MessageBoxRecord*>(lParam);
  setWindowAppData(dialog, record);
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  setWindowLanguage(dialog, record->language);
  buildFrameFonts(dialog);
  setCaptionText(dialog, record->caption);
  attachControls(dialog, record->controls);
  fitCaption(dialog);
  for (const ControlRow* row = record->controls; row->id != 0; ++row) {
    if (row->id == BoxIconId && record->icon)
      SendMessageA(row->window, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(record->icon));
    else if (row->id == BoxLabelId && record->text)
      giveBoxText(row->window, record->text, record->textFont);
    else if (row->id >= BoxFirstButtonId)
      giveBoxText(row->window, record->buttonTexts[row->id - BoxFirstButtonId], record->textFont);
  }
  return 1;
}

// WM_COMMAND of a button: its result ends the box.
MsgResult onButton(HWND dialog, uint32_t, MsgWParam wParam, MsgLParam) {
  MessageBoxRecord* record = boxRecord(dialog);
  if (record == nullptr) return 1;
  record->result = boxButtonResult(boxButtonWord(record->type), LOWORD(wParam));
  EndDialog(dialog, record->result);
  return 1;
}

// WM_CLOSE (Alt+F4, the system menu): ends with the result so far, 0 before any button.
MsgResult onClose(HWND dialog, uint32_t, MsgWParam, MsgLParam) {
  MessageBoxRecord* record = boxRecord(dialog);
  EndDialog(dialog, record ? record->result : 0);
  return 1;
}

const MessageMapEntry BoxMap[] = {
    {WM_COMMAND, BoxFirstButtonId, onButton},
    {WM_COMMAND, BoxFirstButtonId + 1, onButton},
    {WM_COMMAND, BoxFirstButtonId + 2, onButton},
    {WM_INITDIALOG, 0, onInit},
    {WM_CLOSE, 0, onClose},
    {0, 0, nullptr},
};

INT_PTR CALLBACK boxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return dialogDispatch(dialog, message, wParam, lParam, BoxMap);
}

// Everything one call owns, released together.
struct BoxCall {
  DcState dc;
  HFONT textFont;
  HFONT captionFont;
  void* templ;
};

void releaseCall(BoxCall* call) {
  releaseMemoryDc(&call->dc); // deselects the fonts first
  deleteBoxFont(call->textFont);
  deleteBoxFont(call->captionFont);
  memFree(AllocGlobal, call->templ);
}

// Measures the texts in the call's fonts and lays the box out.
void measureBox(BoxCall* call, const MessageBoxRecord* record, BoxLayout* layout) {
  HDC dc = call->dc.dc;
  if (call->textFont) SelectObject(dc, call->textFont);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  BoxMetrics m = {};
  m.lineHeight = metrics.tmHeight + 8;
  measureBoxText(record->text, record->textCount, m.lineHeight, measureLine, dc, &m.textWidth,
                 &m.textHeight);
  m.captionWidth = captionWidthIn(dc, call->captionFont, record->caption);
  m.icon = record->icon != nullptr;
  m.buttons = record->buttonCount;
  m.borderX = GetSystemMetrics(SM_CXBORDER);
  m.borderY = GetSystemMetrics(SM_CYBORDER);
  layoutMessageBox(&m, layout);
}

} // namespace

const char16_t* boxText(HMODULE module, uint32_t number, LocaleSelector language,
                        const char16_t* builtin) {
  if (module == nullptr) return builtin;
  const char16_t* found = findString(module, number, language);
  return found != nullptr && found[0] != 0 ? found : builtin;
}

HFONT boxTextFont(HWND owner, LocaleSelector language) {
  HFONT menuFont = owner ? windowMenuFont(owner) : nullptr;
  return menuFont ? copyFont(menuFont) : languageFont(language, FW_NORMAL);
}

void deleteBoxFont(HFONT font) {
  if (font != nullptr && DeleteObject(font)) countObjectDeleted(ObjectFont);
}

void giveBoxText(HWND control, const char16_t* counted, HFONT font) {
  if (control == nullptr || counted == nullptr) return;
  if (counted[0] > 1) odcSetText(control, counted[0] - 1u, counted + 1);
  if (font) odcSetFont(control, font);
}

int32_t messageBox(HWND owner, HMODULE module, const char16_t* text, const char16_t* caption,
                   uint32_t flags) {
  BoxCall call = {};
  Status made = createMemoryDc(nullptr, &call.dc);
  if (made != StatusOk) return int32_t(made);

  MessageBoxRecord record = {};
  record.language = windowLanguage(owner);
  if (record.language == 0) record.language = selectLocale(0);
  record.type = flags & 7;
  record.text = isAbsent(text) ? nullptr : text;
  record.textCount = record.text ? record.text[0] : 0;
  record.caption = isAbsent(caption)
                       ? boxText(module, BoxCaptionString, record.language,
                                 builtinBoxText(BoxCaptionString))
                       : caption;
  uint32_t icon = boxIconNumber(flags);
  if (icon != 0)
    record.icon = static_cast<HICON>(
        LoadImageA(nullptr, MAKEINTRESOURCEA(icon), IMAGE_ICON, 32, 32, LR_SHARED));
  fillButtons(&record, module, boxButtonWord(flags));

  call.textFont = boxTextFont(owner, record.language);
  HFONT ownerCaption = owner ? windowCaptionFont(owner) : nullptr;
  call.captionFont = ownerCaption ? copyFont(ownerCaption) : languageFont(record.language, FW_BOLD);
  record.textFont = call.textFont;

  BoxLayout layout = {};
  measureBox(&call, &record, &layout);
  int32_t result = BoxResultNoDialog;
  call.templ = memAlloc(AllocGlobal, GMEM_ZEROINIT, TemplateBytes);
  LONG units = GetDialogBaseUnits();
  if (call.templ != nullptr &&
      buildMessageBoxTemplate(call.templ, TemplateBytes, &layout, LOWORD(units), HIWORD(units)))
    result = int32_t(DialogBoxIndirectParamA(module, static_cast<LPCDLGTEMPLATEA>(call.templ),
                                             owner, boxProc, reinterpret_cast<LPARAM>(&record)));
  // The icon is the platform's shared copy: it is not the box's to destroy.
  releaseCall(&call);
  return result;
}
