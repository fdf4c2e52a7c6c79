// The main dialog's handlers that are not an analysis of their own: the font chooser, the
// about box, exit, the text box's changes and context menu, the character map's entry and
// scrolling, and the close confirmation. Each answers as the dialog's map says.
#pragma once
#include "lib/window/message_map.h"

// Double-click on the font-name label: the font chooser, then the new font. Answers 1.
MsgResult onChooseFont(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// Button 22: the about box. Answers 1.
MsgResult onAbout(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// Button 17: leaves the character map, or asks to close the dialog. Answers 1.
MsgResult onExit(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// EN_CHANGE of the text box: the new length and the controls it shows. Answers 1.
MsgResult onTextChanged(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// Button 19: enters the character map. Answers 1.
MsgResult onEnterCharMap(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// WM_NOTIFY of the text box: its selection changes move the followed caret. Answers 0.
MsgResult onTextNotify(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// WM_VSCROLL: scrolls the character map. Answers 1.
MsgResult onScrollMap(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// WM_CONTEXTMENU: the text box's context menu. Answers 1.
MsgResult onContextMenu(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// WM_MOUSEWHEEL that no control took: scrolls the character map while it is shown.
// Answers 1.
MsgResult onDialogWheel(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);

// WM_CLOSE: asks for confirmation and destroys the dialog on Yes. Answers 0.
MsgResult onClose(HWND dialog, uint32_t message, MsgWParam wParam, MsgLParam lParam);
