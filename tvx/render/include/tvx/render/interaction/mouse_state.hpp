#pragma once

#include "tvx/render/geometry/geometry.hpp"

namespace tvx::render {

// The mouse as the window bridge saw it last, in the window's logical
// coordinates (device-independent pixels divided by the zoom).
struct MouseState {
  point_di position;
  bool hasPosition = false;
  // Copies of the two above taken at every left press and release and when
  // the mouse leaves the window uncaptured.
  point_di lastPosition;
  bool lastHasPosition = false;
  bool leftDown = false;
  bool middleDown = false;
  bool rightDown = false;
  // True only while the double-click event itself is painted.
  bool leftDoubleClick = false;
  bool middleDoubleClick = false;
  bool rightDoubleClick = false;
  bool controlDown = false;
  bool shiftDown = false;
  bool altDown = false;
  bool metaDown = false;
};

} // namespace tvx::render
