#pragma once

// The storepoint manager's "Import": the file dialog it opens. The run
// itself is the manager's (ManageStorepointsDlg::onImportClick).

#include <wx/string.h>

#include <vector>

class wxWindow;

namespace tvx::ui::wx {

inline constexpr const char* storepoint_import_wildcard =
    "All supported project files|*.tqd;*.mpx;*.xml;*.xlsx;*.xls;*.csv;*.xer|Tarvena files (*.tqd)|*.tqd";

// The chosen files' full paths in the dialog's order; none when cancelled.
std::vector<wxString> choose_storepoint_import_files(wxWindow& parent);

} // namespace tvx::ui::wx
