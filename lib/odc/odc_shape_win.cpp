// The shape: one figure filling the control, drawn with a pen, a brush, a background mode
// and a raster operation that ODCM_SETSHAPE sets one property at a time. It takes no
// input and sends nothing.
#include <windows.h>

#include "lib/odc/odc.h"
#include "lib/odc/odc_core.h"
#include "lib/odc/odc_shape.h"
#include "lib/odc/render.h"

namespace {

// ODCM_SETSHAPE: wParam the property index, lParam the value. 0 stored; 87 a bad index, a
// value not allowed or a window that is not a shape, with nothing changed.
MsgResult onSetShape(HWND window, MsgWParam wParam, MsgLParam lParam) {
  if (wParam >= ShapePropertyCount) return StatusInvalidParameter;
  ControlRecord* r = controlRecord(window, kindBit(KindShape));
  if (!r) return StatusInvalidParameter;
  Status s = shapeSetProperty(&r->part.shape, uint32_t(wParam), int32_t(lParam));
  if (s == StatusOk) controlUpdate(window, r);
  return s;
}

} // namespace

void initShape(HWND, ControlRecord* record) {
  record->messageTable = shapeMessages;
  record->textColor = 0;
  record->backColor = 0;
  shapeDefaults(&record->part.shape);
  if (record->surface) renderShape(record);
}

const ControlMessageRow shapeMessages[] = {
    ODC_ALL_KINDS_ROWS,
    {ODCM_SETSHAPE, onSetShape},
    {ODCM_SETCOLORS, odcOnSetColors},
    {WM_SHOWWINDOW, odcOnShowWindow},
    {0, nullptr},
};
