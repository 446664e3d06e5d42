#pragma once

// The window-free rules of the XER import dialog: where a progress report
// puts the gauge, whether a flow asks about the file's projects, what the
// question shows, and the options its answer gives.

#include "tvx/convert/xer/xer_import_options.hpp"

#include <cstddef>
#include <cstdint>

namespace tvx::ui::wx {

// The two imports that drive the dialog.
enum class XerImportFlow : std::uint8_t {
  MainFrame,  // File > Import: also asks when the developer tools are on
  Storepoint, // the storepoint manager's import: asks only about several projects
};

inline constexpr int xer_progress_range = 1000;

// The gauge position of a fraction: rounded to thousandths, kept within
// 0..1000 (a fraction outside 0..1, or not a number, stands at the nearer end).
int xer_progress_position(double fraction);

struct XerImportQuestion {
  bool ask = false;            // false: options with every field 0, no question
  bool showActionBox = false;  // the "Multiple Project Action" radio box
  bool showDeveloper = false;  // the developer-tools panel
};

XerImportQuestion xer_import_question(XerImportFlow flow, std::size_t project_count, bool developer_tools);

// The options of an answered question: the radio box's index 0 combines, any
// other index makes a storepoint per project.
XerImportOptions xer_import_answer(bool create_udfs, int action_selection);

} // namespace tvx::ui::wx
