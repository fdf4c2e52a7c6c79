// Helpers of the report-style list view: columns replaced from a column table, rows
// appended from a row record with their sub-item texts, emptying, colours and font. Every
// text goes to the control as UTF-16 through the wide messages.
#pragma once
#include <cstdint>

typedef struct HWND__* HWND;
typedef struct HFONT__* HFONT;

// A column table row; the table ends with a row whose title is null.
struct ListColumn {
  const char16_t* title; // zero-terminated
  int32_t width;         // pixels
};

// The first column's text and the item's attributes.
struct ListRow {
  const char16_t* text; // zero-terminated text of the first column
  uint32_t itemData;    // stored as the item's lParam
  int32_t image;        // image-list index, or -1 for none
  int32_t indent;       // indent in image widths, or 0 for none
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ListColumn) == 8 && sizeof(ListRow) == 16,
              "column rows and row records keep their 32-bit layout");
#endif

constexpr int32_t ListAppend = -1;         // insertListRow: after the last row
constexpr intptr_t ListKeepFont = -1;      // setListColorsAndFont: the font stays
constexpr uint32_t ListKeepColor = 0xFFFFFFFFu;

// Deletes every column, then inserts the table's columns at positions 0, 1, ... (left
// aligned, sub-item i). 0; the first negative insertion result (the later rows are left out).
int32_t setListColumns(HWND list, const ListColumn* table);

// Inserts the row at index (ListAppend: the row count) and sets its sub-items 1, 2, ... from
// the null-ended texts (or none). Returns the new index, or -1 when the insertion failed
// (no sub-item is set then).
int32_t insertListRow(HWND list, int32_t index, const ListRow* row,
                      const char16_t* const* subItems);

// Deletes every row. Returns the control's answer (non-zero on success).
int32_t deleteAllListRows(HWND list);

// Returns the number of rows.
int32_t listRowCount(HWND list);

// Sets the font (ListKeepFont: unchanged; 0 is the system font) with redrawing, the text
// colour and the background of the list and of its texts (ListKeepColor: unchanged; plain
// RGB values otherwise). No result.
void setListColorsAndFont(HWND list, uint32_t textColor, uint32_t backColor, intptr_t font);

// Returns the list's header control.
HWND listHeader(HWND list);

// Returns the header's number of items (-1 when it cannot tell).
int32_t headerItemCount(HWND header);
