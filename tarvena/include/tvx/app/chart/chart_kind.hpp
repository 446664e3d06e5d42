#pragma once

namespace tvx::app {

// The kind of a chart window; None where there is none.
enum class ChartKind { None, Gantt, Network };

} // namespace tvx::app
