#pragma once

// Runs the export graph data dialog. No window in this header.

#include <optional>
#include <string>

class wxWindow;

namespace tvx::ui::wx {

// What the user chose for a graph-data export.
struct GraphExportChoices {
  // UTF-8, as the picker holds it (possibly empty, possibly without an
  // extension: the caller appends ".xlsx" then).
  std::string path;
  // One sheet per element with the Gantt rows; else the combined sheets.
  bool perActivity = true;
  bool showInFolder = true;
};

// The choices after Export; nothing after Cancel. The default path is shown
// as a full path.
std::optional<GraphExportChoices> run_export_graph_data_dialog(wxWindow* parent, const std::string& defaultPath);

} // namespace tvx::ui::wx
