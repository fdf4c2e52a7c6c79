// The library's own message box: a dialog template built in memory and sized from the
// measured text, with an owner-drawn label for the message, an optional system icon and
// one to three owner-drawn push buttons, every text in the owner's language. It takes the
// platform's message-box flags (type in bits 0-2, icon in bits 4-6) and returns the
// platform's button identifiers. The button table, the line splitting, the arithmetic of
// the box and the template are portable (message_box.cpp); the box itself binds the
// platform (message_box_win.cpp).
#pragma once
#include <cstdint>

#include "lib/runtime/status.h"
#include "lib/text/string_tables.h"
#include "lib/window/dialog.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;
typedef struct HICON__* HICON;

// Results, the platform's button identifiers.
enum : int32_t {
  BoxResultNone = 0, // closed without a button
  BoxResultOk = 1,
  BoxResultCancel = 2,
  BoxResultAbort = 3,
  BoxResultRetry = 4,
  BoxResultIgnore = 5,
  BoxResultYes = 6,
  BoxResultNo = 7,
  BoxResultNoDialog = -1, // the dialog could not be created
};

// Control identifiers of the box.
enum : uint16_t {
  BoxIconId = 1,
  BoxLabelId = 2,
  BoxFirstButtonId = 3, // buttons 3, 4, 5 from left to right
};

// String numbers of the box's texts.
constexpr uint32_t BoxCaptionString = 20008; // "Error", the default caption

// The record handed to the dialog and kept in its per-window record for the modal loop.
struct MessageBoxRecord {
  ControlRow controls[6];        // {2}, {1} with an icon, one row per button, then 0
  HFONT textFont;                // the message's and the buttons' font, owned by the call
  uint32_t buttonCount;          // 0 to 3
  const char16_t* text;          // the message, a counted string, or null
  uint32_t textCount;            // its count (terminator included), 0 without text
  const char16_t* buttonTexts[3]; // counted strings of buttons 3, 4, 5
  HICON icon;                    // shared system icon, or null
  const char16_t* caption;       // counted string
  uint32_t type;                 // flags & 7
  LocaleSelector language;       // the box's language
  int32_t result;                // 0 until a button is pressed
};

// The button-table word of the flags' type: low byte the number of buttons, bytes 1-3 the
// results of buttons 3, 4, 5. Type 7 has no row of its own and gives the Ok box of type 0.
uint32_t boxButtonWord(uint32_t flags);

// The result of button id (3, 4 or 5) in the table word; 0 for another identifier.
int32_t boxButtonResult(uint32_t word, uint32_t id);

// The string number of a result's button text (20001 to 20007), 0 for none.
uint32_t boxButtonString(int32_t result);

// The platform's system icon number for the flags' icon bits (0x70): 32514 question,
// 32515 exclamation, 32516 information, 32513 stop for any other non-zero value; 0 none.
uint32_t boxIconNumber(uint32_t flags);

// Width in pixels of count units from first; measures one line of the text.
typedef int32_t (*MeasureLine)(void* context, const char16_t* first, uint32_t count);

// Size of the message text: a zero unit or the count's end ends the text; CR LF, a lone
// CR and a lone LF each end a line (an empty one too), so the lines are those that the
// label shows; a last line with characters counts. Each line is measured over its own
// units. Width = widest line + 8, height = lineHeight x lines + 8; both 0 without lines.
// Returns the number of lines.
uint32_t measureBoxText(const char16_t* units, uint32_t count, int32_t lineHeight,
                        MeasureLine measure, void* context, int32_t* width, int32_t* height);

// What the box is sized from, in pixels.
struct BoxMetrics {
  int32_t lineHeight;   // tmHeight of the text font + 8
  int32_t textWidth;    // from measureBoxText
  int32_t textHeight;
  int32_t captionWidth; // extent of the caption in the caption font
  bool icon;            // whether an icon is shown
  uint32_t buttons;     // 0 to 3
  int32_t borderX;      // SM_CXBORDER
  int32_t borderY;      // SM_CYBORDER
};

// The box and its items, in pixels from the client's top left.
struct BoxLayout {
  int32_t width, height;             // the box
  int32_t labelX, labelY;            // the message label, textWidth x textHeight
  int32_t labelWidth, labelHeight;
  int32_t buttonX, buttonY;          // the first button; each next one 72 pixels right
  int32_t buttonWidth, buttonHeight; // 64 x lineHeight
  uint32_t buttons;
  bool icon;                         // the icon at 8, 8, 32 x 32
};

// Lays the box out from its metrics. No result.
void layoutMessageBox(const BoxMetrics* metrics, BoxLayout* layout);

// Writes the extended dialog template of the layout into block (capacity bytes, 4-byte
// aligned), pixels turned into dialog units with the base units. Returns the bytes
// written, 0 when they do not fit or a base unit is 0.
uint32_t buildMessageBoxTemplate(void* block, uint32_t capacity, const BoxLayout* layout,
                                 uint32_t baseWidth, uint32_t baseHeight);

// Shows the box modally. owner: window or null; module: whose string tables hold the texts
// (null: built-in English); text: counted string or null; caption: counted string, or a
// value below 0x10000 for the default caption. Returns the pressed button's result, 0 when
// closed without one, -1 when the dialog cannot be created, or the memory context's status
// (87) when none can be made.
int32_t messageBox(HWND owner, HMODULE module, const char16_t* text, const char16_t* caption,
                   uint32_t flags);

// Texts of the library's dialogs: the string of number from the module in the language,
// or the built-in counted string when there is no module or the string is missing.
const char16_t* boxText(HMODULE module, uint32_t number, LocaleSelector language,
                        const char16_t* builtin);

// The built-in counted string of a box text number (20001 to 20008, 20012, 20257), or an
// empty counted string.
const char16_t* builtinBoxText(uint32_t number);

// The font of the boxes' texts: a copy of the owner's menu font, or without one a 10-point
// normal-weight TrueType font of the language's face. Counted in the library's object
// counts; freed with deleteBoxFont. Null when none can be made.
HFONT boxTextFont(HWND owner, LocaleSelector language);

// Deletes a font of boxTextFont (null does nothing). No result.
void deleteBoxFont(HFONT font);

// Gives an owner-drawn control of a box a counted string without its terminator, and the
// font when there is one. A null control or string does nothing.
void giveBoxText(HWND control, const char16_t* counted, HFONT font);
