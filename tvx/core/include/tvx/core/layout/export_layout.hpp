#pragma once

#include <memory>

namespace tvx {

class GanttLayout;
class Storepoint;

// The Gantt layout that exports and reports compute their cells in when
// they have none of their own: named "dummy", a new UUID, every setting at
// its default, shown on the storepoint.
std::unique_ptr<GanttLayout> make_export_layout(Storepoint& storepoint);

} // namespace tvx
