// The text view's pieces that its files share (target only).
#pragma once
#include "lib/odc/control_record.h"

// WM_CONTEXTMENU: the Select All and Copy menu at the screen point in lParam. 0.
MsgResult viewOnContextMenu(HWND window, MsgWParam wParam, MsgLParam lParam);

// Puts the selected lines on the clipboard as Unicode text. No result.
void viewCopy(HWND window, const ControlRecord* record);
