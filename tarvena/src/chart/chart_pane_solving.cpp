/*
 * Hands sizes to a constraint solver as edits: a pane length at strong strength, the client size
 * at required strength.
 */
#include "tvx/app/chart/chart_pane_solving.hpp"

#include "tvx/render/platform/constraint_solver.hpp"

namespace tvx::app {

// Strong ranks below required, so the solver may settle on another length when a required
// constraint conflicts with the suggested one.
void suggest_pane_length(layout::Solver& solver, const layout::Variable& variable, double value) {
  solver.addEditVariable(variable, layout::strength::strong);
  solver.beginEdit();
  solver.suggestValue(variable, value);
  solver.endEdit();
}

void suggest_client_size(layout::Solver& solver, const layout::Variable& width, const layout::Variable& height,
                         double widthValue, double heightValue) {
  solver.addEditVariable(width, layout::strength::required);
  solver.addEditVariable(height, layout::strength::required);
  solver.beginEdit();
  solver.suggestValue(width, widthValue);
  solver.suggestValue(height, heightValue);
  solver.endEdit();
}

} // namespace tvx::app
