// The about box: the program's name, description, maker, legal notice and version with the
// library's version, and a button that asks the shell to open the maker's web page. A
// modal dialog from a constant template; its texts come from the module's version
// information and string tables in the caller's language. The template and the
// composition of the version text are portable (about_box.cpp); the box binds the platform
// (about_box_win.cpp).
#pragma once
#include <cstdint>

#include "lib/text/string_tables.h"
#include "lib/text/version_info.h"
#include "lib/window/dialog.h"

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;

// Control identifiers of the box.
enum : uint16_t {
  AboutLabelId = 1,   // the version text
  AboutOkId = 2,      // closes the box
  AboutWebPageId = 3, // opens the maker's web page
};

// String numbers of the box's texts.
constexpr uint32_t AboutOkString = 20001;      // "Ok"
constexpr uint32_t AboutWebSiteString = 20012; // the web-page button
constexpr uint32_t AboutWebPageString = 20257; // the page's address (language-neutral)

// Most UTF-16 units of the version text.
constexpr uint32_t AboutTextUnits = 512;

// The record handed to the dialog and kept in its per-window record for the modal loop.
struct AboutRecord {
  ControlRow controls[4];   // {1}, {2}, {3}, then 0
  HFONT textFont;           // owned by the call
  const char16_t* caption;  // counted string
  HMODULE module;           // whose version information and strings are shown
  const char16_t* okText;   // counted string
  const char16_t* webText;  // counted string
  LocaleSelector language;
};

// What the version text is made of; a null text is left out, a null record leaves its
// version out.
struct AboutTexts {
  const char16_t* productName;
  const char16_t* description;
  const char16_t* company;
  const char16_t* legalNotice;
  const char16_t* comments;
  const VersionFixedInfo* program; // version block 1
  const VersionFixedInfo* library; // version block 32000
};

// Writes the version text into out (at most capacity units, no terminator): product name,
// a blank and description; company; legal notice; the program's product version, a
// backslash, the library's product version and "S"; then a line feed and the comments.
// Lines end with a line feed. Returns the number of units written.
uint32_t composeAboutText(const AboutTexts* texts, char16_t* out, uint32_t capacity);

// The four parts of a product version, major.minor.build.revision, into out (at most 23
// units). Returns the position after them.
char16_t* writeProductVersion(const VersionFixedInfo* fixed, char16_t* out);

// The box's constant extended dialog template, its size into sizeOut (when given).
const void* aboutBoxTemplate(uint32_t* sizeOut);

// Shows the box modally and returns when it is closed. owner: window or null; caption: a
// counted string; module: whose version information and string tables are used; language:
// the user-interface language. Not shown when no text font can be made. No result.
void aboutBox(HWND owner, const char16_t* caption, HMODULE module, LocaleSelector language);

#ifdef _WIN32
struct _SHELLEXECUTEINFOA;
// The shell call that opens the web page (the platform's ShellExecuteExA unless replaced).
typedef int(__stdcall* AboutShellCall)(_SHELLEXECUTEINFOA* request);

// Replaces the shell call (null: the platform's again). Returns the previous one.
AboutShellCall setAboutShellCall(AboutShellCall call);
#endif
