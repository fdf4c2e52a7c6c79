// The shape's properties are checked against counted lists of allowed values, searched in
// their order; the colours accept any valid colour value and the pen width any number.
#include "lib/odc/odc_shape.h"

#include "lib/odc/control_style.h"

namespace {

// Guards a shape's properties and turns a figure number into the geometry to draw.
// shapeSetProperty stores a value only after valueAllowed has passed it, while shapeDefaults
// writes its table unchecked. figureGeometry reads no properties: the caller hands it the figure
// and the size.
struct AllowedValues {
  uint32_t count; // 0: any value (colours: any valid colour value)
  const int32_t* values;
};

const int32_t figures[] = {-1, 0, 1, 2, 3, 4, 5};
const int32_t backgroundModes[] = {2, 1};
const int32_t penStyles[] = {0, 1, 2, 3, 4, 5, 6};
const int32_t hatches[] = {0, 3, 4, 5, 2, 0, 1};
const int32_t rasterOps[] = {1, 13, 3, 9, 5, 12, 15, 14, 11, 6, 4, 8, 2, 10, 16, 7};

// One row per property, in index order. Each count must equal its array's length, as the search
// trusts it. The colour rows are never consulted, because valueAllowed answers for colours first.
const AllowedValues allowed[ShapePropertyCount] = {
    {7, figures}, {2, backgroundModes}, {0, nullptr}, {7, penStyles}, {0, nullptr},
    {0, nullptr}, {7, hatches},         {0, nullptr}, {16, rasterOps},
};

// Same index order as the rows above; each listed property's default must be in its own list, as
// 13 is in rasterOps.
const int32_t defaults[ShapePropertyCount] = {
    0, 1, int32_t(0x80000005), 0, int32_t(0x80000008), 1, 0, int32_t(0x8000000F), 13,
};

bool isColorProperty(uint32_t index) {
  return index == ShapeBackgroundColor || index == ShapePenColor || index == ShapeFillColor;
}

bool valueAllowed(uint32_t index, int32_t value) {
  if (isColorProperty(index)) return validateColor(uint32_t(value)) != ColorValueKeep;
  const AllowedValues& list = allowed[index];
  if (list.count == 0) return true;
  for (uint32_t k = 0; k < list.count; ++k)
    if (list.values[k] == value) return true;
  return false;
}

} // namespace

void shapeDefaults(ShapePart* shape) {
  for (uint32_t k = 0; k < ShapePropertyCount; ++k) shape->properties[k] = defaults[k];
}

Status shapeSetProperty(ShapePart* shape, uint32_t index, int32_t value) {
  // The index is tested first, so valueAllowed never reads past the table; a refused value leaves
  // the old one in place.
  if (index >= ShapePropertyCount || !valueAllowed(index, value)) return StatusInvalidParameter;
  shape->properties[index] = value;
  return StatusOk;
}

FigureGeometry figureGeometry(int32_t figure, int32_t width, int32_t height) {
  int32_t s = width < height ? width : height;
  // Centres a square of the shorter side: 100 by 60 gives s 60, x0 20, y0 0, so the square runs
  // from 20 to 80 across.
  int32_t x0 = (width - s) / 2, y0 = (height - s) / 2;
  OdcRect whole = {0, 0, width, height};
  OdcRect square = {x0, y0, x0 + s, y0 + s};
  switch (figure) {
  case -1: return {FigureLine, whole, 0, 0};
  case 0: return {FigureRectangle, whole, 0, 0};
  case 1: return {FigureRectangle, square, 0, 0};
  case 2: return {FigureEllipse, whole, 0, 0};
  case 3: return {FigureEllipse, square, 0, 0};
  case 4: return {FigureRoundRect, whole, width / 2, height / 2};
  case 5: return {FigureRoundRect, square, s / 2, s / 2};
  default: return {FigureNone, whole, 0, 0};
  }
}
