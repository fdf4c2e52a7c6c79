// The handlers of the analysis buttons 14, 15, 16 and 18: each empties the results list,
// sets its column layout and fills it with the rows of analysis_rows.h / scan_rows.h.
#pragma once
#include "lib/window/message_map.h"

// Button 14, "UNICODE range count": the current font's block counts. Answers 1.
MsgResult onRangeCount(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// Button 15, "UNICODE ranges of text": the text's block counts. Answers 1.
MsgResult onTextRanges(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// Button 16, "Scan best TrueType fonts to display text": one row per glyph of the text laid
// out with font fallback; the sample label then shows the text. Answers 1.
MsgResult onScan(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// Button 18, "Lookup UNICODE code point of text": one row per code point. Answers 1.
MsgResult onLookup(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);
