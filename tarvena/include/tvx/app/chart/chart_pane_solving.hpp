#pragma once

// The two edits the chart windows' pane rules take: a wish for one length
// (strong), and the client size (required, both sides in one edit).

namespace tvx::layout {
class Solver;
class Variable;
} // namespace tvx::layout

namespace tvx::app {

void suggest_pane_length(layout::Solver& solver, const layout::Variable& variable, double value);
void suggest_client_size(layout::Solver& solver, const layout::Variable& width, const layout::Variable& height,
                         double widthValue, double heightValue);

} // namespace tvx::app
