// The ODCM_SETTEXT handler that the text-bearing kinds' tables share (target only);
// odcSetText itself is declared in odc.h.
#pragma once
#include "lib/odc/control_record.h"

// ODCM_SETTEXT: odcSetText with wParam units of the text at lParam. As odcSetText.
MsgResult controlOnSetText(HWND window, MsgWParam wParam, MsgLParam lParam);
