#pragma once

// Declarations of the render scene's main classes, for headers that name
// them only by pointer or reference and need not see their definitions.

#include "tvx/core/fwd.hpp"

namespace tvx::render {

// The display list and the platform
class RenderPack;
class PlatformSpecifics;
struct NativeFont;
struct FontExtents;
struct TextExtents;
struct ImageRef;
struct Pane;
struct ScopeNames;

// Interaction
struct Active;
struct MouseState;

// The time scale
struct TimeScale;

// Bars and their memo
struct DiagramBar;
struct BarColors;
class BarMemo;

// The Gantt chart
class GanttModel;
struct GanttActivityRow;
struct GanttGroupRow;
class GanttRowCells;
class GanttRelationshipLines;

// The network diagram
class NetworkModel;
struct NetworkNode;
struct NetworkGroup;

} // namespace tvx::render
