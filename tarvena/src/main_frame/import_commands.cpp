// The import commands of the main frame. The format readers' commands are
// not built yet: each entry records that it was chosen and opens nothing.

#include "tvx/app/main_import_commands.hpp"
#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/core/utilities/log.hpp"

#include <string_view>

namespace tvx::app {
namespace {

bool import_not_built_yet(std::string_view menu_path) {
  TVX_LOG_INFO("{}: this import is not available yet", menu_path);
  return false;
}

} // namespace

bool import_mpx_command(wxWindow*, wxDocManager*) { return import_not_built_yet("Import > MPX..."); }
bool import_ms_project_xml_command(wxWindow*, wxDocManager*) {
  return import_not_built_yet("Import > Microsoft Project XML...");
}
bool import_excel_command(wxWindow*, wxDocManager*) { return import_not_built_yet("Import > Excel..."); }
bool import_csv_command(wxWindow*, wxDocManager*) { return import_not_built_yet("Import > CSV..."); }
bool import_xer_command(wxWindow*, wxDocManager*) { return import_not_built_yet("Import > Primavera P6 XER..."); }

void MainTarvenaFrame::onImportMpx(wxCommandEvent&) { import_mpx_command(this, GetDocumentManager()); }
void MainTarvenaFrame::onImportMsProjectXml(wxCommandEvent&) {
  import_ms_project_xml_command(this, GetDocumentManager());
}
void MainTarvenaFrame::onImportExcel(wxCommandEvent&) { import_excel_command(this, GetDocumentManager()); }
void MainTarvenaFrame::onImportCsv(wxCommandEvent&) { import_csv_command(this, GetDocumentManager()); }
void MainTarvenaFrame::onImportXer(wxCommandEvent&) { import_xer_command(this, GetDocumentManager()); }

} // namespace tvx::app
