// The shape's rules, portable: its nine properties with their defaults and allowed values,
// and which drawing call with which rectangle each figure makes in a width x height area.
#pragma once
#include <cstdint>

#include "lib/odc/control_record.h"
#include "lib/odc/render_geometry.h"
#include "lib/runtime/status.h"

// The properties, by their ODCM_SETSHAPE index.
enum ShapeProperty : uint32_t {
  ShapeFigure = 0,          // -1 line, 0 rectangle, 1 square, 2 ellipse, 3 circle,
                            // 4 rounded rectangle, 5 rounded square
  ShapeBackgroundMode = 1,  // SetBkMode: 1 transparent, 2 opaque
  ShapeBackgroundColor = 2, // colour value for SetBkColor (hatch and pen gaps)
  ShapePenStyle = 3,        // CreatePen style 0..6 (5: no pen)
  ShapePenColor = 4,        // colour value
  ShapePenWidth = 5,        // any
  ShapeFillHatch = 6,       // 0 solid, 1..5 the hatch style of that number
  ShapeFillColor = 7,       // colour value
  ShapeRasterOp = 8,        // SetROP2 mode 1..16
};

// Sets the nine defaults: rectangle, transparent, window colour, solid pen of the window
// text colour one pixel wide, solid fill of the button face, R2_COPYPEN. No result.
void shapeDefaults(ShapePart* shape);

// Stores value as property index when the index is 0..8 and the value allowed (a valid
// colour value for the colours). 0, or 87 with nothing changed.
Status shapeSetProperty(ShapePart* shape, uint32_t index, int32_t value);

// The drawing call of a figure.
enum FigureCall : uint32_t {
  FigureNone = 0,
  FigureLine = 1,      // from (box.left, box.top) to (box.right, box.bottom)
  FigureRectangle = 2, // Rectangle(box)
  FigureEllipse = 3,   // Ellipse(box)
  FigureRoundRect = 4, // RoundRect(box) with a corner ellipse of cornerWidth x cornerHeight
};

struct FigureGeometry {
  uint32_t call;
  OdcRect box;
  int32_t cornerWidth;
  int32_t cornerHeight;
};

// The call of figure in a width x height area: the rectangular ones fill it, the square
// ones take its smaller side, centred (rounded down). Returns it (FigureNone for an
// unknown figure).
FigureGeometry figureGeometry(int32_t figure, int32_t width, int32_t height);
