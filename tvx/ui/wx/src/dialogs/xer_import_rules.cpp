/*
 * Holds the decisions behind the XER import's progress bar and question dialog, apart from any
 * window.
 */
#include "tvx/ui/wx/dialogs/xer_import_rules.hpp"

#include <cmath>

namespace tvx::ui::wx {

int xer_progress_position(double fraction) {
  // Written as a negation so that NaN also gives 0 and never reaches lround.
  if (!(fraction > 0.0)) {
    return 0;
  }
  if (fraction >= 1.0) {
    return xer_progress_range;
  }
  return static_cast<int>(std::lround(fraction * xer_progress_range));
}

XerImportQuestion xer_import_question(XerImportFlow flow, std::size_t project_count, bool developer_tools) {
  const bool developer = flow == XerImportFlow::MainFrame && developer_tools;
  XerImportQuestion question;
  // One project with developer tools in the main frame still asks, but without the action box.
  question.ask = project_count > 1 || developer;
  question.showActionBox = question.ask && project_count > 1;
  question.showDeveloper = question.ask && developer;
  return question;
}

XerImportOptions xer_import_answer(bool create_udfs, int action_selection) {
  XerImportOptions options;
  options.createComparisonUdfs = create_udfs ? 1 : 0;
  // Any selection but 0, including -1 for none, gives one storepoint per project.
  options.multipleProjectAction =
      action_selection == 0 ? XerMultipleProjectAction::Combine : XerMultipleProjectAction::StorepointPerProject;
  return options;
}

} // namespace tvx::ui::wx
