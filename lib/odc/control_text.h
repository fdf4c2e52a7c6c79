// The ODCM_SETTEXT handler and the message rows that the text-bearing kinds' tables share
// (target only); odcSetText itself is declared in odc.h.
#pragma once
#include "lib/odc/control_record.h"
#include "lib/odc/odc_core.h"

// ODCM_SETTEXT: odcSetText with wParam units of the text at lParam. As odcSetText.
MsgResult controlOnSetText(HWND window, MsgWParam wParam, MsgLParam lParam);

// The rows every text-bearing kind's message table has, after ODC_ALL_KINDS_ROWS: its text,
// colours and font, and a change of its style or of the system's colours.
#define ODC_TEXT_KINDS_ROWS                                                                 \
  {ODCM_SETTEXT, controlOnSetText}, {ODCM_SETCOLORS, odcOnSetColors},                       \
      {WM_SETFONT, odcOnSetFont}, {WM_STYLECHANGED, odcOnStyleChanged},                     \
      {WM_SYSCOLORCHANGE, odcOnSysColorChange}
