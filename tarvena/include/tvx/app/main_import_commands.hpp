#pragma once

// The import commands of the main frame, one per format. Each returns
// whether a project opened; the frame shows itself again when none did.

class wxDocManager;
class wxWindow;

namespace tvx::app {

bool import_mpx_command(wxWindow* parent, wxDocManager* documents);
bool import_ms_project_xml_command(wxWindow* parent, wxDocManager* documents);
bool import_excel_command(wxWindow* parent, wxDocManager* documents);
bool import_csv_command(wxWindow* parent, wxDocManager* documents);
bool import_xer_command(wxWindow* parent, wxDocManager* documents);

} // namespace tvx::app
